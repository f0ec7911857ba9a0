/*
 * Edits a category: its name, the direction of its money and whether it is active. On screen the
 * direction is a radio button, in the database a single letter, and smery() joins the two by
 * position. Loading looks the letter up to find the button, and saving takes the letter at the
 * checked button's id. The order of the letters and of the radio items must therefore change
 * together.
 */
#include "refdata/UKategorie.h"

#include "controls/Mujedit.h"
#include "data/Query.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFormKategorie::TFormKategorie(QWidget *parent)
    : TFormZaznam(QStringLiteral("kategorie"), QStringLiteral("Kategorie financí"), parent)
{
    pridejNazev();
    pridejSmer();
    pridejAktivni();
    dokonci();
    BitBtn1->setObjectName(QStringLiteral("btnUlozit"));
}

const QString &TFormKategorie::smery()
{
    // Position is the button id: V at 0 is "Výdej", P at 1 "Příjem", Z at 2 the opening balance, N
    // at 3 an incoming transfer and O at 4 an outgoing one.
    static const QString letters = QStringLiteral("VPZNO");
    return letters;
}

void TFormKategorie::pridejSmer()
{
    Smer = new QGroupBox(QStringLiteral(" Směr "), this);
    Smer->setObjectName(QStringLiteral("Smer"));
    auto *layout = new QVBoxLayout(Smer);
    m_smer = new QButtonGroup(this);
    const QStringList items = {QStringLiteral("Výdej"), QStringLiteral("Příjem"), QStringLiteral("Počáteční zůstatek"),
                               QStringLiteral("Převod peněz příjem"), QStringLiteral("Převod peněz výdej")};
    for (int i = 0; i < items.size(); ++i) {
        auto *radio = new QRadioButton(items.at(i), Smer);
        radio->setObjectName(QStringLiteral("Smer%1").arg(i));
        m_smer->addButton(radio, i);
        layout->addWidget(radio);
    }
    // One direction is always chosen from the start, so a new category begins as "Výdej".
    m_smer->button(0)->setChecked(true);
    // Takes its width from the name field, so pridejNazev() must have run first.
    Smer->setMinimumWidth(nazev->minimumWidth());
    formular()->addRow(QString(), Smer);
}

QString TFormKategorie::vybranySmer() const
{
    // checkedId() is -1 when nothing is checked; qMax turns that into 0, giving "V" instead of an
    // index out of range.
    return smery().at(qMax(0, m_smer->checkedId()));
}

void TFormKategorie::keyPressEvent(QKeyEvent *event)
{
    // Enter in the check box has no handler here: it stays where it is, as in the radio group.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The key is accepted here and not passed on, so the base class never gets to act on Enter
    // while the check box has the focus.
    if (enter && focusWidget() == Aktivni) {
        event->accept();
        return;
    }
    TFormZaznam::keyPressEvent(event);
}

void TFormKategorie::naplnZeZaznamu(const Query &q)
{
    nazev->setText(q.field(QStringLiteral("nazev")).toString());
    // The length test below matters because indexOf finds an empty string at 0, which would select
    // "Výdej", and would find "PZ" at 1.
    const QString smer = q.field(QStringLiteral("smer")).toString().trimmed();
    // An unknown or empty letter leaves the direction as it was.
    const int index = smer.size() == 1 ? int(smery().indexOf(smer)) : -1;
    if (index >= 0)
        m_smer->button(index)->setChecked(true);
    Aktivni->setChecked(q.field(QStringLiteral("aktivni")).toString().trimmed() == QLatin1String("A"));
}

QStringList TFormKategorie::sqlUpdate() const
{
    return {QStringLiteral(
            "UPDATE kategorie SET nazev = :PNazev, smer = :PSmer, aktivni = :PAktivni WHERE id_kategorie = :PID")};
}

QStringList TFormKategorie::sqlInsert() const
{
    return {QStringLiteral("INSERT INTO kategorie (nazev, smer, aktivni) VALUES (:PNazev, :PSmer, :PAktivni)")};
}

void TFormKategorie::nastavParametry(Query &q) const
{
    // The same parameters serve the insert and the update; :PID of the update is not set here.
    q.setParam(QStringLiteral("PNazev"), nazev->text());
    q.setParam(QStringLiteral("PSmer"), vybranySmer());
    q.setParam(QStringLiteral("PAktivni"), Aktivni->isChecked() ? QStringLiteral("A") : QStringLiteral("N"));
}

bool UKategorie::OtevriNovy(int &id)
{
    return ZaznamDialog::OtevriNovy<TFormKategorie>(id);
}

bool UKategorie::OtevriEdit(int id)
{
    return ZaznamDialog::OtevriEdit<TFormKategorie>(id);
}
