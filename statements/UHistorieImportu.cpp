/*
 * Shows the imports recorded for one account in a table and takes the selected one back after a
 * confirmation. The constructor builds the widgets, connects the buttons and fills the table; each
 * row keeps its import's id in the first cell, and the undo step reads it from there. After a
 * successful undo the table is read again and the opener's callback runs, so that the opener can
 * bring its own view up to date. A failed read is reported and leaves the table empty.
 */
#include "statements/UHistorieImportu.h"

#include "data/Databaze.h"
#include "data/DbError.h"
#include "frames/Hlasky.h"
#include "frames/Kurzor.h"
#include "frames/SeznamRadku.h"
#include "statements/VraceniImportu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Names only the counts above zero: 2 settlements and 1 transfer give "úhrady 2, převody 1", and
// an import with no such count gives an empty text.
QString coZapsal(const Vypisy::ImportVHistorii &i)
{
    QStringList casti;
    if (i.uhrad > 0)
        casti << QStringLiteral("úhrady %1").arg(i.uhrad);
    if (i.novych > 0)
        casti << QStringLiteral("nové platby %1").arg(i.novych);
    if (i.prevodu > 0)
        casti << QStringLiteral("převody %1").arg(i.prevodu);
    if (i.propojenych > 0)
        casti << QStringLiteral("už v knize %1").arg(i.propojenych);
    return casti.join(QStringLiteral(", "));
}

} // namespace

TFormHistorieImportu::TFormHistorieImportu(Databaze &data, int id_ucet, const QString &nazevUctu, QWidget *parent)
    : QDialog(parent), m_data(data), m_idUctu(id_ucet)
{
    setWindowTitle(QStringLiteral("Historie importů – %1").arg(nazevUctu));
    auto *lbl = new QLabel(QStringLiteral("&Importy výpisů do účtu, nejnovější první:"), this);
    tabulka = NovySeznamRadku(
            QStringLiteral("tabulkaHistorie"),
            {QStringLiteral("Den"), QStringLiteral("Soubor"), QStringLiteral("Pohybů"), QStringLiteral("Zapsáno")},
            this);
    lbl->setBuddy(tabulka);
    btnVratit = new QPushButton(QStringLiteral("&Vrátit import"), this);
    btnVratit->setObjectName(QStringLiteral("btnVratit"));
    btnZavrit = new QPushButton(QStringLiteral("&Zavřít"), this);
    btnZavrit->setObjectName(QStringLiteral("btnZavrit"));
    auto *tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(btnVratit);
    tlacitka->addWidget(btnZavrit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbl);
    layout->addWidget(tabulka, 1);
    layout->addLayout(tlacitka);
    resize(720, 360);
    connect(btnVratit, &QPushButton::clicked, this, &TFormHistorieImportu::vrat);
    connect(btnZavrit, &QPushButton::clicked, this, &QDialog::reject);
    nacti();
    tabulka->setFocus();
}

void TFormHistorieImportu::nacti()
{
    // Emptied before the read, so that a failed read leaves no old ids on the screen and the undo
    // button ends up disabled.
    tabulka->setRowCount(0);
    QList<Vypisy::ImportVHistorii> historie;
    try {
        historie = Vypisy::HistorieImportu(m_data, m_idUctu);
    } catch (const DbError &e) {
        // Ends the transaction the failed read ran in. A failing rollback is ignored, so that the
        // user still gets the first error.
        try {
            m_data.DBConnection.rollback();
        } catch (const DbError &) { }
        Hlasky::ChybaCteni(e, this);
    }
    const QLocale cz(QLocale::Czech, QLocale::Czechia);
    for (const Vypisy::ImportVHistorii &i : historie) {
        const int r = tabulka->rowCount();
        tabulka->insertRow(r);
        auto *den = new QTableWidgetItem(cz.toString(i.kdy, QStringLiteral("d.M.yyyy H:mm")));
        // The id travels with the row itself, so vrat() needs no separate list kept in step with
        // the table.
        den->setData(Qt::UserRole, i.id_importu);
        tabulka->setItem(r, 0, den);
        tabulka->setItem(r, 1, new QTableWidgetItem(i.soubor));
        auto *pocet = new QTableWidgetItem(QString::number(i.pohybu));
        pocet->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tabulka->setItem(r, 2, pocet);
        tabulka->setItem(r, 3, new QTableWidgetItem(coZapsal(i)));
    }
    tabulka->resizeColumnsToContents();
    if (tabulka->rowCount() > 0)
        tabulka->setCurrentCell(0, 0);
    btnVratit->setEnabled(tabulka->rowCount() > 0);
}

void TFormHistorieImportu::vrat()
{
    // The current row is -1 when the table has none, and then there is nothing to ask about.
    const int r = tabulka->currentRow();
    if (r < 0)
        return;
    const int id = tabulka->item(r, 0)->data(Qt::UserRole).toInt();
    const QString soubor = tabulka->item(r, 1)->text();
    if (!Hlasky::OtazkaNevratna(
                QStringLiteral("Vrátit import"),
                QStringLiteral("Vrátit import výpisu %1 ze dne %2? Platby, které import vytvořil, "
                               "budou smazány a úhrady, které zapsal, vráceny do původního stavu.")
                        .arg(soubor.isEmpty() ? QStringLiteral("(bez názvu)") : soubor, tabulka->item(r, 0)->text()),
                this))
        return;
    Vypisy::VysledekVraceni v;
    {
        // The cursor object lives only in this block, so it is gone before a message opens.
        BusyCursor busy;
        v = Vypisy::VratImport(m_data, id);
    }
    if (!v.ok) {
        if (v.podrobnosti.isEmpty())
            Hlasky::Upozorneni(v.chyba, this);
        else
            Hlasky::UpozorneniSPodrobnostmi(v.chyba, v.podrobnosti, this);
        return;
    }
    Hlasky::Informace(QStringLiteral("Import byl vrácen. Výpis lze importovat znovu."), this);
    // Read again before the callback, so that this table already shows the new state when the
    // opener reacts.
    nacti();
    if (poVraceni)
        poVraceni();
}
