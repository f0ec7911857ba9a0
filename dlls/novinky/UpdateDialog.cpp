#include "dlls/novinky/UpdateDialog.h"

#include "dlls/novinky/VerzeNaWebu.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

UpdateDialog::UpdateDialog(QWidget *owner, int verze, std::optional<int> nejnovejsi, const QString &adresa)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Aktualizace"));
    auto *popis = new QLabel(text(verze, nejnovejsi, adresa), this);
    popis->setObjectName(QStringLiteral("text"));
    // The address comes from the user's settings: shown as plain text, never as a link or markup.
    popis->setTextFormat(Qt::PlainText);
    popis->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    popis->setWordWrap(true);
    popis->setMinimumWidth(420);

    auto *tlacitka = new QDialogButtonBox(this);
    QPushButton *zavrit = tlacitka->addButton(QStringLiteral("&Zavřít"), QDialogButtonBox::RejectRole);
    zavrit->setDefault(true);
    connect(tlacitka, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(popis);
    layout->addWidget(tlacitka);
    zavrit->setFocus();
}

QString UpdateDialog::text(int verze, std::optional<int> nejnovejsi, const QString &adresa)
{
    QString text = QStringLiteral("Používáte verzi %1.\n").arg(VerzeNaWebu::textVerze(verze));
    if (adresa.isEmpty())
        return text
               + QStringLiteral("Adresa pro kontrolu nové verze není nastavena "
                                "(Servis – Aktualizace – Nastavení).");
    if (!nejnovejsi)
        text += QStringLiteral("Nejnovější verzi se nepodařilo zjistit.\n");
    else if (*nejnovejsi > verze)
        text += QStringLiteral("Je k dispozici nová verze %1.\n").arg(VerzeNaWebu::textVerze(*nejnovejsi));
    else
        text += QStringLiteral("Používáte poslední verzi programu.\n");
    const QUrl slozka = QUrl(adresa).adjusted(QUrl::RemoveFilename | QUrl::RemoveQuery | QUrl::RemoveFragment);
    return text
           + QStringLiteral("\nNový balíček programu najdete na adrese:\n%1\n\n"
                            "Program se aktualizuje správcem balíčků systému, "
                            "např. příkazem: sudo apt install ./hospodar_<verze>_amd64.deb")
                     .arg(slozka.toString());
}
