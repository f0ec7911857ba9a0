/*
 * Edits one company across two tables: its own row in firma and its bank number in firma_banka.
 * The constructor builds the fields, naplnZeZaznamu fills them from the loaded row and reads the
 * newest bank number, and KontrolaZadani checks them. The SQL methods and nastavParametry supply
 * the statement for firma, while ulozDalsi writes the bank number separately. That last step needs
 * a valid ID, so for a new company it has to come after the insert. m_puvodniUcet links loading
 * and saving: it tells whether the number changed and which row to replace.
 */
#include "refdata/UFirma.h"

#include "controls/Mujedit.h"
#include "data/CisloUctu.h"
#include "data/Query.h"
#include "frames/Hlasky.h"
#include "frames/HlavniOkno.h"
#include "frames/Kontroly.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// The minimum width of a field made by pridejPole. The postcode and town share it between them in
// one row.
constexpr int sirkaPole = 300;
constexpr int sirkaPsc = 64;

} // namespace

// Rows appear in the order they are added, and every field must exist before textovaPole() is used
// near the end, since that list holds the pointers as they are at the time of the call.
TFormFirma::TFormFirma(QWidget *parent) : TFormZaznam(QStringLiteral("firma"), QStringLiteral("Firma"), parent)
{
    pridejNazev();
    nazev2 = pridejPole(QStringLiteral("nazev2"));
    formular()->addRow(QString(), nazev2);
    ulice = pridejPole(QStringLiteral("ulice"));
    pridejRadek(QStringLiteral("U&lice"), ulice);

    psc = pridejPole(QStringLiteral("psc"), 5);
    // Accepts from none to five digits, so the postcode may stay empty, "11000" can be typed and
    // the space in "110 00" cannot.
    psc->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), psc));
    // pridejPole has set a minimum of 300, so the minimum must be lowered along with the maximum
    // for the field to become narrow.
    psc->setMinimumWidth(sirkaPsc);
    psc->setMaximumWidth(sirkaPsc);
    mesto = pridejPole(QStringLiteral("mesto"));
    // 300 - 64 - 6 leaves 230, so postcode, gap and town together are as wide as a single field.
    // The 6 is the spacing set on the layout below.
    mesto->setMinimumWidth(sirkaPole - sirkaPsc - 6);
    auto *pscMesto = new QHBoxLayout;
    pscMesto->setSpacing(6);
    pscMesto->addWidget(psc);
    pscMesto->addWidget(mesto);
    auto *pscLabel = new QLabel(QStringLiteral("&PSČ a Město:"), this);
    // The row holds a layout instead of a single widget, so the form layout sets no buddy by
    // itself; without this line the label's shortcut would lead nowhere.
    pscLabel->setBuddy(psc);
    formular()->addRow(pscLabel, pscMesto);

    telefon = pridejPole(QStringLiteral("telefon"));
    pridejRadek(QStringLiteral("&Telefon:"), telefon);
    info1 = pridejPole(QStringLiteral("info1"));
    pridejRadek(QStringLiteral("&Další info:"), info1);
    info2 = pridejPole(QStringLiteral("info2"));
    formular()->addRow(QString(), info2);
    info3 = pridejPole(QStringLiteral("info3"));
    formular()->addRow(QString(), info3);
    ucet = pridejPole(QStringLiteral("ucet"));
    ucet->setAccessibleName(QStringLiteral("Bankovní účet"));
    pridejRadek(QStringLiteral("Ban&kovní účet:"), ucet);

    pridejAktivni();
    // The lines without a label of their own are named as a refusal names them.
    for (const auto &[pole, jmeno] : textovaPole()) {
        // Fields with a row label of their own are skipped. The town is not, because the label it
        // shares belongs to the postcode.
        if (pole != nazev && pole != ulice && pole != telefon && pole != info1 && pole != ucet)
            pole->setAccessibleName(jmeno);
    }
    dokonci();
    BitBtn1->setObjectName(QStringLiteral("Ulozit"));
}

