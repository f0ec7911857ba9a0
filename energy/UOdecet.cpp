/*
 * Runs the dialog for a new or edited meter reading. The choices form a chain: the energy type
 * decides which meters are offered, and the chosen meter decides which state is proposed. On
 * saving, the consumption figures are first worked out from the previous reading into m_udaje,
 * from which nastavParametry later takes them. The lookups share the helper queries of the data
 * module, so each has to be closed after use, on failure too, or the next lookup refuses to run.
 */
#include "energy/UOdecet.h"

#include "controls/DatumEdit.h"
#include "controls/HtmlCombo.h"
#include "controls/K_Edit.h"
#include "controls/NumberText.h"
#include "data/Databaze.h"
#include "data/PosledniStav.h"
#include "data/Query.h"
#include "data/Zaokrouhleni.h"
#include "frames/Hlasky.h"
#include "frames/Kontroly.h"
#include "frames/Kurzor.h"
#include "frames/NaplnCombo.h"

#include <QPushButton>

namespace {

// The readings of a meter, as the previous one is looked up.
const KnihaStavu knihaOdectu{.tabulka = QStringLiteral("odecet_energie"),
                             .klic = QStringLiteral("id_odecet_energie"),
                             .predmet = QStringLiteral("id_meric_energie"),
                             .stav = QStringLiteral("stav"),
                             .prirustek = QStringLiteral("spotreba")};

// Returns true when the query is still open, after telling the user; the caller must then leave it
// alone, since reusing it would disturb whoever opened it.
bool dotazAktivni(Query &q, QWidget *vlastnik)
{
    if (!q.Active())
        return false;
    Hlasky::Oznameni(QStringLiteral("W"), QStringLiteral("Systémová chyba"), QStringLiteral("Detekován aktivní dotaz."),
                     vlastnik);
    return true;
}

void informace(const QString &caption, const QString &text, QWidget *vlastnik)
{
    Hlasky::Oznameni(QStringLiteral("I"), caption, text, vlastnik);
}

} // namespace

TFormOdecet::TFormOdecet(QWidget *parent)
    : TFormZaznam(QStringLiteral("odecet_energie"), QStringLiteral("Odečet měřiče energie"), parent)
{
    hcTyp_energie = new THtmlCombo(this);
    hcTyp_energie->setObjectName(QStringLiteral("hcTyp_energie"));
    hcTyp_energie->setMinimumWidth(220);
    pridejRadek(QStringLiteral("&Typ energie:"), hcTyp_energie);
    hcMeric = new THtmlCombo(this);
    hcMeric->setObjectName(QStringLiteral("hcMeric"));
    hcMeric->setMinimumWidth(220);
    pridejRadek(QStringLiteral("&Měřič:"), hcMeric);
    datum = new TDatumEdit(this);
    datum->setObjectName(QStringLiteral("datum"));
    datum->setMinimumWidth(120);
    pridejRadek(QStringLiteral("&Datum odečtu:"), datum);
    stav = new TKEdit(this);
    stav->setObjectName(QStringLiteral("stav"));
    stav->SetEditType(teInteger);
    stav->Number().Decimal = 0;
    stav->Number().DecimalShow = 0;
    stav->SetKeyLikeTab(keyEnter | keyDownUp);
    stav->SetAutoSelect(true);
    stav->setMinimumWidth(140);
    stav->Loaded();
    pridejRadek(QStringLiteral("&Stav:"), stav);
    // A cancel button: Esc leaves the dialog as it does. Its caption has no access letter.
    dokonci(DruhZpet::storno);
    Zpet->setText(QStringLiteral("Zpět"));
    BitBtn1->setObjectName(QStringLiteral("btnUlozit"));
    Zpet->setObjectName(QStringLiteral("btnZpet"));

    Operace = QLatin1Char(' ');
    ID = -1;
    // The order matters: the meters are read for the type chosen in the first list, and the state
    // is proposed for the meter chosen in the second.
    NaplnTypyEnergie();
    NaplnMerice();
    if (hcMeric->currentIndex() >= 0)
        NavrhniStav();
    datum->SetDate(QDate::currentDate());
    // Only the user's choices refill and propose; a reading being loaded keeps its own state.
    connect(hcTyp_energie, &QComboBox::activated, this, [this] {
        // A change of type replaces the meter list, so the state proposed for the former meter no
        // longer fits and a new one is looked up. If the new type has no active meter, nothing is
        // proposed and the old number stays in the field.
        NaplnMerice();
        if (hcMeric->currentIndex() >= 0)
            NavrhniStav();
    });
    connect(hcMeric, &QComboBox::activated, this, [this] {
        if (hcMeric->currentIndex() >= 0)
            NavrhniStav();
    });
}

