#include "app/RibbonButton.h"

#include <QAction>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <algorithm>
#include <cstdlib>

namespace {

// The caption as text without any "&": QAbstractButton::setText would grab Alt+letter for it.
QString bezZnakuPristupu(const QString &caption)
{
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        text += caption.at(i);
    }
    return text;
}

// The space nearest the middle becomes a line break.
QString naDvaRadky(const QString &caption)
{
    qsizetype best = -1;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char(' ')
            && (best < 0 || std::abs(2 * i - caption.size()) < std::abs(2 * best - caption.size())))
            best = i;
    }
    QString result = caption;
    if (best > 0)
        result[best] = QLatin1Char('\n');
    return result;
}

} // namespace

RibbonButton::RibbonButton(QAction *action, const QString &caption, const QString &keyTip, bool large, QWidget *parent)
    : QToolButton(parent),
      m_action(action),
      m_caption(caption),
      m_shownCaption(large ? naDvaRadky(caption) : caption),
      m_keyTip(keyTip),
      m_large(large),
      m_podoba(large ? Podoba::velka : Podoba::mala)
{
    setText(bezZnakuPristupu(m_shownCaption));
}

void RibbonButton::setPodoba(Podoba podoba)
{
    m_podoba = podoba;
    m_shownCaption = podoba == Podoba::velka ? naDvaRadky(m_caption) : m_caption;
    setText(bezZnakuPristupu(m_shownCaption));
    switch (podoba) {
    case Podoba::velka:
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        setIconSize(QSize(32, 32));
        setMinimumWidth(0);
        // Never narrower than the caption.
        setMinimumWidth(std::max(64, sizeHint().width()));
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
        break;
    case Podoba::mala:
    case Podoba::ikona:
        // An icon alone keeps its caption as the tooltip (set with the button).
        setToolButtonStyle(podoba == Podoba::mala ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        setIconSize(QSize(16, 16));
        setMinimumWidth(0);
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        break;
    }
}

QString RibbonButton::accessLetter() const
{
    const qsizetype amp = m_caption.indexOf(QLatin1Char('&'));
    return amp >= 0 && amp + 1 < m_caption.size() ? QString(m_caption.at(amp + 1)) : QString();
}

// Painted as QToolButton paints itself, but with the caption that holds "&", so that the style
// underlines the access letter (or hides it, as the style decides for every mnemonic).
void RibbonButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.text = m_shownCaption;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}
