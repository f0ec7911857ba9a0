#include "app/RibbonGroup.h"

#include "app/RibbonButton.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int smallRows = 3;
} // namespace

RibbonGroup::RibbonGroup(const QString &caption, QWidget *parent) : QFrame(parent), m_caption(caption)
{
    setObjectName(caption);
    setAccessibleName(caption);
    setFrameShape(QFrame::StyledPanel);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 2);
    outer->setSpacing(2);
    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(2);
    m_grid->setVerticalSpacing(0);
    outer->addLayout(m_grid);
    outer->addStretch();
    auto *label = new QLabel(caption, this);
    label->setAlignment(Qt::AlignHCenter);
    label->setForegroundRole(QPalette::PlaceholderText);
    outer->addWidget(label);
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
    m_buttons.append(button);
    return button;
}

RibbonButton *RibbonGroup::addLargeButton(QAction *action, const QString &caption, const QString &keyTip)
{
    RibbonButton *button = makeButton(action, caption, keyTip, true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(32, 32));
    // Never narrower than the caption: a page too wide for the window scrolls instead.
    button->setMinimumWidth(std::max(64, button->sizeHint().width()));
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    if (m_smallRow > 0) {
        ++m_column;
        m_smallRow = 0;
    }
    m_grid->addWidget(button, 0, m_column, smallRows, 1);
    ++m_column;
    return button;
}

RibbonButton *RibbonGroup::addSmallButton(QAction *action, const QString &caption, const QString &keyTip)
{
    RibbonButton *button = makeButton(action, caption, keyTip, false);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(16, 16));
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_grid->addWidget(button, m_smallRow, m_column);
    if (++m_smallRow == smallRows) {
        m_smallRow = 0;
        ++m_column;
    }
    return button;
}
