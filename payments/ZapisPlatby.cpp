#include "payments/ZapisPlatby.h"

#include "data/Connection.h"
#include "data/Query.h"
#include "data/TokenZapisu.h"

namespace Platby {

QStringList SqlZmeny()
{
    return {QStringLiteral(
                    "UPDATE platba SET id_kategorie = :Pid_kategorie, id_ucet = :Pid_ucet, poznamka = :Ppoznamka, "
                    "id_firma = :Pid_firma, datum_vystaveni = :Pdatum_vystaveni,"),
            QStringLiteral("datum_splatnosti = :Pdatum_splatnosti, castka_k_uhrade = :Pcastka_k_uhrade, "
                           "datum_uhrazeni = :Pdatum_uhrazeni, uhrazeno = :PUhrazeno, rozdil = :PRozdil"),
            QStringLiteral("WHERE id_platba = :PId")};
}

QStringList SqlVlozeni()
{
    return {QStringLiteral(
                    "INSERT INTO platba (vyslo_z_platby, id_kategorie, id_ucet, poznamka, id_firma, datum_vystaveni, "
                    "datum_splatnosti, castka_k_uhrade, datum_uhrazeni, uhrazeno, rozdil)"),
            QStringLiteral(
                    "VALUES (:Pvyslo_z_platby, :Pid_kategorie, :Pid_ucet, :Ppoznamka, :Pid_firma, :Pdatum_vystaveni, "
                    ":Pdatum_splatnosti, :Pcastka_k_uhrade, :Pdatum_uhrazeni, :Puhrazeno, :PRozdil)")};
}

void NastavParametry(Query &q, const Platba &r)
{
    q.setParam(QStringLiteral("Pid_kategorie"), r.id_kategorie);
    q.setParam(QStringLiteral("Pid_ucet"), r.id_ucet);
    q.setParam(QStringLiteral("Ppoznamka"), r.poznamka.isNull() ? QStringLiteral("") : r.poznamka);
    q.setParam(QStringLiteral("Pid_firma"), ParametrKlice(r.id_firma));
    q.setParam(QStringLiteral("Pdatum_vystaveni"), ParametrData(r.datum_vystaveni));
    q.setParam(QStringLiteral("Pdatum_splatnosti"), ParametrData(r.datum_splatnosti));
    q.setParam(QStringLiteral("Pcastka_k_uhrade"), ParametrCastky(r.castka_k_uhrade));
    q.setParam(QStringLiteral("Pdatum_uhrazeni"), ParametrData(r.datum_uhrazeni));
    q.setParam(QStringLiteral("PUhrazeno"), ParametrCastky(r.uhrazeno));
    q.setParam(QStringLiteral("PRozdil"), ParametrCastky(r.rozdil));
}

int UlozPlatbu(Connection &spojeni, Query &q, const Platba &r, TokenZapisu &token)
{
    const bool edit = r.id_platba != -1;
    q.close();
    q.clearText();
    q.clearParams();
    for (const QString &line : edit ? SqlZmeny() : SqlVlozeni())
        q.add(line);
    if (edit)
        q.setParam(QStringLiteral("PId"), r.id_platba);
    else
        q.setParam(QStringLiteral("Pvyslo_z_platby"), ParametrKlice(r.vyslo_z_platby));
    NastavParametry(q, r);
    int id = r.id_platba;
    if (edit) {
        q.exec();
    } else {
        // The key from the insert itself: the generator may already be past it for another user.
        q.add(QStringLiteral("RETURNING id_platba"));
        id = q.execVracejici().toInt();
    }
    Query zapisTokenu(spojeni);
    token.zapis(zapisTokenu, QStringLiteral("platba"), id);
    spojeni.commit();
    token.poUlozeni();
    return id;
}

} // namespace Platby
