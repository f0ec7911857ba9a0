/*
 * Builds a refresh out of one or more statements and shows the joined rows as a grid and a line
 * chart. PridejPodminky turns the filters into a list of months, a category and a reason for an
 * empty result, and writes the first statement. The model then runs that statement and calls back
 * sestavCast for each further one. Last, poObnoveni copies the model's rows into the chart and
 * tells the user why nothing was asked for. The model reads the members that PridejPodminky sets,
 * so the conditions must be built before the model is filled.
 */
#include "reports/UFinanceVyvoj.h"

#include "controls/HtmlCombo.h"
#include "data/Formatovani.h"
#include "frames/Hlasky.h"
#include "reports/DotazySestav.h"
#include "reports/GrafVyvoje.h"

#include <QSpinBox>
#include <QTableView>
#include <climits>

namespace {

// The copying model, reading a period that takes several statements part by part.
class ModelPoCastech : public PrehledModelKopie
{
public:
    using Sestav = std::function<void(Query &, int cast)>;

    // The count comes as a function, not a number, because the period may differ at each refresh
    // while the model stays the same.
    ModelPoCastech(std::function<int()> pocetCasti, Sestav sestav, QStringList sloupce)
        : m_pocetCasti(std::move(pocetCasti)), m_sestav(std::move(sestav)), m_sloupce(std::move(sloupce))
    { }

    // The frame has built the first part into `dotaz`; the further parts are built here.
    void naplnZ(Query &dotaz) override
    {
        // With no parts the loop does not run: no statement is opened, and the grid gets an empty
        // result that still has its three columns.
        QueryResult vse;
        vse.setColumns(m_sloupce);
        const int casti = m_pocetCasti();
        for (int i = 0; i < casti; ++i) {
            if (i > 0) {
                // One query serves all the parts. The text and parameters of the previous part
                // must go first, otherwise the next part would be added to them.
                dotaz.close();
                dotaz.clearText();
                dotaz.clearParams();
                m_sestav(dotaz, i);
            }
            dotaz.open();
            QueryResult cast = dotaz.takeResult();
            // The first part gives the columns and its rows, the later ones their rows only, so
            // every part must return the same columns in the same order. The joined rows are not
            // sorted again: the order across parts is the order of the part numbers.
            if (i == 0)
                vse = std::move(cast);
            else
                vse.rows += cast.rows;
        }
        nastavData(std::move(vse));
    }

private:
    std::function<int()> m_pocetCasti;
    Sestav m_sestav;
    QStringList m_sloupce;
};

const char *const nazvyMesicu[] = {"Leden",    "Únor",  "Březen", "Duben", "Květen",   "Červen",
                                   "Červenec", "Srpen", "Září",   "Říjen", "Listopad", "Prosinec"};

// Used with the current month that NaplnMesice selects, so the default start lies one year back:
// opened in May 2024, the form offers May 2023.
int minulyRok()
{
    return QDate::currentDate().year() - 1;
}

} // namespace

