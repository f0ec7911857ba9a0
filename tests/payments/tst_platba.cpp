// The payment dialog as a person uses it: the letter keys of the dates and of the paid amount,
// a payment typed by keys alone, the checks with their messages and focus, what the row stores,
// the follow-up actions of a category, the "..." buttons, and a failed write that keeps the entry.
#include "controls/DatumEdit.h"
#include "controls/HtmlCombo.h"
#include "controls/K_Edit.h"
#include "controls/Mujedit.h"
#include "frames/SadaPrikazu.h"
#include "payments/PrikazyPlateb.h"
#include "payments/UPlatba.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/TestHlavniOkno.h"
#include "vehicles/PrikazyAut.h"

#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// The form in which den() writes dates for the fields and in which dateKeys() parses an expected
// text back.
const QString F = QStringLiteral("dd.MM.yyyy");

// The date `posun` days from today, negative for the past, as a date field's text. Rows that
// depend on today, such as those around the 14-day limit, have to be computed and cannot be fixed
// dates.
QString den(int posun)
{
    return QDate::currentDate().addDays(posun).toString(F);
}

// The focused widget; a stand-in without a name when nothing has the focus.
QWidget *fokus()
{
    // Local to the function because a QWidget may be created only once the application object
    // exists. Its empty object name makes a comparison of names fail with a readable message where
    // a null pointer would crash.
    static QWidget nic;
    QWidget *w = QApplication::focusWidget();
    return w ? w : &nic;
}

// Puts a typed amount into a money field without giving it the focus, in the user's separator.
void vlozCastku(TKEdit *pole, QString text)
{
    // The rows write amounts with a comma, while the field expects the separator of the current
    // settings, so "0,1" is adapted before it is set.
    pole->setText(text.replace(',', pole->Number().DecimalSeparator));
}

// The focus is looked up anew for each key, so a key lands wherever the previous one moved the
// focus. That is what lets a test walk through the dialog without naming the target fields.
void klavesa(Qt::Key k)
{
    QTest::keyClick(fokus(), k);
}

// The stored amounts and the date of payment of a row, NULL spelled out.
const char *SloupceCastek = "SELECT coalesce(cast(castka_k_uhrade AS varchar(20)), 'NULL') || '|' || "
                            "coalesce(cast(uhrazeno AS varchar(20)), 'NULL') || '|' || "
                            "coalesce(cast(rozdil AS varchar(20)), 'NULL') || '|' || "
                            "coalesce(cast(datum_uhrazeni AS varchar(20)), 'NULL') FROM platba WHERE id_platba = %1";

} // namespace

// Tests share nothing but m_app, which is rebuilt around each test function and each data row.
// They therefore may count the rows of platba or the recorded messages from zero, and a test that
// adds a trigger does not disturb the next one.
class TstPlatba : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after every row of a data-driven test, not just
    // once per function.
    void init() { m_app = std::make_unique<TestHlavniOkno>(); }
    void cleanup() { m_app.reset(); }

    void dateKeys_data();
    void dateKeys();
    void paidAmountKeysAndChangeRule();
    void paymentTypedByKeysAlone();
    void checks_data();
    void checks();
    void editKeepsNullCompanyAndOrigin();
    void duplicateOfPaidPaymentIsPaid();
    void followUpActions_data();
    void followUpActions();
    void inlineCategoryAndCompany();
    void failedWriteKeepsTheEntry();

private:
    // Inserts a payment past the dialog and returns its id, taken as the highest in the table, so
    // ids must grow with each insert. Both arguments go into the SQL as they are: text and date
    // values must bring their own quotes.
    int vlozPlatbu(const QString &sloupce, const QString &hodnoty)
    {
        m_app->exec(QString("INSERT INTO platba (%1) VALUES (%2)").arg(sloupce, hodnoty));
        return m_app->scalar("SELECT max(id_platba) FROM platba").toInt();
    }
    // Finds a category's id by its name, so that tests do not depend on the order in which
    // categories were created. The name is placed between quotes unescaped and must not contain an
    // apostrophe.
    int kategorie(const QString &nazev)
    {
        return m_app->scalar(QString("SELECT id_kategorie FROM kategorie WHERE nazev = '%1'").arg(nazev)).toInt();
    }
    std::unique_ptr<TestHlavniOkno> m_app;
};

