#include "statements/OfxVypis.h"

#include "statements/PoleVypisu.h"
#include "statements/SouborVypisu.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTimeZone>

#include <libofx/libofx.h>

#include <cmath>

namespace {

// What the file itself says of one transaction, beyond what libofx hands over: the amount as
// written (checked and taken to the heller), the transaction's own currency and the
// counterparty's account.
struct SurovaTransakce
{
    int radek = 0;
    QString castka;
    QString mena; // CURRENCY/CURSYM: the amount is in this currency
    QString bankaProtiuctu; // BANKACCTTO/BANKID
    QString protiucet; // BANKACCTTO/ACCTID or CCACCTTO/ACCTID
};

struct SurovyVypis
{
    QList<SurovaTransakce> transakce;
    int radekZustatku = 0;
    QString zustatek; // LEDGERBAL/BALAMT
    QString denZustatku; // LEDGERBAL/DTASOF
    QString menaUctu; // CURDEF
    int radekHloubky = 0; // where the elements first went deeper than a statement ever does
};

constexpr qsizetype nejvetsiHloubka = 64;

// Walks the tags of an OFX file, SGML (values without end tags) or XML alike, keeping the
// aggregates the transaction is in.
SurovyVypis projdiOfx(const QByteArray &data)
{
    SurovyVypis vypis;
    QList<QByteArray> otevrene; // open aggregates, innermost last
    const auto uvnitr = [&otevrene](const char *jmeno) {
        return otevrene.contains(QByteArray(jmeno));
    };
    int radek = 1;
    qsizetype spocitanoDo = 0;
    qsizetype i = data.indexOf('<');
    while (i >= 0) {
        const qsizetype konecZnacky = data.indexOf('>', i);
        if (konecZnacky < 0)
            break;
        radek += int(QByteArrayView(data).sliced(spocitanoDo, i - spocitanoDo).count('\n'));
        spocitanoDo = i;
        const QByteArray znacka = data.mid(i + 1, konecZnacky - i - 1).trimmed().toUpper();
        qsizetype dalsi = data.indexOf('<', konecZnacky);
        const QByteArray hodnota
                = data.mid(konecZnacky + 1, (dalsi < 0 ? data.size() : dalsi) - konecZnacky - 1).trimmed();
        i = dalsi;
        if (znacka.isEmpty() || znacka.startsWith('?') || znacka.startsWith('!'))
            continue;
        if (znacka.startsWith('/')) {
            const QByteArray jmeno = znacka.mid(1);
            const qsizetype kde = otevrene.lastIndexOf(jmeno);
            if (kde >= 0)
                otevrene.resize(kde);
            continue;
        }
        if (!hodnota.isEmpty()) {
            // An element with its value; in SGML its end tag may never come.
            const QString text = QString::fromUtf8(hodnota).simplified();
            const bool vTransakci = uvnitr("STMTTRN") && !vypis.transakce.isEmpty();
            if (znacka == "CURDEF")
                vypis.menaUctu = text;
            else if (vTransakci && znacka == "TRNAMT" && otevrene.last() == "STMTTRN") {
                vypis.transakce.last().castka = text;
                vypis.transakce.last().radek = radek;
            } else if (vTransakci && znacka == "CURSYM" && uvnitr("CURRENCY"))
                vypis.transakce.last().mena = text;
            else if (vTransakci && znacka == "BANKID" && uvnitr("BANKACCTTO"))
                vypis.transakce.last().bankaProtiuctu = text;
            else if (vTransakci && znacka == "ACCTID" && (uvnitr("BANKACCTTO") || uvnitr("CCACCTTO")))
                vypis.transakce.last().protiucet = text;
            else if (znacka == "BALAMT" && uvnitr("LEDGERBAL")) {
                vypis.zustatek = text;
                vypis.radekZustatku = radek;
            } else if (znacka == "DTASOF" && uvnitr("LEDGERBAL"))
                vypis.denZustatku = text;
            continue;
        }
        // An aggregate opens. A transaction in SGML may also end only where the next begins.
        if (znacka == "STMTTRN") {
            const qsizetype kde = otevrene.lastIndexOf(znacka);
            if (kde >= 0)
                otevrene.resize(kde);
            vypis.transakce.append(SurovaTransakce{});
            vypis.transakce.last().radek = radek;
        }
        // An empty element of SGML looks like an aggregate that never ends. A real statement
        // never goes deep; a file that does is refused before libofx, whose parser spends time
        // in proportion to the depth on every element it does not know.
        if (otevrene.size() < nejvetsiHloubka)
            otevrene.append(znacka);
        else if (!vypis.radekHloubky)
            vypis.radekHloubky = radek;
    }
    return vypis;
}

// "-1234.56" or "-1234,56" (both are allowed) to hellers; nullopt when it is no number.
std::optional<qint64> castkaOfx(const QString &text, QString *duvod)
{
    static const QRegularExpression vzor(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    if (!vzor.match(text).hasMatch()) {
        *duvod = QStringLiteral("částka „%1“ není číslo").arg(text.left(40));
        return std::nullopt;
    }
    return PoleVypisu::castkaHalere(QString(text).replace(u',', u'.'), false, duvod);
}

// "19-123457" with BANKID "0800" to "19-123457/0800", as the book keeps numbers; an IBAN or a
// foreign number stays as written.
QString sKodemBanky(const QString &ucet, const QString &banka)
{
    static const QRegularExpression kodBanky(QStringLiteral("^\\d{4}$"));
    static const QRegularExpression domaci(QStringLiteral("^(\\d{1,6}-)?\\d{1,16}$"));
    const QString bezMezer = QString(ucet).remove(u' ');
    if (!bezMezer.isEmpty() && kodBanky.match(banka).hasMatch() && domaci.match(bezMezer).hasMatch())
        return bezMezer + u'/' + banka;
    return bezMezer;
}

struct SberOfx
{
    Vypis vypis;
    QString menaUctu;
    QString ucet; // of the account whose statement is being read
    QString chyba;
    int poradi = 0;
    bool videnUcet = false;
};

QString text(const char *pole, int platne)
{
    return platne ? QString::fromUtf8(pole).simplified() : QString();
}

// libofx turns DTPOSTED into an instant (a day without time at 10:59 UTC); the day is read
// back in Czech time, whatever the system's zone, so "00:30 CET" stays on its own day.
QDate den(time_t okamzik)
{
    static const QTimeZone ceskyCas(QByteArrayLiteral("Europe/Prague"));
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(qint64(okamzik), QTimeZone::utc());
    return ceskyCas.isValid() ? utc.toTimeZone(ceskyCas).date() : utc.date();
}

int ucetPrecten(const struct OfxAccountData data, void *sberPtr)
{
    auto *sber = static_cast<SberOfx *>(sberPtr);
    sber->videnUcet = true;
    const QString ucet = text(data.account_number, data.account_number_valid);
    // A Czech bank's code (BANKID) completes the number (ACCTID).
    const QString id = ucet.isEmpty() ? text(data.account_id, data.account_id_valid)
                                      : sKodemBanky(ucet, text(data.bank_id, data.bank_id_valid));
    sber->ucet = id;
    if (sber->vypis.ucet.isEmpty())
        sber->vypis.ucet = id;
    if (data.currency_valid)
        sber->menaUctu = QString::fromUtf8(data.currency).trimmed();
    return 0;
}

int statementPrecten(const struct OfxStatementData data, void *sberPtr)
{
    auto *sber = static_cast<SberOfx *>(sberPtr);
    if (data.currency_valid && sber->menaUctu.isEmpty())
        sber->menaUctu = QString::fromUtf8(data.currency).trimmed();
    return 0;
}

int transakcePrectena(const struct OfxTransactionData data, void *sberPtr)
{
    auto *sber = static_cast<SberOfx *>(sberPtr);
    ++sber->poradi;
    if (!sber->chyba.isEmpty())
        return 0;
    const QString misto = QStringLiteral("pohyb %1").arg(sber->poradi);
    if (!data.amount_valid || !std::isfinite(data.amount) || std::fabs(data.amount) > 9.0e16) {
        sber->chyba = misto + QStringLiteral(", prvek TRNAMT: chybí částka nebo je neplatná");
        return 0;
    }
    if (!data.date_posted_valid) {
        sber->chyba = misto + QStringLiteral(", prvek DTPOSTED: chybí datum zaúčtování");
        return 0;
    }
    Pohyb p;
    p.radek = sber->poradi;
    p.castkaHalere = std::llround(data.amount * 100.0);
    p.datum = den(data.date_posted);
    p.ucet = sber->ucet;
    p.reference = text(data.fi_id, data.fi_id_valid);
    p.protiucetNazev = text(data.name, data.name_valid);
    if (p.protiucetNazev.isEmpty())
        p.protiucetNazev = text(data.payee_id, data.payee_id_valid);
    p.zprava = text(data.memo, data.memo_valid);
    p.vs = PoleVypisu::normalizujVs(text(data.check_number, data.check_number_valid));
    if (p.vs.isEmpty())
        p.vs = PoleVypisu::normalizujVs(text(data.reference_number, data.reference_number_valid));
    p.mena = text(data.currency, data.currency_valid);
    sber->vypis.pohyby.append(p);
    return 0;
}

void ztisitKnihovnu()
{
    ofx_PARSER_msg = false;
    ofx_DEBUG_msg = false;
    ofx_DEBUG1_msg = false;
    ofx_DEBUG2_msg = false;
    ofx_DEBUG3_msg = false;
    ofx_DEBUG4_msg = false;
    ofx_DEBUG5_msg = false;
    ofx_STATUS_msg = false;
    ofx_INFO_msg = false;
    ofx_WARNING_msg = false;
    ofx_ERROR_msg = false;
    ofx_show_position = false;
}

Vypis chyba(const QString &nazevSouboru, const QString &duvod)
{
    return Vypis{{}, {}, QStringLiteral("Soubor %1 není výpis OFX: %2.").arg(nazevSouboru, duvod)};
}

} // namespace

bool OfxVypis::vypadaJakoOfx(const QByteArray &data)
{
    const QByteArray zacatek = data.left(4096).toUpper();
    return zacatek.contains("OFXHEADER") || zacatek.contains("<OFX>");
}

Vypis OfxVypis::zeSouboru(const QString &cesta)
{
    const ObsahSouboru obsah = SouborVypisu::nacti(cesta);
    if (!obsah.chyba.isEmpty())
        return Vypis{{}, {}, obsah.chyba};
    return zDat(obsah.data, SouborVypisu::nazev(cesta));
}

Vypis OfxVypis::zDat(const QByteArray &data, const QString &nazevSouboru)
{
    if (!vypadaJakoOfx(data))
        return chyba(nazevSouboru, QStringLiteral("na začátku chybí hlavička OFXHEADER i prvek <OFX>"));
    // The SGML parser under libofx would honour declarations of the file's own; no bank
    // statement has them.
    const QByteArray velkymi = data.toUpper();
    if (velkymi.contains("<!DOCTYPE") || velkymi.contains("<!ENTITY"))
        return chyba(nazevSouboru,
                     QStringLiteral("soubor obsahuje deklarace DOCTYPE nebo ENTITY, které výpis mít nesmí"));
    QTemporaryFile kopie(QDir::tempPath() + QStringLiteral("/hospodar-vypis-XXXXXX.ofx"));
    if (!kopie.open() || kopie.write(data) != data.size() || !kopie.flush())
        return Vypis{
                {},
                {},
                QStringLiteral("Soubor %1 nelze připravit ke čtení: dočasnou kopii nelze zapsat.").arg(nazevSouboru)};

    const SurovyVypis surovy = projdiOfx(data);
    if (surovy.radekHloubky)
        return chyba(nazevSouboru, QStringLiteral("řádek %1: prvky jsou vnořeny hlouběji než %2 úrovní")
                                           .arg(surovy.radekHloubky)
                                           .arg(nejvetsiHloubka));
    QList<qint64> castky;
    for (const SurovaTransakce &t : surovy.transakce) {
        QString duvod;
        const std::optional<qint64> castka = castkaOfx(t.castka, &duvod);
        if (!castka)
            return chyba(nazevSouboru, QStringLiteral("řádek %1, prvek TRNAMT: %2").arg(t.radek).arg(duvod));
        castky.append(*castka);
    }

    ztisitKnihovnu();
    SberOfx sber;
    LibofxContextPtr kontext = libofx_get_new_context();
    ofx_set_account_cb(kontext, ucetPrecten, &sber);
    ofx_set_statement_cb(kontext, statementPrecten, &sber);
    ofx_set_transaction_cb(kontext, transakcePrectena, &sber);
    const QByteArray cesta = QFile::encodeName(kopie.fileName());
    libofx_proc_file(kontext, cesta.constData(), OFX);
    libofx_free_context(kontext);

    if (!sber.chyba.isEmpty())
        return chyba(nazevSouboru, sber.chyba);
    if (!sber.videnUcet && sber.vypis.pohyby.isEmpty())
        return chyba(nazevSouboru,
                     QStringLiteral("neobsahuje žádný účet ani pohyb (soubor je poškozený nebo neúplný)"));
    // The file's own words where libofx keeps them back or rounds them through a double.
    const bool parovatelne = surovy.transakce.size() == sber.vypis.pohyby.size();
    for (qsizetype i = 0; parovatelne && i < sber.vypis.pohyby.size(); ++i) {
        Pohyb &p = sber.vypis.pohyby[i];
        const SurovaTransakce &t = surovy.transakce.at(i);
        p.castkaHalere = castky.at(i);
        p.radek = t.radek;
        if (!t.mena.isEmpty())
            p.mena = t.mena;
        if (p.protiucet.isEmpty())
            p.protiucet = sKodemBanky(t.protiucet, t.bankaProtiuctu);
    }
    if (sber.menaUctu.isEmpty())
        sber.menaUctu = surovy.menaUctu;
    if (!surovy.zustatek.isEmpty()) {
        QString duvod;
        const std::optional<qint64> zustatek = castkaOfx(surovy.zustatek, &duvod);
        if (!zustatek)
            return chyba(nazevSouboru,
                         QStringLiteral("řádek %1, prvek BALAMT: %2").arg(surovy.radekZustatku).arg(duvod));
        const QDate den = QDate::fromString(surovy.denZustatku.left(8), QStringLiteral("yyyyMMdd"));
        if (den.isValid())
            sber.vypis.konecny = {*zustatek, den, sber.menaUctu};
    }
    for (Pohyb &p : sber.vypis.pohyby) {
        if (p.mena.isEmpty())
            p.mena = sber.menaUctu.isEmpty() ? QStringLiteral("CZK") : sber.menaUctu;
        if (p.ucet.isEmpty())
            p.ucet = sber.vypis.ucet;
    }
    return sber.vypis;
}
