#include "statements/ZapisVypisu.h"

#include "data/CekaniNaZamek.h"
#include "data/ChybaDatabaze.h"
#include "data/CisloUctu.h"
#include "data/Databaze.h"
#include "data/DbError.h"
#include "data/Formatovani.h"
#include "data/PripravenyPrikaz.h"
#include "data/Query.h"
#include "data/TokenZapisu.h"
#include "data/Win1250.h"
#include "payments/PravidlaPlatby.h"
#include "payments/ZapisPlatby.h"
#include "statements/OtiskVypisu.h"

#include <QCryptographicHash>
#include <QLocale>
#include <QScopeGuard>
#include <QSet>

namespace Vypisy {

namespace {

QVariant textNeboNull(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

QString jenWin1250(const QString &text)
{
    QString vysledek;
    vysledek.reserve(text.size());
    for (const QChar ch : text) {
        if (lzeUlozitVeWin1250(QString(ch)))
            vysledek.append(ch);
    }
    return vysledek;
}

// A payment changed between the proposal and the write, in this program (the payments window is
// open beside the import) or on another computer: told as it is, in Czech, blaming nobody, with
// the movement that was to settle it.
class ZmenaPlatby : public DbError
{
public:
    ZmenaPlatby(const QString &zprava, const RadekImportu *radek) : DbError(zprava), m_radek(radek) { }
    const RadekImportu *radek() const { return m_radek; }

private:
    const RadekImportu *m_radek;
};

// The user stopped the import.
class Zruseni : public DbError
{
public:
    using DbError::DbError;
};

// The statements of the write, prepared once for the whole import; the payments are written by
// the payments core's batch. The import's write token, stored in the same transaction, tells an
// import whose commit went unanswered from one that never landed.
class Zapis
{
public:
    Zapis(Databaze &databaze, int id_ucet, const KnihaUctu &kniha)
        : m_connection(databaze.DBConnection),
          m_idUcet(id_ucet),
          m_kniha(kniha),
          m_import(m_connection, QStringLiteral("INSERT INTO vypis_import (id_ucet, otisk, nazev_souboru) VALUES "
                                                "(:PUcet, :POtisk, :PSoubor) RETURNING id_vypis_import")),
          m_platby(m_connection),
          m_firmaBanka(m_connection,
                       QStringLiteral("INSERT INTO firma_banka (id_firma, cislo) SELECT :PFirma, :PCislo FROM "
                                      "rdb$database WHERE NOT EXISTS (SELECT 1 FROM firma_banka WHERE id_firma = "
                                      ":PFirma AND cislo = :PCislo)")),
          m_vytvorena(m_connection, QStringLiteral("INSERT INTO vypis_platba (id_vypis_import, id_platba) VALUES "
                                                   "(:PImport, :PPlatba)")),
          m_cislo(m_connection, QStringLiteral("INSERT INTO vypis_cislo (id_vypis_import, id_ucet, id_firma, cislo, "
                                               "vlozen) VALUES (:PImport, :PUcet, :PFirma, :PCislo, :PVlozen)"))
    {
        for (const PlanovanaPlatba &p : kniha.planovane) {
            m_drivePlaceno.insert(p.id_platba, p.uhrazenoHalere);
            if (p.id_ucet >= 0 && p.id_ucet != id_ucet)
                m_jinyUcet.insert(p.id_platba, p.id_ucet);
        }
    }

    int idImportu() const { return m_idImport; }

    void zacni(const QString &otisk, const QString &nazevSouboru)
    {
        m_import.setParam(QStringLiteral("PUcet"), m_idUcet);
        m_import.setParam(QStringLiteral("POtisk"), otisk);
        m_import.setParam(QStringLiteral("PSoubor"), textNeboNull(nazevSouboru.right(255)));
        m_idImport = m_import.execRadek().value(0).toInt();
    }

    // Settles by the settlement dialog's rule: the amount paid now added to what was paid, the
    // difference against the amount due, the booking day as the day of payment. The settlements
    // wait to be written a block at a time.
    void pridejUhradu(const RadekImportu &r, const QString &protiucet)
    {
        const int id_platba = r.navrh().id_platba;
        m_uhrady.append({id_platba, Castka::zHaleru(qAbs(r.pohyb.castkaHalere)),
                         Castka::zHaleru(m_drivePlaceno.value(id_platba, 0)), jenWin1250(r.klic).left(100), protiucet,
                         Castka::zHaleru(r.pohyb.castkaHalere), r.pohyb.datum});
        m_radkyUhrad.append(&r);
    }

    void dopisUhrady()
    {
        if (m_uhrady.isEmpty())
            return;
        const Platby::StavUhradImportu stav = m_platby.uhradPlatbyImportu(m_idImport, m_idUcet, m_uhrady);
        if (stav.chybna >= 0) {
            const RadekImportu *radek = m_radkyUhrad.at(stav.chybna);
            switch (stav.stav) {
            case Platby::StavUhrady::Chybi:
                throw ZmenaPlatby(QStringLiteral("%1 byla mezitím smazána").arg(popisPlatby(radek->navrh().id_platba)),
                                  radek);
            case Platby::StavUhrady::UzUhrazena:
            case Platby::StavUhrady::Uhrazena: {
                const int id_platba = radek->navrh().id_platba;
                throw ZmenaPlatby(QStringLiteral("%1 byla mezitím %2")
                                          .arg(popisPlatby(id_platba),
                                               m_drivePlaceno.value(id_platba, 0) > 0
                                                       ? QStringLiteral("dále uhrazena nebo se změnila její úhrada")
                                                       : QStringLiteral("uhrazena")),
                                  radek);
            }
            }
        }
        m_uhrady.clear();
        m_radkyUhrad.clear();
    }

    // A movement only linked to a payment of the book, recorded a block at a time.
    void pridejZaznam(const RadekImportu &r, const QString &protiucet, int id_platba, QChar druh)
    {
        m_zaznamy.append({id_platba, druh, jenWin1250(r.klic).left(100), protiucet,
                          Castka::zHaleru(r.pohyb.castkaHalere), r.pohyb.datum});
    }

    void dopisZaznamy()
    {
        if (m_zaznamy.isEmpty())
            return;
        m_platby.zaznamenejPohyby(m_idImport, m_idUcet, m_zaznamy);
        m_zaznamy.clear();
    }

    // A planned payment of another account settled by this statement's movement: the money left
    // this account, so the payment moves to it, or the balances of both accounts would be wrong.
    // Where it came from is kept, so that taking the import back returns it there.
    void presunNaUcet(const RadekImportu &r)
    {
        const int id_platba = r.navrh().id_platba;
        const auto jiny = m_jinyUcet.constFind(id_platba);
        if (jiny == m_jinyUcet.cend())
            return;
        if (!m_platby.presunNaUcetImportu(m_idImport, id_platba, *jiny, m_idUcet))
            throw ZmenaPlatby(QStringLiteral("%1 byla mezitím přesunuta na jiný účet").arg(popisPlatby(id_platba)), &r);
    }

    // A planned payment as the proposal showed it: "Platba „Voda“ (splatnost 8.4.2024, 800,00 Kč)".
    QString popisPlatby(int id_platba) const
    {
        for (const PlanovanaPlatba &p : m_kniha.planovane) {
            if (p.id_platba != id_platba)
                continue;
            const QString poznamka = p.poznamka.trimmed();
            return QStringLiteral("Platba „%1“ (splatnost %2, %3)")
                    .arg(poznamka.isEmpty() ? m_kniha.nazvyKategorii.value(p.id_kategorie) : poznamka,
                         QLocale(QLocale::Czech, QLocale::Czechia)
                                 .toString(p.datum_splatnosti, QStringLiteral("d.M.yyyy")),
                         FormatujCenu(zHaleru(p.castkaHalere)));
        }
        return QStringLiteral("Platba č. %1").arg(id_platba);
    }

    // A paid payment by the payment dialog's NULL rules: no amount due, paid on the booking day.
    static Platby::Platba platbaPohybu(int id_ucet, int id_kategorie, std::optional<int> id_firma,
                                       const QString &poznamka, const Pohyb &pohyb)
    {
        Platby::PolePlatby pole;
        pole.id_ucet = id_ucet;
        pole.id_kategorie = id_kategorie;
        pole.id_firma = id_firma;
        pole.poznamka = poznamka;
        pole.datum_vystaveni = pohyb.datum;
        pole.datum_uhrazeni = pohyb.datum;
        pole.uhrazeno = Castka::zHaleru(qAbs(pohyb.castkaHalere));
        return Platby::PlatbaZPoli(pole);
    }

    int novaPlatba(int id_ucet, int id_kategorie, std::optional<int> id_firma, const QString &poznamka,
                   const Pohyb &pohyb)
    {
        const int id = m_platby.vloz(platbaPohybu(id_ucet, id_kategorie, id_firma, poznamka, pohyb));
        m_vytvorena.setParam(QStringLiteral("PImport"), m_idImport);
        m_vytvorena.setParam(QStringLiteral("PPlatba"), id);
        m_vytvorena.exec();
        return id;
    }

    // The new payments wait to be written a block at a time (dopisPlne).
    void pridejNovou(const RadekImportu &r, const QString &protiucet)
    {
        const Navrh &n = r.navrh();
        const QString poznamka = n.poznamka ? jenWin1250(*n.poznamka).left(40) : PoznamkaPohybu(r.pohyb);
        m_cekajici.append({platbaPohybu(m_idUcet, n.id_kategorie, n.id_firma, poznamka, r.pohyb),
                           jenWin1250(r.klic).left(100), protiucet, Castka::zHaleru(r.pohyb.castkaHalere),
                           r.pohyb.datum});
    }

    void dopisNove()
    {
        if (m_cekajici.isEmpty())
            return;
        m_platby.vlozPlatbyImportu(m_idImport, m_idUcet, m_cekajici);
        m_cekajici.clear();
    }

    // Writes the blocks that are full.
    void dopisPlne()
    {
        constexpr int plny = Platby::DavkaPlateb::VBloku;
        if (m_cekajici.size() >= plny)
            dopisNove();
        if (m_uhrady.size() >= plny)
            dopisUhrady();
        if (m_zaznamy.size() >= plny)
            dopisZaznamy();
    }

    // Writes whatever still waits.
    void dopis()
    {
        dopisNove();
        dopisUhrady();
        dopisZaznamy();
    }

    // The account's own number, unless it has one or another account has this one.
    void zapamatujCisloUctu(const QString &cislo)
    {
        if (cislo.isEmpty())
            return;
        PripravenyPrikaz doplnit(m_connection,
                                 QStringLiteral("UPDATE ucet_banka SET cislo = :PCislo WHERE id_ucet = :PUcet AND "
                                                "cislo IS NULL AND NOT EXISTS (SELECT 1 FROM ucet_banka WHERE cislo = "
                                                ":PCislo)"));
        doplnit.setParam(QStringLiteral("PCislo"), cislo);
        doplnit.setParam(QStringLiteral("PUcet"), m_idUcet);
        doplnit.exec();
        if (doplnit.zmenenychRadku() > 0)
            return zaznamenejCislo(m_idUcet, std::nullopt, cislo, false);
        PripravenyPrikaz vlozit(
                m_connection, QStringLiteral("INSERT INTO ucet_banka (id_ucet, cislo) SELECT :PUcet, :PCislo FROM "
                                             "rdb$database WHERE NOT EXISTS (SELECT 1 FROM ucet_banka WHERE id_ucet = "
                                             ":PUcet OR cislo = :PCislo)"));
        vlozit.setParam(QStringLiteral("PCislo"), cislo);
        vlozit.setParam(QStringLiteral("PUcet"), m_idUcet);
        vlozit.exec();
        if (vlozit.zmenenychRadku() > 0)
            zaznamenejCislo(m_idUcet, std::nullopt, cislo, true);
    }

    // A bank number this import taught the book, to be forgotten when the import is taken back.
    void zaznamenejCislo(std::optional<int> id_ucet, std::optional<int> id_firma, const QString &cislo, bool vlozen)
    {
        m_cislo.setParam(QStringLiteral("PImport"), m_idImport);
        m_cislo.setParam(QStringLiteral("PUcet"), Platby::ParametrKlice(id_ucet));
        m_cislo.setParam(QStringLiteral("PFirma"), Platby::ParametrKlice(id_firma));
        m_cislo.setParam(QStringLiteral("PCislo"), cislo);
        m_cislo.setParam(QStringLiteral("PVlozen"), vlozen ? QStringLiteral("A") : QStringLiteral("N"));
        m_cislo.exec();
    }

    // The company's bank number, unless the book knew it or this import stored it already:
    // a statement pays the same few shops over and over.
    void zapamatujCisloFirmy(int id_firma, const QString &protiucet)
    {
        if (m_kniha.firmyPodleCisla.value(protiucet, -1) == id_firma)
            return;
        const auto par = std::make_pair(id_firma, protiucet);
        if (m_zapamatovaneFirmy.contains(par))
            return;
        m_zapamatovaneFirmy.insert(par);
        m_firmaBanka.setParam(QStringLiteral("PFirma"), id_firma);
        m_firmaBanka.setParam(QStringLiteral("PCislo"), protiucet);
        m_firmaBanka.exec();
        if (m_firmaBanka.zmenenychRadku() > 0)
            zaznamenejCislo(std::nullopt, id_firma, protiucet, true);
    }

    // One movement by its chosen proposal; counts into `v`.
    void zapis(const RadekImportu &r, VysledekImportu &v)
    {
        const Pohyb &pohyb = r.pohyb;
        const Navrh &n = r.navrh();
        const QString normalizovany = CisloUctu::Normalizuj(pohyb.protiucet);
        const QString protiucet
                = normalizovany.isEmpty() ? jenWin1250(pohyb.protiucet.trimmed()).left(40) : normalizovany;
        switch (n.druh) {
        case DruhNavrhu::Uhrada:
            // The payment moves first: the settlement written with the block then finds it here.
            presunNaUcet(r);
            pridejUhradu(r, protiucet);
            ++v.uhrad;
            break;
        case DruhNavrhu::NovaPlatba:
            pridejNovou(r, protiucet);
            if (n.id_firma && !normalizovany.isEmpty())
                zapamatujCisloFirmy(*n.id_firma, normalizovany);
            ++v.novych;
            break;
        case DruhNavrhu::Prevod: {
            // Both halves, as a transfer typed by hand gives them.
            const bool vydaj = pohyb.castkaHalere < 0;
            const QString jinyUcet = m_kniha.nazvyUctu.value(n.id_uctuProtistrany);
            const QString tentoUcet = m_kniha.nazvyUctu.value(m_idUcet);
            const int tato = novaPlatba(
                    m_idUcet, n.id_kategorie, std::nullopt,
                    jenWin1250((vydaj ? QStringLiteral("Převod na účet ") : QStringLiteral("Převod z účtu "))
                               + jinyUcet)
                            .left(40),
                    pohyb);
            novaPlatba(n.id_uctuProtistrany, vydaj ? m_kniha.kategoriePrevodPrijem : m_kniha.kategoriePrevodVydej,
                       std::nullopt,
                       jenWin1250((vydaj ? QStringLiteral("Převod z účtu ") : QStringLiteral("Převod na účet "))
                                  + tentoUcet)
                               .left(40),
                       pohyb);
            pridejZaznam(r, protiucet, tato, QLatin1Char('P'));
            ++v.prevodu;
            break;
        }
        case DruhNavrhu::DruhaPolovina:
            pridejZaznam(r, protiucet, n.id_platba, QLatin1Char('D'));
            ++v.prevodu;
            break;
        case DruhNavrhu::VKnize:
            pridejZaznam(r, protiucet, n.id_platba, QLatin1Char('K'));
            ++v.propojenych;
            break;
        case DruhNavrhu::UzImportovano:
        case DruhNavrhu::Nelze:
            return;
        }
        ++v.zapsano;
        if (!v.od.isValid() || pohyb.datum < v.od)
            v.od = pohyb.datum;
        if (!v.doDne.isValid() || pohyb.datum > v.doDne)
            v.doDne = pohyb.datum;
    }

private:
    Connection &m_connection;
    int m_idUcet;
    const KnihaUctu &m_kniha;
    int m_idImport = -1;
    PripravenyPrikaz m_import;
    Platby::DavkaPlateb m_platby;
    PripravenyPrikaz m_firmaBanka;
    PripravenyPrikaz m_vytvorena;
    PripravenyPrikaz m_cislo;
    QList<Platby::PlatbaPohybu> m_cekajici;
    QList<Platby::UhradaPohybu> m_uhrady;
    QList<const RadekImportu *> m_radkyUhrad; // the movement of each waiting settlement
    QList<Platby::ZaznamPohybu> m_zaznamy;
    QHash<int, qint64> m_drivePlaceno; // a planned payment: its paid total the proposal saw
    QHash<int, int> m_jinyUcet; // a payment of another account chosen by hand: that account
    QSet<std::pair<int, QString>> m_zapamatovaneFirmy;
};

QString popisPohybu(const Pohyb &p)
{
    const QLocale cz(QLocale::Czech, QLocale::Czechia);
    return QStringLiteral("%1 %2 Kč")
            .arg(cz.toString(p.datum, QStringLiteral("d.M.yyyy")), Castka::zHaleru(p.castkaHalere).text(cz));
}

} // namespace

QString Otisk(const QByteArray &obsah)
{
    return QString::fromLatin1(QCryptographicHash::hash(obsah, QCryptographicHash::Sha256).toHex());
}

QString PoznamkaPohybu(const Pohyb &pohyb)
{
    QString text = pohyb.zprava.simplified();
    if (text.isEmpty())
        text = pohyb.protiucetNazev.simplified();
    if (!pohyb.vs.trimmed().isEmpty())
        text = QStringLiteral("VS %1 %2").arg(pohyb.vs.trimmed(), text).trimmed();
    return jenWin1250(text).left(40).trimmed();
}

VysledekImportu Importuj(Databaze &databaze, int id_ucet, const QString &otisk, const QString &nazevSouboru,
                         const QList<RadekImportu> &radky, const KnihaUctu &kniha, const QString &cisloVypisu,
                         const PrubehImportu &prubeh, const CekaniImportu &cekani)
{
    VysledekImportu v;
    int kZapisu = 0;
    for (const RadekImportu &r : radky)
        kZapisu += r.zapise() ? 1 : 0;
    Connection &c = databaze.DBConnection;
    const RadekImportu *aktualni = nullptr;
    TokenZapisu token;
    // Rows held by another computer are waited for, told, and the wait can be stopped.
    bool cekalo = false;
    bool vCommitu = false;
    c.setPriCekani([&cekalo, &cekani] {
        cekalo = true;
        return !cekani || cekani();
    });
    const auto konecCekani = qScopeGuard([&c] { c.setPriCekani({}); });
    try {
        // The import is a transaction of its own: one that only read before is ended first.
        if (c.inTransaction())
            c.commit();
        Zapis zapis(databaze, id_ucet, kniha);
        // The fingerprint decides nothing of what is written (the movements' references do); it
        // tells the user of a file imported before, and of one imported since its proposals were
        // made, whose proposals are then stale.
        const ImportySouboru importy = NajdiImportySouboru(c, otisk);
        if (kZapisu == 0) {
            c.rollback();
            v.ok = true;
            v.uzImportovan = importy.importovan();
            return v;
        }
        if (importy.importovan() && !kniha.souborImportovan) {
            c.rollback();
            v.knihaZmenena = true;
            v.chyba = QStringLiteral("Výpis byl mezitím importován (jinde v programu nebo na jiném počítači). Nic "
                                     "nebylo zapsáno podruhé.");
            return v;
        }
        zapis.zacni(importy.novyOtisk, nazevSouboru);
        zapis.zapamatujCisloUctu(CisloUctu::Normalizuj(cisloVypisu));
        int hotovo = 0;
        for (const RadekImportu &r : radky) {
            if (!r.zapise())
                continue;
            // A failure in a block of many movements is not this movement's.
            aktualni = &r;
            zapis.zapis(r, v);
            aktualni = nullptr;
            zapis.dopisPlne();
            if (prubeh && !prubeh(++hotovo, kZapisu))
                throw Zruseni(QStringLiteral("Import byl zrušen, nic nebylo zapsáno."));
        }
        zapis.dopis();
        Query zapisTokenu(c);
        token.zapis(zapisTokenu, QStringLiteral("vypis_import"), zapis.idImportu());
        v.id_importu = zapis.idImportu();
        vCommitu = true;
        c.commit();
        v.ok = true;
    } catch (const DbError &e) {
        const VysledekImportu rozpracovany = v;
        // Only a commit can have landed unanswered; a failure before it leaves nothing written.
        if (vCommitu)
            token.poSelhani(e);
        try {
            c.rollback();
        } catch (const DbError &) { }
        v = VysledekImportu();
        if (dynamic_cast<const Zruseni *>(&e) || dynamic_cast<const CekaniNaZamek *>(&e)) {
            v.zruseno = true;
            v.chyba = QStringLiteral("Import byl zrušen, nic nebylo zapsáno.");
            return v;
        }
        // A commit whose answer was lost: the book is asked (by the import's token) which it was.
        if (token.nejisty()) {
            try {
                Query q(c);
                const std::optional<int> id = token.zjisti(q);
                c.commit();
                if (id) {
                    v = rozpracovany;
                    v.ok = true;
                    v.id_importu = *id;
                    v.zapsanPresPreruseni = true;
                    return v;
                }
            } catch (const DbError &) {
                v.chyba = QStringLiteral("Spojení s databází se při zápisu výpisu přerušilo a nelze zjistit, zda byl "
                                         "import zapsán. Až bude databáze opět dostupná, načtěte výpis znovu: "
                                         "importovaný výpis program pozná a nic nezapíše dvakrát.");
                v.podrobnosti = ChybaDatabaze::podrobnosti(e);
                return v;
            }
        }
        v.chyba = QStringLiteral("Výpis se nepodařilo importovat, nebyl zapsán žádný z %1 pohybů.").arg(kZapisu);
        if (const auto *zmena = dynamic_cast<const ZmenaPlatby *>(&e)) {
            // Settled or deleted in the payments window beside the import, or on another
            // computer: which of them the program cannot know, so it names neither.
            aktualni = zmena->radek();
            v.chyba = e.message() + QStringLiteral(" jinde v programu nebo na jiném počítači");
            if (aktualni)
                v.chyba += QStringLiteral(", pohyb %1 (řádek %2 souboru) ji proto nemohl uhradit")
                                   .arg(popisPohybu(aktualni->pohyb))
                                   .arg(aktualni->pohyb.radek);
            v.chyba += QStringLiteral(". Výpis nebyl importován, nezapsal se žádný z %1 pohybů.").arg(kZapisu);
            v.knihaZmenena = true;
            return v;
        }
        // After a wait for another computer's rows, a clash with them is its import.
        const ChybaDatabaze::Druh druh = ChybaDatabaze::druh(e);
        if (druh == ChybaDatabaze::Druh::duplicita || (cekalo && druh == ChybaDatabaze::Druh::konflikt)) {
            // The proposals are made again from the book, which now holds the other import.
            v.chyba = QStringLiteral("Výpis byl právě importován z jiného počítače (nebo jeho pohyby jiným "
                                     "výpisem). Nic nebylo zapsáno podruhé.");
            v.knihaZmenena = true;
        } else
            v.chyba += QLatin1Char(' ') + popisChyby(e);
        v.podrobnosti = ChybaDatabaze::podrobnosti(e);
        if (aktualni)
            v.podrobnosti = QStringLiteral("Pohyb %1 (řádek %2 souboru)\n")
                                    .arg(popisPohybu(aktualni->pohyb))
                                    .arg(aktualni->pohyb.radek)
                            + v.podrobnosti;
    }
    return v;
}

} // namespace Vypisy