// The object name doubles as the column name: naplnZeZaznamu reads each field by it, so it must
// match the table firma. The caller still has to place the field in the form.
TMujEdit *TFormFirma::pridejPole(const QString &jmeno, int maxLength)
{
    auto *pole = new TMujEdit(this);
    pole->setObjectName(jmeno);
    pole->setMaxLength(maxLength);
    pole->setMinimumWidth(sirkaPole);
    return pole;
}

// KontrolaZadani goes through this list in order, so the first bad field here is the one reported.
// The postcode is left out, as its validator admits digits only, and so is the bank account, which
// has its own check.
QList<std::pair<TMujEdit *, QString>> TFormFirma::textovaPole() const
{
    return {{nazev, QStringLiteral("Název")},
            {nazev2, QStringLiteral("Název (2. řádek)")},
            {ulice, QStringLiteral("Ulice")},
            {mesto, QStringLiteral("Město")},
            {telefon, QStringLiteral("Telefon")},
            {info1, QStringLiteral("Další info")},
            {info2, QStringLiteral("Další info (2. řádek)")},
            {info3, QStringLiteral("Další info (3. řádek)")}};
}

QWidget *TFormFirma::vlastnikZprav() const
{
    return FormHlavni ? FormHlavni->okno() : TFormZaznam::vlastnikZprav();
}

// Stops at the first problem, so the user sees one message at a time. The check for an existing
// record runs last, once the fields themselves have passed.
bool TFormFirma::KontrolaZadani()
{
    // The shared check reports an empty name in its own words; this dialog adds its own.
    if (!KontrolaMujEdit(nazev, true)) {
        Hlasky::Informace(QStringLiteral("Položka musí být vyplněna!"), vlastnikZprav());
        return false;
    }
    for (const auto &[pole, jmeno] : textovaPole()) {
        if (!kontrolaZnakuProDatabazi(pole, jmeno))
            return false;
    }
    // A blank account is allowed. For a filled one, CisloUctu::Chyba returns the text of the
    // problem, or an empty string when there is none.
    if (!ucet->text().trimmed().isEmpty()) {
        const QString chyba = CisloUctu::Chyba(ucet->text());
        if (!chyba.isEmpty()) {
            Hlasky::Upozorneni(chyba, vlastnikZprav());
            ucet->setFocus();
            return false;
        }
    }
    return kontrolaExistence();
}

void TFormFirma::naplnZeZaznamu(const Query &q)
{
    for (TMujEdit *pole : {nazev, nazev2, ulice, psc, mesto, telefon, info1, info2, info3})
        pole->setText(q.field(pole->objectName()).toString());
    Aktivni->setChecked(q.field(QStringLiteral("aktivni")).toString().trimmed() == QLatin1String("A"));
    // Cleared before the query so that a failed read leaves it empty. The field is then blank too,
    // and ulozDalsi sees no change and deletes nothing.
    m_puvodniUcet.clear();
    try {
        Query b(data().DBConnection);
        // A company can have several numbers, and the one with the highest id is taken as the
        // newest: of rows 3 and 8, row 8 is shown.
        b.add(QStringLiteral(
                "SELECT FIRST 1 cislo FROM firma_banka WHERE id_firma = :PFirma ORDER BY id_firma_banka DESC"));
        b.setParam(QStringLiteral("PFirma"), q.field(QStringLiteral("id_firma")).toInt());
        b.open();
        if (!b.eof())
            m_puvodniUcet = b.field(QStringLiteral("cislo")).toString().trimmed();
        b.close();
    } catch (const std::exception &) {
        // Without its bank numbers the company is still shown and edited.
    }
    ucet->setText(m_puvodniUcet);
}