// The three dates are the state before the key is pressed; `vysledek` is the text afterwards of
// the one field named in `pole`. The same letter means different things in different fields, hence
// rows for each field.
void TstPlatba::dateKeys_data()
{
    QTest::addColumn<QString>("pole");
    QTest::addColumn<QString>("klavesa");
    QTest::addColumn<QString>("vystaveni");
    QTest::addColumn<QString>("splatnosti");
    QTest::addColumn<QString>("uhrazeni");
    QTest::addColumn<QString>("vysledek");
    // A date field without a date has a text of its own, so both the starting state and the
    // expected result use this constant and not an empty string.
    const QString prazdne = TDatumEdit::PrazdnyText;
    // 2024 is a leap year, so one day before 1 March is 29 February.
    QTest::newRow("issue v steps back") << "datum_vystaveni"
                                        << "v"
                                        << "01.03.2024" << prazdne << prazdne << "29.02.2024";
    // With no date to step from, the key counts from today and gives yesterday.
    QTest::newRow("issue v on empty") << "datum_vystaveni"
                                      << "v" << prazdne << prazdne << prazdne << den(-1);
    // The issue date has no clearing key: c must leave the date alone, unlike in the two other
    // date fields.
    QTest::newRow("issue c is no key") << "datum_vystaveni"
                                       << "c"
                                       << "01.03.2024" << prazdne << prazdne << "01.03.2024";
    // In the due date v copies the issue date, giving 10.03., and does not step back, which would
    // give 19.03.
    QTest::newRow("due v copies issue") << "datum_splatnosti"
                                        << "v"
                                        << "10.03.2024"
                                        << "20.03.2024" << prazdne << "10.03.2024";
    QTest::newRow("due c clears") << "datum_splatnosti"
                                  << "c"
                                  << "10.03.2024"
                                  << "20.03.2024" << prazdne << prazdne;
    QTest::newRow("due s is no key") << "datum_splatnosti"
                                     << "s"
                                     << "10.03.2024"
                                     << "20.03.2024" << prazdne << "20.03.2024";
    QTest::newRow("paid v on empty") << "datum_uhrazeni"
                                     << "v"
                                     << "10.03.2024" << prazdne << prazdne << den(-1);
    // Stepping back must cross the end of a year, too.
    QTest::newRow("paid v steps back") << "datum_uhrazeni"
                                       << "v" << prazdne << prazdne << "01.01.2024"
                                       << "31.12.2023";
    QTest::newRow("paid s copies due") << "datum_uhrazeni"
                                       << "s" << prazdne << "20.03.2024" << prazdne << "20.03.2024";
    // Copying from an empty due date empties the date of payment; the old 05.03. does not stay.
    QTest::newRow("paid s, no due") << "datum_uhrazeni"
                                    << "s" << prazdne << prazdne << "05.03.2024" << prazdne;
    QTest::newRow("paid k copies issue") << "datum_uhrazeni"
                                         << "k"
                                         << "10.03.2024" << prazdne << prazdne << "10.03.2024";
    QTest::newRow("paid c clears") << "datum_uhrazeni"
                                   << "c" << prazdne << prazdne << "05.03.2024" << prazdne;
    // The letters count only in lower case: a capital K neither copies the issue date 10.03. nor
    // changes what is there.
    QTest::newRow("capital K is no key") << "datum_uhrazeni"
                                         << "K"
                                         << "10.03.2024" << prazdne << "05.03.2024"
                                         << "05.03.2024";
}

// Sets all three dates first, as some keys copy from a neighbouring field, then types the letter
// into the tested field only.
void TstPlatba::dateKeys()
{
    QFETCH(QString, pole);
    QFETCH(QString, klavesa);
    QFETCH(QString, vystaveni);
    QFETCH(QString, splatnosti);
    QFETCH(QString, uhrazeni);
    QFETCH(QString, vysledek);
    TFormPlatba dlg;
    dlg.show();
    dlg.datum_vystaveni->setText(vystaveni);
    dlg.datum_splatnosti->setText(splatnosti);
    dlg.datum_uhrazeni->setText(uhrazeni);
    auto *datum = child<TDatumEdit>(&dlg, pole);
    datum->setFocus();
    QTest::keyClicks(datum, klavesa);
    QCOMPARE(datum->text(), vysledek);
    // The key v pressed again steps back one more day.
    if (klavesa == "v" && pole != "datum_splatnosti") {
        // Repeating v shows that it works on the date it has just set: from 29.02. it goes on to
        // 28.02., and from yesterday to the day before. The due date is left out, because there v
        // copies and a second press changes nothing.
        QTest::keyClicks(datum, "v");
        QCOMPARE(datum->Date(), QDate::fromString(vysledek, F).addDays(-1));
    }
}

