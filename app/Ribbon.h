// The ribbon of the main window: a row of tabs with the help button at its right end and one
// page of groups per tab. Pressing and releasing Alt shows key tips: a tab's letter opens the
// tab, a button's letter then runs the button.
#pragma once

#include <QWidget>

class QLabel;
class QStackedWidget;
class QTabBar;
class QToolButton;
class RibbonButton;
class RibbonGroup;

class Ribbon : public QWidget
{
    Q_OBJECT

public:
    explicit Ribbon(QWidget *parent = nullptr);

    int addTab(const QString &caption, const QString &keyTip);
    RibbonGroup *addGroup(int tab, const QString &caption);
    RibbonGroup *group(const QString &caption) const;
    QList<RibbonGroup *> groups() const { return m_groups; }

    void setCurrentTab(int tab);
    int currentTab() const;
    QString tabText(int tab) const;
    QToolButton *helpButton() const { return m_help; }

    bool keyTipsShown() const { return m_mode != Mode::Off; }
    // The key tips shown now, letter by letter (for the tabs, or for the buttons of the page).
    QStringList visibleKeyTips() const;
    // The key tip shown now on a button (or a folded group's button); empty when none is.
    QString visibleKeyTip(const QWidget *target) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    enum class Mode { Off, Tabs, Buttons };

    void showTabTips();
    void showButtonTips();
    void hideTips();
    void addTip(QWidget *target, const QString &text);
    bool handleTipKey(const QString &letter);
    QList<RibbonGroup *> groupsOf(const QWidget *page) const;
    QList<RibbonGroup *> pageGroups() const;
    int pageWidth(const QWidget *page) const;
    QList<RibbonButton *> pageButtons() const;
    void fitPages();
    void foldPage(QWidget *page, int width);
    QString effectiveKeyTip(RibbonButton *button, QStringList &used) const;
    static QString freeLetter(const QString &candidates, QStringList &used);

    QTabBar *m_tabs;
    QStackedWidget *m_pages;
    // The tabs' pages of groups, each inside a scroll area of m_pages: a page still wider than
    // the window once all its groups are folded scrolls sideways.
    QList<QWidget *> m_groupPages;
    QToolButton *m_help;
    QList<RibbonGroup *> m_groups;
    QStringList m_tabKeyTips;
    QList<QLabel *> m_tips;
    QList<QPair<QString, QWidget *>> m_tipTargets;
    Mode m_mode = Mode::Off;
    bool m_altAlone = false;
};
