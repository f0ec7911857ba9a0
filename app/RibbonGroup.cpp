#include "app/RibbonGroup.h"

#include "app/RibbonButton.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int smallRows = 3;
} // namespace

RibbonGroup::RibbonGroup(const QString &caption, QWidget *parent) : QFrame(parent), m_caption(caption)
{
    setObjectName(caption);
    setAccessibleName(caption);
    setFrameShape(QFrame::StyledPanel);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    m_outer = new QVBoxLayout(this);
    m_outer->setContentsMargins(4, 4, 4, 2);
    m_outer->setSpacing(2);
    m_outer->addStretch();
    auto *label = new QLabel(caption, this);
    label->setAlignment(Qt::AlignHCenter);
    label->setForegroundRole(QPalette::PlaceholderText);
    m_outer->addWidget(label);

    m_menu = new QMenu(this);
    m_skupinove = new QToolButton(this);
    m_skupinove->setObjectName(caption + QStringLiteral(" – skupina"));
    m_skupinove->setText(caption);
    m_skupinove->setToolTip(caption);
    m_skupinove->setAccessibleName(caption);
    m_skupinove->setMenu(m_menu);
    m_skupinove->setPopupMode(QToolButton::InstantPopup);
    m_skupinove->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_skupinove->setIconSize(QSize(32, 32));
    m_skupinove->setAutoRaise(true);
    m_skupinove->setFocusPolicy(Qt::TabFocus);
    m_skupinove->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    m_skupinove->hide();
    rozmisti();
}

RibbonButton *RibbonGroup::makeButton(QAction *action, const QString &caption, const QString &keyTip, bool large)
{
    auto *button = new RibbonButton(action, caption, keyTip, large, this);
    button->setIcon(action->icon());
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);
    button->setStatusTip(action->statusTip());
    button->setToolTip(action->text());
    button->setAccessibleName(action->text());
    button->setEnabled(action->isEnabled());
    connect(button, &QToolButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    button->setPodoba(large ? RibbonButton::Podoba::velka : RibbonButton::Podoba::mala);
    m_buttons.append(button);

    // The same command in the menu of the folded group, with its access letter.
    QAction *polozka = m_menu->addAction(action->icon(), caption);
    polozka->setEnabled(action->isEnabled());
    connect(polozka, &QAction::triggered, action, &QAction::trigger);
    connect(action, &QAction::changed, polozka, [polozka, action] { polozka->setEnabled(action->isEnabled()); });
    if (m_buttons.size() == 1)
        m_skupinove->setIcon(action->icon());

    rozmisti();
    return button;
}

RibbonButton *RibbonGroup::addLargeButton(QAction *action, const QString &caption, const QString &keyTip)
{
    return makeButton(action, caption, keyTip, true);
}

RibbonButton *RibbonGroup::addSmallButton(QAction *action, const QString &caption, const QString &keyTip)
{
    return makeButton(action, caption, keyTip, false);
}

void RibbonGroup::setSlozeni(Slozeni slozeni)
{
    if (slozeni == m_slozeni)
        return;
    m_slozeni = slozeni;
    for (RibbonButton *button : std::as_const(m_buttons)) {
        switch (slozeni) {
        case Slozeni::zadne:
            button->setPodoba(button->isLarge() ? RibbonButton::Podoba::velka : RibbonButton::Podoba::mala);
            break;
        case Slozeni::maleBunky:
            button->setPodoba(RibbonButton::Podoba::mala);
            break;
        case Slozeni::ikony:
        case Slozeni::tlacitko:
            button->setPodoba(RibbonButton::Podoba::ikona);
            break;
        }
    }
    rozmisti();
}

// Lays the buttons out anew for the present folding: a large button takes a column of its own,
// small ones fill columns of three; a group folded whole shows its one button.
void RibbonGroup::rozmisti()
{
    delete m_grid;
    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(2);
    m_grid->setVerticalSpacing(0);
    m_outer->insertLayout(0, m_grid);

    const bool celaSkupina = m_slozeni == Slozeni::tlacitko;
    m_skupinove->setVisible(celaSkupina);
    for (RibbonButton *button : std::as_const(m_buttons))
        button->setVisible(!celaSkupina);
    if (celaSkupina) {
        m_grid->addWidget(m_skupinove, 0, 0, smallRows, 1);
        return;
    }
    int column = 0;
    int smallRow = 0;
    for (RibbonButton *button : std::as_const(m_buttons)) {
        if (button->podoba() == RibbonButton::Podoba::velka) {
            if (smallRow > 0) {
                ++column;
                smallRow = 0;
            }
            m_grid->addWidget(button, 0, column, smallRows, 1);
            ++column;
            continue;
        }
        m_grid->addWidget(button, smallRow, column);
        if (++smallRow == smallRows) {
            smallRow = 0;
            ++column;
        }
    }
}