// Follows the rule that a change of the paid amount by the user fills an empty date of payment
// with today. It needs real focus, since the field tells typing from loading by whether it has the
// focus.
void TstPlatba::paidAmountKeysAndChangeRule()
{
    TFormPlatba dlg;
    dlg.show();
    // Without an active window setFocus() does not give a field the application's focus, and the
    // rule below would not be exercised.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    // Loading a value while the field has no focus leaves the date of payment alone.
    dlg.keUhrazeno->SetValue(5);
    // If loading filled the date, opening an unpaid payment would already mark it with today's
    // date.
    QVERIFY(dlg.datum_uhrazeni->IsEmpty());

    // The amount due has to be there before the k below, which copies it into the paid amount.
    replaceText(dlg.keCastka_k_uhrade, "250,5");
    dlg.keUhrazeno->setFocus();
    QTest::keyClicks(dlg.keUhrazeno, "k");
    QCOMPARE(dlg.keUhrazeno->Value(), 250.5);
    // The letter is a command and must not also end up as text in the amount.
    QVERIFY(!dlg.keUhrazeno->text().contains('k'));
    // The copy made by k counts as a change by the user, so the empty date was filled.
    QCOMPARE(dlg.datum_uhrazeni->Date(), QDate::currentDate());

    // Typing keeps a date that is there.
    dlg.datum_uhrazeni->setText("01.02.2024");
    dlg.keUhrazeno->setFocus();
    QTest::keyClicks(dlg.keUhrazeno, "7");
    QCOMPARE(dlg.datum_uhrazeni->text(), QString("01.02.2024"));
}

// Walks from the first field to the save button without the mouse, checking after each step where
// the focus went. The order of the focus is thus part of what is tested: a field added or moved in
// the dialog needs its step here.
void TstPlatba::paymentTypedByKeysAlone()
{
    // A failed QCOMPARE inside the lambda leaves only the lambda. The flag stays false in that
    // case, and also when no dialog opened, so the QVERIFY after the command notices both.
    bool ok = false;
    // Has to be set up before the command is run, because the command does not return until the
    // modal dialog is closed.
    whenModal([&](QWidget *dlg) {
        QCOMPARE(dlg->windowTitle(), QString("Nová platba"));
        QCOMPARE(fokus()->objectName(), QString("hcUcet"));
        klavesa(Qt::Key_Down); // "Peněženka"
        klavesa(Qt::Key_Return);
        QCOMPARE(fokus()->objectName(), QString("hcKategorie"));
        QTest::keyClicks(fokus(), "J"); // "Jídlo"
        klavesa(Qt::Key_Return);
        QCOMPARE(fokus()->objectName(), QString("mePoznamka"));
        typeText(fokus(), "Nákup na týden");
        klavesa(Qt::Key_Return);
        QCOMPARE(fokus()->objectName(), QString("datum_vystaveni"));
        klavesa(Qt::Key_Return); // today stays
        QCOMPARE(fokus()->objectName(), QString("datum_splatnosti"));
        // Copies the issue date, today, which is why the row read at the end holds the same day
        // twice.
        QTest::keyClicks(fokus(), "v");
        klavesa(Qt::Key_Return);
        QCOMPARE(fokus()->objectName(), QString("keCastka_k_uhrade"));
        QTest::keyClicks(fokus(), "1234,5");
        // The Down key leaves an amount field just as Return does; in the account list above it
        // chose an item.
        klavesa(Qt::Key_Down);
        QCOMPARE(fokus()->objectName(), QString("hcFirma"));
        // Left, the amount reads as an amount: its two decimals and the currency.
        QCOMPARE(child<TKEdit>(dlg, "keCastka_k_uhrade")->PaintedText(), QString("1 234,50 Kč"));
        // Passing the company without a choice must store NULL, as the query below checks.
        klavesa(Qt::Key_Return);
        QCOMPARE(fokus()->objectName(), QString("datum_uhrazeni"));
        // The date of payment is left empty on purpose, so that the k in the next field has to
        // fill it.
        klavesa(Qt::Key_Return);
        QCOMPARE(fokus()->objectName(), QString("keUhrazeno"));
        // Copies 1234.5 from the amount due and sets today as the date of payment; the stored row
        // then has a difference of 0.00.
        QTest::keyClicks(fokus(), "k");
        klavesa(Qt::Key_Return);
        QCOMPARE(fokus()->objectName(), QString("Ulozit"));
        klavesa(Qt::Key_Return);
        ok = !dlg->isVisible();
    });
    // Through the ribbon's command "Nová platba", as the user starts it.
    m_app->hlavni().prikazy().spust(PrikazyPlateb::actPlatba_Nova);
    QVERIFY(ok);
    const int id = m_app->scalar("SELECT max(id_platba) FROM platba").toInt();
    QVERIFY(id > 0);
    // A complete entry must be saved without a single message or question.
    QCOMPARE(m_app->messages().texts(), QStringList());
    // The columns are joined into one text so that one comparison covers them all. In SQL a NULL
    // in a concatenation makes the whole result NULL, so columns that may be empty are spelled out
    // with coalesce.
    const QString radek
            = m_app->scalar(QString("SELECT u.nazev || '|' || k.nazev || '|' || p.poznamka || '|' || "
                                    "coalesce(p.id_firma, 'NULL') || '|' || coalesce(p.vyslo_z_platby, 'NULL') "
                                    "|| '|' || p.datum_vystaveni || '|' || p.datum_splatnosti FROM platba p "
                                    "JOIN ucet u ON u.id_ucet = p.id_ucet JOIN kategorie k ON "
                                    "k.id_kategorie = p.id_kategorie WHERE p.id_platba = %1")
                                    .arg(id))
                      .toString();
    const QString dnes = QDate::currentDate().toString("yyyy-MM-dd");
    QCOMPARE(radek, QString("Peněženka|Jídlo|Nákup na týden|NULL|NULL|%1|%1").arg(dnes));
    QCOMPARE(m_app->scalar(QString(SloupceCastek).arg(id)).toString(), QString("1234.50|1234.50|0.00|%1").arg(dnes));
}

