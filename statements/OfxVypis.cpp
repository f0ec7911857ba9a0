#include "statements/OfxVypis.h"

#include "statements/PoleVypisu.h"
#include "statements/SouborVypisu.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryFile>
#include <QTimeZone>

#include <libofx/libofx.h>

#include <cmath>

namespace {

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
    const QString id = ucet.isEmpty() ? text(data.account_id, data.account_id_valid) : ucet;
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
    for (Pohyb &p : sber.vypis.pohyby) {
        if (p.mena.isEmpty())
            p.mena = sber.menaUctu.isEmpty() ? QStringLiteral("CZK") : sber.menaUctu;
        if (p.ucet.isEmpty())
            p.ucet = sber.vypis.ucet;
    }
    return sber.vypis;
}