void TFormOdecet::NaplnTypyEnergie()
{
    naplnCombo(hcTyp_energie, {.sql = QStringLiteral("SELECT * FROM typ_energie WHERE aktivni = 'A' ORDER BY nazev"),
                               .klic = QStringLiteral("id_typ_energie"),
                               .textChyby = QStringLiteral("Nepořadilo se připravit seznam typů energií."),
                               .odmitnoutAktivniDotaz = true});
}

void TFormOdecet::NaplnMerice()
{
    if (hcTyp_energie->currentIndex() < 0) {
        // Without a type there is nothing to choose from; a query left open is still reported.
        hcMeric->clear();
        // The combo keeps its keys in Values beside the visible items, so both are emptied
        // together; leftover keys would no longer match the rows.
        hcMeric->Values().clear();
        dotazAktivni(data().QPom1, vlastnikZprav());
        return;
    }
    naplnCombo(hcMeric,
               {.sql = QStringLiteral("SELECT * FROM meric_energie WHERE id_typ_energie = :PTyp AND aktivni = 'A' "
                                      "ORDER BY nazev"),
                .klic = QStringLiteral("id_meric_energie"),
                .textChyby = QStringLiteral("Nepořadilo se připravit seznam měřičů energií."),
                .parametry = {{QStringLiteral("PTyp"), hcTyp_energie->Value().toInt()}},
                .odmitnoutAktivniDotaz = true});
}

// Overwrites whatever is in the state field, so it is called only when a meter has just been
// chosen. If the query is busy, the field keeps its content.
void TFormOdecet::NavrhniStav()
{
    Query &q = data().QPom1;
    if (dotazAktivni(q, vlastnikZprav()))
        return;
    try {
        // The last state plus the last consumption: an estimate of today's state.
        stav->SetValue(PosledniStav::navrh(q, knihaOdectu, zvolenyMeric()));
    } catch (const std::exception &e) {
        obnovVychoziKurzor();
        // Without closing, the query could stay active and dotazAktivni would turn down the
        // following lookups.
        q.close();
        Hlasky::ChybaOperace(QStringLiteral("Nepořadilo se načísta poslední stav měřiče."), e, vlastnikZprav());
    }
}

bool TFormOdecet::kontrolaDalsichPoli()
{
    // The checks run in this order and stop at the first failure, with one message and the focus
    // on the field to correct.
    if (!KontrolaDatum(datum, true)) {
        informace(QStringLiteral("Informace"), QStringLiteral("Vyplňte položku"), vlastnikZprav());
        datum->setFocus();
        return false;
    }
    // zvolenyMeric gives 0 when no meter is chosen. This also catches an edited reading whose
    // meter is inactive: it cannot be saved until an active meter is picked.
    if (zvolenyMeric() <= 0) {
        informace(QStringLiteral("Vyberte položku"), QStringLiteral("Zvolte měřič."), vlastnikZprav());
        hcMeric->setFocus();
        return false;
    }
    // An empty field is tested on the text, because the value behind it may still hold an earlier
    // number.
    if (stav->text().trimmed().isEmpty()) {
        informace(QStringLiteral("Informace"), QStringLiteral("Vyplňte položku"), vlastnikZprav());
        stav->setFocus();
        return false;
    }
    // A text that does not read as a number leaves the value as it was.
    if (const std::optional<double> read = NumberText::Read(stav->text(), stav->Number().DecimalSeparator))
        stav->SetValue(CelaCast(*read));
    // Tests the value after the text has been taken over, so a typed 0 or -5 is refused here.
    if (stav->Value() <= 0) {
        informace(QStringLiteral("Chyba položky"), QStringLiteral("Opravte položku"), vlastnikZprav());
        stav->setFocus();
        return false;
    }
    return true;
}

// Works out the consumption figures for the meter, date and state now in the form. With no earlier
// reading, predchozi stays empty and SpoctiUdajeOdectu has to manage without it. Failure is
// reported here and gives default figures instead of an exception, so the caller cannot tell the
// two apart.
UdajeOdectu TFormOdecet::SpoctiUdaje()
{
    Query &q = data().QPom1;
    try {
        // Only the latest reading before this one counts.
        std::optional<PredchoziOdecet> predchozi;
        if (const std::optional<StavZaznamu> s
            = PosledniStav::predchozi(q, knihaOdectu, zvolenyMeric(), datum->Date(), ID))
            predchozi = PredchoziOdecet{s->datum, s->stav};
        return SpoctiUdajeOdectu(stav->Value(), datum->Date(), predchozi);
    } catch (const std::exception &e) {
        obnovVychoziKurzor();
        q.close();
        Hlasky::ChybaOperace(QStringLiteral("Nepořadilo se zjistit poslední stav odečtu."), e, vlastnikZprav());
        // Without the previous reading nothing is known of the consumption.
        return {};
    }
}

