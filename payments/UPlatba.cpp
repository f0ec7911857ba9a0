/*
 * Runs the dialog that creates, edits or duplicates a payment or enters the incoming half of a
 * transfer. The openers at the end set Operace and ID, load a row where there is one and run the
 * dialog; pole() gathers the fields, KontrolaZadani checks them and UlozZaznam writes them,
 * leaving the key in ID and the success in m_ulozeno. The decisions come from the Platby
 * functions, while the code here supplies values, messages and focus. A new payment may be
 * followed by another step, chosen by its category.
 */
#include "payments/UPlatba.h"

#include "controls/DatumEdit.h"
#include "controls/HtmlCombo.h"
#include "controls/K_Edit.h"
#include "controls/KlavesaEnter.h"
#include "controls/Mujedit.h"
#include "data/Databaze.h"
#include "data/DbError.h"
#include "data/Query.h"
#include "frames/Hlasky.h"
#include "frames/HlavniOkno.h"
#include "frames/Kontroly.h"
#include "frames/Kurzor.h"
#include "frames/NaplnCombo.h"
#include "frames/SadaPrikazu.h"
#include "payments/OvladacePlateb.h"
#include "payments/ZapisPlatby.h"
#include "refdata/UFirma.h"
#include "refdata/UKategorie.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

// Needs the main window: FormHlavni has to be set before a list, a load or a save asks for the
// data.
Databaze &db()
{
    return FormHlavni->data();
}

// StrongFocus lets the button take focus by Tab as well as by a click. keyPressEvent counts on
// that, since it presses the button that has the focus.
QToolButton *tlacitkoNovy(QWidget *parent, const QString &jmeno, const QString &napoveda)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(jmeno);
    b->setText(QStringLiteral("..."));
    b->setToolTip(napoveda);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

// A disabled label is drawn greyed, which sets the hint apart from the captions of the fields.
QLabel *napoveda(QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setEnabled(false);
    return l;
}

// A field with something beside it on one row of the form.
QWidget *radek(QWidget *parent, QWidget *pole, QWidget *vedle)
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    h->addWidget(pole);
    h->addWidget(vedle);
    // The stretch takes up the spare width, so the field and its neighbour stay together on the
    // left.
    h->addStretch();
    return w;
}

// Keypad and Shift are ignored as modifiers, but the typed text must match exactly, so a capital
// letter does not count. Ctrl or Alt with the letter is left to others.
bool jePismeno(const QKeyEvent *event, char pismeno)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    // The length of 1 is given because a single char has no terminating zero to stop at.
    return mods == Qt::NoModifier && event->text() == QLatin1String(&pismeno, 1);
}

} // namespace

// The steps depend on each other: Ulozit is taken from BitBtn1 after dokonci, and nastavPoradi
// comes last because it links the fields with both Ulozit and Zpet. Operace stays blank, neither
// 'N' nor 'E', until an opener sets it.
TFormPlatba::TFormPlatba(QWidget *parent) : TFormZaznam(QStringLiteral("platba"), QStringLiteral("Platba"), parent)
{
    Operace = QLatin1Char(' ');
    ID = -1;
    Vyslo_z_platby = -1;
    vytvorOvladace();
    dokonci(DruhZpet::storno);
    Ulozit = BitBtn1;
    Ulozit->setObjectName(QStringLiteral("Ulozit"));
    // The frame writes the row before the dialog closes.
    nastavPoradi();

    // Starting values of a new payment: issued today, not yet paid. Loading a row replaces both
    // dates.
    datum_vystaveni->SetDate(QDate::currentDate());
    datum_uhrazeni->Vymaz();
    // Symboly is still empty at this point, so the call hides the symbols row.
    ukazSymboly();
    NaplnUcty();
    NaplnKategorie();
    NaplnFirmy();
    hcUcet->setFocus();
}