// Each refused row breaks one rule and otherwise holds a valid entry, so that the expected message
// cannot come from another check. `ucet` and `kategorie` are positions in the lists, -1 being no
// choice, not ids from the database.
void TstPlatba::checks_data()
{
    QTest::addColumn<int>("ucet");
    QTest::addColumn<int>("kategorie");
    QTest::addColumn<QString>("poznamka");
    QTest::addColumn<QString>("vystaveni");
    QTest::addColumn<QString>("splatnosti");
    QTest::addColumn<QString>("castka");
    QTest::addColumn<QString>("uhrazeni");
    QTest::addColumn<QString>("uhrazeno");
    QTest::addColumn<bool>("opravit"); // the answer to the 14-day question
    QTest::addColumn<QStringList>("zpravy");
    QTest::addColumn<QString>("fokusPole"); // empty: saved
    QTest::addColumn<QString>("ulozeno"); // amounts and date of payment of the saved row
    const QString p = TDatumEdit::PrazdnyText;
    const QString dnesIso = QDate::currentDate().toString("yyyy-MM-dd");
    const QString otazka = "Datum uhrazení je více jak 14 dní od dnešního datat. Přejete si opravit?";
    QTest::newRow("no account") << -1 << 0 << "" << den(0) << p << "10" << p << "0" << false
                                << QStringList{"Není vyplněn název účtu."} << "hcUcet"
                                << "";
    QTest::newRow("no category") << 0 << -1 << "" << den(0) << p << "10" << p << "0" << false
                                 << QStringList{"Není vyplněn název Kategorie."} << "hcKategorie"
                                 << "";
    // One missing date brings two messages, and the test expects both in this order. A missing due
    // date, two rows below, brings only the first.
    QTest::newRow("no issue date") << 0 << 0 << "" << p << den(0) << "10" << p << "0" << false
                                   << QStringList{"Položka musí být zadána", "Není zadán datum vystavení."}
                                   << "datum_vystaveni"
                                   << "";
    QTest::newRow("due before issue") << 0 << 0 << "" << den(0) << den(-1) << "10" << p << "0" << false
                                      << QStringList{"Datum vystavení nemůže být větší, než datum splatnosti."}
                                      << "datum_splatnosti"
                                      << "";
    // A due date is required once there is an amount due; rows with "0" as the amount pass without
    // it.
    QTest::newRow("amount due without due date") << 0 << 0 << "" << den(0) << p << "10" << p << "0" << false
                                                 << QStringList{"Položka musí být zadána"} << "datum_splatnosti"
                                                 << "";
    // Just above the limit: 999 999,99 is the largest amount the message allows.
    QTest::newRow("amount due too large")
            << 0 << 0 << "" << den(0) << den(0) << "1000000" << p << "0" << false
            << QStringList{"Částka nesmí být větší než 999 999,99 Kč."} << "keCastka_k_uhrade"
            << "";
    // The amount due is zero, so the missing due date is no obstacle and the check of the date of
    // payment is reached.
    QTest::newRow("paid without its date") << 0 << 0 << "" << den(0) << p << "0" << p << "50" << false
                                           << QStringList{"Zadejte datum uhrazení."} << "datum_uhrazeni"
                                           << "";
    // A date of payment alone does not make a payment; the focus goes to the paid amount, not to
    // the amount due.
    QTest::newRow("no amount at all") << 0 << 0 << "" << den(0) << p << "0" << den(0) << "0" << false
                                      << QStringList{"Zadejte alespoň jednu částku - k úhradě nebo uhrazeno."}
                                      << "keUhrazeno"
                                      << "";
    // The bytes form one four-byte UTF-8 character, which takes two QChars in a QString. The note
    // is refused before anything is written, and the message names the field.
    QTest::newRow("note the database cannot hold")
            << 0 << 0 << QString::fromUtf8("Dort \xF0\x9F\x8E\x82") << den(0) << den(0) << "10" << p << "0" << false
            << QStringList{"Položka \"Poznámka\" obsahuje znaky, které nelze uložit "
                           "(například emoji nebo znaky cizích písem). Upravte ji, prosím."}
            << "mePoznamka"
            << "";
    // Agreeing to correct the date stops the save: the dialog stays open with the focus on the
    // date, and nothing is stored.
    QTest::newRow("paid 15 days ago, corrected")
            << 0 << 0 << "" << den(0) << p << "0" << den(-15) << "50" << true << QStringList{otazka} << "datum_uhrazeni"
            << "";
    // The question is about the distance from today, so a future date raises it as well. Declining
    // saves the entry. The zero amount due is stored as NULL, yet the difference is still counted:
    // 50 - 0 = 50.00.
    QTest::newRow("paid 15 days ahead, kept")
            << 0 << 0 << "" << den(0) << p << "0" << den(15) << "50" << false << QStringList{otazka} << ""
            << QString("NULL|50.00|50.00|%1").arg(QDate::currentDate().addDays(15).toString("yyyy-MM-dd"));
    // The limit is more than 14 days, so exactly 14 days must not ask.
    QTest::newRow("paid 14 days ago, no question")
            << 0 << 0 << "" << den(0) << p << "0" << den(-14) << "0,1" << false << QStringList{} << ""
            << QString("NULL|0.10|0.10|%1").arg(QDate::currentDate().addDays(-14).toString("yyyy-MM-dd"));
    // Due on the day of issue is allowed; only an earlier due date is refused. With nothing paid,
    // the paid amount, the difference and the date of payment are all stored as NULL.
    QTest::newRow("due date equal to issue")
            << 0 << 0 << "" << den(0) << den(0) << "1000" << p << "0" << false << QStringList{} << ""
            << "1000.00|NULL|NULL|NULL";
    // The difference is paid minus due, 0.10 - 0.30 = -0.20, so a negative number is what remains
    // to be paid.
    QTest::newRow("underpaid") << 0 << 0 << "" << den(0) << den(0) << "0,3" << den(0) << "0,1" << false << QStringList{}
                               << "" << QString("0.30|0.10|-0.20|%1").arg(dnesIso);
    // The question about the date still comes, although the date is not stored in the end because
    // nothing was paid.
    QTest::newRow("date of payment without amount is dropped")
            << 0 << 0 << "" << den(0) << den(0) << "10" << den(-20) << "0" << false << QStringList{otazka} << ""
            << "10.00|NULL|NULL|NULL";
}

