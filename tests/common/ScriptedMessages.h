// A scripted stand-in for the message dialogs and the plain system messages: records every
// message and answers questions as the test says.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct RecordedMessage
{
    QString kind; // "W", "I", "Q", or "system" for a plain system message
    QString caption;
    QString text;
};

class ScriptedMessages
{
public:
    ScriptedMessages();
    ~ScriptedMessages();

    // Answers for the coming questions, in order; when they run out, questions get "yes".
    void answer(bool yes) { m_answers.append(yes); }
    const QList<RecordedMessage> &messages() const { return m_messages; }
    QStringList texts() const;
    void clear() { m_messages.clear(); }

private:
    QList<RecordedMessage> m_messages;
    QList<bool> m_answers;
};
