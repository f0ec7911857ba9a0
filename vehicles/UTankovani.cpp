/*
 * Runs the refuelling dialog: it proposes an odometer reading, checks the input and stores the
 * refuelling with four figures calculated from the previous one. Choosing a vehicle looks up its
 * latest reading. On saving, the checks first take over the typed texts, then UlozZaznam
 * calculates the figures into m_udaje, and the base class writes the row with the parameters from
 * nastavParametry. The lookups for the proposal and for the figures describe the table through the
 * same knihaTankovani, so both read the same columns.
 */
#include "vehicles/UTankovani.h"

#include "controls/DatumEdit.h"
#include "controls/HtmlCombo.h"
#include "controls/K_Edit.h"
#include "controls/KlavesaEnter.h"
#include "controls/NumberText.h"
#include "data/Databaze.h"
#include "data/PosledniStav.h"
#include "data/Query.h"
#include "data/Zaokrouhleni.h"
#include "frames/Hlasky.h"
#include "frames/Kontroly.h"
#include "frames/Kurzor.h"
#include "frames/NaplnCombo.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

// The refuellings of a vehicle, as the previous one is looked up.
const KnihaStavu knihaTankovani{.tabulka = QStringLiteral("phm"),
                                .klic = QStringLiteral("id_phm"),
                                .predmet = QStringLiteral("id_vozidlo"),
                                .stav = QStringLiteral("kilometry"),
                                .prirustek = QStringLiteral("ujeto")};

// Builds a number field for one of three uses: whole numbers without decimals, plain numbers with
// two, and amounts with two fixed decimals and the currency shown. Enter and the up and down
// arrows move between fields like Tab. Loaded comes last, after the settings and the initial text.
TKEdit *cislovePole(QWidget *parent, const char *jmeno, TTypeEdit typ, const QString &text)
{
    auto *pole = new TKEdit(parent);
    pole->setObjectName(QLatin1String(jmeno));
    pole->SetEditType(typ);
    pole->Number().Decimal = typ == teInteger ? 0 : 2;
    pole->Number().DecimalShow = pole->Number().Decimal;
    pole->Number().CurrText = QStringLiteral("Kč");
    pole->Number().CurrTextShow = typ == teCurrency;
    pole->Number().FixedDecimals = typ == teCurrency;
    pole->SetKeyLikeTab(keyEnter | keyDownUp);
    pole->SetAutoSelect(true);
    pole->setMinimumWidth(140);
    pole->setText(text);
    pole->Loaded();
    return pole;
}

// The value of a typed text; a text that does not read as a number leaves the value as it was.
void prevezmiHodnotu(TKEdit *pole)
{
    if (const std::optional<double> read = NumberText::Read(pole->text(), pole->Number().DecimalSeparator))
        pole->SetValue(*read);
}

} // namespace

// The key of an item is id_vozidlo and its text joins name and plate: "Babeta" and "B 12" become
// "Babeta ( B 12)". Vehicles that are not active are left out.
SeznamZDotazu SeznamAktivnichVozidel()
{
    return {.sql = QStringLiteral("SELECT * FROM vozidlo WHERE aktivni = 'A' ORDER BY nazev"),
            .klic = QStringLiteral("id_vozidlo"),
            .sestavText =
                    [](const Query &q) {
                        return q.field(QStringLiteral("nazev")).toString() + QStringLiteral(" ( ")
                               + q.field(QStringLiteral("spz")).toString() + QStringLiteral(")");
                    },
            .textChyby = QStringLiteral("Nepořadilo se připravit seznam vozidel.")};
}

// The fields are created in the order in which they are filled in, because Qt takes the initial
// Tab order from the order of creation and Enter follows the same path.
TFormTankovani::TFormTankovani(QWidget *parent)
    : TFormZaznam(QStringLiteral("phm"), QStringLiteral("Tankování PHM"), parent)
{
    datum = new TDatumEdit(this);
    datum->setObjectName(QStringLiteral("datum"));
    datum->setMinimumWidth(120);
    // Only Enter moves on from the date; unlike in the number fields, the up and down arrows are
    // not given this role.
    datum->SetKeyLikeTab(keyEnter);
    pridejRadek(QStringLiteral("&Datum tankování:"), datum);
    vozidlo = new THtmlCombo(this);
    vozidlo->setObjectName(QStringLiteral("vozidlo"));
    vozidlo->setMinimumWidth(260);
    pridejRadek(QStringLiteral("&Vozidlo:"), vozidlo);
    kilometry = pridejRadek(QStringLiteral("Stav &tachometru:"),
                            cislovePole(this, "kilometry", teInteger, QStringLiteral("0")));
    natankovano = pridejRadek(QStringLiteral("&Natankováno:"),
                              cislovePole(this, "natankovano", teFloat, QStringLiteral("0,00")));
    zaplaceno = pridejRadek(QStringLiteral("Za&placeno:"),
                            cislovePole(this, "zaplaceno", teCurrency, QStringLiteral("0,00")));
    // "&Zpět" is a cancel button: Esc leaves the dialog as it does.
    dokonci(DruhZpet::storno);
    BitBtn1->setObjectName(QStringLiteral("Ulozit"));

    datum->SetDate(QDate::currentDate());
    Operace = QLatin1Char(' ');
    ID = -1;
    NaplnVozidla();
    // Without an active vehicle the list is empty and the index is -1; the odometer then keeps its
    // initial 0.
    if (vozidlo->currentIndex() >= 0)
        NavrhniStav();
    // Only a choice by the user proposes the odometer; a record being loaded keeps its own.
    connect(vozidlo, &QComboBox::activated, this, [this] {
        if (vozidlo->currentIndex() >= 0)
            NavrhniStav();
    });
}

