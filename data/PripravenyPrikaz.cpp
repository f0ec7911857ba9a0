#include "data/PripravenyPrikaz.h"

#include "data/Connection.h"
#include "data/Query.h"

#include <QSqlError>

PripravenyPrikaz::PripravenyPrikaz(Connection &connection, const QString &text) : m_connection(connection)
{
    Query::Positional p = Query::toPositional(text);
    m_text = p.text;
    m_names = p.names;
}

void PripravenyPrikaz::spust()
{
    m_connection.ensureTransaction();
    if (!m_pripraven) {
        const HlidacOdpovedi::Hlidka hlidka = m_connection.hlidej();
        m_query = QSqlQuery(m_connection.handle());
        m_query.setForwardOnly(true);
        if (!m_query.prepare(m_text))
            m_connection.selhani(m_query.lastError());
        m_pripraven = true;
    }
    for (int i = 0; i < m_names.size(); ++i)
        m_query.bindValue(i, m_params.value(m_names.at(i)));
    m_connection.proved(m_query);
}

void PripravenyPrikaz::exec()
{
    spust();
}

QVariantList PripravenyPrikaz::execRadek()
{
    spust();
    QVariantList radek;
    if (m_query.next()) {
        if (m_sloupcu < 0)
            m_sloupcu = int(Query::columnNames(m_query).size());
        for (int i = 0; i < m_sloupcu; ++i)
            radek.append(m_query.value(i));
    }
    m_query.finish();
    return radek;
}
