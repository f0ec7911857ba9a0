// The history of an account's statement imports (day, file, movements, what was written) with
// "Vrátit import", which takes the chosen import back after a question.
#pragma once

#include <QDialog>
#include <functional>

class Databaze;
class QTableWidget;
class QPushButton;

class TFormHistorieImportu : public QDialog
{
    Q_OBJECT

public:
    TFormHistorieImportu(Databaze &data, int id_ucet, const QString &nazevUctu, QWidget *parent = nullptr);

    // Runs after an import was taken back (the import window proposes its statement anew).
    std::function<void()> poVraceni;

    QTableWidget *tabulka = nullptr;
    QPushButton *btnVratit = nullptr;
    QPushButton *btnZavrit = nullptr;

private:
    void nacti();
    void vrat();

    Databaze &m_data;
    int m_idUctu;
};
