// An .xlsx workbook written row by row with libxlsxwriter in its constant-memory mode: a frozen
// header row, typed cells (dates, money, numbers, texts), bold blue total rows and column widths
// that fit the longest text. Rows beyond a sheet's limit go on to a further sheet.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// One cell to write: its kind, its value, and its width in characters (the text's by default).
struct Bunka
{
    enum class Druh { Prazdna, Text, Datum, DatumCas, Cislo, Penize };
    Druh druh = Druh::Prazdna;
    QString text;
    double cislo = 0;
    QDateTime cas;
    int desetiny = 0;
    int sirka = -1;
};

class SesitXlsx
{
public:
    // `tmpDir` holds libxlsxwriter's working files (unlinked at once, gone after a crash too).
    SesitXlsx(const QString &fileName, const QString &tmpDir, const QString &sheetName,
              const QStringList &titles);
    ~SesitXlsx();
    SesitXlsx(const SesitXlsx &) = delete;
    SesitXlsx &operator=(const SesitXlsx &) = delete;

    bool zapisRadek(const QList<Bunka> &cells, bool soucet);
    // Finishes the file; false with chyba() when it could not be written.
    bool zavri();
    QString chyba() const { return m_chyba; }

private:
    bool pridejList();
    lxw_format *format(Bunka::Druh druh, int desetiny, bool soucet);
    bool zapisBunku(int column, const Bunka &cell, bool soucet);
    void zapamatujSirku(int column, int length);
    bool over(int error);

    lxw_workbook *m_sesit = nullptr;
    QList<lxw_worksheet *> m_listy;
    lxw_worksheet *m_list = nullptr;
    int m_radek = 0;
    QString m_nazevListu;
    QStringList m_titulky;
    QList<int> m_sirky;
    lxw_format *m_formatZahlavi = nullptr;
    QHash<int, lxw_format *> m_formaty;
    QString m_chyba;
};

// The Czech text of a libxlsxwriter failure.
QString popisChybyXlsx(int error);
