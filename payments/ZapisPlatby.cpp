#include "payments/ZapisPlatby.h"

#include "data/Connection.h"
#include "data/Databaze.h"
#include "data/DbError.h"
#include "data/Query.h"

#include "data/TokenZapisu.h"
#include <QSqlError>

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

std::function<void()> &poZapisu()
{
    static std::function<void()> f;
    return f;
}

// What the statement tables keep about a payment: the movement linked to it (its reference), and
// what taking its import back would need. Deleted with the payment.
const QStringList SqlUvolneni = {QStringLiteral("DELETE FROM vypis_pohyb WHERE id_platba = :PId"),
                                 QStringLiteral("DELETE FROM vypis_platba WHERE id_platba = :PId"),
                                 QStringLiteral("DELETE FROM vypis_uhrada WHERE id_platba = :PId"),
                                 QStringLiteral("DELETE FROM vypis_presun WHERE id_platba = :PId")};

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

void nastavPoZapisu(std::function<void()> f)
{
    poZapisu() = std::move(f);
}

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
        if (poZapisu())
            poZapisu()();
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
        for (const QString &sql : SqlUvolneni + QStringList{SqlVymazu}) {
            pripravText(q, sql);
            q.setParam(QStringLiteral("PId"), id_platba);
            q.exec();
        }
        return id_platba;
    });
}

DavkaPlateb::DavkaPlateb(Connection &spojeni)
    : m_vlozeni(spojeni, SqlVlozeni),
      m_platba(spojeni, QStringLiteral("SELECT castka_k_uhrade, uhrazeno, datum_uhrazeni, rozdil FROM platba WHERE "
                                       "id_platba = :PId WITH LOCK")),
      m_uhrada(spojeni, SqlUhrady),
      m_spojeni(spojeni)
{ }

int DavkaPlateb::vloz(const Platba &r)
{
    nastavRadek(m_vlozeni, r);
    m_vlozeni.setParam(QStringLiteral("Pvyslo_z_platby"), ParametrKlice(r.vyslo_z_platby));
    return m_vlozeni.execRadek().value(0).toInt();
}

StavUhrady DavkaPlateb::uhrad(int id_platba, Castka uhrazeno, const QDate &den, Castka drivePlaceno,
                              PuvodniUhrada *puvodne, UlozeniUhrady *nove)
{
    m_platba.setParam(QStringLiteral("PId"), id_platba);
    const QVariantList radek = m_platba.execRadek();
    if (radek.isEmpty())
        return StavUhrady::Chybi;
    const auto castka = [](const QVariant &v) {
        return v.isNull() ? Castka() : Castka::zDouble(v.toDouble());
    };
    const auto nebo = [](const QVariant &v) {
        return v.isNull() ? std::optional<Castka>() : std::optional<Castka>(Castka::zDouble(v.toDouble()));
    };
    // An unpaid payment has no day of payment; one settled in part has it with its first instalment.
    const Castka placeno = castka(radek.at(1));
    if (placeno != drivePlaceno || (!radek.at(2).isNull() && placeno.jeNula()))
        return StavUhrady::UzUhrazena;
    if (puvodne)
        *puvodne = {nebo(radek.at(1)), nebo(radek.at(3)), radek.at(2).toDate()};
    const UlozeniUhrady u = UlozeneHodnoty(uhrazeno, placeno, castka(radek.at(0)), den);
    nastavUhradu(m_uhrada, id_platba, u);
    m_uhrada.exec();
    if (nove)
        *nove = u;
    return StavUhrady::Uhrazena;
}

