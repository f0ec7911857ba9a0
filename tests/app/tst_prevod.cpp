// Start-up on a book of another schema version: a book of the first version is backed up and
// upgraded with a notice before and after; a failed upgrade and a newer book leave the book as
// it was, say why, and keep the data commands off.
#include "app/UHlavni.h"
#include "data/Query.h"
#include "data/UpgradeSchematu.h"
#include "data/VytvoreniDatabaze.h"
#include "frames/SadaPrikazu.h"
#include "refdata/PrikazyCiselniku.h"
#include "tests/common/ScriptedMessages.h"
#include "tests/common/TestDatabase.h"

#include <QDir>
#include <QtTest>

// Starts the real main window on a prepared book in a temporary folder and checks what the user is
// told, whether a data command is enabled, and what is left on disk. For each row init makes fresh
// folders, knihaVerze1 writes the book, startup builds the window, and verzeKnihy then reads the
// version through a connection of its own. The order matters: the book must be complete and closed
// before the window opens it, and the window must be gone before the file is read again.
class TstPrevod : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void startup_data();
    void startup();

private:
    // Ends with a slash, so callers append names directly. It has to be the place where the
    // program looks for its book after useTestFolders.
    QString hospodar() const { return m_dir->path() + QStringLiteral("/appdata/Hospodar/"); }
    // A book of the first version at the program's place, changed by `sql` (may be empty).
    void knihaVerze1(const QString &sql);
    int verzeKnihy();

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TstPrevod::init()
{
    // Runs before each data row, so a backup left by one row cannot be counted in the next.
    m_dir = std::make_unique<QTemporaryDir>();
    useTestFolders(m_dir->path());
}

void TstPrevod::knihaVerze1(const QString &sql)
{
    QDir().mkpath(hospodar() + QStringLiteral("Data"));
    Databaze db(QStringLiteral("kniha-verze-1"));
    db.DBConnection.setDatabase(hospodar() + QStringLiteral("Data/hospodar.fdb"));
    VytvoreniDatabaze::VytvorSoubor(db);
    VytvoreniDatabaze::ProvedKrokyVerze1(db);
    for (const QString &prikaz :
         {QStringLiteral("INSERT INTO ucet (nazev, aktivni) VALUES ('Stará data', 'A')"), sql}) {
        // The "upgraded" row passes no statement, so only the account is inserted.
        if (prikaz.isEmpty())
            continue;
        db.QInsUpd1.setText(prikaz);
        db.QInsUpd1.exec();
        db.DBConnection.commit();
    }
    db.DBConnection.close();
}

int TstPrevod::verzeKnihy()
{
    Databaze db(QStringLiteral("kontrola-verze"));
    db.DBConnection.setDatabase(hospodar() + QStringLiteral("Data/hospodar.fdb"));
    const int verze = db.VerzeDB();
    db.DBConnection.close();
    return verze;
}

void TstPrevod::startup_data()
{
    QTest::addColumn<QString>("zmena");
    QTest::addColumn<QStringList>("zacatkyZprav");
    QTest::addColumn<QString>("podrobnosti"); // what the last message keeps folded
    QTest::addColumn<bool>("sDaty");
    QTest::addColumn<int>("verzePotom");
    QTest::addColumn<bool>("zaloha");
    // The expectations follow the constant, so a new schema step needs no change in these rows.
    const int znama = UpgradeSchematu::ZnamaVerze;
    QTest::newRow("upgraded") << QString()
                              << QStringList{"Databázi je potřeba převést",
                                             QString("Databáze byla převedena na verzi %1").arg(znama)}
                              << QString() << true << znama << true;
    // A table already named zapis_token makes the upgrade's own CREATE TABLE fail. The version
    // must stay 1, yet one backup is expected, because it is taken before the upgrade.
    QTest::newRow("upgrade fails") << "CREATE TABLE zapis_token (cizi integer)"
                                   << QStringList{"Databázi je potřeba převést",
                                                  "Databázi se nepodařilo převést na novou verzi"}
                                   << "CREATE TABLE" << false << 1 << true;
    // If ZnamaVerze were 5, the row would store version 6, the message would have to name 6, and 6
    // would still be read afterwards. No backup is expected, as nothing is converted.
    QTest::newRow("newer book refused")
            << QString("INSERT INTO verze (verze, datum) VALUES (%1, CURRENT_DATE)").arg(znama + 1)
            << QStringList{QString("Databáze má verzi %1, kterou tento program nezná").arg(znama + 1)} << QString()
            << false << znama + 1 << false;
}

void TstPrevod::startup()
{
    QFETCH(QString, zmena);
    QFETCH(QStringList, zacatkyZprav);
    QFETCH(QString, podrobnosti);
    QFETCH(bool, sDaty);
    QFETCH(int, verzePotom);
    QFETCH(bool, zaloha);
    knihaVerze1(zmena);
    {
        // Must exist before the window, whose constructor already shows the messages.
        ScriptedMessages messages;
        TFormHlavni w;
        // The count is compared first, so the at(i) calls below stay in range.
        QCOMPARE(messages.texts().size(), zacatkyZprav.size());
        for (int i = 0; i < zacatkyZprav.size(); ++i)
            QVERIFY2(messages.texts().at(i).contains(zacatkyZprav.at(i)), qPrintable(messages.texts().at(i)));
        QVERIFY2(messages.messages().last().details.contains(podrobnosti),
                 qPrintable(messages.messages().last().details));
        QCOMPARE(w.prikazy().povoleno(PrikazyCiselniku::actUcty_Prehled), sDaty);
        if (sDaty)
            QCOMPARE(w.panelText(1), QString("v. DB: %1").arg(UpgradeSchematu::ZnamaVerze));
    }
    QCOMPARE(verzeKnihy(), verzePotom);
    // A missing folder gives an empty list, which is what the refused book expects.
    const QStringList zalohy = QDir(hospodar() + QStringLiteral("Zalohy")).entryList({"hospodar_pred-prevodem_*.fbk"});
    QCOMPARE(zalohy.size(), zaloha ? 1 : 0);
}

QTEST_MAIN(TstPrevod)
#include "tst_prevod.moc"