// Fills the dialog from the row, tries to save once and records what happened; the comparisons
// wait until the dialog is closed. A row with an empty `fokusPole` must save, any other must leave
// the table empty.
void TstPlatba::checks()
{
    QFETCH(int, ucet);
    QFETCH(int, kategorie);
    QFETCH(QString, poznamka);
    QFETCH(QString, vystaveni);
    QFETCH(QString, splatnosti);
    QFETCH(QString, castka);
    QFETCH(QString, uhrazeni);
    QFETCH(QString, uhrazeno);
    QFETCH(bool, opravit);
    QFETCH(QStringList, zpravy);
    QFETCH(QString, fokusPole);
    QFETCH(QString, ulozeno);
    // The answer must be ready beforehand, as the question comes up in the middle of saving.
    m_app->messages().answer(opravit);
    QString fokusPo;
    bool otevreny = false;
    whenModal([&](QWidget *w) {
        auto *dlg = static_cast<TFormPlatba *>(w);
        dlg->hcUcet->setCurrentIndex(ucet);
        dlg->hcKategorie->setCurrentIndex(kategorie);
        dlg->mePoznamka->setText(poznamka);
        dlg->datum_vystaveni->setText(vystaveni);
        dlg->datum_splatnosti->setText(splatnosti);
        replaceText(dlg->keCastka_k_uhrade, castka);
        dlg->datum_uhrazeni->setText(uhrazeni);
        // Typed without the focus, so that the change rule does not fill the date.
        vlozCastku(dlg->keUhrazeno, uhrazeno);
        dlg->Ulozit->setFocus();
        // Visibility right after this key tells the outcome: a successful save closes the dialog,
        // a refused one leaves it open with the focus on the field to correct.
        QTest::keyClick(dlg->Ulozit, Qt::Key_Return);
        otevreny = dlg->isVisible();
        fokusPo = otevreny ? fokus()->objectName() : QString();
        // A refused dialog has to be left by hand, otherwise OtevriNovy below would never return.
        if (otevreny)
            dlg->Zpet->click();
    });
    int id = -1;
    const bool ulozil = UPlatba::OtevriNovy(id);
    QCOMPARE(m_app->messages().texts(), zpravy);
    // After a save `fokusPo` is empty, the same as the expected value of such rows, so one
    // comparison serves both outcomes.
    QCOMPARE(fokusPo, fokusPole);
    QCOMPARE(ulozil, fokusPole.isEmpty());
    if (ulozil)
        QCOMPARE(m_app->scalar(QString(SloupceCastek).arg(id)).toString(), ulozeno);
    else
        QCOMPARE(m_app->scalar("SELECT count(*) FROM platba").toInt(), 0);
}

