// The dialog "Umístění databáze": the server, port and path of a database on a Firebird
// server (empty server: the file of this computer), the login, and a test of the connection.
// A saved change applies at the next start of the program.
#pragma once

#include "service/NastaveniDatabaze.h"

#include <QDialog>

class SluzbyKnihoven;
class QLabel;
class QPushButton;
class QSpinBox;
class TMujEdit;

class TFormUmisteniDatabaze : public QDialog
{
    Q_OBJECT

public:
    TFormUmisteniDatabaze(const SluzbyKnihoven &knihovny, QWidget *parent = nullptr);

    // What the fields hold now.
    NastaveniDatabaze zadani() const;

    TMujEdit *edServer = nullptr;
    QSpinBox *sePort = nullptr;
    TMujEdit *edCesta = nullptr;
    TMujEdit *edUzivatel = nullptr;
    TMujEdit *edHeslo = nullptr;
    QPushButton *btnVyzkouset = nullptr;
    QPushButton *btnUlozit = nullptr;
    QPushButton *btnZpet = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void vyzkousejSpojeni();
    void uloz();

    const SluzbyKnihoven &m_knihovny;
};

namespace UUmisteniDatabaze {
// Shows the dialog; true when a changed setting was saved.
bool Otevri(const SluzbyKnihoven &knihovny, QWidget *parent);
} // namespace UUmisteniDatabaze
