#include "RibbonGroup.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int smallRows = 3;
const char *keyTipProperty = "ribbonKeyTip";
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

QToolButton *RibbonGroup::makeButton(QAction *action, const QString &caption, const QString &keyTip)
{
    auto *button = new QToolButton(this);
    button->setText(caption);
    button->setIcon(action->icon());
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);
    button->setStatusTip(action->statusTip());
    button->setToolTip(action->text());
    button->setAccessibleName(action->text());
    button->setProperty(keyTipProperty, keyTip);
    button->setEnabled(action->isEnabled());
    connect(button, &QToolButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    m_buttons.append(button);
    return button;
}

QToolButton *RibbonGroup::addLargeButton(QAction *action, const QString &caption, const QString &keyTip)
{
    QToolButton *button = makeButton(action, caption, keyTip);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(32, 32));
    button->setMinimumWidth(64);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    if (m_smallRow > 0) {
        ++m_column;
        m_smallRow = 0;
    }
    m_grid->addWidget(button, 0, m_column, smallRows, 1);
    ++m_column;
    return button;
}

QToolButton *RibbonGroup::addSmallButton(QAction *action, const QString &caption, const QString &keyTip)
{
    QToolButton *button = makeButton(action, caption, keyTip);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(16, 16));
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_grid->addWidget(button, m_smallRow, m_column);
    if (++m_smallRow == smallRows) {
        m_smallRow = 0;
        ++m_column;
    }
    return button;
}

QString RibbonGroup::keyTipOf(const QToolButton *button)
{
    return button->property(keyTipProperty).toString();
}
