/*
 * Builds a window that displays the input controls side by side for trying out by hand. The
 * constructor lays out three groups, numbers on the left, texts and masks on the right, above a
 * status line. Each group builder creates its fields, configures them and returns a box without a
 * parent, which the window's layouts then take over. TKEdit fields get their options first and
 * Loaded() afterwards, an order to keep when adding one. Handlers connected along the way write to
 * the shared status label: number fields when left, the account list when a choice is made.
 */
#include "controls/gallery/GalerieOkno.h"

#include "controls/DatumEdit.h"
#include "controls/HtmlCombo.h"
#include "controls/K_Box.h"
#include "controls/K_Edit.h"
#include "controls/Mujedit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {

// Hands back two objects: the box as the result and its form through the reference. The form
// belongs to the box, so callers add rows to it but never delete it.
QGroupBox *Skupina(const QString &titulek, QFormLayout *&formular)
{
    auto *skupina = new QGroupBox(titulek);
    formular = new QFormLayout(skupina);
    formular->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    formular->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return skupina;
}

} // namespace

// The label starts without a parent and is adopted when added to the main layout. It is created
// before the group builders run, since they connect handlers that write to it.
TGalerieOkno::TGalerieOkno(QWidget *parent) : QWidget(parent), m_stav(new QLabel)
{
    setWindowTitle(QStringLiteral("Vstupní prvky Hospodáře"));
    auto *sloupce = new QHBoxLayout;
    auto *levy = new QVBoxLayout;
    levy->addWidget(SkupinaCisel());
    levy->addStretch();
    auto *pravy = new QVBoxLayout;
    pravy->addWidget(SkupinaTextu());
    pravy->addWidget(SkupinaMasek());
    pravy->addStretch();
    sloupce->addLayout(levy);
    sloupce->addLayout(pravy);
    // Installed on the window itself, so adding the columns to it also gives the widgets inside
    // them their parent.
    auto *hlavni = new QVBoxLayout(this);
    hlavni->addLayout(sloupce);
    m_stav->setFrameShape(QFrame::StyledPanel);
    m_stav->setText(
            QStringLiteral("Enter, Dolů a Nahoru přecházejí mezi poli; hodnota se převezme při opuštění pole."));
    hlavni->addWidget(m_stav);
}

// Leaves out Loaded() deliberately for the caller to invoke, as SkupinaCisel still changes
// Number() on some of the fields.
TKEdit *TGalerieOkno::PolozkaProgramu(TTypeEdit typ, const QString &text)
{
    auto *edit = new TKEdit;
    edit->SetEditType(typ);
    edit->SetAutoSelect(true);
    edit->SetColorOnFocusActive(true);
    // Uses the field's own background as its focus colour, read once here; a later palette change
    // does not reach it.
    edit->SetColorOnFocus(edit->palette().color(QPalette::Base));
    edit->setText(text);
    return edit;
}

// Shows the text beside the value, so a difference between the two is visible after leaving a
// field. The name is copied into the handler, and the window as context ends the connection when
// it is destroyed.
void TGalerieOkno::Sleduj(TKEdit *edit, const QString &nazev)
{
    connect(edit, &TKEdit::OnExit, this, [this, edit, nazev] {
        // The three texts go in through one arg call, so a "%1" typed into a field is shown as it
        // is and not filled in again.
        m_stav->setText(QStringLiteral("%1: text „%2“, hodnota %3")
                                .arg(nazev, edit->text(), QString::number(edit->Value(), 'g', 15)));
    });
}

