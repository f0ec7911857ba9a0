#include "dlls/hlasky/AboutBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AboutBox::AboutBox(QWidget *owner, const QString &title, const QString &text) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("O programu"));
    setMinimumWidth(460);

    auto *budiz = new QPushButton(QStringLiteral("&Budiž"), this);
    budiz->setDefault(true);
    budiz->setMinimumWidth(90);
    connect(budiz, &QPushButton::clicked, this, &QDialog::accept);

    auto *tlacitka = new QHBoxLayout;
    tlacitka->addStretch(1);
    tlacitka->addWidget(budiz);
    tlacitka->addStretch(1);

    auto *hlavni = new QVBoxLayout(this);
    hlavni->setContentsMargins(24, 24, 24, 16);
    hlavni->setSpacing(16);
    hlavni->addWidget(vytvorTitulek(title));
    hlavni->addWidget(vytvorText(text), 1);
    hlavni->addLayout(tlacitka);

    budiz->setFocus();
}

QWidget *AboutBox::vytvorTitulek(const QString &title)
{
    auto *titulek = new QLabel(title, this);
    titulek->setObjectName(QStringLiteral("titulek"));
    titulek->setTextFormat(Qt::PlainText);
    titulek->setWordWrap(true);
    titulek->setAlignment(Qt::AlignCenter);
    QFont pismo = titulek->font();
    pismo.setBold(true);
    pismo.setPointSizeF(pismo.pointSizeF() * 1.5);
    titulek->setFont(pismo);
    return titulek;
}

QWidget *AboutBox::vytvorText(const QString &text)
{
    auto *popis = new QLabel(text, this);
    popis->setObjectName(QStringLiteral("text"));
    popis->setTextFormat(Qt::PlainText);
    popis->setWordWrap(true);
    popis->setAlignment(Qt::AlignCenter);
    popis->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return popis;
}
