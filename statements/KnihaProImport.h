// What the import window reads from and writes to the book, without widgets: the accounts to
// choose from, the CSV column mapping kept for an account, and the book an account's statement
// is matched against (which account a statement's number belongs to is UcetVypisu's). Every
// failure throws DbError, except where a method says otherwise.
#pragma once

#include "statements/MapovaniCsv.h"
#include "statements/ParovaniPohybu.h"

#include <QList>
#include <QString>

#include <optional>

class Databaze;

struct UcetProImport
{
    int id = -1;
    QString nazev;
};

class KnihaProImport
{
public:
    explicit KnihaProImport(Databaze &data) : m_data(data) { }

    Databaze &data() const { return m_data; }

    // The active accounts by name.
    QList<UcetProImport> aktivniUcty() const;
    // The mapping kept for the account; nullopt when none is kept or it cannot be read (the
    // user then sets it anew).
    std::optional<MapovaniCsv> mapovani(int id_ucet) const;
    // Keeps the mapping for the account, committed; a failed write is rolled back.
    void ulozMapovani(int id_ucet, const MapovaniCsv &mapovani) const;
    // The book of the account for a statement (see Vypisy::NactiKnihu), the reading committed.
    Vypisy::KnihaUctu knihaUctu(int id_ucet, const QString &otisk, const QDate &od, const QDate &doDne) const;

private:
    Databaze &m_data;
};
