#include "dlls/tabulky/SesitXlsx.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <xlsxwriter.h>

namespace {

// Excel keeps at most this many characters in a cell.
constexpr int kMaxDelkaTextu = 32767;
constexpr double kNejmensiSirka = 6;
constexpr double kNejvetsiSirka = 80;

// Control characters other than tab and line break make the sheet's XML unreadable.
bool jeRidiciZnak(QChar ch)
{
    return ch.unicode() < 0x20 && ch != u'\t' && ch != u'\n';
}

bool potrebujeUpravu(const QString &text)
{
    return text.size() > kMaxDelkaTextu || std::any_of(text.cbegin(), text.cend(), jeRidiciZnak);
}

// The text a cell can hold: control characters as blanks, cut to the length Excel keeps.
QString bezRidicichZnaku(QString text)
{
    for (QChar &ch : text)
        if (jeRidiciZnak(ch))
            ch = u' ';
    if (text.size() > kMaxDelkaTextu)
        text.truncate(kMaxDelkaTextu);
    return text;
}

QByteArray formatCisla(int desetiny)
{
    QByteArray format = "#,##0";
    if (desetiny > 0)
        format += '.' + QByteArray(desetiny, '0');
    return format;
}

lxw_datetime naDatumXlsx(const QDate &d, const QTime &t)
{
    return lxw_datetime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

} // namespace

QString popisChybyXlsx(int error)
{
    switch (error) {
    case LXW_NO_ERROR:
        return QString();
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("Nedostatek paměti.");
    case LXW_ERROR_CREATING_XLSX_FILE:
        return QStringLiteral("Soubor nelze vytvořit: složka neexistuje nebo do ní nelze zapisovat.");
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        return QStringLiteral("Nelze vytvořit nebo číst pracovní soubor: není místo na disku nebo "
                              "do složky nelze zapisovat.");
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_CLOSE:
    case LXW_ERROR_ZIP_FILE_ADD:
        return QStringLiteral("Zápis souboru selhal: není místo na disku nebo soubor nelze zapsat.");
    default:
        return QStringLiteral("Chyba knihovny xlsxwriter: %1").arg(QString::fromUtf8(lxw_strerror(lxw_error(error))));
    }
}

SesitXlsx::SesitXlsx(const QString &fileName, const QString &tmpDir, const QString &sheetName,
                     const QStringList &titles)
    : m_nazevListu(sheetName), m_titulky(titles), m_sirky(titles.size(), 0)
{
    const QByteArray tmp = QDir::toNativeSeparators(tmpDir).toLocal8Bit();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmpDir.isEmpty() ? nullptr : const_cast<char *>(tmp.constData());
    m_sesit = workbook_new_opt(QFile::encodeName(fileName).constData(), &options);
    if (!m_sesit) {
        m_chyba = popisChybyXlsx(LXW_ERROR_MEMORY_MALLOC_FAILED);
        return;
    }
    m_formatZahlavi = workbook_add_format(m_sesit);
    format_set_bold(m_formatZahlavi);
    format_set_bottom(m_formatZahlavi, LXW_BORDER_THIN);
    format_set_bg_color(m_formatZahlavi, 0xE8E8E8);
    for (int c = 0; c < titles.size(); ++c)
        zapamatujSirku(c, int(titles.at(c).size()));
    pridejList();
}

SesitXlsx::~SesitXlsx()
{
    // A workbook that was never finished is still closed, to free its memory and working files;
    // the caller throws the half-written file away.
    if (m_sesit)
        workbook_close(m_sesit);
}

bool SesitXlsx::over(int error)
{
    if (error == LXW_NO_ERROR)
        return true;
    if (m_chyba.isEmpty())
        m_chyba = popisChybyXlsx(error);
    return false;
}

bool SesitXlsx::pridejList()
{
    const QString nazev
            = m_listy.isEmpty() ? m_nazevListu : QStringLiteral("%1 (%2)").arg(m_nazevListu).arg(m_listy.size() + 1);
    m_list = workbook_add_worksheet(m_sesit, nazev.toUtf8().constData());
    if (!m_list)
        return over(LXW_ERROR_MEMORY_MALLOC_FAILED);
    m_listy.append(m_list);
    worksheet_freeze_panes(m_list, 1, 0);
    for (int c = 0; c < m_titulky.size(); ++c)
        if (!over(worksheet_write_string(m_list, 0, lxw_col_t(c), textUtf8(m_titulky.at(c)), m_formatZahlavi)))
            return false;
    m_radek = 1;
    return true;
}

void SesitXlsx::zapamatujSirku(int column, int length)
{
    if (column < m_sirky.size())
        m_sirky[column] = std::max(m_sirky.at(column), length);
}

lxw_format *SesitXlsx::format(Bunka::Druh druh, int desetiny, bool soucet)
{
    if (druh == Bunka::Druh::Text && !soucet)
        return nullptr;
    desetiny = std::clamp(desetiny, 0, kNejvicDesetin);
    lxw_format *&f = m_formaty[size_t((int(druh) * (kNejvicDesetin + 1) + desetiny) * 2 + (soucet ? 1 : 0))];
    if (!f)
        f = novyFormat(druh, desetiny, soucet);
    return f;
}

lxw_format *SesitXlsx::novyFormat(Bunka::Druh druh, int desetiny, bool soucet)
{
    lxw_format *f = workbook_add_format(m_sesit);
    switch (druh) {
    case Bunka::Druh::Datum:
        format_set_num_format(f, "d.m.yyyy");
        break;
    case Bunka::Druh::DatumCas:
        format_set_num_format(f, "d.m.yyyy h:mm");
        break;
    case Bunka::Druh::Penize:
        format_set_num_format(f, "#,##0.00\\ \"Kč\"");
        break;
    case Bunka::Druh::Cislo:
        format_set_num_format(f, formatCisla(desetiny).constData());
        break;
    default:
        break;
    }
    if (soucet) {
        format_set_bold(f);
        format_set_font_color(f, LXW_COLOR_BLUE);
    }
    return f;
}

const char *SesitXlsx::textUtf8(const QString &text)
{
    const QString *zdroj = &text;
    QString upraveny;
    if (potrebujeUpravu(text)) {
        upraveny = bezRidicichZnaku(text);
        zdroj = &upraveny;
    }
    const qsizetype nejvic = m_kodovac.requiredSpace(zdroj->size()) + 1;
    if (m_utf8.size() < nejvic)
        m_utf8.resize(nejvic);
    char *konec = m_kodovac.appendToBuffer(m_utf8.data(), *zdroj);
    *konec = '\0';
    return m_utf8.constData();
}

bool SesitXlsx::zapisBunku(int column, const Bunka &cell, bool soucet)
{
    const lxw_row_t row = lxw_row_t(m_radek);
    const lxw_col_t col = lxw_col_t(column);
    zapamatujSirku(column, cell.sirka >= 0 ? cell.sirka : int(cell.text.size()));
    lxw_format *f = format(cell.druh, cell.desetiny, soucet);
    switch (cell.druh) {
    case Bunka::Druh::Prazdna:
        // A blank with a plain format is not stored at all; a total row keeps its style.
        return !f || over(worksheet_write_blank(m_list, row, col, f));
    case Bunka::Druh::Datum:
    case Bunka::Druh::DatumCas: {
        lxw_datetime cas = naDatumXlsx(cell.datum, cell.cas);
        return over(worksheet_write_datetime(m_list, row, col, &cas, f));
    }
    case Bunka::Druh::Cislo:
    case Bunka::Druh::Penize:
        return over(worksheet_write_number(m_list, row, col, cell.cislo, f));
    case Bunka::Druh::Text:
        if (cell.text.isEmpty())
            return !f || over(worksheet_write_blank(m_list, row, col, f));
        return over(worksheet_write_string(m_list, row, col, textUtf8(cell.text), f));
    }
    return true;
}

bool SesitXlsx::zapisRadek(const QList<Bunka> &cells, bool soucet)
{
    if (!m_list)
        return false;
    if (m_radek >= LXW_ROW_MAX && !pridejList())
        return false;
    for (int c = 0; c < cells.size(); ++c)
        if (!zapisBunku(c, cells.at(c), soucet))
            return false;
    ++m_radek;
    return true;
}

bool SesitXlsx::zavri()
{
    if (!m_sesit)
        return false;
    // Column settings are kept apart from the streamed rows and written when the sheet is put
    // together, so the widths measured over all rows can be set at the end.
    for (lxw_worksheet *list : std::as_const(m_listy))
        for (int c = 0; c < m_sirky.size(); ++c) {
            const double sirka = std::clamp(m_sirky.at(c) + 2.0, kNejmensiSirka, kNejvetsiSirka);
            worksheet_set_column(list, lxw_col_t(c), lxw_col_t(c), sirka, nullptr);
        }
    const bool zapsano = m_chyba.isEmpty();
    const lxw_error vysledek = workbook_close(m_sesit);
    m_sesit = nullptr;
    return over(vysledek) && zapsano;
}
