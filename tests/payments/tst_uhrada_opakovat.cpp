// Settling a payment and repeating it, as a person does it: the proposal and the caption at every
// keystroke, the keys and questions of the settlement and what it stores; the repetition dialog
// by keys, the dates counted from the source, the origin of a series, and a partial failure told.
#include "controls/DatumEdit.h"
#include "controls/K_Edit.h"
#include "data/Connection.h"
#include "payments/UPlatbaOpakovat.h"
#include "payments/UPlatbaUhrada.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/TestHlavniOkno.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include <unistd.h>

namespace {

// Looked up anew at each call, so keys sent to it go wherever the dialog has just moved the focus;
// it is null when no widget of the application has the focus.
QWidget *fokus()
{
    return QApplication::focusWidget();
}

// The three captions are compared whole with the window title, so their text has to match the
// dialog's to the character.
const QString Plna = QStringLiteral("Úhrada platby - plná úhrada");
const QString Castecna = QStringLiteral("Úhrada platby - částečná úhrada");
const QString Vice = QStringLiteral("Úhrada platby - uhrazeno více!!!!");

} // namespace

// Dialog tests register a handler with whenModal, open the dialog through its static entry point
// and then read the row back with SQL; the remaining tests call VytvorOpakovani directly, without
// a dialog. Questions are answered from a queue filled beforehand, and the texts shown are
// compared afterwards.
class TstUhradaOpakovat : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and also before each data row, so queued answers
    // and recorded messages never carry over. Tests that count the whole table, or read it with "1
    // = 1", rely on platba holding no rows at this point.
    void init() { m_app = std::make_unique<TestHlavniOkno>(); }
    void cleanup() { m_app.reset(); }

    void settlementProposalAndCaption();
    void settlementStored_data();
    void settlementStored();
    void settlementDateKeysAndChecks();
    void repetitionByKeys();
    void repetitionDates_data();
    void repetitionDates();
    void repeatedOccurrencePointsToTheFirst();
    void partialFailureIsCounted();
    void fullDiskStopsThePlanWithOneMessage();

private:
    // Both arguments are pasted into the statement as SQL text, so strings need their quotes and
    // NULL can be written as it is. The new id is read back as the highest one, which holds
    // because ids rise and nothing else inserts in between.
    int vlozPlatbu(const QString &sloupce, const QString &hodnoty)
    {
        m_app->exec(QString("INSERT INTO platba (%1) VALUES (%2)").arg(sloupce, hodnoty));
        return m_app->scalar("SELECT max(id_platba) FROM platba").toInt();
    }
    // The second argument is one SQL expression, not a list: only a single value comes back.
    // Several columns must be joined with ||, and because one NULL turns the whole joined text
    // into NULL, columns that may be empty need coalesce.
    QString sloupce(int id, const QString &co)
    {
        return m_app->scalar(QString("SELECT %1 FROM platba WHERE id_platba = %2").arg(co).arg(id)).toString();
    }
    // Takes only the first column of each row, so callers join what they compare into one
    // expression. Ordering by id gives the rows in the order in which they were stored.
    QStringList radky(const QString &co, const QString &kde)
    {
        Query q(m_app->db().DBConnection);
        q.setText(QString("SELECT %1 FROM platba WHERE %2 ORDER BY id_platba").arg(co, kde));
        q.open();
        QStringList out;
        for (const auto &row : q.result().rows)
            out << row.first().toString();
        return out;
    }
    std::unique_ptr<TestHlavniOkno> m_app;
};

