#include "data/Databaze.h"

#include "data/DbError.h"

#include <QRegularExpression>

Databaze::Databaze(const QString &connectionName)
    : DBConnection(connectionName),
      QPom1(DBConnection),
      QPom2(DBConnection),
      QInsUpd1(DBConnection),
      QDelete1(DBConnection),
      QLastID(DBConnection)
{ }

void Databaze::Transakce(TTransakce jaka)
{
    switch (jaka) {
    case TTransakce::start:
        DBConnection.ensureTransaction();
        break;
    case TTransakce::stop:
        DBConnection.commit();
        break;
    case TTransakce::zpet:
        DBConnection.rollback();
        break;
    case TTransakce::beh:
    case TTransakce::normal:
        break;
    }
}

int Databaze::LastID(const QString &generator)
{
    // The name goes into the statement text, so only a plain identifier is accepted.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!identifier.match(generator).hasMatch())
        throw DbError(QStringLiteral("Neplatný název generátoru: %1").arg(generator));
    QLastID.close();
    QLastID.clearText();
    QLastID.clearParams();
    QLastID.add(QStringLiteral("SELECT GEN_ID(%1, 0) as ID FROM RDB$DATABASE").arg(generator));
    QLastID.open();
    const int id = QLastID.field(QStringLiteral("id")).toInt();
    QLastID.close();
    return id;
}

int Databaze::VerzeDB()
{
    QPom1.close();
    QPom1.clearText();
    QPom1.clearParams();
    QPom1.add(QStringLiteral("SELECT max(verze) as verze FROM verze"));
    QPom1.open();
    const int verze = QPom1.field(QStringLiteral("verze")).toInt();
    QPom1.close();
    return verze;
}