// The fields are created and adjusted first, then finished in one loop, so a new field needs an
// entry in the list as well.
QWidget *TGalerieOkno::SkupinaCisel()
{
    QFormLayout *formular = nullptr;
    QGroupBox *skupina = Skupina(QStringLiteral("Částky a čísla"), formular);

    auto *castka = PolozkaProgramu(teCurrency, QStringLiteral("0,00"));
    auto *uhrazeno = PolozkaProgramu(teCurrency, QStringLiteral("0,00"));
    auto *filtr = PolozkaProgramu(teCurrency, QString());
    auto *kilometry = PolozkaProgramu(teInteger, QStringLiteral("0"));
    auto *natankovano = PolozkaProgramu(teFloat, QStringLiteral("0,00"));
    auto *zakazano = PolozkaProgramu(teCurrency, QStringLiteral("1234,50"));
    // Disabled before Loaded() is called, to display how a field with an amount looks when it
    // cannot be edited.
    zakazano->setEnabled(false);
    auto *omezena = PolozkaProgramu(teCurrency, QString());
    omezena->Number().Valid = true;
    omezena->Number().NumberTextToValue = false;
    omezena->Number().ValueMax = 100;
    auto *kladna = PolozkaProgramu(teFloat, QString());
    // With naOnlyPositive the rules in NumberText refuse zero too, not just negative numbers.
    kladna->Number().Valid = true;
    kladna->Number().NumberArea = naOnlyPositive;
    // Combines grouping, a third decimal and a currency on the left. With a comma as separator and
    // CurrTextShow on, NumberText brings "-1234,5" to "-1234,500" and shows it as "€ -1.234,500".
    auto *euro = PolozkaProgramu(teCurrency, QStringLiteral("-1234,5"));
    euro->Number().CurrText = QStringLiteral("€");
    euro->Number().CurrPosition = ncCurr_Left;
    euro->Number().Decimal = 3;
    euro->Number().DecimalShow = 3;
    euro->Number().NumberCount = 3;
    euro->Number().Space = QLatin1Char('.');

    const QList<QPair<QString, TKEdit *>> polozky{
            {QStringLiteral("Částka k úhradě:"), castka},
            {QStringLiteral("Uhrazeno:"), uhrazeno},
            {QStringLiteral("Uhrazeno od (prázdné):"), filtr},
            {QStringLiteral("Stav tachometru:"), kilometry},
            {QStringLiteral("Natankováno (l):"), natankovano},
            {QStringLiteral("Již zaplaceno (zakázané):"), zakazano},
            {QStringLiteral("Nejvýše 100 (kontrola):"), omezena},
            {QStringLiteral("Jen kladná čísla:"), kladna},
            {QStringLiteral("Eura vlevo, 3 desetiny:"), euro},
    };
    for (const auto &[popisek, edit] : polozky) {
        edit->Loaded();
        formular->addRow(popisek, edit);
        // Drops the last character of the label, its colon, so the status line does not print two.
        // Labels in this list must therefore end with one.
        Sleduj(edit, popisek.chopped(1));
    }
    // Assigned after the loop, so this field shows a value set from code on a finished control,
    // not its starting text.
    castka->SetValue(1234.5);
    return skupina;
}