void TFormFirma::ulozDalsi()
{
    const QString novy = CisloUctu::Normalizuj(ucet->text());
    // The typed text is normalised before the comparison, so entering the same account in another
    // notation writes nothing.
    if (novy == m_puvodniUcet)
        return;
    Query q(data().DBConnection);
    // Only the number that was shown is removed; the company's other numbers stay. With the field
    // emptied, the method ends after this step.
    if (!m_puvodniUcet.isEmpty()) {
        q.add(QStringLiteral("DELETE FROM firma_banka WHERE id_firma = :PFirma AND cislo = :PCislo"));
        q.setParam(QStringLiteral("PFirma"), ID);
        q.setParam(QStringLiteral("PCislo"), m_puvodniUcet);
        q.exec();
    }
    if (novy.isEmpty())
        return;
    // The number may be one of the company's others already (learnt from a statement): written
    // anew, it becomes the newest, the one the dialog and the payment's code take.
    q.clearText();
    q.clearParams();
    q.add(QStringLiteral("DELETE FROM firma_banka WHERE id_firma = :PFirma AND cislo = :PCislo"));
    q.setParam(QStringLiteral("PFirma"), ID);
    q.setParam(QStringLiteral("PCislo"), novy);
    q.exec();
    // add() appends to the text already there, so the query must be emptied before it is used for
    // the next statement.
    q.clearText();
    q.clearParams();
    q.add(QStringLiteral("INSERT INTO firma_banka (id_firma, cislo) VALUES (:PFirma, :PCislo)"));
    q.setParam(QStringLiteral("PFirma"), ID);
    q.setParam(QStringLiteral("PCislo"), novy);
    q.exec();
}

// The two pieces form one statement, which is why the first ends with a comma. nastavParametry
// does not set :PID.
QStringList TFormFirma::sqlUpdate() const
{
    return {QStringLiteral("UPDATE firma SET nazev = :PNazev, nazev2 = :Pnazev2, ulice = :Pulice, psc = :PPsc,"),
            QStringLiteral("mesto = :Pmesto, telefon = :Ptelefon, info1 = :Pinfo1, info2 = :Pinfo2, info3 = :Pinfo3, "
                           "aktivni = :PAktivni WHERE id_firma = :PID")};
}

// The id column is not named, so the database has to supply it.
QStringList TFormFirma::sqlInsert() const
{
    return {QStringLiteral(
                    "INSERT INTO firma (nazev, nazev2, ulice, psc, mesto, telefon, info1, info2, info3, aktivni)"),
            QStringLiteral("VALUES (:PNazev, :Pnazev2, :Pulice, :Ppsc, :Pmesto, :PTelefon, :Pinfo1, :Pinfo2, :Pinfo3, "
                           ":PAktivni)")};
}

// Serves both the update and the insert, so a new column has to be added to both statements and
// here. The bank account is absent because ulozDalsi stores it.
void TFormFirma::nastavParametry(Query &q) const
{
    q.setParam(QStringLiteral("PNazev"), nazev->text());
    q.setParam(QStringLiteral("PNazev2"), nazev2->text());
    q.setParam(QStringLiteral("PUlice"), ulice->text());
    q.setParam(QStringLiteral("PPsc"), psc->text());
    q.setParam(QStringLiteral("PMesto"), mesto->text());
    q.setParam(QStringLiteral("PTelefon"), telefon->text());
    q.setParam(QStringLiteral("PInfo1"), info1->text());
    q.setParam(QStringLiteral("PInfo2"), info2->text());
    q.setParam(QStringLiteral("PInfo3"), info3->text());
    q.setParam(QStringLiteral("PAktivni"), Aktivni->isChecked() ? QStringLiteral("A") : QStringLiteral("N"));
}

bool UFirma::OtevriNovy(int &id)
{
    return ZaznamDialog::OtevriNovy<TFormFirma>(id);
}

bool UFirma::OtevriEdit(int id)
{
    return ZaznamDialog::OtevriEdit<TFormFirma>(id);
}
