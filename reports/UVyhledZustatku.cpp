/*
 * Computes a forecast into m_vyhled and feeds the grid, the sentences and the chart from that
 * single object. PridejPodminky stores the account and the last day, then the model's naplnZ calls
 * back into the form, which reads the forecast. Once that is done, poObnoveni redraws the chart
 * and the sentences. The model holds only a reference to the forecast, so it must not outlive the
 * form's data, and each change of the data has to happen inside a model reset.
 */
#include "reports/UVyhledZustatku.h"

#include "controls/DatumEdit.h"
#include "controls/HtmlCombo.h"
#include "data/Formatovani.h"
#include "reports/GrafZustatku.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QColor cervena(190, 0, 0);

// The forecast's movements as the grid shows them; the frame builds no statement for it: the
// forecast reads its three statements through the window's query itself.
class ModelVyhledu : public PrehledModel
{
public:
    ModelVyhledu(const VyhledZustatku &vyhled, std::function<void(Query &)> nacti)
        : m_vyhled(vyhled), m_nacti(std::move(nacti))
    { }

    // The reading replaces the very object that rowCount and hodnota look into, so the reset has
    // to begin before it. A failure must close the reset too, and m_plny then makes the model
    // report no rows before the exception goes on to the caller.
    void naplnZ(Query &dotaz) override
    {
        beginResetModel();
        try {
            m_nacti(dotaz);
        } catch (...) {
            m_plny = false;
            endResetModel();
            throw;
        }
        m_plny = true;
        // Movements carry only the account's key; this table gives the grid its name without a
        // search for each cell.
        m_nazvyUctu.clear();
        for (const VyhledZustatku::Ucet &u : m_vyhled.ucty())
            m_nazvyUctu.insert(u.id, u.nazev);
        endResetModel();
    }
    // Only hides the rows: the forecast itself stays in the form until the next reading replaces
    // it.
    void vyprazdni() override
    {
        beginResetModel();
        m_plny = false;
        endResetModel();
    }
    bool maPole(const QString &pole) const override { return poradiPole(pole) >= 0; }
    QVariant hodnota(int row, const QString &pole) const override { return hodnotaPole(row, poradiPole(pole)); }
    // The number is a position in the list of poradiPole. An unknown field arrives as -1 and falls
    // to the default branch, which gives an empty value.
    QVariant hodnotaPole(int row, int pole) const
    {
        if (row < 0 || row >= rowCount())
            return QVariant();
        const VyhledZustatku::Pohyb &p = m_vyhled.pohyby().at(row);
        switch (pole) {
        case 0:
            return p.id_platba;
        case 1:
            return p.den;
        case 2:
            return m_nazvyUctu.value(p.id_ucet);
        case 3:
            return p.poznamka;
        case 4:
            return p.firma;
        case 5:
            return p.kategorie;
        case 6:
            // Amounts are kept in whole hundredths and become a decimal number only for display:
            // 12345 gives 123.45.
            return double(p.castka.halere()) / 100.0;
        case 7:
            return double(p.zustatek.halere()) / 100.0;
        case 8:
            // Overdue is tested first, so a movement with both marks shows as overdue.
            return p.poSplatnosti ? QStringLiteral("po splatnosti")
                   : p.uhrazena   ? QStringLiteral("uhrazeno předem")
                                  : QString();
        default:
            return QVariant();
        }
    }
    // Goes through the rows from the top and returns the first match, or -1 when no row has the
    // value.
    int najdi(const QString &pole, const QVariant &value) override
    {
        for (int r = 0; r < rowCount(); ++r) {
            if (hodnota(r, pole) == value)
                return r;
        }
        return -1;
    }
    // The rows form a flat table, so a valid parent has no children.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() || !m_plny ? 0 : int(m_vyhled.pohyby().size());
    }

protected:
    // The grid asks for a cell many times while it measures its columns: the fields of the
    // columns are looked up once.
    QVariant hodnotaSloupce(int row, int sloupec) const override
    {
        return hodnotaPole(row, m_polaSloupcu.value(sloupec, -1));
    }
    // Must rebuild the whole list at a change of columns, because hodnotaSloupce uses the column's
    // number as an index into it.
    void sloupceZmeneny() override
    {
        m_polaSloupcu.clear();
        for (const Sloupec &s : sloupce())
            m_polaSloupcu.append(poradiPole(s.pole));
    }

private:
    static int poradiPole(const QString &pole)
    {
        // The order of these names is the numbering used by the switch in hodnotaPole: a field
        // added or moved here needs the same change there. The argument is lowered before the
        // search, so the names must stay in lower case.
        static const QStringList pole_
                = {"id_platba", "den", "nucet", "poznamka", "nfirma", "nkategorie", "castka", "zustatek", "stav"};
        return int(pole_.indexOf(pole.toLower()));
    }
    const VyhledZustatku &m_vyhled;
    QHash<int, QString> m_nazvyUctu;
    QList<int> m_polaSloupcu;
    std::function<void(Query &)> m_nacti;
    bool m_plny = false;
};

} // namespace

QDate TFormVyhledZustatku::vychoziDoDne()
{
    // A day missing in the target month becomes its last day: 30 November gives the end of
    // February.
    return QDate::currentDate().addMonths(3);
}