// Rows appear in the form in the order in which they are added here. Tab follows the separate list
// in nastavPoradi, so a new field has to be entered there too.
void TFormPlatba::vytvorOvladace()
{
    QFormLayout *f = formular();
    const int sirkaSeznamu = 320;

    hcUcet = new THtmlCombo(this);
    hcUcet->setObjectName(QStringLiteral("hcUcet"));
    hcUcet->setFixedWidth(sirkaSeznamu);
    hcUcet->setAccessibleName(QStringLiteral("Účet"));
    // The letter marked in this label ("Úč&et:") focuses nothing: it is only underlined.
    auto *popisUctu = new QLabel(QStringLiteral("Úč<u>e</u>t:"), this);
    popisUctu->setTextFormat(Qt::RichText);
    f->addRow(popisUctu, hcUcet);

    // A labelled row whose label is the buddy of its field, with something beside the field.
    const auto pridej = [this, f](const QString &popisek, QWidget *pole, QWidget *vedle) {
        auto *label = new QLabel(popisek, this);
        label->setBuddy(pole);
        f->addRow(label, radek(this, pole, vedle));
    };

    hcKategorie = new THtmlCombo(this);
    hcKategorie->setObjectName(QStringLiteral("hcKategorie"));
    hcKategorie->setFixedWidth(sirkaSeznamu);
    KategorieNova = tlacitkoNovy(this, QStringLiteral("KategorieNova"), QStringLiteral("Nová kategorie"));
    pridej(QStringLiteral("&Kategorie:"), hcKategorie, KategorieNova);

    mePoznamka = new TMujEdit(this);
    mePoznamka->setObjectName(QStringLiteral("mePoznamka"));
    mePoznamka->setMaxLength(40);
    mePoznamka->setFixedWidth(sirkaSeznamu);
    pridejRadek(QStringLiteral("Poznámka:"), mePoznamka);
    datum_vystaveni
            = pridejRadek(QStringLiteral("Datum vystavení:"), novyDatum(this, QStringLiteral("datum_vystaveni")));
    datum_splatnosti
            = pridejRadek(QStringLiteral("Datum splatnosti:"), novyDatum(this, QStringLiteral("datum_splatnosti")));
    keCastka_k_uhrade
            = pridejRadek(QStringLiteral("Částka k úhradě:"), novaCastka(this, QStringLiteral("keCastka_k_uhrade")));

    hcFirma = new THtmlCombo(this);
    hcFirma->setObjectName(QStringLiteral("hcFirma"));
    hcFirma->setFixedWidth(sirkaSeznamu);
    FirmaNovaBTN = tlacitkoNovy(this, QStringLiteral("FirmaNovaBTN"), QStringLiteral("Nová firma"));
    pridej(QStringLiteral("&Firma:"), hcFirma, FirmaNovaBTN);

    datum_uhrazeni = novyDatum(this, QStringLiteral("datum_uhrazeni"));
    pridej(QStringLiteral("&Datum úhrady:"), datum_uhrazeni,
           napoveda(this, QStringLiteral("k - vystavení; s - splatnosti, c - výmaz")));
    keUhrazeno = novaCastka(this, QStringLiteral("keUhrazeno"));
    keUhrazeno->SetKeyFirstInherited(true);
    pridej(QStringLiteral("U&hrazeno:"), keUhrazeno, napoveda(this, QStringLiteral("k - zkopírovat částku k úhradě")));

    lblSymboly = new QLabel(this);
    lblSymboly->setObjectName(QStringLiteral("lblSymboly"));
    lblSymboly->setTextInteractionFlags(Qt::TextSelectableByMouse);
    f->addRow(QStringLiteral("Symboly:"), lblSymboly);
    // The button exists only if a function that shows the code was set before the dialog was
    // created; setting it later affects the next dialog. Other code therefore has to test
    // btnQrPlatba before using it.
    if (UPlatba::ZobrazeniKodu()) {
        btnQrPlatba = new QPushButton(QStringLiteral("&QR platba"), this);
        btnQrPlatba->setObjectName(QStringLiteral("btnQrPlatba"));
        btnQrPlatba->setToolTip(QStringLiteral("Ukáže kód, kterým platbu zaplatíte v bance mobilem"));
        // radek always takes two widgets, so an empty one fills the second place.
        f->addRow(QString(), radek(this, btnQrPlatba, new QWidget(this)));
        connect(btnQrPlatba, &QPushButton::clicked, this, &TFormPlatba::ukazKod);
    }

    // A hook returns true when it has used the key up and false when the field should treat it as
    // ordinary typing.
    datum_vystaveni->SetKeyHook([this](QKeyEvent *e) { return klavesaDatumu(datum_vystaveni, e); });
    datum_splatnosti->SetKeyHook([this](QKeyEvent *e) { return klavesaDatumu(datum_splatnosti, e); });
    datum_uhrazeni->SetKeyHook([this](QKeyEvent *e) { return klavesaDatumu(datum_uhrazeni, e); });
    keUhrazeno->SetKeyHook([this](QKeyEvent *e) { return klavesaUhrazeno(e); });
    connect(keUhrazeno, &TKEdit::OnChange, this, &TFormPlatba::zmenaUhrazeno);
    connect(KategorieNova, &QToolButton::clicked, this, &TFormPlatba::novaKategorie);
    connect(FirmaNovaBTN, &QToolButton::clicked, this, &TFormPlatba::novaFirma);
}