void TstUhradaOpakovat::settlementProposalAndCaption()
{
    // 1000 due and 300 already paid leave 700, the amount the dialog has to propose.
    const int id = vlozPlatbu("id_kategorie, id_ucet, datum_vystaveni, datum_splatnosti, castka_k_uhrade, uhrazeno",
                              "1, 1, '2024-03-01', '2024-03-15', 1000, 300");
    QStringList titulky;
    // The handler must be registered before the dialog is opened, because OtevriUhradu returns
    // only once the dialog is closed. A failed check in here leaves the lambda, not the test
    // function.
    whenModal([&](QWidget *w) {
        auto *dlg = static_cast<TFormUhrada *>(w);
        QCOMPARE(fokus(), dlg->datum_uhrazeni);
        QCOMPARE(dlg->datum_uhrazeni->Date(), QDate::currentDate());
        QCOMPARE(dlg->uhrazeno->Value(), 700.0);
        QCOMPARE(dlg->jiz_zaplaceno->Value(), 300.0);
        QCOMPARE(dlg->celkova_castka->Value(), 1000.0);
        QCOMPARE(dlg->datum_splatnosti->text(), QString("15.03.2024"));
        QVERIFY(!dlg->celkova_castka->isEnabled());
        titulky << w->windowTitle();
        QTest::keyClick(fokus(), Qt::Key_Return);
        QCOMPARE(fokus(), dlg->uhrazeno);
        // Each keystroke re-judges the entry: 7 (partial), 70, 700 (full), 7000 (over).
        for (const char *c : {"7", "0", "0", "0"}) {
            // The first key has to replace the proposed 700; appended to it, the entry would be
            // over the amount from the start. The caption counts the 300 paid earlier: 300 + 7 and
            // 300 + 70 are partial, 300 + 700 is exactly 1000, 300 + 7000 is over.
            QTest::keyClicks(fokus(), c);
            titulky << w->windowTitle();
        }
        // 7000 becomes 700 again, so the caption must also return from overpaid to full.
        QTest::keyClick(fokus(), Qt::Key_Backspace);
        titulky << w->windowTitle();
        // Leaves without saving: the call below returns false and the stored 300 stays as it was.
        static_cast<QPushButton *>(w->findChild<QPushButton *>("BitBtn2"))->click();
    });
    QVERIFY(!UPlatbaUhrada::OtevriUhradu(id));
    // Six captions: one on opening, four for the typed digits, one after Backspace.
    QCOMPARE(titulky, (QStringList{Plna, Castecna, Castecna, Plna, Vice, Plna}));
    QCOMPARE(sloupce(id, "uhrazeno"), QString("300"));
}

void TstUhradaOpakovat::settlementStored_data()
{
    // Goes into the VALUES list as it stands, so each row supplies both columns, separated by a
    // comma.
    QTest::addColumn<QString>("pred"); // castka_k_uhrade, uhrazeno before
    QTest::addColumn<QString>("zadano");
    // Answers in the order the questions come; false declines the offered correction and keeps the
    // entry.
    QTest::addColumn<QList<bool>>("odpovedi");
    QTest::addColumn<QStringList>("otazky");
    QTest::addColumn<QString>("ulozeno"); // uhrazeno|rozdil
    const QString nula = "Není zadána uhrazena částka. Chcete částku zadat?";
    const QString preplatek = "Bylo by uhrazeno více než je celková částka. Přejete si opravit?";
    QTest::newRow("full") << "1000, NULL"
                          << "1000" << QList<bool>{} << QStringList{} << "1000.00|0.00";
    // The difference is paid minus due: 600 - 1000 = -400, so a negative value is what remains to
    // be paid.
    QTest::newRow("partial") << "1000, NULL"
                             << "600" << QList<bool>{} << QStringList{} << "600.00|-400.00";
    QTest::newRow("overpaid, kept") << "1000, NULL"
                                    << "1200" << QList<bool>{false} << QStringList{preplatek} << "1200.00|200.00";
    // An empty entry is stored as a payment of 0.00, but the difference stays NULL instead of
    // becoming -1000.
    QTest::newRow("zero, kept") << "1000, NULL"
                                << "" << QList<bool>{false} << QStringList{nula} << "0.00|NULL";
    // In binary floating point 0.1 + 0.2 comes out slightly above 0.3, which would raise the
    // overpayment question. The row expects no question and a difference of exactly 0.00. The
    // entry is typed with a decimal comma.
    QTest::newRow("rest after part") << "0.3, 0.1"
                                     << "0,2" << QList<bool>{} << QStringList{} << "0.30|0.00";
    // A missing amount due counts as zero, so paying 50 is 50 too much and the question is asked.
    QTest::newRow("no amount due") << "NULL, NULL"
                                   << "50" << QList<bool>{false} << QStringList{preplatek} << "50.00|50.00";
}