// Changes only the note of an existing payment and checks that the columns the user did not touch
// survive: a missing company stays NULL and vyslo_z_platby stays 7.
void TstPlatba::editKeepsNullCompanyAndOrigin()
{
    const int jidlo = kategorie("Jídlo");
    const int id = vlozPlatbu(
            "vyslo_z_platby, id_kategorie, id_ucet, poznamka, datum_vystaveni, castka_k_uhrade, datum_splatnosti",
            QString("7, %1, 1, 'Oběd', '2024-03-10', 120.5, '2024-03-20'").arg(jidlo));
    QString nactenyUcet, nactenaKategorie, nactenaCastka;
    // Starts at 0 so that the -1 expected below, no company selected, can only come from the
    // dialog.
    int firma = 0;
    whenModal([&](QWidget *w) {
        auto *dlg = static_cast<TFormPlatba *>(w);
        // This and the QCOMPARE on the date of payment return from the lambda when they fail, so
        // the click on the save button is then not reached.
        QCOMPARE(dlg->windowTitle(), QString("Editovat platbu"));
        nactenyUcet = dlg->hcUcet->currentText();
        nactenaKategorie = dlg->hcKategorie->currentText();
        nactenaCastka = QString::number(dlg->keCastka_k_uhrade->Value());
        firma = dlg->hcFirma->currentIndex();
        QCOMPARE(dlg->datum_uhrazeni->text(), TDatumEdit::PrazdnyText);
        replaceText(dlg->mePoznamka, "Večeře");
        dlg->Ulozit->click();
    });
    QVERIFY(UPlatba::OtevriEdit(id));
    QCOMPARE(nactenyUcet, QString("Běžný účet"));
    QCOMPARE(nactenaKategorie, QString("Jídlo"));
    QCOMPARE(nactenaCastka, QString("120.5"));
    QCOMPARE(firma, -1);
    QCOMPARE(m_app->scalar(QString("SELECT poznamka || '|' || coalesce(id_firma, 'NULL') || '|' || vyslo_z_platby "
                                   "FROM platba WHERE id_platba = %1")
                                   .arg(id))
                     .toString(),
             QString("Večeře|NULL|7"));
    // Editing must update the row in place, not add a second one.
    QCOMPARE(m_app->scalar("SELECT count(*) FROM platba").toInt(), 1);
}

// Copies a partly paid payment, 600 of 800 with a difference of -200, and saves it unchanged. The
// amounts and the date of payment must carry over, while the link to an earlier payment must not.
void TstPlatba::duplicateOfPaidPaymentIsPaid()
{
    // All three dates are today: an old date of payment would bring up the 14-day question when
    // the copy is saved.
    const int id = vlozPlatbu("vyslo_z_platby, id_kategorie, id_ucet, poznamka, datum_vystaveni, datum_splatnosti, "
                              "castka_k_uhrade, datum_uhrazeni, uhrazeno, rozdil",
                              QString("3, %1, 2, 'Nájem', '%2', '%2', 800, '%2', 600, -200")
                                      .arg(kategorie("Energie"))
                                      .arg(QDate::currentDate().toString("yyyy-MM-dd")));
    whenModal([&](QWidget *w) {
        QCOMPARE(w->windowTitle(), QString("Duplikovat platbu"));
        static_cast<TFormPlatba *>(w)->Ulozit->click();
    });
    QVERIFY(UPlatba::OtevriDuplikat(id));
    const int kopie = m_app->scalar("SELECT max(id_platba) FROM platba").toInt();
    // The highest id must be a new one; had the dialog rewritten the original, the comparisons
    // below would compare the row with itself.
    QVERIFY(kopie != id);
    QCOMPARE(m_app->scalar(QString(SloupceCastek).arg(kopie)), m_app->scalar(QString(SloupceCastek).arg(id)));
    // vyslo_z_platby was 3 in the original and has to be NULL in the copy.
    QCOMPARE(m_app->scalar(QString("SELECT coalesce(vyslo_z_platby, 'NULL') || '|' || id_ucet || '|' || poznamka "
                                   "FROM platba WHERE id_platba = %1")
                                   .arg(kopie))
                     .toString(),
             QString("NULL|2|Nájem"));
}

