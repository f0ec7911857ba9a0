#include "payments/ZapisPlatby.h"

#include "data/Connection.h"
#include "data/Databaze.h"
#include "data/DbError.h"
#include "data/Query.h"
#include "data/TokenZapisu.h"

namespace Platby {

namespace {

const QString SqlVlozeni = QStringLiteral(
        "INSERT INTO platba (vyslo_z_platby, id_kategorie, id_ucet, poznamka, id_firma, datum_vystaveni, "
        "datum_splatnosti, castka_k_uhrade, datum_uhrazeni, uhrazeno, rozdil) VALUES (:Pvyslo_z_platby, "
        ":Pid_kategorie, :Pid_ucet, :Ppoznamka, :Pid_firma, :Pdatum_vystaveni, :Pdatum_splatnosti, "
        ":Pcastka_k_uhrade, :Pdatum_uhrazeni, :Puhrazeno, :PRozdil) RETURNING id_platba");

const QString SqlZmeny = QStringLiteral(
        "UPDATE platba SET id_kategorie = :Pid_kategorie, id_ucet = :Pid_ucet, poznamka = :Ppoznamka, "
        "id_firma = :Pid_firma, datum_vystaveni = :Pdatum_vystaveni, datum_splatnosti = :Pdatum_splatnosti, "
        "castka_k_uhrade = :Pcastka_k_uhrade, datum_uhrazeni = :Pdatum_uhrazeni, uhrazeno = :Puhrazeno, "
        "rozdil = :PRozdil WHERE id_platba = :PId");

const QString SqlUhrady = QStringLiteral("UPDATE platba SET uhrazeno = :Puhrazeno, rozdil = :PRozdil, "
                                         "datum_uhrazeni = :Pdatum_uhrazeni WHERE id_platba = :PId");

const QString SqlVymazu = QStringLiteral("DELETE FROM platba WHERE id_platba = :PId");

// Both statement types share the parameter names, so one routine binds either.
template<class Prikaz>
void nastavRadek(Prikaz &q, const Platba &r)
{
    q.setParam(QStringLiteral("Pid_kategorie"), r.id_kategorie);
    q.setParam(QStringLiteral("Pid_ucet"), r.id_ucet);
    q.setParam(QStringLiteral("Ppoznamka"), r.poznamka.isNull() ? QStringLiteral("") : r.poznamka);
    q.setParam(QStringLiteral("Pid_firma"), ParametrKlice(r.id_firma));
    q.setParam(QStringLiteral("Pdatum_vystaveni"), ParametrData(r.datum_vystaveni));
    q.setParam(QStringLiteral("Pdatum_splatnosti"), ParametrData(r.datum_splatnosti));
    q.setParam(QStringLiteral("Pcastka_k_uhrade"), ParametrCastky(r.castka_k_uhrade));
    q.setParam(QStringLiteral("Pdatum_uhrazeni"), ParametrData(r.datum_uhrazeni));
    q.setParam(QStringLiteral("Puhrazeno"), ParametrCastky(r.uhrazeno));
    q.setParam(QStringLiteral("PRozdil"), ParametrCastky(r.rozdil));
}

template<class Prikaz>
void nastavUhradu(Prikaz &q, int id_platba, const UlozeniUhrady &u)
{
    q.setParam(QStringLiteral("Puhrazeno"), ParametrCastky(u.uhrazeno));
    q.setParam(QStringLiteral("PRozdil"), ParametrCastky(u.rozdil));
    q.setParam(QStringLiteral("Pdatum_uhrazeni"), ParametrData(u.datum_uhrazeni));
    q.setParam(QStringLiteral("PId"), id_platba);
}

void pripravText(Query &q, const QString &text)
{
    q.close();
    q.clearText();
    q.clearParams();
    q.add(text);
}

} // namespace

int ZapisPlatby::ulozeni(TokenZapisu *token, const std::function<int()> &zapis)
{
    Connection &spojeni = m_databaze.DBConnection;
    try {
        const int id = zapis();
        if (token) {
            Query zapisTokenu(spojeni);
            token->zapis(zapisTokenu, QStringLiteral("platba"), id);
        }
        spojeni.commit();
        if (token)
            token->poUlozeni();
        return id;
    } catch (const DbError &e) {
        if (token)
            token->poSelhani(e);
        try {
            spojeni.rollback();
        } catch (const DbError &) { }
        throw;
    } catch (...) {
        try {
            spojeni.rollback();
        } catch (const DbError &) { }
        throw;
    }
}

int ZapisPlatby::vlozeni(const Platba &r)
{
    Query &q = m_databaze.QInsUpd1;
    if (r.id_platba != -1) {
        pripravText(q, SqlZmeny);
        nastavRadek(q, r);
        q.setParam(QStringLiteral("PId"), r.id_platba);
        q.exec();
        return r.id_platba;
    }
    // The key from the insert itself: the generator may already be past it for another user.
    pripravText(q, SqlVlozeni);
    nastavRadek(q, r);
    q.setParam(QStringLiteral("Pvyslo_z_platby"), ParametrKlice(r.vyslo_z_platby));
    return q.execVracejici().toInt();
}

int ZapisPlatby::uloz(const Platba &r, TokenZapisu &token)
{
    return ulozeni(&token, [this, &r] { return vlozeni(r); });
}

int ZapisPlatby::uloz(const Platba &r, const SymbolyPlatby &symboly, TokenZapisu &token)
{
    return ulozeni(&token, [this, &r, &symboly] {
        const int id = vlozeni(r);
        ZapisSymboly(m_databaze.QInsUpd1, id, symboly);
        return id;
    });
}

int ZapisPlatby::vlozVyskyt(const Platba &r)
{
    Platba novy = r;
    novy.id_platba = -1;
    return ulozeni(nullptr, [this, &novy] { return vlozeni(novy); });
}

void ZapisPlatby::uhrad(int id_platba, Castka uhrazeno, Castka jiz_zaplaceno, Castka celkova_castka, const QDate &den,
                        TokenZapisu &token)
{
    ulozeni(&token, [&] {
        Query &q = m_databaze.QInsUpd1;
        pripravText(q, SqlUhrady);
        nastavUhradu(q, id_platba, UlozeneHodnoty(uhrazeno, jiz_zaplaceno, celkova_castka, den));
        q.exec();
        return id_platba;
    });
}

void ZapisPlatby::smaz(int id_platba, TokenZapisu &token)
{
    ulozeni(&token, [&] {
        Query &q = m_databaze.QDelete1;
        ZapisSymboly(q, id_platba, {});
        pripravText(q, SqlVymazu);
        q.setParam(QStringLiteral("PId"), id_platba);
        q.exec();
        return id_platba;
    });
}

DavkaPlateb::DavkaPlateb(Connection &spojeni)
    : m_vlozeni(spojeni, SqlVlozeni),
      m_platba(spojeni, QStringLiteral("SELECT castka_k_uhrade, uhrazeno, datum_uhrazeni FROM platba WHERE "
                                       "id_platba = :PId WITH LOCK")),
      m_uhrada(spojeni, SqlUhrady)
{ }

int DavkaPlateb::vloz(const Platba &r)
{
    nastavRadek(m_vlozeni, r);
    m_vlozeni.setParam(QStringLiteral("Pvyslo_z_platby"), ParametrKlice(r.vyslo_z_platby));
    return m_vlozeni.execRadek().value(0).toInt();
}

StavUhrady DavkaPlateb::uhrad(int id_platba, Castka uhrazeno, const QDate &den)
{
    m_platba.setParam(QStringLiteral("PId"), id_platba);
    const QVariantList radek = m_platba.execRadek();
    if (radek.isEmpty())
        return StavUhrady::Chybi;
    if (!radek.at(2).isNull())
        return StavUhrady::UzUhrazena;
    const auto castka = [](const QVariant &v) {
        return v.isNull() ? Castka() : Castka::zDouble(v.toDouble());
    };
    nastavUhradu(m_uhrada, id_platba, UlozeneHodnoty(uhrazeno, castka(radek.at(1)), castka(radek.at(0)), den));
    m_uhrada.exec();
    return StavUhrady::Uhrazena;
}

} // namespace Platby