void TFormTankovani::NaplnVozidla()
{
    naplnCombo(vozidlo, SeznamAktivnichVozidel());
}

// Looks up the chosen vehicle's last refuelling: a reading of 12000 after 450 km gives the
// proposal 12450, and a vehicle without refuellings gives 0. If the lookup fails, the error is
// reported and the field keeps its value, so the user can still type a reading.
void TFormTankovani::NavrhniStav()
{
    Query &q = data().QPom1;
    try {
        // The last reading plus the last distance: an estimate of today's reading.
        kilometry->SetValue(PosledniStav::navrh(q, knihaTankovani, zvoleneVozidlo()));
    } catch (const std::exception &e) {
        obnovVychoziKurzor();
        q.close();
        Hlasky::ChybaOperace(QStringLiteral("Nepořadilo se načísta poslední stav tachometru."), e, vlastnikZprav());
    }
}

// Checks vehicle, odometer, fuel and date in this order and stops at the first failure, with the
// focus on the field concerned. Returning false keeps the dialog open.
bool TFormTankovani::kontrolaDalsichPoli()
{
    if (zvoleneVozidlo() <= 0) {
        Hlasky::Oznameni(QStringLiteral("I"), QStringLiteral("Vyberte položku"), QStringLiteral("Zvolte vozidlo."),
                         vlastnikZprav());
        vozidlo->setFocus();
        return false;
    }
    for (TKEdit *pole : {kilometry, natankovano}) {
        // The typed text is taken over before the comparison; otherwise an older value could be
        // checked and stored.
        prevezmiHodnotu(pole);
        if (pole->Value() <= 0) {
            Hlasky::Oznameni(QStringLiteral("I"), QStringLiteral("Chyba položky"), QStringLiteral("Opravte položku"),
                             vlastnikZprav());
            pole->setFocus();
            return false;
        }
    }
    if (!KontrolaDatum(datum, true)) {
        Hlasky::Oznameni(QStringLiteral("I"), QStringLiteral("Informace"), QStringLiteral("Vyplňte položku"),
                         vlastnikZprav());
        datum->setFocus();
        return false;
    }
    // The amount paid is not checked (0 is allowed), but what was typed is what is stored.
    prevezmiHodnotu(zaplaceno);
    return true;
}

// Finds the refuelling before the entered date and calculates the four figures from it. With no
// such refuelling the optional stays empty and the figures are 0. Neither a distance of 0 nor a
// failed lookup stops the saving: both are reported and the caller goes on with the result
// returned here.
UdajeTankovani TFormTankovani::SpoctiUdaje()
{
    Query &q = data().QPom2;
    try {
        // Only the latest refuelling before this one counts.
        std::optional<PredchoziTankovani> predchozi;
        // The date comes from the field and not from today, so a refuelling entered late is
        // measured against the one before it. ID tells the lookup which record is being edited.
        if (const std::optional<StavZaznamu> s
            = PosledniStav::predchozi(q, knihaTankovani, zvoleneVozidlo(), datum->Date(), ID))
            predchozi = PredchoziTankovani{s->datum, s->stav};
        const UdajeTankovani u = SpoctiUdajeTankovani(kilometry->Value(), natankovano->Value(), zaplaceno->Value(),
                                                      datum->Date(), predchozi);
        if (u.nulovaVzdalenost) {
            // Nothing can be set against a distance of 0: reported, and stored with zeros.
            Hlasky::ChybaOperace(QStringLiteral("Nepořadilo se zjistit poslední stav tankování."),
                                 QStringLiteral("Dělení nulou: od minulého tankování je ujeto 0 km."), 0,
                                 vlastnikZprav());
        }
        return u;
    } catch (const std::exception &e) {
        obnovVychoziKurzor();
        q.close();
        Hlasky::ChybaOperace(QStringLiteral("Nepořadilo se zjistit poslední stav tankování."), e, vlastnikZprav());
        return {};
    }
}