// setTabOrder links just two widgets at a time, so the list is walked in pairs. The "..." buttons
// come after Ulozit and Zpet: Tab runs through the fields to saving without stopping at them.
void TFormPlatba::nastavPoradi()
{
    const QList<QWidget *> poradi = {hcUcet,
                                     hcKategorie,
                                     mePoznamka,
                                     datum_vystaveni,
                                     datum_splatnosti,
                                     keCastka_k_uhrade,
                                     hcFirma,
                                     datum_uhrazeni,
                                     keUhrazeno,
                                     Ulozit,
                                     Zpet,
                                     FirmaNovaBTN,
                                     KategorieNova};
    QList<QWidget *> poradiSKodem = poradi;
    // Appended last, and only when it was created, as a null pointer cannot be part of the chain.
    if (btnQrPlatba)
        poradiSKodem << btnQrPlatba;
    for (int i = 1; i < poradiSKodem.size(); ++i)
        setTabOrder(poradiSKodem.at(i - 1), poradiSKodem.at(i));
}

// --- lists ---

void TFormPlatba::naplnSeznam(THtmlCombo *combo, const QString &tabulka, const QString &chyba, bool prazdnaPolozka)
{
    SeznamZDotazu seznam;
    // A table name cannot be a bound parameter, so it goes into the text; the callers pass fixed
    // names. The key column follows from the name, "ucet" giving id_ucet, so a table used here
    // must keep to that pattern and have `aktivni` and `nazev`. Inactive rows are not offered.
    seznam.sql = QStringLiteral("SELECT * FROM %1 WHERE aktivni = 'A' ORDER BY nazev").arg(tabulka);
    seznam.klic = QStringLiteral("id_") + tabulka;
    seznam.textChyby = chyba;
    // The empty item lets the user choose nothing; it is put first but not selected in advance.
    if (prazdnaPolozka) {
        seznam.prvni = QString();
        seznam.vybratPrvni = false;
    }
    naplnCombo(combo, seznam);
}

void TFormPlatba::NaplnUcty()
{
    naplnSeznam(hcUcet, QStringLiteral("ucet"), QStringLiteral("Nepořadilo se připravit seznam účtů."), false);
}

void TFormPlatba::NaplnKategorie()
{
    naplnSeznam(hcKategorie, QStringLiteral("kategorie"), QStringLiteral("Nepořadilo se připravit seznam kategorií."),
                false);
}

// The one list with an empty first item. pole() counts companies from index 1 for this reason, so
// the two have to change together.
void TFormPlatba::NaplnFirmy()
{
    naplnSeznam(hcFirma, QStringLiteral("firma"), QStringLiteral("Nepořadilo se připravit seznam firem."), true);
}

