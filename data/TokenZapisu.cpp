/*
 * Carries one token through the attempts at a write, so that a retry can learn from zapis_token
 * whether the earlier row was committed. zapis stores the token, then poUlozeni or poSelhani
 * settles its fate. After an uncertain failure zjisti has to run before the next write, since
 * token() would hand out the same value again.
 */
#include "data/TokenZapisu.h"

#include "data/ChybaDatabaze.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Query.h"

#include <QUuid>

QString TokenZapisu::token()
{
    if (m_token.isEmpty())
        m_token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return m_token;
}

void TokenZapisu::zapis(Query &q, const QString &tabulka, int idZaznamu)
{
    q.close();
    q.clearText();
    q.clearParams();
    q.add(QStringLiteral("INSERT INTO zapis_token (token, tabulka, id_zaznamu) VALUES (:PToken, :PTabulka, :PId)"));
    q.setParam(QStringLiteral("PToken"), token());
    q.setParam(QStringLiteral("PTabulka"), tabulka);
    q.setParam(QStringLiteral("PId"), idZaznamu);
    q.exec();
}

void TokenZapisu::poSelhani(const DbError &chyba)
{
    const ChybaDatabaze::Druh druh = ChybaDatabaze::druh(chyba);
    m_nejisty = druh == ChybaDatabaze::Druh::preruseni || druh == ChybaDatabaze::Druh::neodpovida;
    // After another kind of error the next write gets a fresh token.
    if (!m_nejisty)
        m_token.clear();
}

void TokenZapisu::poUlozeni()
{
    m_token.clear();
    m_nejisty = false;
}

std::optional<int> TokenZapisu::zjisti(Query &q)
{
    if (!m_nejisty)
        return std::nullopt;
    q.close();
    q.clearText();
    q.clearParams();
    q.add(QStringLiteral("SELECT id_zaznamu FROM zapis_token WHERE token = :PToken"));
    q.setParam(QStringLiteral("PToken"), m_token);
    // If this throws, token and flag stay, so the lookup can be repeated.
    q.open();
    std::optional<int> id;
    if (!q.eof())
        id = q.field(QStringLiteral("id_zaznamu")).toInt();
    q.close();
    // Either way the question is answered: a token that did not land is not used again.
    poUlozeni();
    return id;
}