// The figures must be ready before the base class writes, because nastavParametry only reads
// m_udaje. Calculating them anew at each save keeps a second attempt with changed input from
// storing the figures of the first.
void TFormTankovani::UlozZaznam()
{
    Query &q = data().QInsUpd1;
    q.close();
    q.clearText();
    m_udaje = SpoctiUdaje();
    TFormZaznam::UlozZaznam();
}

// Setting the vehicle from code does not emit activated, so no proposal replaces the odometer
// reading loaded below.
void TFormTankovani::naplnZeZaznamu(const Query &q)
{
    datum->SetDate(q.field(QStringLiteral("datum")).toDate());
    // A vehicle that is no longer active is not in the list: none is chosen then.
    vozidlo->NastavPrvekzHodnoty(QString::number(q.field(QStringLiteral("id_vozidlo")).toInt()));
    kilometry->SetValue(q.field(QStringLiteral("kilometry")).toDouble());
    natankovano->SetValue(q.field(QStringLiteral("natankovano")).toDouble());
    zaplaceno->SetValue(q.field(QStringLiteral("castka")).toDouble());
}

// The three pieces form one statement; the comma at the end of the first joins the two halves of
// the SET list.
QStringList TFormTankovani::sqlUpdate() const
{
    return {QStringLiteral("UPDATE phm SET id_vozidlo = :PVozidlo, datum = :PDatum, kilometry = "
                           ":PStav, natankovano = :PNatankovano, castka = :PCastka, "),
            QStringLiteral("ujeto = :Pujeto, prumerna_spotreba = :Pprumer, naklady_km = :Pnaklady, "
                           "km_za_den = :Pden"),
            QStringLiteral("WHERE id_phm = :PID")};
}

QStringList TFormTankovani::sqlInsert() const
{
    return {QStringLiteral("INSERT INTO phm (id_vozidlo, datum, kilometry, natankovano, castka, "
                           "ujeto, prumerna_spotreba, naklady_km, km_za_den)"),
            QStringLiteral("VALUES (:PVozidlo, :PDatum, :PStav, :PNatankovano, :PCastka, :Pujeto, "
                           ":Pprumer, :Pnaklady, :Pden)")};
}

// Binds the values shared by INSERT and UPDATE, so a column added to one statement needs its
// parameter in the other too. PID is not set here.
void TFormTankovani::nastavParametry(Query &q) const
{
    q.setParam(QStringLiteral("PDatum"), datum->Date());
    q.setParam(QStringLiteral("PVozidlo"), zvoleneVozidlo());
    // The odometer is stored without its fraction, as it is in the calculation of the distance:
    // 108.9 becomes 108.
    q.setParam(QStringLiteral("PStav"), CelaCast(kilometry->Value()));
    q.setParam(QStringLiteral("PNatankovano"), natankovano->Value());
    q.setParam(QStringLiteral("PCastka"), zaplaceno->Value());
    q.setParam(QStringLiteral("Pujeto"), m_udaje.ujeto);
    q.setParam(QStringLiteral("Pprumer"), m_udaje.prumerna_spotreba);
    q.setParam(QStringLiteral("Pnaklady"), m_udaje.naklady_km);
    q.setParam(QStringLiteral("Pden"), m_udaje.km_za_den);
}

// Handles a plain Enter while the vehicle list has the focus; every other key goes on to the base
// class.
void TFormTankovani::keyPressEvent(QKeyEvent *event)
{
    // Enter in the vehicle list moves on, as it does in the date and the typed fields.
    if (KlavesaEnter::samotny(event) && focusWidget() == vozidlo) {
        focusNextChild();
        event->accept();
        return;
    }
    TFormZaznam::keyPressEvent(event);
}

// Returns 0 when nothing is chosen, which kontrolaDalsichPoli refuses, so no refuelling is saved
// without a vehicle.
int TFormTankovani::zvoleneVozidlo() const
{
    return vozidlo->currentIndex() < 0 ? 0 : vozidlo->Value().toInt();
}

// Returns true only after a save, with the new key in id; when the dialog is left without saving,
// id becomes -1.
bool UTankovani::OtevriNovy(int &id)
{
    return ZaznamDialog::OtevriNovy<TFormTankovani>(id);
}

bool UTankovani::OtevriEdit(int id)
{
    return ZaznamDialog::OtevriEdit<TFormTankovani>(id);
}