// Gives -1 when nothing is selected or the key is not a number; toInt alone would return 0 for a
// failed conversion, which could pass for a key.
int TFormPlatba::vybranaKategorie() const
{
    bool ok = false;
    const int id = hcKategorie->Value().toInt(&ok);
    return ok && hcKategorie->currentIndex() >= 0 ? id : -1;
}

// --- keys ---

bool TFormPlatba::klavesaDatumu(TDatumEdit *pole, QKeyEvent *event)
{
    // Ctrl and Alt combinations stay shortcuts. Keys that type nothing, such as the arrows, have
    // an empty text and are turned away by the length test.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods != Qt::NoModifier || event->text().size() != 1)
        return false;
    const Platby::DatumovePole kde = pole == datum_vystaveni    ? Platby::DatumovePole::Vystaveni
                                     : pole == datum_splatnosti ? Platby::DatumovePole::Splatnosti
                                                                : Platby::DatumovePole::Uhrazeni;
    // All three dates are read at the moment of the key press, so a letter copies what the other
    // fields show now, saved or not.
    const std::optional<QDate> datum
            = Platby::DatumPoKlavese(kde, event->text().at(0), QDate::currentDate(),
                                     {datum_vystaveni->Date(), datum_splatnosti->Date(), datum_uhrazeni->Date()});
    // This tests whether there is an answer, not whether the date is valid: for c the answer is a
    // null date, and SetDate below has to receive it to empty the field.
    if (!datum)
        return false;
    pole->SetDate(*datum);
    return true;
}

bool TFormPlatba::klavesaUhrazeno(QKeyEvent *event)
{
    if (!jePismeno(event, 'k'))
        return false;
    // Copies the amount due as it stands in its field, so an amount just typed and not yet saved
    // counts.
    keUhrazeno->SetValue(castkaKUhrade().naDouble());
    return true;
}

void TFormPlatba::zmenaUhrazeno()
{
    // Only what the user does counts: loading a row happens while the field has no focus.
    if (const auto datum
        = Platby::DatumUhrazeniPoZmene(keUhrazeno->hasFocus(), datum_uhrazeni->Date(), QDate::currentDate()))
        datum_uhrazeni->SetDate(*datum);
}

// Gives a lone Enter a meaning that depends on the focused control and passes everything else to
// TFormZaznam. Both special cases accept the event and return, otherwise the base class would
// handle the same Enter a second time.
void TFormPlatba::keyPressEvent(QKeyEvent *event)
{
    const bool enter = KlavesaEnter::samotny(event);
    // In a list Enter moves on to the next control in the tab order.
    if (enter && qobject_cast<THtmlCombo *>(focusWidget())) {
        focusNextChild();
        event->accept();
        return;
    }
    // Enter presses a focused "..." button as it presses "&Uložit".
    if (enter) {
        if (auto *tlacitko = qobject_cast<QToolButton *>(focusWidget())) {
            tlacitko->click();
            event->accept();
            return;
        }
    }
    TFormZaznam::keyPressEvent(event);
}

// --- "..." buttons ---

void TFormPlatba::novaKategorie()
{
    // Cancelling leaves the list and its selection untouched. After a save the list is read again
    // before selecting, because the new category is not among the items loaded earlier.
    int id = -1;
    if (!UKategorie::OtevriNovy(id))
        return;
    NaplnKategorie();
    hcKategorie->NastavPrvekzHodnoty(QString::number(id));
}

void TFormPlatba::novaFirma()
{
    int id = -1;
    if (!UFirma::OtevriNovy(id))
        return;
    NaplnFirmy();
    hcFirma->NastavPrvekzHodnoty(QString::number(id));
    // Moves on to the field that follows the company in the tab order, as if the company had been
    // picked from the list.
    datum_uhrazeni->setFocus();
}

// --- load, check and write ---

Castka TFormPlatba::castkaKUhrade() const
{
    return castkaZTextu(keCastka_k_uhrade);
}

