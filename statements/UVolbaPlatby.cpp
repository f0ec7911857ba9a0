/*
 * Lets the user pick one unpaid payment for a movement from a list narrowed by typing. The
 * constructor sorts m_platby and then fills the table and m_hledane in that same order, so one row
 * number serves all three. Filtering therefore only hides rows; removing or reordering them would
 * make vybrana return another payment than the one shown. Enter, a double click and the button all
 * end in vyber, which accepts only a visible current row, and vybrana reads that row after the
 * dialog has closed.
 */
#include "statements/UVolbaPlatby.h"

#include "data/Castka.h"
#include "frames/SeznamRadku.h"
#include "statements/PravidlaImportu.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The headings and the list `texty` in the constructor follow this order; a new column has to be
// added in all three places.
enum Sloupec { Splatnost, Zbyva, Poznamka, Firma, Kategorie, Ucet, PocetSloupcu };

// A fixed locale keeps dates and amounts, and so also the texts searched by the filter, the same
// whatever the system's language is.
QLocale cesky()
{
    return QLocale(QLocale::Czech, QLocale::Czechia);
}

} // namespace

TFormVolbaPlatby::TFormVolbaPlatby(const QList<Vypisy::PlatbaKUhrade> &platby, const Pohyb &pohyb, QWidget *parent)
    : QDialog(parent), m_platby(platby)
{
    setWindowTitle(QStringLiteral("Platba k úhradě"));
    const QLocale cz = cesky();
    // The sign is dropped so that a movement of -150000 haléř meets a payment with 150000 left to
    // pay. Remaining amounts 90000, 150000, 40000 then come out as 150000, 90000, 40000: the sort
    // is stable, so the rest keep the order in which the caller gave them.
    const qint64 castka = qAbs(pohyb.castkaHalere);
    // The payments of the movement's amount first: the likeliest ones; then by due day.
    std::stable_sort(m_platby.begin(), m_platby.end(),
                     [castka](const Vypisy::PlatbaKUhrade &a, const Vypisy::PlatbaKUhrade &b) {
                         return (a.platba.zbyvaHalere() == castka) > (b.platba.zbyvaHalere() == castka);
                     });

    auto *popis = new QLabel(QStringLiteral("Pohyb %1, %2 Kč: %3")
                                     .arg(cz.toString(pohyb.datum, QStringLiteral("d.M.yyyy")),
                                          Castka::zHaleru(pohyb.castkaHalere).text(cz),
                                          pohyb.zprava.simplified().isEmpty() ? pohyb.protiucetNazev.simplified()
                                                                              : pohyb.zprava.simplified()),
                             this);
    // The message comes from the bank statement; as plain text, anything in it that looks like
    // markup is shown literally and not interpreted.
    popis->setTextFormat(Qt::PlainText);
    popis->setWordWrap(true);
    auto *lblHledat
            = new QLabel(QStringLiteral("&Hledat (poznámka, firma, kategorie, částka, splatnost, účet):"), this);
    edHledat = new QLineEdit(this);
    edHledat->setObjectName(QStringLiteral("edHledat"));
    edHledat->setClearButtonEnabled(true);
    lblHledat->setBuddy(edHledat);
    auto *lblTabulka = new QLabel(QStringLiteral("&Neuhrazené plánované platby všech účtů:"), this);
    tabulka = NovySeznamRadku(QStringLiteral("tabulkaPlateb"),
                              {QStringLiteral("Splatnost"), QStringLiteral("Zbývá uhradit"), QStringLiteral("Poznámka"),
                               QStringLiteral("Firma"), QStringLiteral("Kategorie"), QStringLiteral("Účet")},
                              this);
    lblTabulka->setBuddy(tabulka);
    m_pocet = new QLabel(this);
    m_pocet->setObjectName(QStringLiteral("lblPocet"));
    btnVybrat = new QPushButton(QStringLiteral("&Vybrat"), this);
    btnVybrat->setObjectName(QStringLiteral("btnVybrat"));
    btnVybrat->setDefault(true);
    btnZpet = new QPushButton(QStringLiteral("&Zpět"), this);
    btnZpet->setObjectName(QStringLiteral("btnZpet"));

    for (const Vypisy::PlatbaKUhrade &p : std::as_const(m_platby)) {
        const int r = tabulka->rowCount();
        tabulka->insertRow(r);
        const QStringList texty = {cz.toString(p.platba.datum_splatnosti, QStringLiteral("d.M.yyyy")),
                                   Castka::zHaleru(p.platba.zbyvaHalere()).text(cz),
                                   p.platba.poznamka.trimmed(),
                                   p.firma,
                                   p.kategorie,
                                   p.ucet};
        for (int s = 0; s < PocetSloupcu; ++s) {
            auto *polozka = new QTableWidgetItem(texty.at(s));
            if (s == Zbyva)
                polozka->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tabulka->setItem(r, s, polozka);
        }
        // An amount is found as typed, with or without the blank between thousands.
        m_hledane << Vypisy::BezDiakritiky(texty.join(u' ') + u' ' + QString(texty.at(Zbyva)).remove(QChar(0xa0)));
    }
    tabulka->resizeColumnsToContents();

    auto *tlacitka = new QHBoxLayout;
    tlacitka->addWidget(m_pocet, 1);
    tlacitka->addWidget(btnVybrat);
    tlacitka->addWidget(btnZpet);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(popis);
    layout->addWidget(lblHledat);
    layout->addWidget(edHledat);
    layout->addWidget(lblTabulka);
    layout->addWidget(tabulka, 1);
    layout->addLayout(tlacitka);
    resize(820, 460);
    setTabOrder(edHledat, tabulka);
    setTabOrder(tabulka, btnVybrat);
    setTabOrder(btnVybrat, btnZpet);

    edHledat->installEventFilter(this);
    tabulka->installEventFilter(this);
    connect(edHledat, &QLineEdit::textChanged, this, &TFormVolbaPlatby::filtruj);
    connect(btnVybrat, &QPushButton::clicked, this, &TFormVolbaPlatby::vyber);
    connect(btnZpet, &QPushButton::clicked, this, &QDialog::reject);
    connect(tabulka, &QTableWidget::cellDoubleClicked, this, &TFormVolbaPlatby::vyber);
    // Needs the rows and m_hledane complete; with nothing typed it shows every row, makes the
    // first one current and sets the count and the button.
    filtruj();
    edHledat->setFocus();
}

