#include "app/Ribbon.h"

#include "app/RibbonButton.h"
#include "app/RibbonGroup.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

Ribbon::Ribbon(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ribbon"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 0);
    layout->setSpacing(0);

    auto *tabRow = new QHBoxLayout;
    m_tabs = new QTabBar(this);
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_help = new QToolButton(this);
    m_help->setIcon(style()->standardIcon(QStyle::SP_TitleBarContextHelpButton));
    m_help->setAutoRaise(true);
    m_help->setToolTip(QStringLiteral("Nápověda"));
    m_help->setStatusTip(QStringLiteral("Nápověda"));
    m_help->setAccessibleName(QStringLiteral("Nápověda"));
    tabRow->addWidget(m_tabs);
    tabRow->addStretch();
    tabRow->addWidget(m_help);
    layout->addLayout(tabRow);

    m_pages = new QStackedWidget(this);
    m_pages->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(m_pages);
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    connect(m_tabs, &QTabBar::currentChanged, this, &Ribbon::fitPages);

    qApp->installEventFilter(this);
}

int Ribbon::addTab(const QString &caption, const QString &keyTip)
{
    auto *scroll = new QScrollArea(m_pages);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *page = new QWidget;
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(4);
    row->addStretch();
    scroll->setWidget(page);
    m_pages->addWidget(scroll);
    m_groupPages.append(page);
    m_tabKeyTips.append(keyTip);
    return m_tabs->addTab(caption);
}

RibbonGroup *Ribbon::addGroup(int tab, const QString &caption)
{
    QWidget *page = m_groupPages.at(tab);
    auto *row = static_cast<QHBoxLayout *>(page->layout());
    auto *group = new RibbonGroup(caption, page);
    row->insertWidget(row->count() - 1, group);
    m_groups.append(group);
    return group;
}

RibbonGroup *Ribbon::group(const QString &caption) const
{
    for (RibbonGroup *g : m_groups) {
        if (g->caption() == caption)
            return g;
    }
    return nullptr;
}

void Ribbon::setCurrentTab(int tab)
{
    m_tabs->setCurrentIndex(tab);
}

int Ribbon::currentTab() const
{
    return m_tabs->currentIndex();
}

QString Ribbon::tabText(int tab) const
{
    return m_tabs->tabText(tab);
}

QStringList Ribbon::visibleKeyTips() const
{
    QStringList tips;
    for (const auto &tip : m_tipTargets)
        tips.append(tip.first);
    return tips;
}

QString Ribbon::visibleKeyTip(const QWidget *target) const
{
    for (const auto &[tip, widget] : m_tipTargets) {
        if (widget == target)
            return tip;
    }
    return QString();
}

bool Ribbon::eventFilter(QObject *watched, QEvent *event)
{
    // A short-cut (Alt+letter of a label or button) reaches the key-press stage only as a
    // short-cut override: Alt was then not pressed alone.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::Shortcut) {
        if (event->type() == QEvent::Shortcut || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Alt)
            m_altAlone = false;
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        if (m_mode != Mode::Off
            && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::WindowDeactivate))
            hideTips();
        return false;
    }
    // Keys meant for a widget of this main window, and no dialog over it. The widget's window is
    // asked rather than the active window: without a window manager (or before it activates
    // the main window after a start-up message) Qt knows no active window while the keys do
    // arrive here. Each key also passes its native window first; that delivery is left alone.
    auto *receiver = qobject_cast<QWidget *>(watched);
    if (!receiver || receiver->window() != window() || QApplication::activeModalWidget())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (event->type() == QEvent::KeyPress) {
        if (key->key() == Qt::Key_Alt && (key->modifiers() & ~Qt::AltModifier) == Qt::NoModifier) {
            m_altAlone = true;
            return m_mode != Mode::Off;
        }
        m_altAlone = false;
        if (m_mode == Mode::Off)
            return false;
        if (key->key() == Qt::Key_Escape) {
            if (m_mode == Mode::Buttons)
                showTabTips();
            else
                hideTips();
            return true;
        }
        if (!handleTipKey(key->text().toUpper()))
            QApplication::beep();
        return true;
    }
    // Key release: Alt pressed and released alone toggles the key tips.
    if (key->key() == Qt::Key_Alt && m_altAlone) {
        m_altAlone = false;
        if (m_mode == Mode::Off)
            showTabTips();
        else
            hideTips();
        return true;
    }
    return m_mode != Mode::Off;
}