QWidget *TGalerieOkno::SkupinaTextu()
{
    QFormLayout *formular = nullptr;
    QGroupBox *skupina = Skupina(QStringLiteral("Texty a výběry"), formular);

    // Needs no SetKeyLikeTab call for what its placeholder promises, because TMujEdit starts with
    // keyEnter.
    auto *nazev = new TMujEdit;
    nazev->setMaxLength(40);
    nazev->setPlaceholderText(QStringLiteral("Enter přejde dál"));
    auto *psc = new TMujEdit;
    psc->setMaxLength(5);
    // Without a validator the length is the sole limit, so letters are accepted here as well.
    psc->setValidator(nullptr);
    auto *ucet = new THtmlCombo;
    ucet->NaplnData(QStringLiteral("Hotovost"), QStringLiteral("1"));
    ucet->NaplnData(QStringLiteral("Běžný účet"), QStringLiteral("2"));
    ucet->NaplnData(QStringLiteral("Spořicí účet"), QStringLiteral("3"));
    // Selects by the stored value, whereas the next list is set by its displayed text.
    ucet->NastavPrvekzHodnoty(QStringLiteral("2"));
    auto *stav = new THtmlCombo;
    stav->NaplnData(QStringLiteral("Aktivní"), QStringLiteral("A"));
    stav->NaplnData(QStringLiteral("Neaktivní"), QStringLiteral("N"));
    stav->NaplnData(QStringLiteral("Všechny"), QStringLiteral("V"));
    stav->NastavPrvek(QStringLiteral("všechny"));
    // Qt emits activated when the user picks an entry, even the current one, and not when code
    // changes the selection.
    connect(ucet, &QComboBox::activated, this,
            [this, ucet] { m_stav->setText(QStringLiteral("Účet: hodnota „%1“").arg(ucet->Value())); });

    auto *velka = new TKEdit;
    velka->SetCaseMode(cmProperCase);
    velka->SetColorOnFocusActive(true);
    velka->StringEdit().ExitString = esLeftRight;
    velka->Loaded();
    auto *volba = new TKEdit;
    volba->SetEditType(teComboBox);
    volba->ComboBox().Items = QStringLiteral("V‡ výdaj|P‡ příjem|Z‡ počáteční stav|N‡ převod příjem|O‡ převod výdej");
    volba->ComboBox().ItemIndex = 0;
    // The row label below names this shortcut, so the two must be changed together.
    volba->SetButtonShortCut(QKeySequence(Qt::ALT | Qt::Key_Down));
    volba->Loaded();
    auto *tlacitko = new TKEdit;
    tlacitko->SetButtonVisible(true);
    tlacitko->SetButtonCaption(QStringLiteral("··"));
    tlacitko->SetColorEditOnButtActive(true);
    tlacitko->Loaded();
    // The field's window is looked up at the click. While this code runs the field has no parent
    // yet and would be its own window.
    connect(tlacitko, &TKEdit::OnClickButton, this, [tlacitko] {
        QMessageBox::information(tlacitko->window(), QStringLiteral("Tlačítko"),
                                 QStringLiteral("Stisknuto tlačítko pole."));
    });
    auto *seznam = new TKListBox;
    seznam->addItems({QStringLiteral("Elektřina"), QStringLiteral("Plyn"), QStringLiteral("Voda")});
    seznam->SetColorOnFocusActive(true);
    seznam->SetKeyLikeTab(keyEnter | keyDownUp | keyInLine);
    seznam->setMaximumHeight(70);

    formular->addRow(QStringLiteral("Název (TMujEdit):"), nazev);
    formular->addRow(QStringLiteral("PSČ:"), psc);
    formular->addRow(QStringLiteral("Účet:"), ucet);
    formular->addRow(QStringLiteral("Aktivní:"), stav);
    formular->addRow(QStringLiteral("Velká písmena slov:"), velka);
    formular->addRow(QStringLiteral("Směr (výběr, Alt+Dolů):"), volba);
    formular->addRow(QStringLiteral("Pole s tlačítkem:"), tlacitko);
    formular->addRow(QStringLiteral("Druh energie:"), seznam);
    return skupina;
}

// The first two rows are date fields; the rest are mask fields made from one table, each pairing a
// mask with its way of revising on exit.
QWidget *TGalerieOkno::SkupinaMasek()
{
    QFormLayout *formular = nullptr;
    QGroupBox *skupina = Skupina(QStringLiteral("Data a časy"), formular);

    auto *vystaveni = new TDatumEdit;
    vystaveni->SetDate(QDate::currentDate());
    vystaveni->SetKeyLikeTab(keyEnter);
    auto *splatnost = new TDatumEdit;
    splatnost->SetKeyLikeTab(keyEnter);
    // Reads the issue date at the moment of the key press, so later changes to it are respected.
    // The comparison is with lower-case letters, so "V" and "C" are not handled; the result tells
    // whether the key was used.
    splatnost->SetKeyHook([splatnost, vystaveni](QKeyEvent *event) {
        if (event->text() == QLatin1String("v")) {
            splatnost->SetDate(vystaveni->Date());
            return true;
        }
        if (event->text() == QLatin1String("c")) {
            splatnost->Vymaz();
            return true;
        }
        return false;
    });
    // Each pair becomes one row whose label displays the mask, so another mask can be tried by
    // adding a line.
    const QList<QPair<QString, TMaskOn>> masky{
            {QStringLiteral("!99.99.9999"), moRevision},
            {QStringLiteral("!99.99.99"), moSystem},
            {QStringLiteral("!99:99"), moRevisionSys},
            {QStringLiteral("!99:15"), moRevision},
    };
    formular->addRow(QStringLiteral("Datum vystavení:"), vystaveni);
    formular->addRow(QStringLiteral("Datum splatnosti (v, c):"), splatnost);
    for (const auto &[maska, revize] : masky) {
        auto *edit = new TKEdit;
        edit->SetEditType(teMask);
        edit->MaskEdit().Mask = maska;
        edit->MaskEdit().MaskOnExit = revize;
        edit->SetColorOnFocusActive(true);
        edit->Loaded();
        edit->SetVersion(edit->Version()); // shows the empty mask before the field is entered
        formular->addRow(QStringLiteral("Maska %1:").arg(maska), edit);
    }
    return skupina;
}
