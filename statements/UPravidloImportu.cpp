/*
 * Edits one import rule and saves it; the filling of the lists and the check of the fields are
 * static, so they can be used without this dialog. The constructor puts the given rule into the
 * fields, and uloz reads them back, has kontrola judge them and saves a copy, which replaces
 * m_pravidlo only when the database has taken it. Chosen keys pass through klic, where -1 means
 * nothing chosen. Both database lists are read through the shared query data.QPom1, one after the
 * other.
 */
#include "statements/UPravidloImportu.h"

#include "controls/HtmlCombo.h"
#include "data/Databaze.h"
#include "data/DbError.h"
#include "data/Win1250.h"
#include "frames/Hlasky.h"
#include "frames/NaplnCombo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormPravidloImportu::TFormPravidloImportu(Databaze &data, const Vypisy::PravidloImportu &pravidlo, QWidget *parent)
    : QDialog(parent), m_data(data), m_pravidlo(pravidlo)
{
    // A negative key marks a rule that has not been saved yet.
    setWindowTitle(pravidlo.id < 0 ? QStringLiteral("Nové pravidlo importu") : QStringLiteral("Pravidlo importu"));
    edText = new QLineEdit(pravidlo.text, this);
    edText->setObjectName(QStringLiteral("edText"));
    // kontrola does not look at the length, so this limit is what keeps the typed text within
    // MaxDelkaPravidla.
    edText->setMaxLength(Vypisy::MaxDelkaPravidla);
    cbKde = new QComboBox(this);
    cbKde->setObjectName(QStringLiteral("cbKde"));
    naplnKde(cbKde);
    // The enum's number serves as the list index and uloz casts the index back, so naplnKde must
    // add its items in the order of KdePravidlo.
    cbKde->setCurrentIndex(int(pravidlo.kde));
    hcKategorie = new THtmlCombo(this);
    hcKategorie->setObjectName(QStringLiteral("hcKategorie"));
    hcKategorie->setMinimumWidth(260);
    naplnKategorie(hcKategorie, data, std::nullopt, this);
    if (pravidlo.id_kategorie >= 0)
        hcKategorie->NastavPrvekzHodnoty(QString::number(pravidlo.id_kategorie));
    hcFirma = new THtmlCombo(this);
    hcFirma->setObjectName(QStringLiteral("hcFirma"));
    hcFirma->setMinimumWidth(260);
    naplnFirmy(hcFirma, data, this);
    if (pravidlo.id_firma)
        hcFirma->NastavPrvekzHodnoty(QString::number(*pravidlo.id_firma));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Text:"), edText);
    form->addRow(QStringLiteral("&Hledat:"), cbKde);
    form->addRow(QStringLiteral("&Kategorie:"), hcKategorie);
    form->addRow(QStringLiteral("&Firma:"), hcFirma);
    btnUlozit = new QPushButton(QStringLiteral("&Uložit"), this);
    btnUlozit->setObjectName(QStringLiteral("btnUlozit"));
    btnUlozit->setDefault(true);
    btnZpet = new QPushButton(QStringLiteral("&Zpět"), this);
    btnZpet->setObjectName(QStringLiteral("btnZpet"));
    auto *tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(btnUlozit);
    tlacitka->addWidget(btnZpet);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(tlacitka);
    connect(btnUlozit, &QPushButton::clicked, this, &TFormPravidloImportu::uloz);
    connect(btnZpet, &QPushButton::clicked, this, &QDialog::reject);
    edText->setFocus();
}