void TstUhradaOpakovat::settlementStored()
{
    QFETCH(QString, pred);
    QFETCH(QString, zadano);
    QFETCH(QList<bool>, odpovedi);
    QFETCH(QStringList, otazky);
    QFETCH(QString, ulozeno);
    const int id = vlozPlatbu("id_kategorie, id_ucet, datum_vystaveni, castka_k_uhrade, uhrazeno",
                              "1, 1, '2024-03-01', " + pred);
    // Queued before the dialog opens, since the questions come up while the handler is still
    // pressing keys.
    for (bool a : odpovedi)
        m_app->messages().answer(a);
    whenModal([&](QWidget *w) {
        auto *dlg = static_cast<TFormUhrada *>(w);
        // Return accepts the proposed date, today, and moves on to the amount; the question about
        // a distant date therefore stays out of these rows.
        QTest::keyClick(fokus(), Qt::Key_Return);
        replaceText(dlg->uhrazeno, zadano);
        QTest::keyClick(fokus(), Qt::Key_Return); // on to "&Uložit"
        // Confirms where the focus is before the next Return, which is meant to press this button
        // and not just leave a field.
        QCOMPARE(fokus()->objectName(), QString("BitBtn1"));
        QTest::keyClick(fokus(), Qt::Key_Return);
    });
    QVERIFY(UPlatbaUhrada::OtevriUhradu(id));
    // Compares the complete list, so an unexpected message fails the row just as a missing one
    // does.
    QCOMPARE(m_app->messages().texts(), otazky);
    QCOMPARE(sloupce(id, "uhrazeno || '|' || coalesce(cast(rozdil AS varchar(20)), 'NULL')"), ulozeno);
    QCOMPARE(sloupce(id, "datum_uhrazeni"), QDate::currentDate().toString("yyyy-MM-dd"));
}

void TstUhradaOpakovat::settlementDateKeysAndChecks()
{
    const int id = vlozPlatbu("id_kategorie, id_ucet, datum_vystaveni, datum_splatnosti, castka_k_uhrade",
                              "1, 1, '2024-03-01', '2024-03-15', 100");
    m_app->messages().answer(true); // 14-day question: correct it
    m_app->messages().answer(false); // asked again: keep it
    QStringList kroky;
    whenModal([&](QWidget *w) {
        auto *dlg = static_cast<TFormUhrada *>(w);
        auto *datum = dlg->datum_uhrazeni;
        // Single letters act as commands in the date field: "v" gives yesterday and "s" the due
        // date of the payment, 15 March 2024.
        QTest::keyClicks(datum, "v");
        kroky << datum->text();
        QTest::keyClicks(datum, "s");
        kroky << datum->text();
        QTest::keyClicks(datum, "k"); // no such key here
        kroky << datum->text();
        // With the date empty, saving has to be refused: two messages appear, the dialog stays
        // open and the focus returns to the date.
        datum->Vymaz();
        dlg->findChild<QPushButton *>("BitBtn1")->click();
        kroky << (fokus() == datum ? "focus in date" : "focus elsewhere");
        QTest::keyClicks(datum, "s");
        // This save takes the first queued answer, true, so the dialog stays open for a
        // correction. The next click meets the same question, takes false and stores the date
        // unchanged.
        dlg->findChild<QPushButton *>("BitBtn1")->click();
        kroky << (dlg->isVisible() && fokus() == datum ? "corrected" : "closed");
        dlg->findChild<QPushButton *>("BitBtn1")->click();
    });
    QVERIFY(UPlatbaUhrada::OtevriUhradu(id));
    QCOMPARE(kroky, (QStringList{QDate::currentDate().addDays(-1).toString("dd.MM.yyyy"), "15.03.2024", "15.03.2024",
                                 "focus in date", "corrected"}));
    const QString daleko = "Datum uhrazení je více jak 14 dní od dnešního datat. Přejete si opravit?";
    QStringList ocekavane{"Položka musí být zadána", "Není zadán datum uhrazení."};
    // The question starts at 15 days: 29 March is 14 days after 15 March and passes, 30 March is
    // 15 days and is asked about. It is expected twice, once for each of the last two save clicks.
    if (qAbs(QDate(2024, 3, 15).daysTo(QDate::currentDate())) >= 15)
        ocekavane << daleko << daleko;
    QCOMPARE(m_app->messages().texts(), ocekavane);
    QCOMPARE(sloupce(id, "datum_uhrazeni || '|' || uhrazeno"), QString("2024-03-15|100.00"));
}

