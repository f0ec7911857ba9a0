// The one error type of the data layer: the database's message and a context number
// (0 for database errors), as the failure report shows them.
#pragma once

#include <QString>
#include <stdexcept>

class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message, int context = 0)
        : std::runtime_error(message.toStdString()), m_message(message), m_context(context)
    { }

    QString message() const { return m_message; }
    int context() const { return m_context; }

private:
    QString m_message;
    int m_context;
};