void TFormOdecet::UlozZaznam()
{
    data().QInsUpd1.clearText();
    // Must precede the base call: nastavParametry reads m_udaje and would otherwise write figures
    // from an earlier state of the form. A failed calculation does not stop the save, which goes
    // on with the default figures.
    m_udaje = SpoctiUdaje();
    TFormZaznam::UlozZaznam();
}

void TFormOdecet::NactiZaznam()
{
    // QPom2 is used because the meter list is refilled while this query is still open. On QPom1,
    // the check in NaplnMerice would find it active and report an error.
    Query &q = data().QPom2;
    if (dotazAktivni(q, vlastnikZprav()))
        return;
    try {
        q.close();
        q.clearText();
        q.clearParams();
        q.add(QStringLiteral("SELECT O.stav, O.datum, O.id_meric_energie, M.id_typ_energie"));
        q.add(QStringLiteral("FROM odecet_energie O, meric_energie M"));
        q.add(QStringLiteral("WHERE O.id_odecet_energie = :PID"));
        q.add(QStringLiteral("AND O.id_meric_energie = M.id_meric_energie"));
        q.setParam(QStringLiteral("PID"), ID);
        q.open();
        // If the reading no longer exists, the form keeps what the constructor put there: today's
        // date and the proposed state.
        if (!q.eof()) {
            // A type or meter no longer active is not in its list: nothing is chosen there.
            hcTyp_energie->NastavPrvekzHodnoty(QString::number(q.field(QStringLiteral("id_typ_energie")).toInt()));
            // Setting the type from code does not fire activated, so the meters of the loaded type
            // must be fetched here before one can be selected. For the same reason no proposal
            // replaces the stored state set below.
            NaplnMerice();
            hcMeric->NastavPrvekzHodnoty(QString::number(q.field(QStringLiteral("id_meric_energie")).toInt()));
            datum->SetDate(q.field(QStringLiteral("datum")).toDate());
            stav->SetValue(q.field(QStringLiteral("stav")).toDouble());
        }
        q.close();
    } catch (const std::exception &e) {
        q.close();
        obnovVychoziKurzor();
        Hlasky::ChybaOperace(QStringLiteral("Nepořadilo se načísta data pro editaci."), e, vlastnikZprav());
    }
}

QStringList TFormOdecet::sqlUpdate() const
{
    // The text comes in two pieces, and the WHERE piece limits the change to one reading; without
    // it, every row would be overwritten.
    return {QStringLiteral("UPDATE odecet_energie SET id_meric_energie = :Pid_meric_energie, datum "
                           "= :Pdatum, stav = :Pstav, "
                           "spotreba = :Pspotreba, prumerna_spotreba = :Pprumerna_spotreba "),
            QStringLiteral("WHERE id_odecet_energie = :PID")};
}

QStringList TFormOdecet::sqlInsert() const
{
    return {QStringLiteral("INSERT INTO odecet_energie (id_meric_energie, datum, stav, spotreba, "
                           "prumerna_spotreba) "
                           "VALUES (:Pid_meric_energie, :Pdatum, :Pstav, :Pspotreba, :Pprumerna_spotreba)")};
}

void TFormOdecet::nastavParametry(Query &q) const
{
    // Serves both INSERT and UPDATE, which write the same five columns. A column added to one
    // statement needs its value here and usually a place in the other.
    q.setParam(QStringLiteral("Pid_meric_energie"), zvolenyMeric());
    q.setParam(QStringLiteral("Pdatum"), datum->Date());
    q.setParam(QStringLiteral("PStav"), CelaCast(stav->Value()));
    q.setParam(QStringLiteral("PSpotreba"), m_udaje.spotreba);
    q.setParam(QStringLiteral("Pprumerna_spotreba"), m_udaje.prumerna_spotreba);
}

int TFormOdecet::zvolenyMeric() const
{
    // Reading the value only with a valid index keeps an empty list from yielding a key; callers
    // treat 0 as no meter.
    return hcMeric->currentIndex() < 0 ? 0 : hcMeric->Value().toInt();
}

bool UOdecet::OtevriNovy(int &id)
{
    return ZaznamDialog::OtevriNovy<TFormOdecet>(id);
}

bool UOdecet::OtevriEdit(int id)
{
    // Uses the same form class as a new reading, so the constructor's defaults are in place before
    // the stored row is loaded over them.
    return ZaznamDialog::OtevriEdit<TFormOdecet>(id);
}
