/*
 * Shows the remembered import rules in a table and lets the user add, change and delete them by
 * buttons, keys or a double click. The table holds display texts and, in its first column, the
 * rule's key; after a change that went through, nacti reads everything anew, chooses the current
 * row and sets the buttons. Adding and changing are left to TFormPravidloImportu, which saves the
 * rule itself, while deleting is done here after a question. m_zmeneno is set at the first change
 * and never cleared, so the caller can ask once the dialog is closed.
 */
#include "statements/UPravidlaImportu.h"

#include "data/Databaze.h"
#include "data/DbError.h"
#include "frames/Hlasky.h"
#include "frames/SeznamRadku.h"
#include "statements/PravidlaImportu.h"
#include "statements/UPravidloImportu.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The order must match the headings given to NovySeznamRadku, because cells are filled and read by
// these numbers.
enum Sloupec { Text, Kde, Kategorie, Firma, PocetSloupcu };

} // namespace

TFormPravidlaImportu::TFormPravidlaImportu(Databaze &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    setWindowTitle(QStringLiteral("Pravidla importu"));
    auto *popis = new QLabel(QStringLiteral("Najde-li se text pravidla ve zprávě pohybu nebo v názvu protistrany, "
                                            "dostane nová platba z pohybu kategorii a firmu pravidla. Platí-li "
                                            "více pravidel, rozhodne to s delším textem."),
                             this);
    popis->setWordWrap(true);
    auto *lbl = new QLabel(QStringLiteral("&Pravidla (Insert: nové, Enter: změnit, Delete: smazat):"), this);
    tabulka = NovySeznamRadku(
            QStringLiteral("tabulkaPravidel"),
            {QStringLiteral("Text"), QStringLiteral("Hledá se"), QStringLiteral("Kategorie"), QStringLiteral("Firma")},
            this);
    tabulka->installEventFilter(this);
    lbl->setBuddy(tabulka);
    btnNove = new QPushButton(QStringLiteral("&Nové..."), this);
    btnNove->setObjectName(QStringLiteral("btnNove"));
    btnZmenit = new QPushButton(QStringLiteral("Z&měnit..."), this);
    btnZmenit->setObjectName(QStringLiteral("btnZmenit"));
    btnSmazat = new QPushButton(QStringLiteral("&Smazat"), this);
    btnSmazat->setObjectName(QStringLiteral("btnSmazat"));
    btnZavrit = new QPushButton(QStringLiteral("&Zavřít"), this);
    btnZavrit->setObjectName(QStringLiteral("btnZavrit"));
    auto *tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(btnNove);
    tlacitka->addWidget(btnZmenit);
    tlacitka->addWidget(btnSmazat);
    tlacitka->addWidget(btnZavrit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(popis);
    layout->addWidget(lbl);
    layout->addWidget(tabulka, 1);
    layout->addLayout(tlacitka);
    resize(760, 400);
    connect(btnNove, &QPushButton::clicked, this, &TFormPravidlaImportu::nove);
    connect(btnZmenit, &QPushButton::clicked, this, &TFormPravidlaImportu::zmen);
    connect(btnSmazat, &QPushButton::clicked, this, &TFormPravidlaImportu::smaz);
    // Closing ends with reject and nothing here calls accept, so the dialog's result says nothing
    // about changes; zmeneno() does.
    connect(btnZavrit, &QPushButton::clicked, this, &QDialog::reject);
    connect(tabulka, &QTableWidget::cellDoubleClicked, this, &TFormPravidlaImportu::zmen);
    nacti();
    tabulka->setFocus();
}

// Stands on the rule `id` when the list has it, otherwise on the row number that was current
// before, kept within the new list. If Nacti fails, the user gets the message and then an empty
// table with both row buttons off.
void TFormPravidlaImportu::nacti(int id)
{
    // Must be read before setRowCount(0), which takes the current row away and would leave -1
    // here.
    const int predtim = tabulka->currentRow();
    tabulka->setRowCount(0);
    QList<Vypisy::PravidloImportu> pravidla;
    try {
        pravidla = Vypisy::PravidlaImportu::Nacti(m_data);
        m_data.DBConnection.commit();
    } catch (const DbError &e) {
        try {
            m_data.DBConnection.rollback();
        } catch (const DbError &) { }
        Hlasky::ChybaCteni(e, this);
    }
    int aktualni = -1;
    for (const Vypisy::PravidloImportu &p : std::as_const(pravidla)) {
        const int r = tabulka->rowCount();
        tabulka->insertRow(r);
        auto *text = new QTableWidgetItem(p.text);
        // The key travels with the row, so zmen and smaz find the rule by it and not by its text
        // or position.
        text->setData(Qt::UserRole, QVariant::fromValue(p.id));
        tabulka->setItem(r, Text, text);
        tabulka->setItem(r, Kde, new QTableWidgetItem(Vypisy::TextKde(p.kde)));
        tabulka->setItem(r, Kategorie, new QTableWidgetItem(p.kategorie));
        tabulka->setItem(r, Firma, new QTableWidgetItem(p.firma));
        if (p.id == id)
            aktualni = r;
    }
    tabulka->resizeColumnsToContents();
    // When the last of five rules (row 4) is deleted, four remain and clamp(4, 0, 3) gives 3, the
    // new last row. Deleting row 1 gives 1, the rule that followed it. On the first load the old
    // row is -1, which gives 0.
    if (aktualni < 0 && tabulka->rowCount() > 0)
        aktualni = std::clamp(predtim, 0, tabulka->rowCount() - 1);
    if (aktualni >= 0)
        tabulka->setCurrentCell(aktualni, Text);
    aktualizujTlacitka();
}

// nacti leaves a row current whenever there are any, so it is an empty list that turns these
// buttons off.
void TFormPravidlaImportu::aktualizujTlacitka()
{
    const bool radek = tabulka->currentRow() >= 0;
    btnZmenit->setEnabled(radek);
    btnSmazat->setEnabled(radek);
}

void TFormPravidlaImportu::nove()
{
    TFormPravidloImportu dialog(m_data, Vypisy::PravidloImportu(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_zmeneno = true;
    nacti(dialog.pravidlo().id);
    tabulka->setFocus();
}

void TFormPravidlaImportu::zmen()
{
    const int r = tabulka->currentRow();
    if (r < 0)
        return;
    const int id = tabulka->item(r, Text)->data(Qt::UserRole).toInt();
    Vypisy::PravidloImportu pravidlo;
    try {
        // The rule is read again because the table has only the names of its category and company,
        // not their keys, and because the rule may have been changed or deleted since the list was
        // filled.
        const QList<Vypisy::PravidloImportu> pravidla = Vypisy::PravidlaImportu::Nacti(m_data);
        m_data.DBConnection.commit();
        const auto it = std::find_if(pravidla.cbegin(), pravidla.cend(),
                                     [id](const Vypisy::PravidloImportu &p) { return p.id == id; });
        if (it == pravidla.cend()) {
            Hlasky::Upozorneni(QStringLiteral("Pravidlo bylo mezitím smazáno."), this);
            nacti();
            return;
        }
        pravidlo = *it;
    } catch (const DbError &e) {
        try {
            m_data.DBConnection.rollback();
        } catch (const DbError &) { }
        Hlasky::ChybaCteni(e, this);
        return;
    }
    TFormPravidloImportu dialog(m_data, pravidlo, this);
    if (dialog.exec() == QDialog::Accepted) {
        m_zmeneno = true;
        nacti(id);
    }
    tabulka->setFocus();
}

void TFormPravidlaImportu::smaz()
{
    const int r = tabulka->currentRow();
    if (r < 0)
        return;
    const int id = tabulka->item(r, Text)->data(Qt::UserRole).toInt();
    // The three texts go in by a single arg call, so a rule whose own text contains "%2" is shown
    // as it is and not filled in a second time.
    if (!Hlasky::OtazkaNevratna(QStringLiteral("Smazat pravidlo"),
                                QStringLiteral("Smazat pravidlo „%1“ (%2, %3)?")
                                        .arg(tabulka->item(r, Text)->text(), tabulka->item(r, Kategorie)->text(),
                                             tabulka->item(r, Kde)->text()),
                                this))
        return;
    try {
        Vypisy::PravidlaImportu::Smaz(m_data, id);
    } catch (const DbError &e) {
        Hlasky::ChybaOperace(QStringLiteral("Pravidlo se nepodařilo smazat."), e, this);
        return;
    }
    m_zmeneno = true;
    nacti();
    tabulka->setFocus();
}

bool TFormPravidlaImportu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tabulka && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keys of the numeric keypad carry KeypadModifier, so its Enter works too; with Ctrl,
        // Shift or Alt the key goes its usual way.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            switch (key->key()) {
            case Qt::Key_Insert:
                nove();
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                zmen();
                // Returning true stops the key here; otherwise Enter would go on to the dialog,
                // which could press one of its buttons as the default one.
                return true;
            case Qt::Key_Delete:
                smaz();
                return true;
            default:
                break;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
