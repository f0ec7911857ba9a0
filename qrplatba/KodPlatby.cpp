/*
 * Translates between payment codes and the book's payments, both ways: Navrhni turns a scanned
 * code into a proposed payment with its company and category, and KodProPlatbu turns an unpaid
 * expense into a code. The database steps share the caller's Query, and each replaces its text and
 * parameters, so a row has to be read out before the next step starts. Refusals come back as a
 * Czech message in place of the value. ZalozFirmu alone writes, and nothing here commits.
 */
#include "qrplatba/KodPlatby.h"

#include "data/CisloUctu.h"
#include "data/Query.h"

namespace QrPlatba {

namespace {

// Readies the shared query for a new statement. Without the clearing, text and parameters of the
// previous step would mix into this one. Running it is left to the caller.
void priprav(Query &q, const QString &text)
{
    q.close();
    q.clearText();
    q.clearParams();
    q.add(text);
}

// Runs the prepared SELECT and closes it again, so the query is free for the next step. No row
// gives nullopt.
std::optional<int> prvniKlic(Query &q, const QString &sloupec)
{
    q.open();
    std::optional<int> klic;
    if (!q.eof())
        klic = q.field(sloupec).toInt();
    q.close();
    return klic;
}

// The category of the company's newest payment, -1 when it has none.
int posledniKategorie(Query &q, int id_firma)
{
    // Payments issued on the same day are ordered by key, so the one with the highest key decides.
    priprav(q, QStringLiteral("SELECT FIRST 1 id_kategorie FROM platba WHERE id_firma = :PFirma ORDER BY "
                              "datum_vystaveni DESC, id_platba DESC"));
    q.setParam(QStringLiteral("PFirma"), id_firma);
    return prvniKlic(q, QStringLiteral("id_kategorie")).value_or(-1);
}

} // namespace

std::optional<int> FirmaPodleUctu(Query &q, const QString &ucet)
{
    // ZalozFirmu stores accounts normalised the same way, so both sides of the comparison have one
    // form. A text that normalises to nothing is not looked up.
    const QString cislo = CisloUctu::Normalizuj(ucet);
    if (cislo.isEmpty())
        return std::nullopt;
    // Several companies may hold the account: ordering by `aktivni` puts 'A' before later letters,
    // then the lowest account key wins. An inactive company can still be found here, unlike in
    // FirmaPodleNazvu.
    priprav(q, QStringLiteral("SELECT FIRST 1 b.id_firma FROM firma_banka b JOIN firma f ON f.id_firma = b.id_firma "
                              "WHERE b.cislo = :PCislo ORDER BY f.aktivni, b.id_firma_banka"));
    q.setParam(QStringLiteral("PCislo"), cislo);
    return prvniKlic(q, QStringLiteral("id_firma"));
}

std::optional<int> FirmaPodleNazvu(Query &q, const QString &nazev)
{
    if (nazev.trimmed().isEmpty())
        return std::nullopt;
    priprav(q, QStringLiteral("SELECT FIRST 1 id_firma FROM firma WHERE nazev = :PNazev AND aktivni = 'A' ORDER BY "
                              "id_firma"));
    // Trimmed and cut exactly as ZalozFirmu stores it; otherwise a company created from a name of
    // 50 characters would not be found again.
    q.setParam(QStringLiteral("PNazev"), nazev.trimmed().left(40));
    return prvniKlic(q, QStringLiteral("id_firma"));
}

// Does not check whether the company exists; the two searches above do that. The account row is
// added only when `ucet` normalises to something.
int ZalozFirmu(Query &q, const QString &nazev, const QString &ucet)
{
    priprav(q, QStringLiteral("INSERT INTO firma (nazev, nazev2, ulice, psc, mesto, telefon, info1, info2, info3, "
                              "aktivni) VALUES (:PNazev, '', '', '', '', '', '', '', '', 'A') RETURNING id_firma"));
    q.setParam(QStringLiteral("PNazev"), nazev.trimmed().left(40));
    // The new key is needed before the query is reused, as the account row refers to it.
    const int id = q.execVracejici().toInt();
    const QString cislo = CisloUctu::Normalizuj(ucet);
    if (!cislo.isEmpty()) {
        priprav(q, QStringLiteral("INSERT INTO firma_banka (id_firma, cislo) VALUES (:PFirma, :PCislo)"));
        q.setParam(QStringLiteral("PFirma"), id);
        q.setParam(QStringLiteral("PCislo"), cislo);
        q.exec();
    }
    return id;
}

VysledekNavrhu Navrhni(Query &q, const Spayd &kod, const QDate &dnes)
{
    // A code without a currency is taken as crowns.
    if (!kod.mena.isEmpty() && kod.mena != QLatin1String("CZK"))
        return {std::nullopt,
                QStringLiteral("Platba je v měně %1; program vede platby jen v korunách (CZK).").arg(kod.mena)};
    // A missing amount is no refusal; the proposal then leaves the amount due unset.
    if (kod.castka && !Platby::CastkaVRozsahu(*kod.castka))
        return {std::nullopt, QStringLiteral("Částka %1 je větší, než kolik pojme kniha (nejvýše 999 999,99 Kč).")
                                      .arg(kod.castka->textKc())};
    NavrhPlatby n;
    n.platba.datum_vystaveni = dnes;
    n.platba.datum_splatnosti = kod.splatnost;
    if (kod.castka)
        n.platba.castka_k_uhrade = *kod.castka;
    n.platba.poznamka = kod.zprava.left(40);
    // Filled by position, so the order here must match the fields of SymbolyPlatby.
    n.symboly = {kod.vs, kod.ss, kod.ks, CisloUctu::Normalizuj(kod.ucet.iban)};
    // The company is sought from the surest sign to the weakest: the main account, the alternative
    // accounts in their order, then the name. The first match wins.
    n.id_firma = FirmaPodleUctu(q, kod.ucet.iban);
    if (!n.id_firma) {
        for (const UcetPlatby &u : kod.alternativni) {
            if ((n.id_firma = FirmaPodleUctu(q, u.iban)))
                break;
        }
    }
    if (!n.id_firma)
        n.id_firma = FirmaPodleNazvu(q, kod.prijemce);
    n.nazevFirmy = kod.prijemce.trimmed().left(40);
    n.platba.id_firma = n.id_firma;
    // Needs the company's key, so it comes after the search. A company without payments gives -1;
    // with no company the category keeps its default.
    if (n.id_firma)
        n.platba.id_kategorie = posledniKategorie(q, *n.id_firma);
    return {n, {}};
}

// The account kept with the payment has priority over the company's own. Without a company the
// name stays empty.
Prijemce PrijemcePlatby(Query &q, const std::optional<int> &id_firma, const Platby::SymbolyPlatby &symboly)
{
    Prijemce p;
    p.ucet = symboly.protiucet;
    if (!id_firma)
        return p;
    priprav(q, QStringLiteral("SELECT nazev FROM firma WHERE id_firma = :PFirma"));
    q.setParam(QStringLiteral("PFirma"), *id_firma);
    q.open();
    if (!q.eof())
        p.nazev = q.field(QStringLiteral("nazev")).toString().trimmed();
    q.close();
    if (p.ucet.isEmpty()) {
        // The company's most recently added account, by the highest key.
        priprav(q, QStringLiteral("SELECT FIRST 1 cislo FROM firma_banka WHERE id_firma = :PFirma ORDER BY "
                                  "id_firma_banka DESC"));
        q.setParam(QStringLiteral("PFirma"), *id_firma);
        q.open();
        if (!q.eof())
            p.ucet = q.field(QStringLiteral("cislo")).toString().trimmed();
        q.close();
    }
    return p;
}

// Works on given values without the database. The checks run in order and the first that fails
// gives the message.
VysledekKodu KodProPlatbu(const Platby::Platba &platba, const Platby::SymbolyPlatby &symboly, const Prijemce &prijemce,
                          bool vydaj)
{
    if (!vydaj)
        return {std::nullopt, QStringLiteral("QR platbu lze ukázat jen u výdaje.")};
    if (platba.datum_uhrazeni.isValid())
        return {std::nullopt, QStringLiteral("Platba je již uhrazena.")};
    if (prijemce.ucet.isEmpty())
        return {std::nullopt, QStringLiteral("Firma platby nemá bankovní účet. Doplňte ho v dialogu firmy "
                                             "(Bankovní účet).")};
    const QString iban = CisloUctu::NaIban(prijemce.ucet);
    if (iban.isEmpty() || !CisloUctu::IbanPlatny(iban))
        return {std::nullopt, QStringLiteral("Účet %1 není platné číslo účtu.").arg(prijemce.ucet)};
    // Asks only for the rest: 1 000 due with 400 paid gives a code for 600. Missing amounts count
    // as zero, so a payment without an amount due is refused below.
    const Castka zbyva = platba.castka_k_uhrade.value_or(Castka()) - platba.uhrazeno.value_or(Castka());
    if (zbyva.halere() <= 0)
        return {std::nullopt, QStringLiteral("Platba nemá nic k úhradě.")};
    Spayd kod;
    kod.ucet.iban = iban;
    kod.castka = zbyva;
    kod.mena = QStringLiteral("CZK");
    kod.splatnost = platba.datum_splatnosti;
    // The message is cut to 60 characters and the name to 35, the longest the Spayd format takes.
    kod.zprava = platba.poznamka.trimmed().left(60);
    kod.prijemce = prijemce.nazev.left(35);
    kod.vs = symboly.vs;
    kod.ss = symboly.ss;
    kod.ks = symboly.ks;
    return {kod, {}};
}

VysledekKodu KodProPlatbu(Query &q, int id_platba)
{
    // The LEFT JOIN keeps a payment whose category is missing; its `smer` is then not 'V', so it
    // is refused as no expense rather than reported as deleted.
    priprav(q, QStringLiteral("SELECT p.*, k.smer FROM platba p LEFT JOIN kategorie k ON k.id_kategorie = "
                              "p.id_kategorie WHERE p.id_platba = :PId"));
    q.setParam(QStringLiteral("PId"), id_platba);
    q.open();
    if (q.eof()) {
        q.close();
        return {std::nullopt, QStringLiteral("Platba v knize již není.")};
    }
    // The payment and the direction are read before the close, because NactiSymboly and
    // PrijemcePlatby reuse the same query.
    const Platby::Platba platba = Platby::PlatbaZDotazu(q);
    const bool vydaj = q.field(QStringLiteral("smer")).toString().trimmed() == QLatin1String("V");
    q.close();
    const Platby::SymbolyPlatby symboly = Platby::NactiSymboly(q, id_platba);
    return KodProPlatbu(platba, symboly, PrijemcePlatby(q, platba.id_firma, symboly), vydaj);
}

} // namespace QrPlatba