Castka TFormPlatba::castkaUhrazeno() const
{
    return castkaZTextu(keUhrazeno);
}

// Takes one snapshot of all the fields, used alike by the check, the save and the payment code, so
// the three read the controls by the same rules.
Platby::PolePlatby TFormPlatba::pole() const
{
    // `prvni` is the lowest index that counts as a choice. No selection is index -1, so it gives
    // an empty key for both 0 and 1.
    const auto klic = [](const THtmlCombo *combo, int prvni) -> std::optional<int> {
        bool ok = false;
        const int id = combo->Value().toInt(&ok);
        if (combo->currentIndex() < prvni || !ok)
            return std::nullopt;
        return id;
    };
    Platby::PolePlatby p;
    p.id_ucet = klic(hcUcet, 0);
    p.id_kategorie = klic(hcKategorie, 0);
    p.poznamka = mePoznamka->text();
    // The empty first item of the companies stands for none.
    p.id_firma = klic(hcFirma, 1);
    p.datum_vystaveni = datum_vystaveni->Date();
    p.datum_splatnosti = datum_splatnosti->Date();
    p.datum_uhrazeni = datum_uhrazeni->Date();
    p.castka_k_uhrade = castkaKUhrade();
    p.uhrazeno = castkaUhrazeno();
    return p;
}

// Shows a loaded row in the fields. A missing key clears the selection, so nothing chosen by
// default in a list can pass for a value of the row.
void TFormPlatba::naplnZeZaznamu(const Query &q)
{
    const Platby::PolePlatby p = Platby::PoleZPlatby(Platby::PlatbaZDotazu(q));
    const auto vyber = [](THtmlCombo *combo, const std::optional<int> &id) {
        if (id)
            combo->NastavPrvekzHodnoty(QString::number(*id));
        else
            combo->setCurrentIndex(-1);
    };
    mePoznamka->setText(p.poznamka);
    vyber(hcUcet, p.id_ucet);
    datum_vystaveni->SetDate(p.datum_vystaveni);
    datum_splatnosti->SetDate(p.datum_splatnosti);
    keCastka_k_uhrade->SetValue(p.castka_k_uhrade.naDouble());
    datum_uhrazeni->SetDate(p.datum_uhrazeni);
    keUhrazeno->SetValue(p.uhrazeno.naDouble());
    vyber(hcKategorie, p.id_kategorie);
    vyber(hcFirma, p.id_firma);
    try {
        // A separate Query is used because q still stands on the loaded row and is read for the
        // key.
        Query dotaz(db().DBConnection);
        Symboly = Platby::NactiSymboly(dotaz, q.field(QStringLiteral("id_platba")).toInt());
    } catch (const std::exception &) {
        // A book of an older version has no symbols: the payment is shown without them.
        Symboly = {};
    }
    // Called after the try block, so the display matches Symboly after a failed read too.
    ukazSymboly();
}

// Fills a new payment from a proposal and, unlike naplnZeZaznamu, keeps the starting values where
// the proposal has none: the selection in a list, or today as the issue date. The account, the
// date of payment and the paid amount are not taken over at all.
void TFormPlatba::NastavNavrh(const Platby::Platba &navrh, const Platby::SymbolyPlatby &symboly)
{
    const Platby::PolePlatby p = Platby::PoleZPlatby(navrh);
    const auto vyber = [](THtmlCombo *combo, const std::optional<int> &id) {
        // Besides an empty key, a negative one also means none: PlatbaZPoli stores -1 for a
        // category that was not chosen.
        if (id && *id >= 0)
            combo->NastavPrvekzHodnoty(QString::number(*id));
    };
    mePoznamka->setText(p.poznamka);
    if (p.datum_vystaveni.isValid())
        datum_vystaveni->SetDate(p.datum_vystaveni);
    datum_splatnosti->SetDate(p.datum_splatnosti);
    keCastka_k_uhrade->SetValue(p.castka_k_uhrade.naDouble());
    vyber(hcKategorie, p.id_kategorie);
    vyber(hcFirma, p.id_firma);
    Symboly = symboly;
    ukazSymboly();
}