bool Ribbon::handleTipKey(const QString &letter)
{
    if (letter.isEmpty())
        return false;
    for (const auto &[tip, target] : std::as_const(m_tipTargets)) {
        if (tip.toUpper() != letter)
            continue;
        if (m_mode == Mode::Tabs) {
            setCurrentTab(int(m_tabKeyTips.indexOf(tip)));
            showButtonTips();
        } else {
            hideTips();
            auto *button = static_cast<QToolButton *>(target);
            if (button->menu())
                button->showMenu();
            else if (button->isEnabled())
                button->click();
        }
        return true;
    }
    return false;
}

void Ribbon::showTabTips()
{
    hideTips();
    m_mode = Mode::Tabs;
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (m_tabKeyTips.at(i).isEmpty())
            continue;
        auto *label = new QLabel(m_tabKeyTips.at(i), this);
        addTip(label, m_tabKeyTips.at(i));
        const QRect r = m_tabs->tabRect(i);
        label->move(m_tabs->mapTo(this, QPoint(r.center().x() - label->width() / 2, r.bottom() - 2)));
        m_tipTargets.append({m_tabKeyTips.at(i), m_tabs});
    }
}

void Ribbon::showButtonTips()
{
    hideTips();
    m_mode = Mode::Buttons;
    QStringList used;
    for (RibbonButton *button : pageButtons())
        used.append(button->keyTip().toUpper());
    const auto showTip = [this](QToolButton *target, const QString &tip) {
        auto *label = new QLabel(tip, this);
        addTip(label, tip);
        label->move(target->mapTo(this, QPoint(12, target->height() - label->height() / 2)));
        m_tipTargets.append({tip, target});
    };
    for (RibbonButton *button : pageButtons()) {
        const QString tip = effectiveKeyTip(button, used);
        if (!tip.isEmpty())
            showTip(button, tip);
    }
    // A group folded into one button has a key tip of its own, from its name; its menu then
    // takes the commands' access letters.
    for (RibbonGroup *g : pageGroups()) {
        if (g->slozeni() != RibbonGroup::Slozeni::tlacitko)
            continue;
        const QString tip = freeLetter(g->caption() + QStringLiteral("123456789"), used);
        if (!tip.isEmpty())
            showTip(g->skupinoveTlacitko(), tip);
    }
}

void Ribbon::addTip(QWidget *target, const QString &text)
{
    auto *label = static_cast<QLabel *>(target);
    label->setText(text);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(14);
    label->setStyleSheet(
            QStringLiteral("QLabel { background: #fdfde0; color: black; border: 1px solid #808080; padding: 0 2px; }"));
    label->adjustSize();
    label->show();
    label->raise();
    m_tips.append(label);
}

void Ribbon::hideTips()
{
    qDeleteAll(m_tips);
    m_tips.clear();
    m_tipTargets.clear();
    m_mode = Mode::Off;
}

QList<RibbonGroup *> Ribbon::pageGroups() const
{
    return groupsOf(m_groupPages.value(m_pages->currentIndex()));
}

// The buttons of the current page that are on the screen: a group folded whole shows none.
QList<RibbonButton *> Ribbon::pageButtons() const
{
    QList<RibbonButton *> buttons;
    for (RibbonGroup *g : pageGroups()) {
        if (g->slozeni() != RibbonGroup::Slozeni::tlacitko)
            buttons += g->buttons();
    }
    return buttons;
}

// The given key tip, or else the access letter or the first other plain letter of the caption
// not yet taken on the page, or else a digit. Plain letters only: a key tip must be one key
// on any keyboard layout.
QString Ribbon::effectiveKeyTip(RibbonButton *button, QStringList &used) const
{
    const QString given = button->keyTip().toUpper();
    if (!given.isEmpty())
        return given;
    return freeLetter(button->accessLetter() + button->text() + QStringLiteral("123456789"), used);
}

