/*
 * Builds the dialog for the database's location, tests the connection it describes and saves the
 * setting. The constructor fills the fields from the stored setting; from then on zadani() is the
 * one way from the fields back to a NastaveniDatabaze, and both the test and the save go through
 * it, so they read the input by the same rules. The test writes nothing and is not required before
 * saving. Only a successful save accepts the dialog, and that is what Otevri reports to its
 * caller.
 */
#include "service/UUmisteniDatabaze.h"

#include "controls/KlavesaEnter.h"
#include "controls/Mujedit.h"
#include "data/SpojeniServer.h"
#include "frames/Hlasky.h"
#include "frames/Kurzor.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The parent owns the field, so nobody deletes it by hand. The object name makes it findable
// through findChild.
TMujEdit *textovePole(QWidget *parent, const QString &name, const QString &text, int width)
{
    auto *pole = new TMujEdit(parent);
    pole->setObjectName(name);
    pole->setText(text);
    pole->setMinimumWidth(width);
    return pole;
}

// Ties a label to its field for the keyboard and for screen readers. The accessible name is the
// caption without its ampersand and colon: "Uživ&atel:" becomes "Uživatel". The form must already
// sit in the dialog's layout, since form->parentWidget() is null before that.
void pridejRadek(QFormLayout *form, const QString &popisek, QWidget *pole)
{
    auto *label = new QLabel(popisek, form->parentWidget());
    // The buddy makes the label's mnemonic work: Alt+S in "&Server:" moves the focus to the server
    // field.
    label->setBuddy(pole);
    pole->setAccessibleName(QString(popisek).remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed());
    form->addRow(label, pole);
}

} // namespace