// `radku` is the number of payments stored at the end: 2 when the counterpart was saved as well, 1
// when only the first was, 0 after leaving the first dialog.
void TstPlatba::followUpActions_data()
{
    QTest::addColumn<QString>("kategorie");
    QTest::addColumn<bool>("ulozit"); // "&Uložit" in the first dialog, else "&Zpět"
    QTest::addColumn<bool>("ulozitPrevod"); // "&Uložit" in the counterpart, if it opens
    QTest::addColumn<int>("radku");
    QTest::addColumn<int>("tankovani");
    QTest::addColumn<bool>("protistrana");
    QTest::newRow("transfer, counterpart saved") << "Převod peněz výdej" << true << true << 2 << 0 << true;
    // Leaving the counterpart does not take back the first payment, which was already saved.
    QTest::newRow("transfer, counterpart left") << "Převod peněz výdej" << true << false << 1 << 0 << true;
    QTest::newRow("fuel runs the refuelling command") << "PHM" << true << false << 1 << 1 << false;
    QTest::newRow("plain category") << "Jídlo" << true << false << 1 << 0 << false;
    QTest::newRow("back never follows up") << "Převod peněz výdej" << false << false << 0 << 0 << false;
    // Were this category to follow up as well, saving the counterpart of a transfer would open yet
    // another dialog.
    QTest::newRow("counterpart category is no follow-up") << "Převod peněz příjem" << true << false << 1 << 0 << false;
}

void TstPlatba::followUpActions()
{
    QFETCH(QString, kategorie);
    QFETCH(bool, ulozit);
    QFETCH(bool, ulozitPrevod);
    QFETCH(int, radku);
    QFETCH(int, tankovani);
    QFETCH(bool, protistrana);
    int spusteno = 0;
    // The handler only counts, so the row for fuel shows that the command was run without a
    // refuelling dialog waiting for input.
    m_app->hlavni().prikazy().nastavObsluhu(PrikazyAut::actTankovani_Nove, [&] { ++spusteno; });
    bool otevrenaProtistrana = false;
    QString titulek, kategorieProtistrany, ucetProtistrany, castkaProtistrany;
    // Fills in and closes the first dialog. Where a counterpart is expected, it first sets up the
    // handling of that second dialog, because the click that saves is what leads to it.
    const auto vyplnit = [&](QWidget *w) {
        auto *dlg = static_cast<TFormPlatba *>(w);
        dlg->hcUcet->setCurrentIndex(1);
        dlg->hcKategorie->NastavPrvek(kategorie);
        replaceText(dlg->keCastka_k_uhrade, "500");
        dlg->datum_splatnosti->SetDate(QDate::currentDate());
        if (protistrana) {
            whenModal([&](QWidget *w2) {
                auto *dlg2 = static_cast<TFormPlatba *>(w2);
                otevrenaProtistrana = true;
                titulek = dlg2->windowTitle();
                kategorieProtistrany = dlg2->hcKategorie->currentText();
                ucetProtistrany = dlg2->hcUcet->currentText();
                castkaProtistrany = QString::number(dlg2->keCastka_k_uhrade->Value());
                // Moves the counterpart to a different account from the first payment's; the last
                // query expects it under id_ucet 1.
                dlg2->hcUcet->setCurrentIndex(0);
                (ulozitPrevod ? static_cast<QPushButton *>(dlg2->Ulozit) : dlg2->Zpet)->click();
            });
        }
        (ulozit ? dlg->Ulozit : dlg->Zpet)->click();
    };
    whenModal(vyplnit);
    int id = -1;
    // The result speaks of the first dialog only: it is true even when the counterpart was left
    // without saving.
    QCOMPARE(UPlatba::OtevriNovy(id), ulozit);
    QCOMPARE(m_app->scalar("SELECT count(*) FROM platba").toInt(), radku);
    QCOMPARE(spusteno, tankovani);
    QCOMPARE(otevrenaProtistrana, protistrana);
    if (protistrana) {
        QCOMPARE(titulek, QString("Nová platba"));
        QCOMPARE(kategorieProtistrany, QString("Převod peněz příjem"));
        QCOMPARE(ucetProtistrany, QString("Peněženka"));
        QCOMPARE(castkaProtistrany, QString("500"));
    }
    if (ulozitPrevod) {
        // `id` is the first payment's, so the condition p.id_platba > id picks the counterpart.
        QCOMPARE(m_app->scalar(QString("SELECT k.nazev || '|' || p.id_ucet || '|' || p.castka_k_uhrade FROM platba p "
                                       "JOIN kategorie k ON k.id_kategorie = p.id_kategorie WHERE p.id_platba > %1")
                                       .arg(id))
                         .toString(),
                 QString("Převod peněz příjem|1|500.00"));
    }
}