// Joins the symbols that are present, for example "VS 123, KS 45". With none, the field and its
// caption are both hidden, as hiding the field alone would leave the word "Symboly:" in the form.
void TFormPlatba::ukazSymboly()
{
    QStringList casti;
    if (!Symboly.vs.isEmpty())
        casti << QStringLiteral("VS %1").arg(Symboly.vs);
    if (!Symboly.ss.isEmpty())
        casti << QStringLiteral("SS %1").arg(Symboly.ss);
    if (!Symboly.ks.isEmpty())
        casti << QStringLiteral("KS %1").arg(Symboly.ks);
    if (!Symboly.protiucet.isEmpty())
        casti << QStringLiteral("účet %1").arg(Symboly.protiucet);
    lblSymboly->setText(casti.join(QStringLiteral(", ")));
    const bool ukazat = !casti.isEmpty();
    lblSymboly->setVisible(ukazat);
    if (QWidget *popisek = formular()->labelForField(lblSymboly))
        popisek->setVisible(ukazat);
}

// Shows the code for the fields as they stand, without running KontrolaZadani and without saving.
// For a payment not yet written the key passed on is -1.
void TFormPlatba::ukazKod()
{
    if (!UPlatba::ZobrazeniKodu())
        return;
    Platby::Platba r = Platby::PlatbaZPoli(pole());
    r.id_platba = ID;
    UPlatba::ZobrazeniKodu()(r, Symboly, this);
}

QWidget *TFormPlatba::vlastnikZprav() const
{
    // The messages of this dialog belong to the main window.
    return FormHlavni ? FormHlavni->okno() : parentWidget();
}

// The focus is moved only after the message call has returned. A null `fokus` leaves it where it
// is, for callers that have already dealt with it.
void TFormPlatba::oznam(const QString &caption, const QString &text, QWidget *fokus)
{
    Hlasky::Oznameni(QStringLiteral("I"), caption, text, vlastnikZprav());
    if (fokus)
        fokus->setFocus();
}

// Turns the first finding into its message and focus. Returning false keeps the payment from being
// written.
bool TFormPlatba::KontrolaZadani()
{
    using Platby::NalezKontroly;
    const Platby::PolePlatby p = pole();
    const QString upozorneni = QStringLiteral("Upozornění");
    switch (Platby::KontrolaPlatby(p, QDate::currentDate())) {
    case NalezKontroly::ChybiUcet:
        oznam(upozorneni, QStringLiteral("Není vyplněn název účtu."), hcUcet);
        return false;
    case NalezKontroly::ChybiKategorie:
        oznam(upozorneni, QStringLiteral("Není vyplněn název Kategorie."), hcKategorie);
        return false;
    case NalezKontroly::ChybiDatumVystaveni:
        // KontrolaDatum looks at the field itself first; the general message follows without
        // moving the focus again.
        KontrolaDatum(datum_vystaveni, true);
        oznam(upozorneni, QStringLiteral("Není zadán datum vystavení."), nullptr);
        return false;
    case NalezKontroly::SplatnostPredVystavenim:
        oznam(upozorneni, QStringLiteral("Datum vystavení nemůže být větší, než datum splatnosti."), datum_splatnosti);
        return false;
    case NalezKontroly::CastkaKUhradeChybna:
        oznam(upozorneni, Platby::HlaskaCastky(p.castka_k_uhrade), keCastka_k_uhrade);
        return false;
    case NalezKontroly::ChybiDatumSplatnosti:
        KontrolaDatum(datum_splatnosti, true);
        return false;
    case NalezKontroly::UhrazenoChybne:
        oznam(upozorneni, Platby::HlaskaCastky(p.uhrazeno), keUhrazeno);
        return false;
    case NalezKontroly::ChybiDatumUhrazeni:
        oznam(upozorneni, QStringLiteral("Zadejte datum uhrazení."), datum_uhrazeni);
        return false;
    case NalezKontroly::ChybiCastka:
        oznam(QStringLiteral("Informace"), QStringLiteral("Zadejte alespoň jednu částku - k úhradě nebo uhrazeno."),
              keUhrazeno);
        return false;
    // The date question does not refuse anything, so it goes on like a pass and is put below,
    // after the test of the note. The user is not asked about a date while something else still
    // prevents the save.
    case NalezKontroly::VPoradku:
    case NalezKontroly::DotazDatumUhrazeni:
        break;
    }
    // A note the database cannot store would fail only at the write.
    if (!kontrolaZnakuProDatabazi(mePoznamka, QStringLiteral("Poznámka")))
        return false;
    // Yes means that the user wants to correct the date, so it stops the save; No lets the distant
    // date through.
    if (Platby::DatumUhrazeniDaleko(datum_uhrazeni->Date(), QDate::currentDate())
        && Hlasky::Otazka(QStringLiteral("Informace"),
                          QStringLiteral("Datum uhrazení je více jak 14 dní od dnešního datat. Přejete si opravit?"),
                          this)) {
        datum_uhrazeni->setFocus();
        return false;
    }
    return true;
}