void TstUhradaOpakovat::repetitionByKeys()
{
    const int id = vlozPlatbu("id_kategorie, id_ucet, poznamka, datum_vystaveni, datum_splatnosti, castka_k_uhrade",
                              "1, 1, 'Nájem', '2024-01-15', '2024-01-25', 9000");
    QString jednotka;
    whenModal([&](QWidget *w) {
        auto *dlg = static_cast<TFormOpakovat *>(w);
        QCOMPARE(w->windowTitle(), QString("Opakovat platbu - vytvořit plán plateb"));
        QCOMPARE(dlg->Label2->text(), QString("týden."));
        QCOMPARE(fokus()->objectName(), QString("RadioGroup1_0"));
        // The arrow key moves the choice within the radio group from weeks to months, and the unit
        // label has to follow at once.
        QTest::keyClick(fokus(), Qt::Key_Right); // monthly
        jednotka = dlg->Label2->text();
        // The focus is checked only after pending events have run; the label above is read before
        // that.
        QCoreApplication::processEvents();
        QCOMPARE(fokus(), static_cast<QWidget *>(dlg->SpinEdit1));
        // The first spin box is the step and the second the count: every 2 months, 3 times.
        QTest::keyClicks(fokus(), "2");
        QTest::keyClick(fokus(), Qt::Key_Return);
        QCOMPARE(fokus(), static_cast<QWidget *>(dlg->SpinEdit2));
        QTest::keyClicks(fokus(), "3");
        QTest::keyClick(fokus(), Qt::Key_Return);
        QCOMPARE(fokus(), static_cast<QWidget *>(dlg->BitBtn1));
        QTest::keyClick(fokus(), Qt::Key_Return);
    });
    QVERIFY(UPlatbaOpakovat::OtevriOpakovani(id));
    QCOMPARE(jednotka, QString("měsíc."));
    // From 15 January in steps of two months come 15 March, 15 May and 15 July, with the due day
    // 25 moved alike. Amount and note are copied, vyslo_z_platby holds the source's id, and
    // nothing is marked as paid.
    QCOMPARE(radky("datum_vystaveni || '|' || datum_splatnosti || '|' || castka_k_uhrade || '|' || poznamka || '|' || "
                   "vyslo_z_platby || '|' || coalesce(uhrazeno, 'NULL')",
                   QString("id_platba > %1").arg(id)),
             (QStringList{QString("2024-03-15|2024-03-25|9000.00|Nájem|%1|NULL").arg(id),
                          QString("2024-05-15|2024-05-25|9000.00|Nájem|%1|NULL").arg(id),
                          QString("2024-07-15|2024-07-25|9000.00|Nájem|%1|NULL").arg(id)}));

    // "&Zpět" creates nothing.
    whenModal([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    QVERIFY(!UPlatbaOpakovat::OtevriOpakovani(id));
    // The source and the three occurrences from the first run; the cancelled dialog added none.
    QCOMPARE(m_app->scalar("SELECT count(*) FROM platba").toInt(), 4);
}

void TstUhradaOpakovat::repetitionDates_data()
{
    QTest::addColumn<QString>("zdroj"); // datum_vystaveni, datum_splatnosti, castka_k_uhrade, uhrazeno, datum_uhrazeni
    // 0 counts in weeks, 1 in months, 2 in years.
    QTest::addColumn<int>("obdobi");
    QTest::addColumn<int>("krok");
    QTest::addColumn<int>("pocet");
    QTest::addColumn<QStringList>("vysledek"); // issue|due|amount due|paid
    // Each date is counted from the source, not from the occurrence before it: 31 January gives 29
    // February and then 31 March, where counting on from February would give 29 March. The source
    // is paid, yet its occurrences start unpaid.
    QTest::newRow("month ends from 31 January")
            << "'2024-01-31', '2024-01-31', 100, 100, '2024-01-31'" << 1 << 1 << 4
            << QStringList{"2024-02-29|2024-02-29|100.00|NULL", "2024-03-31|2024-03-31|100.00|NULL",
                           "2024-04-30|2024-04-30|100.00|NULL", "2024-05-31|2024-05-31|100.00|NULL"};
    // Steps of 14 days: 1 March + 14 is 15 March, + 28 is 29 March. A missing due date stays NULL,
    // while a missing amount is stored as 0.00.
    QTest::newRow("weekly, every second week") << "'2024-03-01', NULL, NULL, NULL, NULL" << 0 << 2 << 2
                                               << QStringList{"2024-03-15|NULL|0.00|NULL", "2024-03-29|NULL|0.00|NULL"};
    // 2025 has no 29 February, so the date falls back to the last day of the month.
    QTest::newRow("yearly from 29 February")
            << "'2024-02-29', NULL, 5, NULL, NULL" << 2 << 1 << 1 << QStringList{"2025-02-28|NULL|5.00|NULL"};
    QTest::newRow("count 0 creates nothing") << "'2024-02-29', NULL, 5, NULL, NULL" << 1 << 1 << 0 << QStringList{};
    // One month back from 31 March 2024 lands on 29 February, shortened to the month's end just as
    // when going forward.
    QTest::newRow("negative step goes back")
            << "'2024-03-31', NULL, 5, NULL, NULL" << 1 << -1 << 1 << QStringList{"2024-02-29|NULL|5.00|NULL"};
}

void TstUhradaOpakovat::repetitionDates()
{
    QFETCH(QString, zdroj);
    QFETCH(int, obdobi);
    QFETCH(int, krok);
    QFETCH(int, pocet);
    QFETCH(QStringList, vysledek);
    const int id = vlozPlatbu("id_kategorie, id_ucet, datum_vystaveni, datum_splatnosti, castka_k_uhrade, uhrazeno, "
                              "datum_uhrazeni",
                              "1, 1, " + zdroj);
    // The count comes before the step in this call, the reverse of the data columns. The return
    // value is the number of occurrences stored.
    QCOMPARE(UPlatbaOpakovat::VytvorOpakovani(m_app->db(), id, obdobi, pocet, krok), int(vysledek.size()));
    QCOMPARE(radky("datum_vystaveni || '|' || coalesce(datum_splatnosti, 'NULL') || '|' || castka_k_uhrade || '|' || "
                   "coalesce(uhrazeno, 'NULL')",
                   QString("id_platba > %1").arg(id)),
             vysledek);
    QCOMPARE(m_app->messages().texts(), QStringList());
}

void TstUhradaOpakovat::repeatedOccurrencePointsToTheFirst()
{
    const int prvni = vlozPlatbu("id_kategorie, id_ucet, id_firma, datum_vystaveni, castka_k_uhrade",
                                 "1, 1, NULL, '2024-01-10', 10");
    QCOMPARE(UPlatbaOpakovat::VytvorOpakovani(m_app->db(), prvni, 1, 1, 1), 1);
    // Relies on ids being handed out one by one, so the occurrence just created follows directly
    // after its source.
    const int vyskyt = prvni + 1;
    QCOMPARE(UPlatbaOpakovat::VytvorOpakovani(m_app->db(), vyskyt, 1, 1, 1), 1);
    // Both occurrences carry the id of the first payment, although the second was made from the
    // first occurrence; a series keeps one origin. The NULL note and id_firma of the source arrive
    // in the copies as an empty text and 0.
    QCOMPARE(radky("coalesce(vyslo_z_platby, 'NULL') || '|' || coalesce(poznamka, 'NULL') || '|' || "
                   "coalesce(id_firma, 'NULL')",
                   "1 = 1"),
             (QStringList{"NULL|NULL|NULL", QString("%1||0").arg(prvni), QString("%1||0").arg(prvni)}));
}

void TstUhradaOpakovat::partialFailureIsCounted()
{
    m_app->exec("CREATE EXCEPTION odmitnuto 'odmítnuto'");
    // Makes the database itself refuse one date. The source of 10 January passes, and of the
    // occurrences for February, March and April only the first is rejected.
    m_app->exec("CREATE TRIGGER odmitni FOR platba ACTIVE BEFORE INSERT POSITION 5 AS BEGIN "
                "IF (NEW.datum_vystaveni = '2024-02-10') THEN EXCEPTION odmitnuto; END");
    const int id = vlozPlatbu("id_kategorie, id_ucet, datum_vystaveni, castka_k_uhrade", "1, 1, '2024-01-10', 10");
    QCOMPARE(UPlatbaOpakovat::VytvorOpakovani(m_app->db(), id, 1, 3, 1), 2);
    // One refused occurrence does not stop the others; one message tells the count and why.
    const QStringList zpravy = m_app->messages().texts();
    QCOMPARE(zpravy.size(), 1);
    QVERIFY2(zpravy.first().startsWith("Uloženo 2 z 3 opakovaných plateb. Neuloženo: 1.\n"),
             qPrintable(zpravy.first()));
    // The database's own text is looked for in the details, apart from the summary that the person
    // reads first.
    QVERIFY(m_app->messages().messages().first().details.contains("odmítnuto"));
    QCOMPARE(radky("datum_vystaveni", QString("id_platba > %1").arg(id)), (QStringList{"2024-03-10", "2024-04-10"}));
}

// The database on a small disk of its own that is full: the plan stops at the first occurrence
// that finds no room and says once how many were stored, why, and what to do.
void TstUhradaOpakovat::fullDiskStopsThePlanWithOneMessage()
{
    if (geteuid() != 0)
        QSKIP("Mounting a small disk for the database needs root.");
    const int id = vlozPlatbu("id_kategorie, id_ucet, datum_vystaveni, castka_k_uhrade", "1, 1, '2024-01-10', 10");
    Connection &spojeni = m_app->db().DBConnection;
    const QString puvodni = spojeni.database();
    // The connection is closed before the file is copied, so that the copy is not taken from a
    // database in use.
    spojeni.close();
    const QString disk = QFileInfo(puvodni).absolutePath() + "/maly-disk";
    QVERIFY(QDir().mkpath(disk));
    QCOMPARE(QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=2m", "tmpfs", disk}), 0);
    // Set up right after the mount, because a failed check returns from the test early and the
    // disk would otherwise stay mounted. The connection is closed first; -l detaches the disk even
    // if something still holds it.
    const auto odpoj = qScopeGuard([&] {
        m_app->db().DBConnection.close();
        QProcess::execute("umount", {"-l", disk});
    });
    const QString naDisku = disk + "/hospodar.fdb";
    QVERIFY(QFile::copy(puvodni, naDisku));
    // The same connection object is pointed at the copy, so the code under test and the helpers
    // both work on the small disk.
    spojeni.setDatabase(naDisku);
    spojeni.open();
    // Whatever room the copy left is taken by another file.
    QFile vypln(disk + "/vypln");
    QVERIFY(vypln.open(QIODevice::WriteOnly));
    const QByteArray blok(4096, 'x');
    // Writes until a block no longer fits. The flush hands QFile's buffer to the system each time,
    // so a lack of room shows up here and not only on closing.
    while (vypln.write(blok) == blok.size() && vypln.flush()) { }
    vypln.close();

    // Has to be large enough to use up the free space left inside the database file itself; a
    // short plan could fit without the file growing.
    const int pocet = 3000;
    const int ulozeno = UPlatbaOpakovat::VytvorOpakovani(m_app->db(), id, 1, pocet, 1);
    QVERIFY(ulozeno < pocet);
    const QList<RecordedMessage> zpravy = m_app->messages().messages();
    QCOMPARE(zpravy.size(), 1);
    QVERIFY2(zpravy.first().text.startsWith(QString("Uloženo %1 z %2 opakovaných plateb.").arg(ulozeno).arg(pocet)),
             qPrintable(zpravy.first().text));
    QVERIFY(zpravy.first().text.contains("Na disku s databází došlo místo."));
    QVERIFY(zpravy.first().text.contains("vytvořte zbývající opakování z poslední uložené platby"));
    QVERIFY(zpravy.first().details.contains("No space left on device"));
    // The system's English wording belongs in the details only; the message itself explains the
    // cause in Czech.
    QVERIFY(!zpravy.first().text.contains("No space"));

    // With room again, the stored occurrences are there and nothing else.
    QVERIFY(QFile::remove(disk + "/vypln"));
    // The number reported must equal the rows really stored, so the occurrence that failed has
    // left nothing behind.
    QCOMPARE(m_app->scalar(QString("SELECT count(*) FROM platba WHERE id_platba > %1").arg(id)).toInt(), ulozeno);
}

// Starts the tests with a QApplication, which the widgets need. The moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TstUhradaOpakovat)
#include "tst_uhrada_opakovat.moc"
