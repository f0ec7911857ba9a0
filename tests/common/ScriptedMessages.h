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
    QString details; // the folded details part of a failure report; empty for none
    QStringList buttons; // captions in order: "&Budiž", or "&Ano" and "&Ne"
    QString defaultButton; // the caption of the button that has the focus when it opens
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
    // Each message as "kind|caption|text", to compare kind and caption along with the text.
    QStringList shapes() const;
    static QString shape(const QString &kind, const QString &caption, const QString &text);
    void clear() { m_messages.clear(); }

private:
    QList<RecordedMessage> m_messages;
    QList<bool> m_answers;
};