// Creates a category and a company from within an open payment. Each new item must be selected on
// return, and what was already entered must stay.
void TstPlatba::inlineCategoryAndCompany()
{
    QString kategorieVybrana, firmaVybrana, fokusPoFirme, poznamkaPo;
    whenModal([&](QWidget *w) {
        auto *dlg = static_cast<TFormPlatba *>(w);
        // Entered before either inner dialog opens, to show at the end that neither of them reset
        // the form.
        dlg->mePoznamka->setText("zůstává");
        // Set up before the key that opens the category dialog, since that key press does not
        // return until the inner dialog closes.
        whenModal([](QWidget *kat) {
            typeText(child<TMujEdit>(kat, "nazev"), "Zahrada");
            child<QPushButton>(kat, "btnUlozit")->setFocus();
            // The category is confirmed by the keyboard and the company below by a click, so both
            // ways are covered.
            QTest::keyClick(fokus(), Qt::Key_Return);
        });
        dlg->KategorieNova->setFocus();
        QTest::keyClick(dlg->KategorieNova, Qt::Key_Return);
        kategorieVybrana = dlg->hcKategorie->currentText();
        whenModal([](QWidget *firma) {
            typeText(child<TMujEdit>(firma, "nazev"), "Železářství Novák");
            child<QPushButton>(firma, "Ulozit")->click();
        });
        dlg->FirmaNovaBTN->click();
        firmaVybrana = dlg->hcFirma->currentText();
        // Asks the dialog for its own focus widget, which Qt remembers even while the window is
        // not active, so the check does not depend on activation returning after the inner dialog.
        fokusPoFirme = dlg->focusWidget() ? dlg->focusWidget()->objectName() : QString();
        poznamkaPo = dlg->mePoznamka->text();
        dlg->Zpet->click();
    });
    int id = -1;
    // The payment itself is left unsaved: the new category and company do not need it.
    QVERIFY(!UPlatba::OtevriNovy(id));
    QCOMPARE(kategorieVybrana, QString("Zahrada"));
    QCOMPARE(firmaVybrana, QString("Železářství Novák"));
    QCOMPARE(fokusPoFirme, QString("datum_uhrazeni"));
    QCOMPARE(poznamkaPo, QString("zůstává"));
}

// The first save is refused by the database itself, not by the dialog's checks; after the note is
// corrected, the second save from the same dialog must succeed.
void TstPlatba::failedWriteKeepsTheEntry()
{
    // A write the database refuses: the dialog stays with everything typed.
    m_app->exec("CREATE EXCEPTION odmitnuto 'odmítnuto'");
    // Only the note 'chyba' is refused, so changing that one field is enough for the second
    // attempt to pass.
    m_app->exec("CREATE TRIGGER odmitni FOR platba ACTIVE BEFORE INSERT POSITION 5 AS BEGIN "
                "IF (NEW.poznamka = 'chyba') THEN EXCEPTION odmitnuto; END");
    bool zustal = false;
    QString castkaPo;
    whenModal([&](QWidget *w) {
        auto *dlg = static_cast<TFormPlatba *>(w);
        typeText(dlg->mePoznamka, "chyba");
        replaceText(dlg->keCastka_k_uhrade, "99");
        dlg->datum_splatnosti->SetDate(QDate::currentDate());
        dlg->Ulozit->click();
        // Read between the two attempts, as the second one closes the dialog.
        zustal = dlg->isVisible();
        castkaPo = dlg->keCastka_k_uhrade->text();
        replaceText(dlg->mePoznamka, "opraveno");
        dlg->Ulozit->click();
    });
    int id = -1;
    QVERIFY(UPlatba::OtevriNovy(id));
    QVERIFY(zustal);
    QCOMPARE(castkaPo, QString("99"));
    // The successful second attempt must add no message of its own.
    QCOMPARE(m_app->messages().texts().size(), 1);
    // Only the beginning is compared, as more text follows the line break; the text of the
    // database's exception belongs in the details.
    QVERIFY(m_app->messages().texts().value(0).startsWith(QString("Nepořadilo se uložit data\n")));
    QVERIFY(m_app->messages().messages().value(0).details.contains("odmítnuto"));
    QCOMPARE(
            m_app->scalar(QString("SELECT poznamka || '|' || castka_k_uhrade FROM platba WHERE id_platba = %1").arg(id))
                    .toString(),
            QString("opraveno|99.00"));
}

// The dialogs are widgets, so this main has to create a full application object, unlike a guiless
// one.
QTEST_MAIN(TstPlatba)
#include "tst_platba.moc"
