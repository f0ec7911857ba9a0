// One captioned group of a ribbon page: large buttons (picture above caption) and columns of
// up to three small buttons, each bound to an action and carrying its own access letter.
#pragma once

#include <QFrame>

class QAction;
class QGridLayout;
class QToolButton;

class RibbonGroup : public QFrame
{
    Q_OBJECT

public:
    RibbonGroup(const QString &caption, QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    QToolButton *addLargeButton(QAction *action, const QString &caption, const QString &keyTip = QString());
    QToolButton *addSmallButton(QAction *action, const QString &caption, const QString &keyTip = QString());
    QList<QToolButton *> buttons() const { return m_buttons; }

    static QString keyTipOf(const QToolButton *button);

private:
    QToolButton *makeButton(QAction *action, const QString &caption, const QString &keyTip);

    QString m_caption;
    QGridLayout *m_grid;
    QList<QToolButton *> m_buttons;
    int m_column = 0;
    int m_smallRow = 0;
};