// Writes the row and its symbols. m_ulozeno is cleared first, so a failed second attempt cannot
// keep the success of an earlier one.
void TFormPlatba::UlozZaznam()
{
    m_ulozeno = false;
    const bool edit = Operace == QLatin1Char('E');
    try {
        Platby::Platba r = Platby::PlatbaZPoli(pole());
        // The key -1 marks a row to be inserted; an edit passes the key it was opened with.
        r.id_platba = edit ? ID : -1;
        // For a new payment this is where ID receives its key, which the openers hand on to their
        // callers. If uloz throws, the assignment does not happen.
        ID = Platby::ZapisPlatby(db()).uloz(r, Symboly, m_token);
        m_ulozeno = true;
    } catch (const std::exception &e) {
        // The core has told the token and rolled back.
        obnovVychoziKurzor();
        // A payment that was not stored keeps no key, so the next attempt is again a new row.
        if (!edit)
            ID = -1;
        Hlasky::ChybaOperace(QStringLiteral("Nepořadilo se uložit data"), e, vlastnikZprav());
    }
}

// --- openers ---

namespace {

// Duplikat and Prevod both start from an existing row but store a new one; only Edit writes back
// to the row it loaded.
enum class Uloha { Novy, Edit, Duplikat, Prevod };

// Creates, loads and shows the dialog; true when it was closed with the row written.
bool otevri(TFormPlatba &dlg, Uloha uloha, int id)
{
    dlg.Operace = uloha == Uloha::Edit ? QLatin1Char('E') : QLatin1Char('N');
    dlg.ID = uloha == Uloha::Novy ? -1 : id;
    if (uloha != Uloha::Novy) {
        // ID has to hold the source key before the load. Afterwards a duplicate or a transfer
        // drops it, so that saving does not touch the source payment.
        dlg.NactiZaznam();
        if (uloha != Uloha::Edit)
            dlg.ID = -1;
    }
    switch (uloha) {
    case Uloha::Novy:
    case Uloha::Prevod:
        dlg.setWindowTitle(dlg.captionNovy());
        break;
    case Uloha::Edit:
        dlg.setWindowTitle(dlg.captionEdit());
        break;
    case Uloha::Duplikat:
        dlg.setWindowTitle(QStringLiteral("Duplikovat platbu"));
        break;
    }
    if (uloha == Uloha::Prevod) {
        // Set after the load, which would otherwise put the category of the paid half back.
        dlg.hcKategorie->NastavPrvek(Platby::KategoriePrevodPrijem);
        // The receiving half pays nobody: the symbols stay with the half that was paid.
        dlg.Symboly = {};
    }
    return dlg.exec() == QDialog::Accepted;
}

} // namespace

