/*
 * Finds which account of the database a statement belongs to, remembers a statement's number for
 * an account, and sums the account's book balance. Numbers are compared only as the keys made by
 * klic, with a slash and bank code when it is known and without them otherwise; the slash is how
 * the other methods tell the two kinds apart. The reading methods close their query and pass a
 * DbError on, without commit or rollback, whereas zapamatuj ends the transaction itself.
 */
#include "statements/UcetVypisu.h"

#include "data/Castka.h"
#include "data/CisloUctu.h"
#include "data/Databaze.h"
#include "data/DbError.h"

#include <QRegularExpression>

namespace {

// The last digit always stays: "0019" gives "19" and "0000" gives "0". An empty text comes back
// empty.
QString bezNul(const QString &cislice)
{
    qsizetype i = 0;
    while (i < cislice.size() - 1 && cislice.at(i) == u'0')
        ++i;
    return cislice.mid(i);
}

// "19-2000145399" or "0000192000145399" (the sixteen digits of a GPC record) to
// "19-2000145399"; empty when the text is not a domestic number without a bank code.
QString bezKoduBanky(const QString &text)
{
    static const QRegularExpression vzor(QStringLiteral("^(?:(\\d{1,6})-)?(\\d{1,16})$"));
    const QRegularExpressionMatch m = vzor.match(QString(text).remove(u' '));
    if (!m.hasMatch())
        return {};
    QString predcisli = m.captured(1);
    QString cislo = m.captured(2);
    // More than ten digits without a dash hold the prefix in front: "0000192000145399" splits into
    // "000019" and "2000145399". With a dash the prefix is already given, so a longer number is
    // refused. A prefix of zeros is dropped and a number of zeros gives an empty text.
    if (cislo.size() > 10) {
        if (!predcisli.isEmpty())
            return {};
        predcisli = cislo.left(cislo.size() - 10);
        cislo = cislo.right(10);
    }
    predcisli = bezNul(predcisli.isEmpty() ? QStringLiteral("0") : predcisli);
    cislo = bezNul(cislo);
    if (cislo == u"0")
        return {};
    return predcisli == u"0" ? cislo : predcisli + u'-' + cislo;
}

// Makes a query ready for a new text; parameters are to be set after this call, since it clears
// them.
Query &pripravenyDotaz(Query &q, const QString &text)
{
    q.close();
    q.clearText();
    q.clearParams();
    q.add(text);
    return q;
}

} // namespace

QString UcetVypisu::klic(const QString &cislo)
{
    const QString uplne = CisloUctu::Normalizuj(cislo);
    return uplne.isEmpty() ? bezKoduBanky(cislo) : uplne;
}

// "123/0100" and "123" are the same account, "123/0100" and "123/0300" are not. A number that
// gives no key equals nothing, not even another such number.
bool UcetVypisu::stejnyUcet(const QString &cisloUctu, const QString &cisloVypisu)
{
    const QString ucet = klic(cisloUctu);
    const QString vypis = klic(cisloVypisu);
    if (ucet.isEmpty() || vypis.isEmpty())
        return false;
    if (ucet == vypis)
        return true;
    // Only one of them may lack the bank code.
    const bool ucetBezKodu = !ucet.contains(u'/');
    const bool vypisBezKodu = !vypis.contains(u'/');
    if (ucetBezKodu == vypisBezKodu)
        return false;
    return ucetBezKodu ? vypis.section(u'/', 0, 0) == ucet : ucet.section(u'/', 0, 0) == vypis;
}

