/*
 * Lets the user complete a new payment made from a bank movement: the category, company and note
 * start from the proposal and return to it when confirmed. The constructor fills the form;
 * pouzij() checks the category, then the note, then the rule if one is to be remembered. A rule is
 * stored in the database at once, whereas the payment's choices only go into m_navrh. That happens
 * as the last step, so a refused entry or a failed save leaves the proposal unchanged and the
 * dialog open.
 */
#include "statements/UNovaPlatbaVypisu.h"

#include "controls/HtmlCombo.h"
#include "data/Castka.h"
#include "data/DbError.h"
#include "data/Win1250.h"
#include "frames/Hlasky.h"
#include "statements/UPravidloImportu.h"
#include "statements/ZapisVypisu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

TFormNovaPlatbaVypisu::TFormNovaPlatbaVypisu(Databaze &data, const Pohyb &pohyb, const Vypisy::Navrh &navrh,
                                             QWidget *parent)
    : QDialog(parent), m_data(data), m_pohyb(pohyb), m_navrh(navrh)
{
    setWindowTitle(QStringLiteral("Nová platba z pohybu"));
    const QLocale cz(QLocale::Czech, QLocale::Czechia);
    QStringList pohybTexty{cz.toString(pohyb.datum, QStringLiteral("d.M.yyyy")),
                           Castka::zHaleru(pohyb.castkaHalere).text(cz) + QStringLiteral(" Kč")};
    // simplified() folds line breaks and runs of spaces so the texts read as one line; empty ones
    // are left out, so no stray commas appear.
    for (const QString &t : {pohyb.protiucetNazev.simplified(), pohyb.protiucet.trimmed(), pohyb.zprava.simplified()})
        if (!t.isEmpty())
            pohybTexty << t;
    auto *popis = new QLabel(QStringLiteral("Pohyb: ") + pohybTexty.join(QStringLiteral(", ")), this);
    // Names and messages come from the bank statement and are shown literally, not as HTML.
    popis->setTextFormat(Qt::PlainText);
    popis->setWordWrap(true);

    // A negative amount is an expense, and zero counts as income. pouzij() applies the same test
    // to the rule, and the two must agree.
    const bool vydaj = pohyb.castkaHalere < 0;
    hcKategorie = new THtmlCombo(this);
    hcKategorie->setObjectName(QStringLiteral("hcKategorie"));
    hcKategorie->setMinimumWidth(260);
    TFormPravidloImportu::naplnKategorie(hcKategorie, data, vydaj, this);
    // The list has to be filled before an entry can be selected by its key.
    hcKategorie->NastavPrvekzHodnoty(QString::number(navrh.id_kategorie));
    hcFirma = new THtmlCombo(this);
    hcFirma->setObjectName(QStringLiteral("hcFirma"));
    hcFirma->setMinimumWidth(260);
    TFormPravidloImportu::naplnFirmy(hcFirma, data, this);
    if (navrh.id_firma)
        hcFirma->NastavPrvekzHodnoty(QString::number(*navrh.id_firma));
    // The movement's own note is used only when the proposal has none at all; a note proposed as
    // empty stays empty. The length limit set below also cuts this starting text to 40 characters.
    edPoznamka = new QLineEdit(navrh.poznamka.value_or(Vypisy::PoznamkaPohybu(pohyb)), this);
    edPoznamka->setObjectName(QStringLiteral("edPoznamka"));
    edPoznamka->setMaxLength(40);

    chbPravidlo = new QCheckBox(QStringLiteral("Zapamatovat jako pravid&lo"), this);
    chbPravidlo->setObjectName(QStringLiteral("chbPravidlo"));
    // The counterparty's name says who it is better than a message; either can be edited.
    const QString nazev = pohyb.protiucetNazev.simplified();
    edPravidlo
            = new QLineEdit((nazev.isEmpty() ? pohyb.zprava.simplified() : nazev).left(Vypisy::MaxDelkaPravidla), this);
    edPravidlo->setObjectName(QStringLiteral("edPravidlo"));
    edPravidlo->setMaxLength(Vypisy::MaxDelkaPravidla);
    cbKde = new QComboBox(this);
    cbKde->setObjectName(QStringLiteral("cbKde"));
    TFormPravidloImportu::naplnKde(cbKde);
    // The index is used as the value of KdePravidlo, here and back again in pouzij(), so
    // naplnKde() must add its entries in the order of the enum. Without a name the text above came
    // from the message, so only Zprava is preselected.
    cbKde->setCurrentIndex(int(nazev.isEmpty() ? Vypisy::KdePravidlo::Zprava : Vypisy::KdePravidlo::Oboji));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Kategorie:"), hcKategorie);
    form->addRow(QStringLiteral("&Firma:"), hcFirma);
    form->addRow(QStringLiteral("&Poznámka:"), edPoznamka);
    form->addRow(QString(), chbPravidlo);
    form->addRow(QStringLiteral("&Text pravidla:"), edPravidlo);
    form->addRow(QStringLiteral("&Hledat:"), cbKde);
    btnPouzit = new QPushButton(QStringLiteral("P&oužít"), this);
    btnPouzit->setObjectName(QStringLiteral("btnPouzit"));
    btnPouzit->setDefault(true);
    btnZpet = new QPushButton(QStringLiteral("&Zpět"), this);
    btnZpet->setObjectName(QStringLiteral("btnZpet"));
    auto *tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(btnPouzit);
    tlacitka->addWidget(btnZpet);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(popis);
    layout->addLayout(form);
    layout->addLayout(tlacitka);
    resize(520, sizeHint().height());

    const auto pravidloZapnuto = [this](bool zapnuto) {
        edPravidlo->setEnabled(zapnuto);
        cbKde->setEnabled(zapnuto);
    };
    // The box starts unticked and sends no signal for that, so the starting state is set by hand.
    pravidloZapnuto(false);
    connect(chbPravidlo, &QCheckBox::toggled, this, pravidloZapnuto);
    connect(btnPouzit, &QPushButton::clicked, this, &TFormNovaPlatbaVypisu::pouzij);
    connect(btnZpet, &QPushButton::clicked, this, &QDialog::reject);
    hcKategorie->setFocus();
}