// Enters a new payment and then the follow-up of its category. The result is true once the first
// payment is stored, even if the follow-up is cancelled, and `id` stays the key of that first
// payment.
bool UPlatba::OtevriNovy(int &id)
{
    // The inner block destroys the dialog before a follow-up opens, so the key and the category
    // are copied out while it still exists.
    int kategorie = -1;
    {
        TFormPlatba dlg(ZaznamDialog::vlastnik());
        dlg.Vyslo_z_platby = -1;
        if (!otevri(dlg, Uloha::Novy, -1))
            return false;
        id = dlg.ID;
        kategorie = dlg.vybranaKategorie();
    }
    switch (Platby::PodminenaAkceZHodnoty(ZjistiPodminenouAkci(kategorie))) {
    case Platby::PodminenaAkce::PrevodPrijem:
        OtevriPrevod(id);
        break;
    case Platby::PodminenaAkce::Tankovani:
        // The side book's command "Nové tankování", named by its identifier: payments stand
        // below the vehicles and do not include them.
        if (FormHlavni)
            FormHlavni->prikazy().spust(QStringLiteral("actTankovani_Nove"));
        break;
    case Platby::PodminenaAkce::Zadna:
        break;
    }
    return true;
}

// Opens a new payment filled from a proposal. It does not start the category's follow-up as
// OtevriNovy does, and `id` changes only when the payment was saved.
bool UPlatba::OtevriNovyVyplneny(const Platby::Platba &navrh, const Platby::SymbolyPlatby &symboly, int &id)
{
    TFormPlatba dlg(ZaznamDialog::vlastnik());
    dlg.Operace = QLatin1Char('N');
    dlg.ID = -1;
    dlg.setWindowTitle(dlg.captionNovy());
    dlg.NastavNavrh(navrh, symboly);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    id = dlg.ID;
    return true;
}

// Holds the one function that shows a payment code, null until a feature sets it. It is returned
// by reference so that it can be assigned, and being a local static it exists from the first call,
// whatever the order of start-up.
UPlatba::UkazKodPlatby &UPlatba::ZobrazeniKodu()
{
    static UkazKodPlatby zobrazeni = nullptr;
    return zobrazeni;
}

bool UPlatba::OtevriEdit(int id)
{
    TFormPlatba dlg(ZaznamDialog::vlastnik());
    return otevri(dlg, Uloha::Edit, id);
}

bool UPlatba::OtevriDuplikat(int id)
{
    TFormPlatba dlg(ZaznamDialog::vlastnik());
    return otevri(dlg, Uloha::Duplikat, id);
}

// `id` is the paid half, whose values are the starting point of the incoming one.
bool UPlatba::OtevriPrevod(int id)
{
    TFormPlatba dlg(ZaznamDialog::vlastnik());
    return otevri(dlg, Uloha::Prevod, id);
}

// Reads the follow-up number of a category. A category that is not found, such as -1 for none
// chosen, gives 0 and a failed query gives -1; PodminenaAkceZHodnoty turns both into no follow-up,
// so the saved payment stands either way.
int UPlatba::ZjistiPodminenouAkci(int id_kategorie)
{
    // QPom1 belongs to the shared data and may still hold an earlier statement, so it is closed
    // and cleared before use and closed again on both ways out.
    Query &q = db().QPom1;
    try {
        q.close();
        q.clearText();
        q.clearParams();
        q.add(QStringLiteral("SELECT podminena_akce FROM kategorie WHERE id_kategorie = :Pid"));
        q.setParam(QStringLiteral("Pid"), id_kategorie);
        q.open();
        const int akce = q.eof() ? 0 : q.field(QStringLiteral("podminena_akce")).toInt();
        q.close();
        return akce;
    } catch (const std::exception &e) {
        obnovVychoziKurzor();
        q.close();
        Hlasky::ChybaOperace(QStringLiteral("Nepořadilo se zjistit podmíněnou akci."), e, oknoHlavni());
        return -1;
    }
}