TFormVyhledZustatku::TFormVyhledZustatku(const PrehledKontext &kontext, QWidget *parent)
    : TFormPrehled(QStringLiteral("Výhled zůstatků"), QStringLiteral("id_platba"), kontext, parent)
{
    hcUcet = pridejFiltrCombo(QStringLiteral("&Filtr Účet:"), QStringLiteral("hcUcet"));
    hcUcet->setMinimumWidth(180);
    deDoDne = pridejFiltrDatum(QStringLiteral("Do dne:"), QStringLiteral("deDoDne"), &vychoziDoDne);

    // The lambda runs at each load and uses m_doDne and m_ucet as PridejPodminky left them.
    // Assigning to m_vyhled keeps the object in place, so the model's reference stays valid.
    nastavModel(new ModelVyhledu(m_vyhled, [this](Query &q) {
        // A failed reading leaves nothing of the previous figures behind.
        m_vyhled = VyhledZustatku();
        m_vyhled.nacti(q, QDate::currentDate(), m_doDne, m_ucet);
    }));
    pridejSloupec(QStringLiteral("den"), QStringLiteral("Den"));
    pridejSloupec({.pole = QStringLiteral("nucet"), .titulek = QStringLiteral("Účet"), .minSirka = 120});
    pridejSloupec(QStringLiteral("poznamka"), QStringLiteral("Poznámka"));
    pridejSloupec(QStringLiteral("nfirma"), QStringLiteral("Firma"));
    pridejSloupec(QStringLiteral("nkategorie"), QStringLiteral("Kategorie"));
    pridejSloupec({.pole = QStringLiteral("castka"),
                   .titulek = QStringLiteral("Částka"),
                   .zarovnani = Qt::AlignRight | Qt::AlignVCenter,
                   .formatovani = FormatujCenu,
                   .minSirka = 100});
    pridejSloupec({.pole = QStringLiteral("zustatek"),
                   .titulek = QStringLiteral("Zůstatek po pohybu"),
                   .zarovnani = Qt::AlignRight | Qt::AlignVCenter,
                   .formatovani = FormatujCenu,
                   .minSirka = 120});
    pridejSloupec(QStringLiteral("stav"), QStringLiteral("Stav"));
    // A row after which its account is below zero is red.
    nastavBarvy([this](int row, const QString &, int role) -> QVariant {
        // The row is checked against the movements before the access, as the forecast may be
        // empty. A balance of exactly zero keeps the normal colour.
        if (role == Qt::ForegroundRole && row < m_vyhled.pohyby().size()
            && m_vyhled.pohyby().at(row).zustatek < Castka())
            return cervena;
        return QVariant();
    });

    lblVety = new QLabel(this);
    lblVety->setObjectName(QStringLiteral("lblVety"));
    lblVety->setTextFormat(Qt::RichText);
    lblVety->setWordWrap(true);
    lblVety->setContentsMargins(6, 4, 6, 4);
    lblVety->setAccessibleName(QStringLiteral("Nejnižší zůstatky účtů"));
    chtZustatky = new GrafZustatku(this);
    // Relies on the frame's outer layout being a vertical box. The sentences take the grid's place
    // and push it down, and the chart goes to the end with a stretch of 1.
    auto *svisle = static_cast<QVBoxLayout *>(layout());
    const int misto = svisle->indexOf(dbgrdPrehled);
    svisle->insertWidget(misto, lblVety);
    svisle->addWidget(chtZustatky, 1);
    // The columns follow the first rows: a long forecast (years of overdue payments) would
    // otherwise have a thousand rows measured at each refresh.
    dbgrdPrehled->horizontalHeader()->setResizeContentsPrecision(100);

    NaplnUcty();
}

void TFormVyhledZustatku::NaplnUcty()
{
    naplnFiltr(hcUcet, {.sql = QStringLiteral("SELECT * FROM ucet WHERE aktivni = 'A' ORDER BY nazev"),
                        .klic = QStringLiteral("id_ucet"),
                        .prvni = QStringLiteral("všechny účty"),
                        .textChyby = QStringLiteral("Nepořadilo se připravit seznam účtů.")});
}

// The list is loaded again first, so that an account added since is found. An account no longer in
// it falls back to all accounts, and the refresh then runs with that choice.
void TFormVyhledZustatku::ukazUcet(int id_ucet)
{
    NaplnUcty();
    hcUcet->NastavPrvekzHodnoty(QString::number(id_ucet));
    if (hcUcet->currentIndex() < 0)
        hcUcet->setCurrentIndex(0);
    SQL_Refresh(-1);
}

void TFormVyhledZustatku::PridejPodminky()
{
    m_ucet = hcUcet->currentIndex() > 0 ? hcUcet->Value().toInt() : 0;
    // An empty or impossible day: today only, the overdue payments included.
    m_doDne = deDoDne->Date().isValid() ? std::max(deDoDne->Date(), QDate::currentDate()) : QDate::currentDate();
}

void TFormVyhledZustatku::poObnoveni()
{
    // Without accounts there is nothing to draw, and the chart is cleared so that old lines do not
    // stay.
    if (!m_vyhled.ucty().isEmpty())
        chtZustatky->nastav(m_vyhled);
    else
        chtZustatky->vymaz();
    naplnVety();
    dbgrdPrehled->setFocus();
}

void TFormVyhledZustatku::naplnVety()
{
    QStringList vety;
    for (const VyhledZustatku::Souhrn &s : m_vyhled.souhrny()) {
        // The label shows rich text, so characters such as < in an account's name have to be
        // escaped before the markup is added.
        const QString veta = m_vyhled.veta(s).toHtmlEscaped();
        // Both values go into one arg call: a percent sign with a digit inside the sentence is
        // then not taken for a placeholder.
        vety.append(s.odKdyChybi.isValid()
                            ? QStringLiteral("<span style=\"color:%1\"><b>%2</b></span>").arg(cervena.name(), veta)
                            : veta);
    }
    lblVety->setText(vety.join(QStringLiteral("<br>")));
}