// Runs at each change of the filter line and goes through all rows, so deleting a letter brings
// rows back. A word matches anywhere inside the row's text, not just at the start of a word.
void TFormVolbaPlatby::filtruj()
{
    // Every word typed must be found in the row, in any order and without regard to diacritics.
    const QStringList slova = Vypisy::BezDiakritiky(edHledat->text()).split(u' ', Qt::SkipEmptyParts);
    int prvni = -1;
    int videt = 0;
    for (int r = 0; r < tabulka->rowCount(); ++r) {
        const bool vyhovuje = std::all_of(slova.cbegin(), slova.cend(),
                                          [&](const QString &slovo) { return m_hledane.at(r).contains(slovo); });
        tabulka->setRowHidden(r, !vyhovuje);
        if (vyhovuje) {
            ++videt;
            if (prvni < 0)
                prvni = r;
        }
    }
    const int aktualni = tabulka->currentRow();
    // A current row that is still visible stays. Otherwise the first visible one takes over, or
    // none when all are hidden, so the choice does not rest on a row the user cannot see.
    if (aktualni < 0 || tabulka->isRowHidden(aktualni)) {
        if (prvni >= 0)
            tabulka->setCurrentCell(prvni, Splatnost);
        else
            tabulka->setCurrentCell(-1, -1);
    }
    m_pocet->setText(QStringLiteral("Zobrazeno plateb: %1 z %2").arg(videt).arg(tabulka->rowCount()));
    btnVybrat->setEnabled(videt > 0);
}

// Enter comes here straight from eventFilter, even while the button is disabled, so the row has to
// be checked again.
void TFormVolbaPlatby::vyber()
{
    const int r = tabulka->currentRow();
    if (r < 0 || tabulka->isRowHidden(r))
        return;
    accept();
}

// Gives nothing after going back, although the table still has a current row then. The row number
// is an index into the sorted m_platby, not into the list the caller passed.
std::optional<Vypisy::PlatbaKUhrade> TFormVolbaPlatby::vybrana() const
{
    const int r = tabulka->currentRow();
    if (result() != QDialog::Accepted || r < 0 || r >= m_platby.size())
        return std::nullopt;
    return m_platby.at(r);
}

bool TFormVolbaPlatby::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Typing goes to the filter line, the arrows to the list: neither needs the other's focus.
    if (watched == edHledat) {
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The table has this same filter installed, so the event comes through here once more
            // with the table as `watched`, falls through to the end and only then moves the row.
            QApplication::sendEvent(tabulka, event);
            return true;
        default:
            break;
        }
    }
    // Applies to the filter line and the table, the two objects watched; on the "Zpět" button
    // Enter still goes back. With no row visible the key is swallowed and the dialog stays open.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        vyber();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