// The first plain letter or digit of the candidates not yet used, taken; empty when none is left.
QString Ribbon::freeLetter(const QString &candidates, QStringList &used)
{
    for (const QChar c : candidates) {
        const QString tip = QString(c).toUpper();
        if (c.unicode() < 0x80 && c.isLetterOrNumber() && !used.contains(tip)) {
            used.append(tip);
            return tip;
        }
    }
    return QString();
}

void Ribbon::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitPages();
}

// Each page folds its groups until it fits the window (see foldPage), and is as high as its
// groups, higher by the scroll bar while it is still wider than the window, so that the scroll
// bar never covers the groups' captions. A hidden ribbon has no width to fit yet. The width is
// the stack's, fresh for every page: a page not shown keeps the size it had when it was.
void Ribbon::fitPages()
{
    const int width = m_pages->contentsRect().width();
    for (int i = 0; i < m_groupPages.size(); ++i) {
        auto *scroll = static_cast<QScrollArea *>(m_pages->widget(i));
        QWidget *page = m_groupPages.at(i);
        if (isVisible())
            foldPage(page, width);
        const bool wider = pageWidth(page) > width;
        const int bar = wider ? scroll->horizontalScrollBar()->sizeHint().height() : 0;
        scroll->setFixedHeight(page->sizeHint().height() + bar);
    }
}

QList<RibbonGroup *> Ribbon::groupsOf(const QWidget *page) const
{
    QList<RibbonGroup *> groups;
    for (RibbonGroup *g : m_groups) {
        if (g->parentWidget() == page)
            groups.append(g);
    }
    return groups;
}

// The least width of a page's groups as they are folded now, added up from the groups
// themselves: the page's own layout learns of a group's new size only later.
int Ribbon::pageWidth(const QWidget *page) const
{
    const auto *row = static_cast<const QHBoxLayout *>(page->layout());
    const QMargins margins = row->contentsMargins();
    int width = margins.left() + margins.right();
    for (RibbonGroup *g : groupsOf(page))
        width += g->minimumSizeHint().width() + row->spacing();
    return width;
}

// Folds the page's groups as a ribbon does when room runs short, one group and one step at a
// time, from the last group to the first: first large buttons become small ones, then the
// buttons show their icons alone, last a group becomes one button with its commands in a menu.
// A page that fits stays as built.
void Ribbon::foldPage(QWidget *page, int width)
{
    const QList<RibbonGroup *> groups = groupsOf(page);
    for (RibbonGroup *g : groups)
        g->setSlozeni(RibbonGroup::Slozeni::zadne);
    const auto hotovo = [&] {
        for (RibbonGroup *g : groups)
            g->updateGeometry();
        page->layout()->invalidate();
    };
    const auto vejdeSe = [&] {
        return pageWidth(page) <= width;
    };
    bool vesloSe = vejdeSe();
    for (auto krok : {RibbonGroup::Slozeni::maleBunky, RibbonGroup::Slozeni::ikony, RibbonGroup::Slozeni::tlacitko}) {
        for (auto it = groups.crbegin(); it != groups.crend() && !vesloSe; ++it) {
            (*it)->setSlozeni(krok);
            vesloSe = vejdeSe();
        }
    }
    // The room a step left over goes back to the first groups, one step at a time, as long as
    // it lasts: the groups stay folded from the last one on.
    bool misto = vesloSe;
    for (RibbonGroup *g : groups) {
        while (misto && g->slozeni() != RibbonGroup::Slozeni::zadne) {
            const RibbonGroup::Slozeni bylo = g->slozeni();
            g->setSlozeni(RibbonGroup::Slozeni(int(bylo) - 1));
            if (!vejdeSe()) {
                g->setSlozeni(bylo);
                misto = false;
            }
        }
    }
    hotovo();
}

void Ribbon::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitPages();
}
