// The data services every window shares: the connection with its transaction, the shared
// queries and the key, version and transaction helpers. Works without any window.
#pragma once

#include "data/Connection.h"
#include "data/Query.h"

class Databaze
{
public:
    enum class TTransakce { start, stop, zpet, beh, normal };

    explicit Databaze(const QString &connectionName = QStringLiteral("hospodar"));

    // The database steps of a transaction step; the busy cursor is the window's business.
    void Transakce(TTransakce jaka);
    // The current value of the sequence named like a table: the key of the row just inserted.
    int LastID(const QString &generator);
    // The schema version (0 for an empty version table); throws DbError on failure.
    int VerzeDB();

    Connection DBConnection;
    Query QPom1;
    Query QPom2;
    Query QInsUpd1;
    Query QDelete1;
    Query QLastID;
};
