/*
 * Carries one database record through a dialog: building the form, loading, checking and writing.
 * The constructor makes the layout, field rows follow, and `dokonci` adds the buttons last.
 * `ulozit` drives a save through its checks to `UlozZaznam` and closes the dialog only when
 * `m_ulozeno` is set. `NactiZaznam` keeps the loaded row so that `kontrolaSoubehu` can tell
 * whether somebody changed it. Loading and checking share the query `QPom1`, so each step closes
 * it before the next. Lists left unfilled by an absent server wait in `m_cekajiciSeznamy` for
 * another attempt.
 */
#include "frames/ZaznamDialog.h"

#include "controls/HtmlCombo.h"
#include "controls/KlavesaEnter.h"
#include "controls/Mujedit.h"
#include "data/ChybaDatabaze.h"
#include "data/Databaze.h"
#include "data/DbError.h"
#include "data/PreruseniSpojeni.h"
#include "data/Win1250.h"
#include "frames/Hlasky.h"
#include "frames/HlavniOkno.h"
#include "frames/Kurzor.h"
#include "frames/NaplnCombo.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Returns true, after a warning, when the query is still open; the caller must then leave it
// alone, because new text would destroy somebody else's reading.
bool dotazAktivni(Query &q)
{
    if (!q.Active())
        return false;
    Hlasky::Oznameni(QStringLiteral("W"), QStringLiteral("Systémová chyba"),
                     QStringLiteral("Detekován aktivní dotaz."));
    return true;
}

} // namespace

// A modal dialog comes first, so that a window opened from it lies above it and can take input.
// The result is null when the application has no active window.
QWidget *ZaznamDialog::vlastnik()
{
    QWidget *active = QApplication::activeModalWidget();
    return active ? active : QApplication::activeWindow();
}

// Takes the data module from `FormHlavni`, so the main window must exist before any such dialog.
TFormZaznam::TFormZaznam(const QString &tabulka, const QString &caption, QWidget *parent)
    : QDialog(parent), m_data(FormHlavni->data()), m_tabulka(tabulka)
{
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *outer = new QVBoxLayout(this);
    // The dialog keeps to the size its contents ask for and grows with added rows; the user cannot
    // resize it.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->setContentsMargins(16, 16, 16, 12);
    outer->setSpacing(12);
    m_form = new QFormLayout;
    m_form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    outer->addLayout(m_form);
}

// Setting `nazev` also switches on the checks of the name: `kontrolaNazvu` and `sqlExistence` skip
// them while it is null.
TMujEdit *TFormZaznam::pridejNazev(int maxLength)
{
    nazev = new TMujEdit(this);
    nazev->setObjectName(QStringLiteral("nazev"));
    nazev->setMaxLength(maxLength);
    nazev->setMinimumWidth(300);
    pridejRadekPole(QStringLiteral("&Název:"), nazev);
    return nazev;
}

void TFormZaznam::pridejRadekPole(const QString &popisek, QWidget *pole)
{
    auto *label = new QLabel(popisek, this);
    // The buddy gives the field the label's access letter, and `pojmenujPole` later finds the
    // field through it.
    label->setBuddy(pole);
    m_form->addRow(label, pole);
}

namespace {

// Tries to reach an absent server at most this often, so that keys do not wait on it.
constexpr qint64 OdstupPokusu = 3000;

} // namespace

// Returns false both when the filling failed and when the list was only put among the waiting
// ones. Only an absent server makes a list wait; after another failure it is reported and not
// tried again.
bool TFormZaznam::naplnCombo(THtmlCombo *combo, const SeznamZDotazu &seznam)
{
    if (!m_cekajiciSeznamy.isEmpty()) {
        // The server has already been found away: this list waits with the others, unasked.
        combo->clear();
        combo->Values().clear();
        if (seznam.prvni)
            combo->NaplnData(*seznam.prvni, QStringLiteral("-1"));
        // Before the server answers the combo holds at most the fixed first item: index 0 selects
        // it when `vybratPrvni` is set, otherwise -1 leaves nothing selected.
        combo->setCurrentIndex(seznam.vybratPrvni && combo->count() > 0 ? 0 : -1);
        odlozSeznam(combo, seznam);
        return false;
    }
    bool chybiServer = false;
    const bool ok = NaplnCombo(combo, data().QPom1, seznam, vlastnikZprav(), [&](const std::exception &e) {
        // Decided inside the handler, where the exception is at hand, and used after `NaplnCombo`
        // returns.
        chybiServer = ChybaDatabaze::serverChybi(e);
        const QString text = chybiServer ? seznam.textChyby
                                                   + QStringLiteral("\nSeznamy okna se doplní samy, jakmile server "
                                                                    "opět odpoví; okno nemusíte zavírat.")
                                         : seznam.textChyby;
        Hlasky::ChybaOperace(text, e, vlastnikZprav());
    });
    if (chybiServer)
        odlozSeznam(combo, seznam);
    return ok;
}

