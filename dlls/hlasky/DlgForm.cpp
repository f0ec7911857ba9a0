#include "dlls/hlasky/DlgForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kMinimalniSirka = 340;
constexpr int kNejmensiSirkaTextu = 220;
constexpr int kNejvetsiSirkaTextu = 440;

// Short texts keep to one line; long ones wrap at a comfortable width instead of
// making a tall narrow dialog.
int sirkaTextu(const QFontMetrics &metriky, const QString &text)
{
    int nejdelsi = 0;
    for (const QString &radek : text.split(QLatin1Char('\n')))
        nejdelsi = qMax(nejdelsi, metriky.horizontalAdvance(radek));
    return qBound(kNejmensiSirkaTextu, nejdelsi + 2, kNejvetsiSirkaTextu);
}
} // namespace

DlgForm::DlgForm(QWidget *owner, const QString &kind, const QString &caption, const QString &text,
                 const QString &button1, const QString &button2, int result1, int result2, int defaultButton,
                 const QString &details)
    : QDialog(owner), m_vysledekZavreni(result2)
{
    setWindowTitle(caption);
    setMinimumWidth(kMinimalniSirka);

    auto *obsah = new QHBoxLayout;
    obsah->setSpacing(16);
    if (QWidget *ikona = vytvorIkonu(kind))
        obsah->addWidget(ikona, 0, Qt::AlignTop);
    obsah->addWidget(vytvorText(text), 1);

    auto *hlavni = new QVBoxLayout(this);
    hlavni->setContentsMargins(20, 20, 20, 16);
    hlavni->setSpacing(20);
    hlavni->addLayout(obsah, 1);

    auto *tlacitka = new QHBoxLayout;
    tlacitka->addStretch(1);
    QPushButton *prvni = button1.isEmpty() ? nullptr : pridejTlacitko(tlacitka, button1, result1);
    QPushButton *druhe = pridejTlacitko(tlacitka, button2, result2);
    tlacitka->addStretch(1);
    if (!details.trimmed().isEmpty()) {
        // What the machinery said is for whoever helps the user; it stays folded until asked for.
        auto *prepinac = new QPushButton(QStringLiteral("&Podrobnosti"), this);
        prepinac->setCheckable(true);
        prepinac->setAutoDefault(false);
        connect(prepinac, &QPushButton::toggled, this, &DlgForm::prepniPodrobnosti);
        tlacitka->addWidget(prepinac);
    }
    hlavni->addLayout(tlacitka);
    if (!details.trimmed().isEmpty())
        hlavni->addWidget(vytvorPodrobnosti(details));

    QPushButton *vychozi = prvni && defaultButton != 2 ? prvni : druhe;
    vychozi->setDefault(true);
    vychozi->setFocus();
}

// Any other kind shows no icon.
bool DlgForm::ikonaDruhu(const QString &kind, QStyle::StandardPixmap *ikona)
{
    if (kind == QLatin1String("W"))
        *ikona = QStyle::SP_MessageBoxWarning;
    else if (kind == QLatin1String("I"))
        *ikona = QStyle::SP_MessageBoxInformation;
    else if (kind == QLatin1String("Q"))
        *ikona = QStyle::SP_MessageBoxQuestion;
    else
        return false;
    return true;
}

// Esc and the close box answer as the "no" (or the only) button does.
void DlgForm::reject()
{
    done(m_vysledekZavreni);
}

QWidget *DlgForm::vytvorIkonu(const QString &kind)
{
    QStyle::StandardPixmap druh;
    if (!ikonaDruhu(kind, &druh))
        return nullptr;
    const int velikost = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    auto *ikona = new QLabel(this);
    ikona->setPixmap(style()->standardIcon(druh, nullptr, this).pixmap(velikost, velikost));
    return ikona;
}

QWidget *DlgForm::vytvorText(const QString &text)
{
    // Plain text: a database message may hold "<" and must be shown as it stands.
    auto *popis = new QLabel(text, this);
    popis->setTextFormat(Qt::PlainText);
    popis->setWordWrap(true);
    popis->setTextInteractionFlags(Qt::TextSelectableByMouse);
    popis->setMinimumWidth(sirkaTextu(popis->fontMetrics(), text));
    return popis;
}

QWidget *DlgForm::vytvorPodrobnosti(const QString &details)
{
    auto *pole = new QPlainTextEdit(details.trimmed(), this);
    pole->setObjectName(QStringLiteral("podrobnosti"));
    pole->setReadOnly(true);
    pole->setTabChangesFocus(true);
    pole->setMinimumHeight(90);
    pole->setVisible(false);
    m_podrobnosti = pole;
    return pole;
}

void DlgForm::prepniPodrobnosti(bool zobrazit)
{
    m_podrobnosti->setVisible(zobrazit);
    adjustSize();
}

QPushButton *DlgForm::pridejTlacitko(QHBoxLayout *radek, const QString &caption, int result)
{
    auto *tlacitko = new QPushButton(caption, this);
    tlacitko->setAutoDefault(true);
    tlacitko->setMinimumWidth(90);
    connect(tlacitko, &QPushButton::clicked, this, [this, result] { done(result); });
    radek->addWidget(tlacitko);
    return tlacitko;
}
