// An .xlsx workbook written row by row with libxlsxwriter in its constant-memory mode: a frozen
// header row, typed cells (dates, money, numbers, texts), bold blue total rows and column widths
// that fit the longest text. Rows beyond a sheet's limit go on to a further sheet.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <QTime>
#include <array>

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
    QDate datum;
    QTime cas; // of a date and time; midnight for a date
    int desetiny = 0;
    int sirka = -1;
};

class SesitXlsx
{
public:
    // `tmpDir` holds libxlsxwriter's working files (unlinked at once, gone after a crash too).
    SesitXlsx(const QString &fileName, const QString &tmpDir, const QString &sheetName, const QStringList &titles);
    ~SesitXlsx();
    SesitXlsx(const SesitXlsx &) = delete;
    SesitXlsx &operator=(const SesitXlsx &) = delete;

    bool zapisRadek(const QList<Bunka> &cells, bool soucet);
    // Finishes the file; false with chyba() when it could not be written.
    bool zavri();
    QString chyba() const { return m_chyba; }

private:
    // Decimals a number format may have; more are written with this many.
    static constexpr int kNejvicDesetin = 10;

    bool pridejList();
    lxw_format *format(Bunka::Druh druh, int desetiny, bool soucet);
    lxw_format *novyFormat(Bunka::Druh druh, int desetiny, bool soucet);
    bool zapisBunku(int column, const Bunka &cell, bool soucet);
    // The text as zero-terminated UTF-8 in a buffer used again for every cell.
    const char *textUtf8(const QString &text);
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
    // By kind, decimals and total row; made when first needed.
    std::array<lxw_format *, (int(Bunka::Druh::Penize) + 1) * (kNejvicDesetin + 1) * 2> m_formaty{};
    QStringEncoder m_kodovac{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    QByteArray m_utf8;
    QString m_chyba;
};

// The Czech text of a libxlsxwriter failure.
QString popisChybyXlsx(int error);
