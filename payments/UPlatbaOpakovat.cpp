/*
 * Builds the plan dialog and writes the planned copies of one payment. The constructor sets up the
 * fields, and the getters read them when asked, so nothing is kept apart from the widgets.
 * OtevriOpakovani runs the dialog modally and, once it is accepted, passes the period, count and
 * step to VytvorOpakovani. That function reads the source payment once, computes each occurrence
 * from it and hands them one by one to the payments core. A SmyckaZapisu object collects successes
 * and failures along the way and decides when the loop stops, so the user gets one summary at the
 * end.
 */
#include "payments/UPlatbaOpakovat.h"

#include "data/Databaze.h"
#include "data/DbError.h"
#include "data/SmyckaZapisu.h"
#include "frames/Hlasky.h"
#include "frames/HlavniOkno.h"
#include "frames/Kurzor.h"
#include "frames/ZaznamDialog.h"
#include "payments/Platba.h"
#include "payments/PravidlaOpakovani.h"
#include "payments/ZapisPlatby.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

namespace {

// Messages belong to the main window: the writing starts only after the plan dialog's exec() has
// returned, when that dialog is no longer on screen.
QWidget *vlastnikZprav()
{
    return oknoHlavni();
}

QSpinBox *novySpin(QWidget *parent, const QString &jmeno)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(jmeno);
    // No bounds: a count of 0 or less creates nothing, a negative step goes back in time.
    s->setRange(INT_MIN, INT_MAX);
    s->setValue(1);
    s->setAlignment(Qt::AlignRight);
    s->setFixedWidth(90);
    return s;
}

bool jeEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Parses the text on display instead of asking value(): an emptied field or a lone minus sign
// gives 0 here, while value() could still return the last valid number.
int celeCislo(const QSpinBox *spin)
{
    bool ok = false;
    const int hodnota = spin->cleanText().trimmed().toInt(&ok);
    return ok ? hodnota : 0;
}

} // namespace