void TFormZaznam::odlozSeznam(THtmlCombo *combo, const SeznamZDotazu &seznam)
{
    // The first waiting list installs the application-wide filter and starts the clock, so the
    // attempt that has just failed counts towards the interval. Later lists join the queue without
    // a second filter.
    if (m_cekajiciSeznamy.isEmpty()) {
        qApp->installEventFilter(this);
        m_posledniPokus.start();
    }
    m_cekajiciSeznamy.append({combo, seznam});
}

// Fills the waiting lists in order and returns true once none is left. It stops at the first
// failure, keeping that list and those behind it for the next attempt. With `hlasit` false the
// failure stays silent, as suits an attempt the user did not ask for.
bool TFormZaznam::doplnSeznamy(bool hlasit)
{
    // A call made while another is still filling does nothing and returns false; a message box,
    // for example, can let further events in.
    if (m_cekajiciSeznamy.isEmpty() || m_doplnovani)
        return m_cekajiciSeznamy.isEmpty();
    m_doplnovani = true;
    m_posledniPokus.restart();
    while (!m_cekajiciSeznamy.isEmpty()) {
        // A copy, so that the entry stays valid whatever happens to the queue during the filling.
        const CekajiciSeznam cekajici = m_cekajiciSeznamy.first();
        if (cekajici.combo) {
            const bool ok = NaplnCombo(cekajici.combo, data().QPom1, cekajici.seznam, vlastnikZprav(),
                                       [&](const std::exception &e) {
                                           if (hlasit)
                                               Hlasky::ChybaOperace(cekajici.seznam.textChyby, e, vlastnikZprav());
                                       });
            if (!ok) {
                m_doplnovani = false;
                return false;
            }
        }
        // Removed only after success, or when its combo is null and there is nothing to fill.
        m_cekajiciSeznamy.removeFirst();
    }
    qApp->removeEventFilter(this);
    m_doplnovani = false;
    return true;
}

bool TFormZaznam::eventFilter(QObject *watched, QEvent *event)
{
    const bool podnet = event->type() == QEvent::FocusIn || event->type() == QEvent::KeyPress;
    auto *widget = qobject_cast<QWidget *>(watched);
    // The filter sees events of the whole application, so only those of this dialog and its
    // children count. With an interval of 3000 ms, a key pressed 2900 ms after the last attempt
    // does nothing and one at 3000 ms starts another.
    if (podnet && widget && (widget == this || isAncestorOf(widget)) && isVisible() && !m_doplnovani
        && m_posledniPokus.elapsed() >= OdstupPokusu) {
        // After the event has reached its widget: the lists change under no running handler.
        m_posledniPokus.restart();
        // The clock was restarted before queuing, so the keys that follow do not queue more
        // attempts. With `this` as context, the call is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, this, [this] { doplnSeznamy(false); });
    }
    return QDialog::eventFilter(watched, event);
}

void TFormZaznam::pojmenujPole()
{
    // A screen reader announces a field by its accessible name; a combo would otherwise give
    // its current item. Each labelled field is named after its label.
    for (QLabel *label : findChildren<QLabel *>()) {
        QWidget *buddy = label->buddy();
        // "&Název:" gives "Název"; a name the field already has is kept.
        if (buddy && buddy->accessibleName().isEmpty())
            buddy->setAccessibleName(label->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed());
    }
}

QCheckBox *TFormZaznam::pridejAktivni()
{
    Aktivni = new QCheckBox(QStringLiteral("Aktivní"), this);
    Aktivni->setObjectName(QStringLiteral("Aktivni"));
    Aktivni->setChecked(true);
    m_form->addRow(QString(), Aktivni);
    return Aktivni;
}