void TFormPravidloImportu::naplnKategorie(THtmlCombo *combo, Databaze &data, std::optional<bool> vydaj,
                                          QWidget *vlastnik)
{
    SeznamZDotazu seznam;
    seznam.sql = QStringLiteral("SELECT * FROM kategorie WHERE aktivni = 'A'");
    // A payment made from money that left the account is an expense (or a transfer out), and
    // the other way round: a category of the other direction would count it wrongly.
    if (vydaj)
        seznam.sql
                += *vydaj ? QStringLiteral(" AND smer IN ('V', 'O')") : QStringLiteral(" AND smer IN ('P', 'N', 'Z')");
    seznam.sql += QStringLiteral(" ORDER BY nazev");
    seznam.klic = QStringLiteral("id_kategorie");
    seznam.textChyby = QStringLiteral("Nepodařilo se připravit seznam kategorií.");
    NaplnCombo(combo, data.QPom1, seznam, vlastnik);
}

void TFormPravidloImportu::naplnFirmy(THtmlCombo *combo, Databaze &data, QWidget *vlastnik)
{
    SeznamZDotazu seznam;
    seznam.sql = QStringLiteral("SELECT * FROM firma WHERE aktivni = 'A' ORDER BY nazev");
    seznam.klic = QStringLiteral("id_firma");
    // A rule may do without a company, so this list sets a first item; the category list sets
    // none, as kontrola insists on a category.
    seznam.prvni = QString();
    seznam.vybratPrvni = false;
    seznam.textChyby = QStringLiteral("Nepodařilo se připravit seznam firem.");
    NaplnCombo(combo, data.QPom1, seznam, vlastnik);
}

void TFormPravidloImportu::naplnKde(QComboBox *combo)
{
    for (const Vypisy::KdePravidlo kde :
         {Vypisy::KdePravidlo::Zprava, Vypisy::KdePravidlo::Protistrana, Vypisy::KdePravidlo::Oboji})
        combo->addItem(Vypisy::TextKde(kde));
}

// Text that is no number makes toInt return 0, which would pass for a key, hence the `ok` flag. A
// list with no current item and a negative number give -1 as well; the value "17" of a current
// item gives 17.
int TFormPravidloImportu::klic(const THtmlCombo *combo)
{
    bool ok = false;
    const int id = combo->Value().toInt(&ok);
    return ok && combo->currentIndex() >= 0 && id >= 0 ? id : -1;
}

// The first failed check gives the message: a text of blanks only counts as empty, then the
// characters must fit Windows-1250, then a category must be chosen. The company is not asked for,
// being optional.
QString TFormPravidloImportu::kontrola(const QString &text, int id_kategorie)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("Není vyplněn text pravidla.");
    if (!lzeUlozitVeWin1250(text))
        return QStringLiteral("Text pravidla obsahuje znak, který nelze uložit.");
    if (id_kategorie < 0)
        return QStringLiteral("Není vybrána kategorie.");
    return {};
}

void TFormPravidloImportu::uloz()
{
    const QString chyba = kontrola(edText->text(), klic(hcKategorie));
    if (!chyba.isEmpty()) {
        Hlasky::Upozorneni(chyba, this);
        if (klic(hcKategorie) < 0 && !edText->text().trimmed().isEmpty())
            hcKategorie->setFocus();
        else
            edText->setFocus();
        return;
    }
    // Working on a copy means that when Uloz throws, m_pravidlo keeps the old rule and the dialog
    // stays open with the typed fields for another try.
    Vypisy::PravidloImportu p = m_pravidlo;
    p.text = edText->text().trimmed();
    p.kde = Vypisy::KdePravidlo(cbKde->currentIndex());
    p.id_kategorie = klic(hcKategorie);
    const int firma = klic(hcFirma);
    p.id_firma = firma >= 0 ? std::optional<int>(firma) : std::nullopt;
    try {
        // A new rule has its key only from here on; the list of rules reads it from pravidlo() to
        // stand on the new row.
        p.id = Vypisy::PravidlaImportu::Uloz(m_data, p);
    } catch (const DbError &e) {
        Hlasky::ChybaOperace(QStringLiteral("Pravidlo se nepodařilo uložit."), e, this);
        return;
    }
    m_pravidlo = p;
    accept();
}
