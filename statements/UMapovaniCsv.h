// The dialog "Mapování sloupců CSV": which column of a bank's CSV export holds the day, the
// amount (or the debits and credits), the counterparty, the variable symbol, the message and
// the bank's reference; the separator, the decimal comma and the encoding. A preview shows the
// first rows of the file as the mapping reads them; a mapping that cannot read the file is
// refused with a message and the dialog stays open.
#pragma once

#include "statements/MapovaniCsv.h"

#include <QByteArray>
#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

class TFormMapovaniCsv : public QDialog
{
    Q_OBJECT

public:
    // `obsah` is the CSV file being imported, `nazevSouboru` names it in messages.
    TFormMapovaniCsv(const QByteArray &obsah, const QString &nazevSouboru, const MapovaniCsv &puvodni,
                     QWidget *parent = nullptr);

    // The mapping as the controls give it now.
    MapovaniCsv mapovani() const;
    void accept() override;

    QSpinBox *sbDatum = nullptr;
    QSpinBox *sbCastka = nullptr;
    QSpinBox *sbVydaj = nullptr;
    QSpinBox *sbPrijem = nullptr;
    QSpinBox *sbMena = nullptr;
    QSpinBox *sbProtiucet = nullptr;
    QSpinBox *sbKodBanky = nullptr;
    QSpinBox *sbNazev = nullptr;
    QSpinBox *sbVs = nullptr;
    QSpinBox *sbZprava = nullptr;
    QSpinBox *sbReference = nullptr;
    QComboBox *cbOddelovac = nullptr;
    QComboBox *cbKodovani = nullptr;
    QCheckBox *chDesetinnaCarka = nullptr;
    QSpinBox *sbHlavicka = nullptr;
    QComboBox *cbFormatData = nullptr;
    QLabel *lblSloupce = nullptr;
    QTableWidget *twNahled = nullptr;
    QLabel *lblChyba = nullptr;
    QPushButton *btnUlozit = nullptr;
    QPushButton *btnZpet = nullptr;

private:
    struct Sloupec
    {
        QString nazev;
        QSpinBox *spin;
        int MapovaniCsv::*pole;
    };

    QSpinBox *pridejSloupec(QGridLayout *mrizka, const QString &popisek, const QString &jmeno, int MapovaniCsv::*pole);
    void nastavFormat();
    void obnovNahled();
    // Why the mapping cannot read the file (Czech), or empty; `chybnySloupec` gets the field of
    // a column the file does not have.
    QString proc(QSpinBox **chybnySloupec = nullptr) const;

    QByteArray m_obsah;
    QString m_nazevSouboru;
    MapovaniCsv m_puvodni;
    QList<Sloupec> m_sloupce;
};
