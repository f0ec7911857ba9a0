#include "ScriptedMessages.h"

#include "Hlasky.h"

ScriptedMessages::ScriptedMessages()
{
    Hlasky::setStandIn([this](QWidget *, const QString &kind, const QString &caption, const QString &text,
                              const QString &, const QString &, int result1, int result2) {
        m_messages.append({kind, caption, text});
        if (kind != QLatin1String("Q"))
            return result2;
        const bool yes = m_answers.isEmpty() ? true : m_answers.takeFirst();
        return yes ? result1 : result2;
    });
    Hlasky::setSystemEntry([this](const QString &text, bool) {
        m_messages.append({QStringLiteral("system"), QString(), text});
    });
}

ScriptedMessages::~ScriptedMessages()
{
    Hlasky::setStandIn(nullptr);
    Hlasky::setSystemEntry(nullptr);
}

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const RecordedMessage &m : m_messages)
        out.append(m.text);
    return out;
}