TFormPlatbyVyvoj::TFormPlatbyVyvoj(const PrehledKontext &kontext, QWidget *parent)
    : TFormPrehled(QStringLiteral("Vývoj příjmů a výdajů"), QStringLiteral("mesic"), kontext, parent)
{
    hcSmer = pridejFiltrCombo(QStringLiteral("&Filtr Směr:"), QStringLiteral("hcSmer"));
    hcKategorie = pridejFiltrCombo(QStringLiteral("Kategorie:"), QStringLiteral("hcKategorie"));
    hcMesic_Od = pridejFiltrCombo(QStringLiteral("Od:"), QStringLiteral("hcMesic_Od"), Enter::nic);
    hcMesic_Od->setMinimumWidth(110);
    seRok_Od = new QSpinBox(this);
    seRok_Od->setObjectName(QStringLiteral("seRok_Od"));
    seRok_Od->setAccessibleName(QStringLiteral("Rok od"));
    // The box takes any year on purpose of the later check: rokPovolen judges the value and the
    // user gets a message, while a narrower range would silently change what was typed.
    seRok_Od->setRange(INT_MIN, INT_MAX);
    seRok_Od->setMinimumWidth(80);
    pridejFiltr(
            QString(), seRok_Od, [this] { seRok_Od->setValue(minulyRok()); }, Enter::nic);
    hcFirma = pridejFiltrCombo(QStringLiteral("Firma:"), QStringLiteral("hcFirma"), Enter::nic);

    // "Zruš filtr" puts the direction back to "Příjmy" and offers its categories again.
    nastavZruseni(hcSmer, [this] {
        // Setting the index from code does not emit activated, so the categories of the new
        // direction have to be loaded here explicitly.
        hcSmer->setCurrentIndex(0);
        NaplnKategorie();
    });
    nastavZruseni(hcKategorie, {});

    pridejSloupec(QStringLiteral("rok"), QStringLiteral("Rok"), Qt::AlignRight | Qt::AlignVCenter);
    pridejSloupec(QStringLiteral("mesic"), QStringLiteral("Měsíc"), Qt::AlignRight | Qt::AlignVCenter);
    pridejSloupec({.pole = QStringLiteral("soucet"),
                   .titulek = QStringLiteral("Součet"),
                   .zarovnani = Qt::AlignRight | Qt::AlignVCenter,
                   .formatovani = FormatujCenu,
                   .minSirka = 130});
    // Both lambdas read the form's members at the time of loading. A count of 0 for any reason
    // other than Prazdno::ne keeps the model from opening a query that has no text.
    nastavModel(
            new ModelPoCastech([this] { return m_prazdno == Prazdno::ne ? Vyvoj::pocetDotazu(m_mesice.size()) : 0; },
                               [this](Query &q, int cast) { sestavCast(q, cast); },
                               {QStringLiteral("ROK"), QStringLiteral("MESIC"), QStringLiteral("SOUCET")}));
    cht1 = new GrafVyvoje(this);
    pridejVedleTabulky(cht1);

    connect(hcSmer, &QComboBox::activated, this, [this] { NaplnKategorie(); });

    // The directions come first, because NaplnKategorie passes the selected direction to its
    // statement.
    NaplnSmery();
    NaplnKategorie();
    NaplnMesice();
    NaplnFirmy();
    seRok_Od->setValue(minulyRok());
}

void TFormPlatbyVyvoj::NaplnSmery()
{
    hcSmer->clear();
    hcSmer->Values().clear();
    hcSmer->NaplnData(QStringLiteral("Příjmy"), QStringLiteral("P"));
    hcSmer->NaplnData(QStringLiteral("Výdaje"), QStringLiteral("V"));
    hcSmer->setCurrentIndex(0);
}

void TFormPlatbyVyvoj::NaplnKategorie()
{
    naplnFiltr(hcKategorie,
               {.sql = QStringLiteral("SELECT * FROM kategorie WHERE aktivni = 'A' AND smer = :PSmer ORDER BY nazev"),
                .klic = QStringLiteral("id_kategorie"),
                .textChyby = QStringLiteral("Nepořadilo se připravit seznam kategorií."),
                .parametry = {{QStringLiteral("PSmer"), hcSmer->Value()}}});
}

void TFormPlatbyVyvoj::NaplnMesice()
{
    hcMesic_Od->clear();
    hcMesic_Od->Values().clear();
    // The item's value is the month's number and its position is one less: May sits at index 4
    // with the value 5. PridejPodminky builds the start date from the value.
    for (int i = 0; i < 12; ++i)
        hcMesic_Od->NaplnData(QString::fromUtf8(nazvyMesicu[i]), QString::number(i + 1));
    hcMesic_Od->setCurrentIndex(QDate::currentDate().month() - 1);
}

// The list starts with an empty item and nothing is selected, so firma() has to read both index -1
// and index 0 as no company.
void TFormPlatbyVyvoj::NaplnFirmy()
{
    naplnFiltr(hcFirma, {.sql = QStringLiteral("SELECT * FROM firma WHERE aktivni = 'A' ORDER BY nazev"),
                         .klic = QStringLiteral("id_firma"),
                         .prvni = QString(),
                         .vybratPrvni = false,
                         .textChyby = QStringLiteral("Nepořadilo se připravit seznam firem.")});
}

int TFormPlatbyVyvoj::firma() const
{
    return hcFirma->currentIndex() > 0 ? hcFirma->Value().toInt() : 0;
}

bool TFormPlatbyVyvoj::rokPovolen() const
{
    return seRok_Od->value() >= Vyvoj::nejmensiRok && seRok_Od->value() <= QDate::currentDate().year();
}

