/*
 * Installs two callbacks in Hlasky that append each message to one list and answer questions from
 * a queue. Both capture this, so the object must stay alive while they are installed; the
 * destructor sets them to null, not to what was there before.
 */
#include "tests/common/ScriptedMessages.h"

#include "frames/Hlasky.h"

ScriptedMessages::ScriptedMessages()
{
    Hlasky::setStandInWithDetails([this](QWidget *, const QString &kind, const QString &caption, const QString &text,
                                         const QString &details, const QString &button1, const QString &button2,
                                         int result1, int result2, int defaultButton) {
        RecordedMessage m;
        m.kind = kind;
        m.caption = caption;
        m.text = text;
        m.details = details;
        if (!button1.isEmpty())
            m.buttons.append(button1);
        m.buttons.append(button2);
        // With an empty button1 the only button is button2, whatever defaultButton says. With
        // "&Ano" and "&Ne", 2 gives "&Ne" and other values give "&Ano".
        m.defaultButton = defaultButton == 2 || button1.isEmpty() ? button2 : button1;
        m_messages.append(m);
        // Kinds other than "Q" return here without taking an answer, so a warning between two
        // questions does not shift the queue.
        if (kind != QLatin1String("Q"))
            return result2;
        const bool yes = m_answers.isEmpty() ? true : m_answers.takeFirst();
        return yes ? result1 : result2;
    });
    Hlasky::setSystemEntry([this](const QString &text, bool) {
        RecordedMessage m;
        m.kind = QStringLiteral("system");
        m.text = text;
        m_messages.append(m);
    });
}

ScriptedMessages::~ScriptedMessages()
{
    Hlasky::setStandInWithDetails(nullptr);
    Hlasky::setSystemEntry(nullptr);
}

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const RecordedMessage &m : m_messages)
        out.append(m.text);
    return out;
}

QString ScriptedMessages::shape(const QString &kind, const QString &caption, const QString &text)
{
    return kind + QLatin1Char('|') + caption + QLatin1Char('|') + text;
}

QStringList ScriptedMessages::shapes() const
{
    QStringList out;
    for (const RecordedMessage &m : m_messages)
        out.append(shape(m.kind, m.caption, m.text));
    return out;
}
