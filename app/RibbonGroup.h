// One captioned group of a ribbon page: large buttons (picture above caption) and columns of
// up to three small buttons, each bound to an action and carrying its own access letter.
// When the ribbon lacks room the group folds, one step at a time: its large buttons become
// small ones, then its buttons show their icons alone, and last the whole group becomes one
// button that drops its commands down.
#pragma once

#include <QFrame>

class QAction;
class QGridLayout;
class QMenu;
class QToolButton;
class QVBoxLayout;
class RibbonButton;

class RibbonGroup : public QFrame
{
    Q_OBJECT

public:
    enum class Slozeni { zadne, maleBunky, ikony, tlacitko };

    RibbonGroup(const QString &caption, QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    RibbonButton *addLargeButton(QAction *action, const QString &caption, const QString &keyTip = QString());
    RibbonButton *addSmallButton(QAction *action, const QString &caption, const QString &keyTip = QString());
    QList<RibbonButton *> buttons() const { return m_buttons; }

    Slozeni slozeni() const { return m_slozeni; }
    void setSlozeni(Slozeni slozeni);
    // The one button of a group folded whole; its menu holds the group's commands.
    QToolButton *skupinoveTlacitko() const { return m_skupinove; }

private:
    RibbonButton *makeButton(QAction *action, const QString &caption, const QString &keyTip, bool large);
    void rozmisti();

    QString m_caption;
    QVBoxLayout *m_outer;
    QGridLayout *m_grid = nullptr;
    QList<RibbonButton *> m_buttons;
    QToolButton *m_skupinove;
    QMenu *m_menu;
    Slozeni m_slozeni = Slozeni::zadne;
};
