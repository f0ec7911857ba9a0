// One captioned group of a ribbon page: large buttons (picture above caption) and columns of
// up to three small buttons, each bound to an action and carrying its own access letter.
#pragma once

#include <QFrame>

class QAction;
class QGridLayout;
class RibbonButton;

class RibbonGroup : public QFrame
{
    Q_OBJECT

public:
    RibbonGroup(const QString &caption, QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    RibbonButton *addLargeButton(QAction *action, const QString &caption, const QString &keyTip = QString());
    RibbonButton *addSmallButton(QAction *action, const QString &caption, const QString &keyTip = QString());
    QList<RibbonButton *> buttons() const { return m_buttons; }

private:
    RibbonButton *makeButton(QAction *action, const QString &caption, const QString &keyTip, bool large);

    QString m_caption;
    QGridLayout *m_grid;
    QList<RibbonButton *> m_buttons;
    int m_column = 0;
    int m_smallRow = 0;
};