// Keeps a reference to `knihovny`, not a copy, so the object must outlive the dialog; uloz()
// writes through it.
TFormUmisteniDatabaze::TFormUmisteniDatabaze(const SluzbyKnihoven &knihovny, QWidget *parent)
    : QDialog(parent), m_knihovny(knihovny)
{
    setWindowTitle(QStringLiteral("Umístění databáze"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const NastaveniDatabaze n = NastaveniDatabaze::cti(knihovny);

    auto *outer = new QVBoxLayout(this);
    // The dialog takes its size from the layout and the user cannot resize it, so the widths set
    // below decide how wide it is.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->setContentsMargins(16, 16, 16, 12);
    outer->setSpacing(12);
    auto *popis = new QLabel(QStringLiteral("Prázdný server znamená databázi v tomto počítači. Se zadaným serverem "
                                            "program pracuje s databází na serveru Firebird v síti, "
                                            "kterou může používat více počítačů najednou.\n"
                                            "Uložená změna platí od příštího spuštění programu."),
                             this);
    popis->setWordWrap(true);
    popis->setMaximumWidth(460);
    outer->addWidget(popis);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    // Has to come before the first pridejRadek, which takes the label's parent from the form.
    outer->addLayout(form);

    edServer = textovePole(this, QStringLiteral("edServer"), n.umisteni.server, 300);
    edServer->setPlaceholderText(QStringLiteral("prázdné = tento počítač"));
    pridejRadek(form, QStringLiteral("&Server:"), edServer);
    sePort = new QSpinBox(this);
    sePort->setObjectName(QStringLiteral("sePort"));
    // The range goes before the value: a QSpinBox starts with 0 to 99 and would cut a port such as
    // 3050 down to 99. A stored value outside 1 to 65535 is shown as the nearest limit.
    sePort->setRange(1, 65535);
    sePort->setValue(n.umisteni.port);
    pridejRadek(form, QStringLiteral("&Port:"), sePort);
    edCesta = textovePole(this, QStringLiteral("edCesta"), n.umisteni.cesta, 300);
    pridejRadek(form, QStringLiteral("&Cesta na serveru:"), edCesta);
    edUzivatel = textovePole(this, QStringLiteral("edUzivatel"), n.uzivatel, 200);
    pridejRadek(form, QStringLiteral("Uživ&atel:"), edUzivatel);
    edHeslo = textovePole(this, QStringLiteral("edHeslo"), n.heslo, 200);
    edHeslo->setEchoMode(QLineEdit::Password);
    pridejRadek(form, QStringLiteral("&Heslo:"), edHeslo);

    btnVyzkouset = new QPushButton(QStringLiteral("&Vyzkoušet spojení"), this);
    btnVyzkouset->setObjectName(QStringLiteral("btnVyzkouset"));
    btnUlozit = new QPushButton(QStringLiteral("&Uložit"), this);
    btnUlozit->setObjectName(QStringLiteral("btnUlozit"));
    btnZpet = new QPushButton(QStringLiteral("Zpět"), this);
    btnZpet->setObjectName(QStringLiteral("btnZpet"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnVyzkouset);
    buttons->addStretch();
    buttons->addWidget(btnUlozit);
    buttons->addWidget(btnZpet);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field would
    // then press one of them. Turning it off leaves Enter to keyPressEvent.
    for (QPushButton *b : {btnVyzkouset, btnUlozit, btnZpet}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setMinimumWidth(90);
    }
    outer->addLayout(buttons);

    connect(btnVyzkouset, &QPushButton::clicked, this, &TFormUmisteniDatabaze::vyzkousejSpojeni);
    connect(btnUlozit, &QPushButton::clicked, this, &TFormUmisteniDatabaze::uloz);
    connect(btnZpet, &QPushButton::clicked, this, &QDialog::reject);
    edServer->setFocus();
}

NastaveniDatabaze TFormUmisteniDatabaze::zadani() const
{
    NastaveniDatabaze n;
    n.umisteni.server = edServer->text().trimmed();
    n.umisteni.port = sePort->value();
    n.umisteni.cesta = edCesta->text().trimmed();
    // An empty path, or one of spaces only, gives the default path. The field itself stays empty,
    // so the user does not see the substitution.
    if (n.umisteni.cesta.isEmpty())
        n.umisteni.cesta = UmisteniDatabaze::vychoziCesta();
    n.uzivatel = edUzivatel->text().trimmed();
    // Not trimmed, unlike the other texts: a space at either end may belong to the password.
    n.heslo = edHeslo->text();
    return n;
}

void TFormUmisteniDatabaze::vyzkousejSpojeni()
{
    const NastaveniDatabaze n = zadani();
    // Without a server there is nothing to connect to, so the user is told that and sent to the
    // server field.
    if (!n.umisteni.naServeru()) {
        Hlasky::Informace(QStringLiteral("Server není vyplněn: program používá databázi v tomto počítači."), this);
        edServer->setFocus();
        return;
    }
    // Declared outside the block so that the busy cursor ends with the block, before a message
    // waits for the user.
    SpojeniServer::Vysledek vysledek;
    {
        BusyCursor busy;
        vysledek = SpojeniServer::zjistiVerzi(n.umisteni, n.uzivatel, n.heslo);
    }
    const QString text = SpojeniServer::text(vysledek, n.umisteni);
    if (vysledek.ok())
        Hlasky::Informace(text, this);
    else
        Hlasky::Upozorneni(text, this);
}

void TFormUmisteniDatabaze::uloz()
{
    const NastaveniDatabaze n = zadani();
    // The login name is demanded only with a server; a local database is saved without one. An
    // empty password is let through in both cases.
    if (n.umisteni.naServeru() && n.uzivatel.isEmpty()) {
        Hlasky::Informace(QStringLiteral("Položka musí být vyplněna!"), this);
        edUzivatel->setFocus();
        return;
    }
    // When writing fails the dialog stays open with what was typed, so the user can try again.
    if (!n.zapis(m_knihovny)) {
        Hlasky::Upozorneni(QStringLiteral("Nastavení se nepodařilo uložit. Zkontrolujte, že do složky nastavení "
                                          "lze zapisovat."),
                           this);
        return;
    }
    Hlasky::Informace(QStringLiteral("Umístění databáze je uloženo. Platí od příštího spuštění programu."), this);
    accept();
}

// Gets the keys that the focused widget has not used up. Enter alone is handled here; other keys
// go on to QDialog, where Escape closes the dialog as rejected.
void TFormUmisteniDatabaze::keyPressEvent(QKeyEvent *event)
{
    // The keypad's Enter is Enter too.
    if (KlavesaEnter::samotny(event)) {
        // No default button: Enter presses a focused button and moves on from the port.
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()))
            button->click();
        else
            focusNextChild();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Runs modally and returns after the dialog closes. uloz() does not compare with the old values,
// so a save with nothing changed gives true as well; "Zpět" and Escape give false.
bool UUmisteniDatabaze::Otevri(const SluzbyKnihoven &knihovny, QWidget *parent)
{
    TFormUmisteniDatabaze dlg(knihovny, parent);
    return dlg.exec() == QDialog::Accepted;
}
