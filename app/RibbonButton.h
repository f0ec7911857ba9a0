// A ribbon button bound to its action. Its caption keeps the access letter underlined, but the
// letter registers no Alt+letter short-cut: a ribbon's letters are reached through its key tips,
// and Alt+letter stays with the active window's own labels and buttons.
#pragma once

#include <QToolButton>

class QAction;

class RibbonButton : public QToolButton
{
    Q_OBJECT

public:
    RibbonButton(QAction *action, const QString &caption, const QString &keyTip, bool large, QWidget *parent = nullptr);

    // How the button shows itself: as built, or folded smaller when the ribbon lacks room.
    enum class Podoba { velka, mala, ikona };

    QAction *action() const { return m_action; }
    // The caption with "&" before the access letter.
    QString caption() const { return m_caption; }
    QString keyTip() const { return m_keyTip; }
    // Built as a large button (folding does not change it).
    bool isLarge() const { return m_large; }
    Podoba podoba() const { return m_podoba; }
    void setPodoba(Podoba podoba);
    // The letter after "&", or an empty string.
    QString accessLetter() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QAction *m_action;
    QString m_caption;
    // As painted: a large button's caption of several words on two lines, so that the button
    // stays narrow and its caption whole.
    QString m_shownCaption;
    QString m_keyTip;
    bool m_large;
    Podoba m_podoba;
};
