// The account of a loop that writes row after row (a repetition plan, an import): how many rows
// were stored, whether a failure that will not go away by itself stopped it, and the one
// message that tells the user all of it at the end instead of one message per row.
#pragma once

#include "data/ChybaDatabaze.h"

#include <QString>

class SmyckaZapisu
{
public:
    explicit SmyckaZapisu(int celkem) : m_celkem(celkem) { }

    void ulozeno() { ++m_ulozeno; }
    // A failed row. True when the loop must stop: the failure will not go away by itself (a full
    // disk, a lost or silent server, a file that cannot be written), so every further row would
    // only fail the same way.
    bool selhalo(const DbError &chyba);
    // The loop stops for a reason of its own, told in `duvod` (Czech: what and what to do).
    void zastav(const QString &duvod);

    int pocetUlozenych() const { return m_ulozeno; }
    int pocetNeulozenych() const { return m_celkem - m_ulozeno; }
    bool zastavena() const { return m_zastavena; }
    bool vseUlozeno() const { return m_ulozeno >= m_celkem; }

    // The message: "Uloženo X z Y <coSeUkladalo>." with why the rest was not stored and what to
    // do; `coDalPoZastaveni` is said after a stop (how to go on from what was stored). Empty
    // when every row was stored.
    QString souhrn(const QString &coSeUkladalo, const QString &coDalPoZastaveni) const;
    // The engine's own text of the first failure, for the details.
    QString podrobnosti() const { return m_podrobnosti; }

private:
    void zapisPrvni(const QString &popis, const QString &podrobnosti);

    int m_celkem;
    int m_ulozeno = 0;
    int m_selhalo = 0;
    bool m_zastavena = false;
    QString m_popis;
    QString m_podrobnosti;
};