TFormOpakovat::TFormOpakovat(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Opakovat platbu - vytvořit plán plateb"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *outer = new QVBoxLayout(this);
    // The layout holds the dialog at its size hint, so the user cannot resize it and it adapts
    // itself when the unit text in Label2 changes length.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->setContentsMargins(16, 16, 16, 12);
    outer->setSpacing(12);

    RadioGroup1 = new QGroupBox(QStringLiteral(" Opakovat "), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto *radia = new QHBoxLayout(RadioGroup1);
    m_obdobi = new QButtonGroup(this);
    const QStringList polozky = {QStringLiteral("týdně"), QStringLiteral("měsíčně"), QStringLiteral("ročně")};
    for (int i = 0; i < polozky.size(); ++i) {
        auto *r = new QRadioButton(polozky.at(i), RadioGroup1);
        r->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        // The button id is the index in polozky, and obdobi() returns it unchanged, so the order
        // of the texts must stay weekly, monthly, yearly.
        m_obdobi->addButton(r, i);
        radia->addWidget(r);
    }
    m_obdobi->button(0)->setChecked(true);
    outer->addWidget(RadioGroup1);

    auto *mrizka = new QGridLayout;
    mrizka->setHorizontalSpacing(8);
    SpinEdit1 = novySpin(this, QStringLiteral("SpinEdit1"));
    SpinEdit2 = novySpin(this, QStringLiteral("SpinEdit2"));
    auto *popis1 = new QLabel(QStringLiteral("Opakovat každý:"), this);
    auto *popis2 = new QLabel(QStringLiteral("Celkem opakovat:"), this);
    popis1->setBuddy(SpinEdit1);
    popis2->setBuddy(SpinEdit2);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    mrizka->addWidget(popis1, 0, 0, Qt::AlignRight);
    mrizka->addWidget(SpinEdit1, 0, 1);
    mrizka->addWidget(Label2, 0, 2);
    mrizka->addWidget(popis2, 1, 0, Qt::AlignRight);
    mrizka->addWidget(SpinEdit2, 1, 1);
    mrizka->addWidget(new QLabel(QStringLiteral("krát."), this), 1, 2);
    mrizka->setColumnStretch(2, 1);
    outer->addLayout(mrizka);

    BitBtn1 = new QPushButton(QStringLiteral("&Uložit"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("&Zpět"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    auto *tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    for (QPushButton *b : {BitBtn1, BitBtn2}) {
        // Push buttons in a QDialog are auto-default unless told otherwise; left on, Enter in a
        // spin field could accept the plan.
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setMinimumWidth(90);
        tlacitka->addWidget(b);
    }
    outer->addLayout(tlacitka);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    // The first radio button was checked before the signal below was connected, so the unit for
    // the initial choice has to be set here.
    Label2->setText(Platby::JednotkaObdobi(Platby::Obdobi::Tydne));
    // One change of period toggles two buttons, the old one off and the new one on; only the
    // second may run the update.
    connect(m_obdobi, &QButtonGroup::idToggled, this, [this](int, bool zapnuto) {
        if (zapnuto)
            zmenaObdobi();
    });
    SpinEdit1->installEventFilter(this);
    SpinEdit2->installEventFilter(this);
    setTabOrder(m_obdobi->button(0), SpinEdit1);
    setTabOrder(SpinEdit1, SpinEdit2);
    setTabOrder(SpinEdit2, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    m_obdobi->button(0)->setFocus();
}

int TFormOpakovat::obdobi() const
{
    // checkedId() is -1 when no button is checked; that counts as 0, weekly.
    return qMax(0, m_obdobi->checkedId());
}

int TFormOpakovat::krok() const
{
    return celeCislo(SpinEdit1);
}

int TFormOpakovat::pocet() const
{
    return celeCislo(SpinEdit2);
}

void TFormOpakovat::zmenaObdobi()
{
    Label2->setText(Platby::JednotkaObdobi(Platby::ObdobiZPolozky(obdobi())));
    // Queued: an arrow key focuses the chosen radio item after it has been chosen.
    QMetaObject::invokeMethod(
            this,
            [this] {
                SpinEdit1->setFocus();
                SpinEdit1->selectAll();
            },
            Qt::QueuedConnection);
}

bool TFormOpakovat::eventFilter(QObject *watched, QEvent *event)
{
    // Enter walks from SpinEdit1 to SpinEdit2 to BitBtn1. The move happens on release, after the
    // press has been handled with the spin field still focused, so the keystroke that reaches
    // BitBtn1 does not click it; that takes another Enter.
    if (event->type() == QEvent::KeyRelease && jeEnter(static_cast<QKeyEvent *>(event))) {
        if (watched == SpinEdit1) {
            SpinEdit2->setFocus();
            SpinEdit2->selectAll();
            return true;
        }
        if (watched == SpinEdit2) {
            BitBtn1->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormOpakovat::keyPressEvent(QKeyEvent *event)
{
    // No default button: Enter presses the focused button and nothing else.
    if (jeEnter(event) && event->modifiers() == Qt::NoModifier) {
        // With a spin field or a radio button focused the cast gives null, and Enter is swallowed
        // without closing the dialog.
        if (auto *b = qobject_cast<QPushButton *>(focusWidget()))
            b->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The result says that the plan was confirmed, not that rows were written: it is true even when
// the count was 0 or inserts failed.
bool UPlatbaOpakovat::OtevriOpakovani(int id)
{
    TFormOpakovat dlg(ZaznamDialog::vlastnik());
    if (dlg.exec() != QDialog::Accepted)
        return false;
    VytvorOpakovani(FormHlavni->data(), id, dlg.obdobi(), dlg.pocet(), dlg.krok());
    return true;
}

int UPlatbaOpakovat::VytvorOpakovani(Databaze &db, int id, int obdobi, int pocet, int krok)
{
    Query &q = db.QPom1;
    Platby::ZapisPlatby zapis(db);
    // Declared outside the try block, so the handler below can still return how many copies were
    // stored before an exception.
    SmyckaZapisu smycka(pocet);
    try {
        // QPom1 belongs to the database object and may hold an earlier statement; its text and
        // parameters are emptied before add() builds the new one.
        q.close();
        q.clearText();
        q.clearParams();
        q.add(QStringLiteral("SELECT * FROM platba WHERE id_platba = :PID"));
        q.setParam(QStringLiteral("PID"), id);
        q.open();
        // A missing payment takes the same way out as a failed read: the outer handler reports it
        // and 0 is returned.
        if (q.eof())
            throw DbError(QStringLiteral("Platba %1 neexistuje.").arg(id), 0);
        // The row is copied into a value before the query closes, so the loop no longer depends on
        // QPom1.
        const Platby::Platba zdroj = Platby::PlatbaZDotazu(q);
        q.close();
        const Platby::Obdobi o = Platby::ObdobiZPolozky(obdobi);
        BusyCursor busy;
        // Each occurrence comes from zdroj and its index, not from the copy before it, so a
        // refused row does not shift later dates. Weekly with step 2 and count 3 gives copies 2, 4
        // and 6 weeks after the source. A count of 0 or less skips the loop.
        for (int i = 1; i <= pocet && !smycka.zastavena(); ++i) {
            const Platby::Platba vyskyt = Platby::VyskytOpakovani(zdroj, o, krok, i);
            // Every later occurrence lies further out still. A due day beyond the calendar is the
            // same failure as an issue day beyond it: the occurrence is not written without it.
            if (!vyskyt.datum_vystaveni.isValid()) {
                smycka.zastav(QStringLiteral("Datum vystavení dalších opakování vychází mimo kalendář databáze "
                                             "(po roce 9999). Zadejte menší počet opakování nebo kratší krok."));
                break;
            }
            // A source without a due date gives copies without one, which is fine; the plan stops
            // only when a due date that exists in the source cannot be carried over.
            if (zdroj.datum_splatnosti.isValid() && !vyskyt.datum_splatnosti.isValid()) {
                smycka.zastav(QStringLiteral("Datum splatnosti dalších opakování vychází mimo kalendář databáze "
                                             "(po roce 9999). Zadejte menší počet opakování nebo kratší krok."));
                break;
            }
            try {
                // The copy is counted only after the insert has returned. An exception other than
                // DbError passes the inner handler and ends the whole plan in the outer one.
                zapis.vlozVyskyt(vyskyt);
                smycka.ulozeno();
            } catch (const DbError &e) {
                // A failure that stays (full disk, lost server, read-only file) ends the plan;
                // one refused row does not keep the others from being stored.
                smycka.selhalo(e);
            }
        }
    } catch (const std::exception &e) {
        // The cursor is restored and the query closed before the message opens, since the message
        // waits for the user.
        obnovVychoziKurzor();
        q.close();
        Hlasky::ChybaOperace(QStringLiteral("Nepořadilo se vybrat platbu pro opakování."), e, vlastnikZprav());
        // Not necessarily 0: an exception from inside the loop also ends here, after some copies
        // may have been stored.
        return smycka.pocetUlozenych();
    }
    // Occurrences written before a failure stay: the user is told once how many there are.
    if (!smycka.vseUlozeno())
        Hlasky::UpozorneniSPodrobnostmi(
                smycka.souhrn(QStringLiteral("opakovaných plateb"),
                              QStringLiteral("Uložené platby zůstaly. Až příčinu odstraníte, vytvořte zbývající "
                                             "opakování z poslední uložené platby.")),
                smycka.podrobnosti(), vlastnikZprav());
    return smycka.pocetUlozenych();
}