namespace {

// One statement for `n` payments of an import: each inserted, then its place in the import and
// its movement's record under the key the insert gave.
QString textBloku(int n)
{
    QStringList parametry{QStringLiteral("imp INTEGER = ?"), QStringLiteral("uc INTEGER = ?")};
    QString telo;
    for (int i = 0; i < n; ++i) {
        const QString c = QString::number(i);
        parametry << QStringLiteral(
                             "k%1 INTEGER = ?, n%1 VARCHAR(40) = ?, f%1 INTEGER = ?, dv%1 DATE = ?, ds%1 DATE "
                             "= ?, ck%1 NUMERIC(8,2) = ?, du%1 DATE = ?, u%1 NUMERIC(8,2) = ?, z%1 NUMERIC(8,2) "
                             "= ?, r%1 VARCHAR(100) = ?, p%1 VARCHAR(40) = ?, m%1 NUMERIC(8,2) = ?, d%1 DATE = ?")
                             .arg(c);
        telo += QStringLiteral(
                        "INSERT INTO platba (id_kategorie, id_ucet, poznamka, id_firma, datum_vystaveni, "
                        "datum_splatnosti, castka_k_uhrade, datum_uhrazeni, uhrazeno, rozdil) VALUES (:k%1, "
                        ":uc, :n%1, :f%1, :dv%1, :ds%1, :ck%1, :du%1, :u%1, :z%1) RETURNING id_platba INTO :id;\n"
                        "INSERT INTO vypis_platba (id_vypis_import, id_platba) VALUES (:imp, :id);\n"
                        "INSERT INTO vypis_pohyb (id_vypis_import, id_ucet, reference, protiucet, id_platba, "
                        "druh, castka, datum) VALUES (:imp, :uc, :r%1, :p%1, :id, 'N', :m%1, :d%1);\n")
                        .arg(c);
    }
    return QStringLiteral("EXECUTE BLOCK (%1)\nAS\nDECLARE id INTEGER;\nBEGIN\n%2END")
            .arg(parametry.join(QStringLiteral(", ")), telo);
}

// The payments of `n` settlements, read and locked by one statement.
QString textCteniUhrad(int n)
{
    QStringList otazniky;
    for (int i = 0; i < n; ++i)
        otazniky << QStringLiteral("?");
    return QStringLiteral("SELECT id_platba, castka_k_uhrade, uhrazeno, datum_uhrazeni, rozdil FROM platba WHERE "
                          "id_platba IN (%1) WITH LOCK")
            .arg(otazniky.join(QStringLiteral(", ")));
}

// One statement for `n` settlements of an import: each payment settled, its former values kept
// for the way back, and its movement recorded.
QString textBlokuUhrad(int n)
{
    QStringList parametry{QStringLiteral("imp INTEGER = ?"), QStringLiteral("uc INTEGER = ?")};
    QString telo;
    for (int i = 0; i < n; ++i) {
        const QString c = QString::number(i);
        parametry << QStringLiteral("id%1 INTEGER = ?, pu%1 NUMERIC(8,2) = ?, pr%1 NUMERIC(8,2) = ?, pd%1 DATE = ?, "
                                    "u%1 NUMERIC(8,2) = ?, z%1 NUMERIC(8,2) = ?, du%1 DATE = ?, r%1 VARCHAR(100) = ?, "
                                    "p%1 VARCHAR(40) = ?, m%1 NUMERIC(8,2) = ?, d%1 DATE = ?")
                             .arg(c);
        telo += QStringLiteral(
                        "UPDATE platba SET uhrazeno = :u%1, rozdil = :z%1, datum_uhrazeni = :du%1 WHERE "
                        "id_platba = :id%1;\n"
                        "INSERT INTO vypis_uhrada (id_vypis_import, id_platba, puvodne_uhrazeno, puvodne_rozdil, "
                        "puvodne_datum, uhrazeno, rozdil, datum_uhrazeni) VALUES (:imp, :id%1, :pu%1, :pr%1, "
                        ":pd%1, :u%1, :z%1, :du%1);\n"
                        "INSERT INTO vypis_pohyb (id_vypis_import, id_ucet, reference, protiucet, id_platba, "
                        "druh, castka, datum) VALUES (:imp, :uc, :r%1, :p%1, :id%1, 'U', :m%1, :d%1);\n")
                        .arg(c);
    }
    return QStringLiteral("EXECUTE BLOCK (%1)\nAS\nBEGIN\n%2END").arg(parametry.join(QStringLiteral(", ")), telo);
}

// One statement recording `n` linked movements.
QString textBlokuZaznamu(int n)
{
    QStringList parametry{QStringLiteral("imp INTEGER = ?"), QStringLiteral("uc INTEGER = ?")};
    QString telo;
    for (int i = 0; i < n; ++i) {
        const QString c = QString::number(i);
        parametry << QStringLiteral("r%1 VARCHAR(100) = ?, p%1 VARCHAR(40) = ?, id%1 INTEGER = ?, k%1 CHAR(1) = ?, "
                                    "m%1 NUMERIC(8,2) = ?, d%1 DATE = ?")
                             .arg(c);
        telo += QStringLiteral("INSERT INTO vypis_pohyb (id_vypis_import, id_ucet, reference, protiucet, id_platba, "
                               "druh, castka, datum) VALUES (:imp, :uc, :r%1, :p%1, :id%1, :k%1, :m%1, :d%1);\n")
                        .arg(c);
    }
    return QStringLiteral("EXECUTE BLOCK (%1)\nAS\nBEGIN\n%2END").arg(parametry.join(QStringLiteral(", ")), telo);
}

QVariant textNeboNull(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

} // namespace

QSqlQuery &DavkaPlateb::blok(Bloky &bloky, int n, const std::function<QString(int)> &text)
{
    std::shared_ptr<QSqlQuery> &q = bloky[n];
    if (!q) {
        const HlidacOdpovedi::Hlidka hlidka = m_spojeni.hlidej();
        // Parameters by position: a block's own variables keep their colons.
        q = std::make_shared<QSqlQuery>(m_spojeni.handle());
        q->setForwardOnly(true);
        if (!q->prepare(text(n))) {
            const QSqlError chyba = q->lastError();
            q.reset();
            m_spojeni.selhani(chyba);
        }
    }
    return *q;
}

void DavkaPlateb::spust(QSqlQuery &q)
{
    m_spojeni.proved(q);
}

void DavkaPlateb::vlozPlatbyImportu(int id_vypis_import, int id_ucet, const QList<PlatbaPohybu> &platby)
{
    for (qsizetype od = 0; od < platby.size(); od += VBloku) {
        const int n = int(std::min<qsizetype>(VBloku, platby.size() - od));
        m_spojeni.ensureTransaction();
        QSqlQuery &q = blok(m_bloky, n, textBloku);
        int i = 0;
        q.bindValue(i++, id_vypis_import);
        q.bindValue(i++, id_ucet);
        for (int j = 0; j < n; ++j) {
            const PlatbaPohybu &p = platby.at(od + j);
            const Platba &r = p.platba;
            q.bindValue(i++, r.id_kategorie);
            q.bindValue(i++, r.poznamka.isNull() ? QStringLiteral("") : r.poznamka);
            q.bindValue(i++, ParametrKlice(r.id_firma));
            q.bindValue(i++, ParametrData(r.datum_vystaveni));
            q.bindValue(i++, ParametrData(r.datum_splatnosti));
            q.bindValue(i++, ParametrCastky(r.castka_k_uhrade));
            q.bindValue(i++, ParametrData(r.datum_uhrazeni));
            q.bindValue(i++, ParametrCastky(r.uhrazeno));
            q.bindValue(i++, ParametrCastky(r.rozdil));
            q.bindValue(i++, textNeboNull(p.klic));
            q.bindValue(i++, textNeboNull(p.protiucet));
            q.bindValue(i++, ParametrCastky(p.castka));
            q.bindValue(i++, ParametrData(p.datum));
        }
        spust(q);
    }
}

StavUhradImportu DavkaPlateb::uhradPlatbyImportu(int id_vypis_import, int id_ucet, const QList<UhradaPohybu> &uhrady)
{
    for (qsizetype od = 0; od < uhrady.size(); od += VBloku) {
        const int n = int(std::min<qsizetype>(VBloku, uhrady.size() - od));
        m_spojeni.ensureTransaction();
        // The block's payments as they are now, locked until the end of the transaction.
        QSqlQuery &cteni = blok(m_cteniUhrad, n, textCteniUhrad);
        for (int j = 0; j < n; ++j)
            cteni.bindValue(j, uhrady.at(od + j).id_platba);
        // The rows are locked as they are read: a wait for another transaction's lock is in the read.
        QHash<int, QVariantList> radky;
        m_spojeni.proved(cteni, [&radky](QSqlQuery &q) {
            radky.clear();
            while (q.next())
                radky.insert(q.value(0).toInt(), {q.value(1), q.value(2), q.value(3), q.value(4)});
            return !q.lastError().isValid();
        });
        cteni.finish();

        QSqlQuery &q = blok(m_blokyUhrad, n, textBlokuUhrad);
        int i = 0;
        q.bindValue(i++, id_vypis_import);
        q.bindValue(i++, id_ucet);
        for (int j = 0; j < n; ++j) {
            const UhradaPohybu &u = uhrady.at(od + j);
            auto radek = radky.find(u.id_platba);
            if (radek == radky.end())
                return {od + j, StavUhrady::Chybi};
            // A payment met again in the block was settled by an earlier movement.
            if (radek->isEmpty())
                return {od + j, StavUhrady::UzUhrazena};
            const auto castka = [](const QVariant &v) {
                return v.isNull() ? Castka() : Castka::zDouble(v.toDouble());
            };
            const auto nebo = [](const QVariant &v) {
                return v.isNull() ? std::optional<Castka>() : std::optional<Castka>(Castka::zDouble(v.toDouble()));
            };
            // The same checks as a single settlement's.
            const Castka placeno = castka(radek->at(1));
            if (placeno != u.drivePlaceno || (!radek->at(2).isNull() && placeno.jeNula()))
                return {od + j, StavUhrady::UzUhrazena};
            const UlozeniUhrady nove = UlozeneHodnoty(u.uhrazeno, placeno, castka(radek->at(0)), u.datum);
            q.bindValue(i++, u.id_platba);
            q.bindValue(i++, ParametrCastky(nebo(radek->at(1))));
            q.bindValue(i++, ParametrCastky(nebo(radek->at(3))));
            q.bindValue(i++, ParametrData(radek->at(2).toDate()));
            q.bindValue(i++, ParametrCastky(nove.uhrazeno));
            q.bindValue(i++, ParametrCastky(nove.rozdil));
            q.bindValue(i++, ParametrData(nove.datum_uhrazeni));
            q.bindValue(i++, textNeboNull(u.klic));
            q.bindValue(i++, textNeboNull(u.protiucet));
            q.bindValue(i++, ParametrCastky(u.castka));
            q.bindValue(i++, ParametrData(u.datum));
            radek->clear();
        }
        spust(q);
    }
    return {};
}

void DavkaPlateb::zaznamenejPohyby(int id_vypis_import, int id_ucet, const QList<ZaznamPohybu> &zaznamy)
{
    for (qsizetype od = 0; od < zaznamy.size(); od += VBloku) {
        const int n = int(std::min<qsizetype>(VBloku, zaznamy.size() - od));
        m_spojeni.ensureTransaction();
        QSqlQuery &q = blok(m_blokyZaznamu, n, textBlokuZaznamu);
        int i = 0;
        q.bindValue(i++, id_vypis_import);
        q.bindValue(i++, id_ucet);
        for (int j = 0; j < n; ++j) {
            const ZaznamPohybu &z = zaznamy.at(od + j);
            q.bindValue(i++, textNeboNull(z.klic));
            q.bindValue(i++, textNeboNull(z.protiucet));
            q.bindValue(i++, z.id_platba);
            q.bindValue(i++, QString(z.druh));
            q.bindValue(i++, ParametrCastky(z.castka));
            q.bindValue(i++, ParametrData(z.datum));
        }
        spust(q);
    }
}

bool DavkaPlateb::presunNaUcetImportu(int id_vypis_import, int id_platba, int puvodniUcet, int novyUcet)
{
    PripravenyPrikaz presun(m_spojeni, QStringLiteral("UPDATE platba SET id_ucet = :PUcet WHERE id_platba = :PPlatba "
                                                      "AND id_ucet = :PPuvodni"));
    presun.setParam(QStringLiteral("PUcet"), novyUcet);
    presun.setParam(QStringLiteral("PPlatba"), id_platba);
    presun.setParam(QStringLiteral("PPuvodni"), puvodniUcet);
    presun.exec();
    if (presun.zmenenychRadku() == 0)
        return false;
    PripravenyPrikaz zaznam(m_spojeni, QStringLiteral("INSERT INTO vypis_presun (id_vypis_import, id_platba, "
                                                      "puvodni_ucet) VALUES (:PImport, :PPlatba, :PPuvodni)"));
    zaznam.setParam(QStringLiteral("PImport"), id_vypis_import);
    zaznam.setParam(QStringLiteral("PPlatba"), id_platba);
    zaznam.setParam(QStringLiteral("PPuvodni"), puvodniUcet);
    zaznam.exec();
    return true;
}

void DavkaPlateb::vratImport(int id_vypis_import)
{
    // Driven by the import's own rows, each payment found by its key.
    PripravenyPrikaz obnova(m_spojeni,
                            QStringLiteral("MERGE INTO platba p USING (SELECT id_platba, puvodne_uhrazeno, "
                                           "puvodne_rozdil, puvodne_datum FROM vypis_uhrada WHERE id_vypis_import = "
                                           ":PImport) u ON p.id_platba = u.id_platba WHEN MATCHED THEN UPDATE SET "
                                           "uhrazeno = u.puvodne_uhrazeno, rozdil = u.puvodne_rozdil, "
                                           "datum_uhrazeni = u.puvodne_datum"));
    obnova.setParam(QStringLiteral("PImport"), id_vypis_import);
    obnova.exec();
    PripravenyPrikaz zpet(m_spojeni,
                          QStringLiteral("MERGE INTO platba p USING (SELECT id_platba, puvodni_ucet FROM "
                                         "vypis_presun WHERE id_vypis_import = :PImport) x ON p.id_platba = "
                                         "x.id_platba WHEN MATCHED THEN UPDATE SET id_ucet = x.puvodni_ucet"));
    zpet.setParam(QStringLiteral("PImport"), id_vypis_import);
    zpet.exec();
    PripravenyPrikaz vymaz(m_spojeni, QStringLiteral("MERGE INTO platba p USING (SELECT id_platba FROM vypis_platba "
                                                     "WHERE id_vypis_import = :PImport) v ON p.id_platba = "
                                                     "v.id_platba WHEN MATCHED THEN DELETE"));
    vymaz.setParam(QStringLiteral("PImport"), id_vypis_import);
    vymaz.exec();
}

} // namespace Platby