// Call it after the last field: the buttons go below the form, and only labels that exist by now
// give names to their fields.
void TFormZaznam::dokonci(DruhZpet zpet)
{
    BitBtn1 = new QPushButton(QStringLiteral("&Uložit"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Only the `storno` kind gets an access letter and lets Esc close the window; `keyPressEvent`
    // reads the flag.
    m_escZavira = zpet == DruhZpet::storno;
    Zpet = new QPushButton(m_escZavira ? QStringLiteral("&Zpět") : QStringLiteral("Zpět"), this);
    Zpet->setObjectName(QStringLiteral("Zpet"));
    for (QPushButton *b : {BitBtn1, Zpet}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field
        // could then press one.
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setMinimumWidth(90);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(Zpet);
    // The cast relies on the constructor having made the outer layout a QVBoxLayout.
    static_cast<QVBoxLayout *>(layout())->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormZaznam::ulozit);
    connect(Zpet, &QPushButton::clicked, this, &QDialog::reject);
    pojmenujPole();
}

// A dialog not yet shown cannot stand behind a message, so while the fields are being filled the
// parent window owns it.
QWidget *TFormZaznam::vlastnikZprav() const
{
    return isVisible() ? const_cast<TFormZaznam *>(this) : parentWidget();
}

void TFormZaznam::keyPressEvent(QKeyEvent *event)
{
    // The keypad's Enter is Enter too.
    if (KlavesaEnter::samotny(event)) {
        QWidget *focus = focusWidget();
        if (auto *button = qobject_cast<QPushButton *>(focus)) {
            // Enter presses the button that has the focus, while on a check box it only moves on
            // to the next field.
            button->click();
        } else if (qobject_cast<QCheckBox *>(focus)) {
            focusNextChild();
        }
        // No default button: Enter elsewhere presses nothing.
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && !m_escZavira) {
        // Only a cancel-kind "&Zpět" answers Esc; elsewhere Esc must not lose what was typed.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Loads the row with the key `ID` into the fields. A query left open is closed or, when
// `zavritAktivniDotaz` does not allow it, reported, and nothing is loaded.
void TFormZaznam::NactiZaznam()
{
    Query &q = data().QPom1;
    if (q.Active()) {
        if (zavritAktivniDotaz())
            q.close();
        else if (dotazAktivni(q))
            return;
    }
    try {
        q.clearText();
        q.clearParams();
        q.add(QStringLiteral("SELECT * FROM %1 WHERE %2 = :PID").arg(tabulka(), klic()));
        q.setParam(QStringLiteral("PID"), ID);
        q.open();
        // Emptied first, so that a row not found leaves no older snapshot behind;
        // `kontrolaSoubehu` has nothing to compare then.
        m_nactenyRadek = QueryResult();
        if (!q.eof()) {
            naplnZeZaznamu(q);
            // Taken before the query closes, as the state against which a later save is compared.
            m_nactenyRadek = q.result();
        }
        q.close();
    } catch (const std::exception &e) {
        obnovVychoziKurzor();
        q.close();
        Hlasky::ChybaOperace(textChybyNacteni(), e, vlastnikZprav());
    }
}

bool TFormZaznam::KontrolaZadani()
{
    return kontrolaNazvu();
}

// The checks stop at the first that fails, and the question to the database comes last. Without a
// name field only the further fields and the existence are checked.
bool TFormZaznam::kontrolaNazvu()
{
    if (!nazev)
        return kontrolaDalsichPoli() && kontrolaExistence();
    // Trimming precedes the test for emptiness: with it a name of three spaces is refused, without
    // it the spaces count as a name.
    if (orezavatNazev())
        nazev->setText(nazev->text().trimmed());
    if (nazev->text().isEmpty()) {
        Hlasky::Informace(QStringLiteral("Položka musí být vyplněna!"), vlastnikZprav());
        nazev->setFocus();
        return false;
    }
    if (!kontrolaZnakuProDatabazi(nazev, QStringLiteral("Název")) || !kontrolaDalsichPoli())
        return false;
    return kontrolaExistence();
}

// An empty text means that there is nothing to look for, and `kontrolaExistence` then passes.
QString TFormZaznam::sqlExistence() const
{
    if (!nazev)
        return QString();
    // The record's own key is left out: saving record 7 under its unchanged name finds 0 rows,
    // while the same name in record 9 gives 1 and stops the save.
    return QStringLiteral("SELECT count(*) pocet FROM %1 WHERE nazev = :PNazev AND %2 <> :PID").arg(tabulka(), klic());
}

void TFormZaznam::nastavParametryExistence(Query &q) const
{
    if (nazev)
        q.setParam(QStringLiteral("PNazev"), nazev->text());
    // Bound even without a name field, so a statement that replaces the default one is expected to
    // contain `:PID`.
    q.setParam(QStringLiteral("PID"), ID);
}

bool TFormZaznam::kontrolaExistence()
{
    const QString sql = sqlExistence();
    if (sql.isEmpty())
        return true;
    Query &q = data().QPom1;
    if (dotazAktivni(q))
        return true;
    try {
        q.clearText();
        q.clearParams();
        q.add(sql);
        nastavParametryExistence(q);
        q.open();
        const qlonglong pocet = q.field(QStringLiteral("pocet")).toLongLong();
        q.close();
        if (pocet >= 1) {
            Hlasky::Oznameni(QStringLiteral("I"), QStringLiteral("Upozornění"), textExistence(), vlastnikZprav());
            return false;
        }
        return true;
    } catch (const std::exception &e) {
        obnovVychoziKurzor();
        q.close();
        Hlasky::ChybaOperace(QStringLiteral("Nepořadilo se zjistit existenci položky"), e, vlastnikZprav());
        // Without a connection the write that follows would fail after the dialog has closed.
        return dynamic_cast<const PreruseniSpojeni *>(&e) == nullptr;
    }
}

void TFormZaznam::ulozit()
{
    // Lists still empty from an absent server are filled first; the user then checks them.
    if (!m_cekajiciSeznamy.isEmpty()) {
        // Even after success the save stops here, because the filled lists may have changed what
        // is selected.
        if (doplnSeznamy(true))
            Hlasky::Informace(QStringLiteral("Server opět odpovídá a seznamy okna jsou doplněné. Zkontrolujte "
                                             "vybrané položky a uložte znovu."),
                              vlastnikZprav());
        return;
    }
    // Comes before the checks: if the earlier insert did reach the database, `kontrolaExistence`
    // could take that very row for a duplicate, and a new insert would store it twice.
    if (vyridNejistyZapis())
        return;
    // The concurrency check goes last because it leaves the row locked; messages about wrong input
    // must not keep other users waiting on that lock.
    if (!KontrolaZadani() || !kontrolaSoubehu())
        return;
    UlozZaznam();
    if (m_ulozeno)
        accept();
}

// Settles a write whose outcome was lost with the connection. True means that `ulozit` must stop,
// either because the record turned out to be stored or because the question itself failed; false
// lets the save go on.
bool TFormZaznam::vyridNejistyZapis()
{
    if (!m_token.nejisty())
        return false;
    std::optional<int> id;
    try {
        id = m_token.zjisti(data().QPom1);
        data().DBConnection.commit();
    } catch (const DbError &e) {
        obnovVychoziKurzor();
        Hlasky::ChybaOperace(textChybyUlozeni(), e, vlastnikZprav());
        return true;
    }
    // No trace of the earlier write was found, so the record is saved from the start.
    if (!id)
        return false;
    // A new record learns its key only now; an edited one has had it all along.
    if (Operace != QLatin1Char('E'))
        ID = *id;
    m_ulozeno = true;
    Hlasky::Informace(QStringLiteral("Záznam byl uložen už při minulém pokusu, i když spojení se serverem se při "
                                     "ukládání přerušilo. Okno se zavře."),
                      vlastnikZprav());
    accept();
    return true;
}

// Uses a query of its own on the same connection, and `UlozZaznam` calls it before the commit, so
// the token and the record belong to one transaction.
void TFormZaznam::zapisToken(int idZaznamu)
{
    Query q(data().DBConnection);
    m_token.zapis(q, tabulka(), idZaznamu);
}

void TFormZaznam::poSelhaniZapisu(const std::exception &e)
{
    // Only a database error can leave the outcome of a write in doubt; other exceptions do not
    // touch the token.
    if (const auto *chyba = dynamic_cast<const DbError *>(&e))
        m_token.poSelhani(*chyba);
}

namespace {

// NULL and a zero are different values here, whatever QVariant's equality says.
bool stejnyRadek(const QVariantList &a, const QVariantList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Two NULLs match without comparing their values; NULL against 0 differs already in the
        // first test.
        if (a.at(i).isNull() != b.at(i).isNull() || (!a.at(i).isNull() && a.at(i) != b.at(i)))
            return false;
    }
    return true;
}

} // namespace

// Returns true when the save may go on. For an edited record the row is then still locked and the
// transaction open, so `UlozZaznam` must follow at once. New records, and those without a loaded
// row, have nothing to compare.
bool TFormZaznam::kontrolaSoubehu()
{
    if (Operace != QLatin1Char('E') || m_nactenyRadek.rows.isEmpty())
        return true;
    Query &q = data().QPom1;
    if (q.Active())
        return true;
    Connection &spojeni = data().DBConnection;
    try {
        // A new transaction sees what other programs committed since the load.
        spojeni.commit();
        q.clearText();
        q.clearParams();
        q.add(QStringLiteral("SELECT * FROM %1 WHERE %2 = :PID WITH LOCK").arg(tabulka(), klic()));
        q.setParam(QStringLiteral("PID"), ID);
        q.open();
        // The lock must last until the write that follows: no read may commit it away.
        spojeni.oznacZmeny();
        const QueryResult aktualni = q.result();
        const bool beze_zmeny
                = !aktualni.rows.isEmpty() && stejnyRadek(aktualni.rows.first(), m_nactenyRadek.rows.first());
        if (!beze_zmeny && !aktualni.rows.isEmpty())
            poZmeneJinymUzivatelem(q);
        q.close();
        if (beze_zmeny)
            return true;
        // Releases the lock before any message is shown, so that others do not wait for the user
        // to answer.
        spojeni.rollback();
        if (aktualni.rows.isEmpty()) {
            Hlasky::Upozorneni(QStringLiteral("Záznam mezitím smazal jiný uživatel. Vaše údaje zůstaly v okně, "
                                              "uložit je ale nelze; okno zavřete tlačítkem Zpět."),
                               vlastnikZprav());
            return false;
        }
        // The user has now seen the conflict: saving again overwrites the other change knowingly.
        m_nactenyRadek = aktualni;
        Hlasky::Upozorneni(QStringLiteral("Záznam mezitím změnil jiný uživatel. Jeho změna zůstala uložena, "
                                          "vaše údaje zůstaly v okně. Zkontrolujte je a uložte znovu, "
                                          "nebo okno zavřete tlačítkem Zpět."),
                           vlastnikZprav());
        return false;
    } catch (const DbError &e) {
        // The failed transaction is rolled back, and a second error from that is swallowed so that
        // the message shows the original cause.
        obnovVychoziKurzor();
        q.close();
        try {
            spojeni.rollback();
        } catch (const DbError &) { }
        Hlasky::ChybaOperace(QStringLiteral("Záznam právě ukládá jiný uživatel, nebo není spojení s databází. "
                                            "Vaše údaje zůstaly v okně; zkuste je uložit znovu."),
                             e, vlastnikZprav());
        return false;
    }
}

// Refuses text that Windows-1250 cannot hold: "Žluťoučký" passes, an emoji does not. The focus
// returns to the field to be corrected.
bool TFormZaznam::kontrolaZnakuProDatabazi(TMujEdit *pole, const QString &nazevPole)
{
    if (lzeUlozitVeWin1250(pole->text()))
        return true;
    Hlasky::Informace(QStringLiteral("Položka \"%1\" obsahuje znaky, které nelze uložit (například emoji "
                                     "nebo znaky cizích písem). Upravte ji, prosím.")
                              .arg(nazevPole),
                      vlastnikZprav());
    pole->setFocus();
    return false;
}

// The key of the row just inserted, from the insert itself: the generator's current value
// may already belong to a row that another program on the same server inserted.
int TFormZaznam::vlozAVratKlic(Query &q)
{
    // Must be the last line of the statement, so the insert's own text may not end with a
    // semicolon or a clause that belongs after it.
    q.add(QStringLiteral("RETURNING ") + klic());
    return q.execVracejici().toInt();
}

// Writes the record, its dependent data and the token, and commits them together. Success is told
// through `m_ulozeno`, which `ulozit` reads; it is cleared first so that an earlier success cannot
// close the dialog.
void TFormZaznam::UlozZaznam()
{
    Query &q = data().QInsUpd1;
    m_ulozeno = false;
    const bool edit = Operace == QLatin1Char('E');
    try {
        q.close();
        q.clearText();
        q.clearParams();
        for (const QString &line : edit ? sqlUpdate() : sqlInsert())
            q.add(line);
        if (edit)
            q.setParam(QStringLiteral("PID"), ID);
        nastavParametry(q);
        if (edit) {
            q.exec();
        } else {
            // The key is needed before the commit, because `zapisToken` stores it and `ulozDalsi`
            // can refer to it.
            ID = vlozAVratKlic(q);
        }
        ulozDalsi();
        zapisToken(ID);
        data().DBConnection.commit();
        // Only after the commit has returned; if the commit throws, `poSelhaniZapisu` gets the
        // error instead.
        m_token.poUlozeni();
        m_ulozeno = true;
    } catch (const std::exception &e) {
        obnovVychoziKurzor();
        poSelhaniZapisu(e);
        // The key may have been assigned before a later step failed; it must not point to a row
        // that was not confirmed.
        if (!edit)
            ID = -1;
        if (vracetPriChybe()) {
            try {
                data().DBConnection.rollback();
            } catch (const DbError &) { }
        }
        Hlasky::ChybaOperace(textChybyUlozeni(), e, vlastnikZprav());
    }
}