// Stops a refresh with a wrong year, and puts the cursor back into the field with its text
// selected, ready to be overwritten. PridejPodminky tests the same range again and does not rely
// on this check having run.
bool TFormPlatbyVyvoj::kontrolaPredObnovou()
{
    if (rokPovolen())
        return true;
    Hlasky::Informace(
            QStringLiteral("Rok musí ležet mezi %1 a %2.").arg(Vyvoj::nejmensiRok).arg(QDate::currentDate().year()),
            this);
    seRok_Od->setFocus();
    seRok_Od->selectAll();
    return false;
}

// There are no fixed lines, because the whole statement depends on the months and is written in
// PridejPodminky.
QStringList TFormPlatbyVyvoj::pevneRadky() const
{
    return {};
}

// The tests run from the category through the year to the months, and the first that fails sets
// the reason reported later. The months are cleared at the start so that an early return leaves
// none from the previous refresh.
void TFormPlatbyVyvoj::PridejPodminky()
{
    m_mesice.clear();
    // Index 0 counts as a choice here, unlike in firma(), where it is the empty item.
    m_kategorie = hcKategorie->currentIndex() >= 0 ? hcKategorie->Value().toInt() : 0;
    if (m_kategorie <= 0) {
        m_prazdno = Prazdno::bezKategorie;
        return;
    }
    if (!rokPovolen()) {
        m_prazdno = Prazdno::rokMimoRozsah;
        return;
    }
    // The year is at most the current one, but the month may still lie ahead: December of this
    // year chosen in May gives no months.
    m_mesice = Vyvoj::mesice(QDate(seRok_Od->value(), hcMesic_Od->Value().toInt(), 1), QDate::currentDate());
    m_prazdno = m_mesice.isEmpty() ? Prazdno::poAktualnimMesici : Prazdno::ne;
    if (m_prazdno == Prazdno::ne)
        Vyvoj::pridejMesice(QPrehled(), m_mesice, 0, m_kategorie, firma());
}

void TFormPlatbyVyvoj::PridejRazeni()
{
    if (m_prazdno == Prazdno::ne)
        Vyvoj::pridejRazeni(QPrehled());
}

// Repeats for a later part what PridejPodminky and PridejRazeni did for part 0. The months and the
// category are the stored ones, while the company is read from its list again.
void TFormPlatbyVyvoj::sestavCast(Query &q, int cast) const
{
    Vyvoj::pridejMesice(q, m_mesice, cast, m_kategorie, firma());
    Vyvoj::pridejRazeni(q);
}

void TFormPlatbyVyvoj::poObnoveni()
{
    // The chart is filled before any message, so it no longer shows the previous figures when the
    // message appears.
    NaplnGraf();
    switch (m_prazdno) {
    case Prazdno::ne:
        break;
    case Prazdno::bezKategorie:
        Hlasky::Informace(QStringLiteral("Pro zvolený směr není žádná aktivní kategorie, "
                                         "proto zůstává přehled i graf prázdný."),
                          this);
        break;
    case Prazdno::poAktualnimMesici:
        Hlasky::Informace(QStringLiteral("Počáteční měsíc leží až po aktuálním měsíci, "
                                         "proto zůstává přehled i graf prázdný."),
                          this);
        break;
    case Prazdno::rokMimoRozsah:
        Hlasky::Informace(QStringLiteral("Rok musí ležet mezi %1 a %2, proto zůstává přehled i graf prázdný.")
                                  .arg(Vyvoj::nejmensiRok)
                                  .arg(QDate::currentDate().year()),
                          this);
        break;
    }
}

void TFormPlatbyVyvoj::NaplnGraf()
{
    QList<double> hodnoty;
    QStringList popisky;
    const PrehledModel *m = model();
    for (int r = 0; r < m->rowCount(); ++r) {
        hodnoty.append(m->hodnota(r, QStringLiteral("soucet")).toDouble()); // an empty sum is 0
        popisky.append(Vyvoj::popisek(m->hodnota(r, QStringLiteral("rok")).toInt(),
                                      m->hodnota(r, QStringLiteral("mesic")).toInt()));
    }
    cht1->nastavBody(hodnoty, popisky);
}