int UcetVypisu::najdi(const QString &cisloVypisu) const
{
    const QString hledane = klic(cisloVypisu);
    if (hledane.isEmpty())
        return -1;
    Query q(m_data.DBConnection);
    try {
        if (hledane.contains(u'/')) {
            // A full number: the account that has it, or the one that has it without a bank code.
            pripravenyDotaz(q, QStringLiteral("SELECT id_ucet FROM ucet_banka WHERE cislo = :PCislo OR cislo = "
                                              ":PBezKodu ORDER BY CHAR_LENGTH(cislo) DESC"));
            q.setParam(QStringLiteral("PBezKodu"), hledane.section(u'/', 0, 0));
        } else {
            pripravenyDotaz(q, QStringLiteral("SELECT id_ucet FROM ucet_banka WHERE cislo = :PCislo OR cislo "
                                              "STARTING WITH :PSLomitkem"));
            // The slash belongs to the searched beginning: without it "123" would also find
            // "1234/0100".
            q.setParam(QStringLiteral("PSLomitkem"), hledane + u'/');
        }
        q.setParam(QStringLiteral("PCislo"), hledane);
        q.open();
        int id = -1;
        int pocet = 0;
        for (q.first(); !q.eof(); q.next()) {
            // The first row is the one kept. For a full number the longest comes first, so the
            // account stored with the bank code wins over one stored without it.
            if (pocet == 0)
                id = q.field(QStringLiteral("id_ucet")).toInt();
            ++pocet;
        }
        q.close();
        // The same number at two banks: the statement without a bank code cannot tell them apart.
        return pocet == 1 || hledane.contains(u'/') ? id : -1;
    } catch (const DbError &) {
        q.close();
        throw;
    }
}

QString UcetVypisu::cislo(int id_ucet) const
{
    Query q(m_data.DBConnection);
    try {
        pripravenyDotaz(q, QStringLiteral("SELECT cislo FROM ucet_banka WHERE id_ucet = :PUcet"));
        q.setParam(QStringLiteral("PUcet"), id_ucet);
        q.open();
        const QString cislo = q.isEmpty() ? QString() : q.field(QStringLiteral("cislo")).toString().trimmed();
        q.close();
        return cislo;
    } catch (const DbError &) {
        q.close();
        throw;
    }
}

// Fills in a number only where the account has none and najdi knows no account for it, so a stored
// number is not overwritten. The key is saved rather than the statement's own writing, because
// najdi compares exact texts. The commit also ends whatever the caller has open on this
// connection.
bool UcetVypisu::zapamatuj(int id_ucet, const QString &cisloVypisu) const
{
    const QString cislo = klic(cisloVypisu);
    // The local `cislo` hides the method of that name, hence `this->`.
    if (cislo.isEmpty() || id_ucet < 0 || !this->cislo(id_ucet).isEmpty() || najdi(cislo) >= 0)
        return false;
    Query q(m_data.DBConnection);
    try {
        pripravenyDotaz(q, QStringLiteral("UPDATE OR INSERT INTO ucet_banka (id_ucet, cislo) VALUES (:PUcet, :PCislo) "
                                          "MATCHING (id_ucet)"));
        q.setParam(QStringLiteral("PUcet"), id_ucet);
        q.setParam(QStringLiteral("PCislo"), cislo);
        q.exec();
        m_data.DBConnection.commit();
        return true;
    } catch (const DbError &) {
        q.close();
        try {
            m_data.DBConnection.rollback();
        } catch (const DbError &) {
            // A lost connection has no transaction left to undo.
        }
        throw;
    }
}

// Sums what was paid up to and including `den`, with directions V and O as minus: 1000,00 in and
// 250,50 out give 74950 haléř. Payments without a date of payment fail the comparison and are left
// out.
qint64 UcetVypisu::zustatekKnihy(int id_ucet, const QDate &den) const
{
    Query q(m_data.DBConnection);
    try {
        pripravenyDotaz(q, QStringLiteral("SELECT SUM(CASE WHEN K.smer = 'V' OR K.smer = 'O' THEN -P.uhrazeno ELSE "
                                          "P.uhrazeno END) AS zustatek FROM platba P JOIN kategorie K ON "
                                          "K.id_kategorie = P.id_kategorie WHERE P.id_ucet = :PUcet AND "
                                          "P.datum_uhrazeni <= :PDen AND K.smer IN ('Z', 'V', 'O', 'P', 'N')"));
        q.setParam(QStringLiteral("PUcet"), id_ucet);
        q.setParam(QStringLiteral("PDen"), den);
        q.open();
        const QVariant zustatek = q.isEmpty() ? QVariant() : q.field(QStringLiteral("zustatek"));
        q.close();
        // SUM over no rows is NULL, which means a balance of 0 here.
        return zustatek.isNull() ? 0 : Castka::zDouble(zustatek.toDouble()).halere();
    } catch (const DbError &) {
        q.close();
        throw;
    }
}