void TFormNovaPlatbaVypisu::pouzij()
{
    const int kategorie = TFormPravidloImportu::klic(hcKategorie);
    // A negative key means that nothing is selected; a category is required, while the company
    // below may be missing.
    if (kategorie < 0) {
        Hlasky::Upozorneni(QStringLiteral("Není vybrána kategorie."), this);
        hcKategorie->setFocus();
        return;
    }
    const QString poznamka = edPoznamka->text().trimmed();
    // A note with a character outside Windows-1250 is refused, for example an emoji. This comes
    // before the rule is saved, so no rule is stored for a payment that is then turned down.
    if (!lzeUlozitVeWin1250(poznamka)) {
        Hlasky::Upozorneni(QStringLiteral("Poznámka obsahuje znak, který nelze uložit."), this);
        edPoznamka->setFocus();
        return;
    }
    const int firma = TFormPravidloImportu::klic(hcFirma);
    const std::optional<int> idFirmy = firma >= 0 ? std::optional<int>(firma) : std::nullopt;
    if (chbPravidlo->isChecked()) {
        const QString chyba = TFormPravidloImportu::kontrola(edPravidlo->text(), kategorie);
        if (!chyba.isEmpty()) {
            Hlasky::Upozorneni(chyba, this);
            edPravidlo->setFocus();
            return;
        }
        Vypisy::PravidloImportu p;
        p.text = edPravidlo->text().trimmed();
        p.kde = Vypisy::KdePravidlo(cbKde->currentIndex());
        p.id_kategorie = kategorie;
        p.id_firma = idFirmy;
        p.kategorie = hcKategorie->currentText();
        p.firma = idFirmy ? hcFirma->currentText() : QString();
        p.vydaj = m_pohyb.castkaHalere < 0; // the list offers only categories of the movement's way
        try {
            // The id returned is put into the rule before it is kept. If the save fails, the
            // method ends with neither m_pravidlo nor m_navrh changed.
            p.id = Vypisy::PravidlaImportu::Uloz(m_data, p);
        } catch (const DbError &e) {
            Hlasky::ChybaOperace(QStringLiteral("Pravidlo se nepodařilo uložit."), e, this);
            return;
        }
        m_pravidlo = p;
    }
    m_navrh.id_kategorie = kategorie;
    m_navrh.id_firma = idFirmy;
    m_navrh.poznamka = poznamka;
    // Without a rule made here the id becomes -1, even if the proposal came from an earlier rule:
    // the values are now the user's own choice.
    m_navrh.id_pravidla = m_pravidlo ? m_pravidlo->id : -1;
    accept();
}
