// Creating the database from nothing to the success message through the main window's own
// command, beside isql-fb running the same statements from a script on this machine.
// Last line: "ratio X.XX" (program / isql-fb).
#include "app/UHlavni.h"
#include "bench/BenchProstredi.h"
#include "bench/IsqlSkript.h"
#include "bench/Mereni.h"
#include "data/VytvoreniDatabaze.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringEncoder>

namespace {

constexpr int pocetBehu = 5;
const QString uspech = QStringLiteral("Databáze úspěšně vytvořena.");

void smazSoubor(const QString &cesta)
{
    if (QFileInfo::exists(cesta) && !QFile::remove(cesta))
        selhani(QStringLiteral("Cannot delete %1").arg(cesta));
}

// The program: the command as the ribbon runs it, on a data folder without a database.
MerenyBeh program(TFormHlavni &hlavni, BenchProstredi &prostredi)
{
    const QString soubor = hlavni.souborDatabaze();
    const auto priprava = [&hlavni, &prostredi, soubor] {
        hlavni.ZavriOkna();
        hlavni.data().DBConnection.close();
        smazSoubor(soubor);
        QApplication::processEvents();
        prostredi.vymazZpravy();
    };
    const auto beh = [&hlavni, &prostredi] {
        hlavni.actDatabaze_VytvoreniExecute();
        if (prostredi.zpravy() != QStringList{uspech})
            selhani(QStringLiteral("Creation did not end with the success message: %1")
                            .arg(prostredi.zpravy().join(QStringLiteral(" | "))));
    };
    return {priprava, beh};
}

// isql-fb: a new process per run of the script, embedded on the local file `soubor`, as a
// person would run a script. `nazev` tells the script files apart.
MerenyBeh isqlSkript(const QString &slozka, const QString &nazev, const QString &soubor, const QString &skript)
{
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        selhani(QStringLiteral("isql-fb not found (package firebird3.0-utils)"));
    const QString cestaSkriptu = slozka + QLatin1Char('/') + nazev + QStringLiteral(".sql");
    const QString zamky = slozka + QStringLiteral("/isql-lock");
    QDir().mkpath(zamky);

    // The script says SET NAMES WIN1250, so its Czech texts are written in that encoding.
    QFile f(cestaSkriptu);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        selhani(QStringLiteral("Cannot write %1").arg(cestaSkriptu));
    QStringEncoder win1250("windows-1250");
    f.write(win1250(skript));
    f.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD_LOCK"), zamky);
    const auto beh = [isql, env, cestaSkriptu] {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(isql, {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-i"), cestaSkriptu});
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            selhani(QStringLiteral("isql-fb failed: %1").arg(QString::fromLocal8Bit(p.readAllStandardError())));
        const QByteArray chyby = p.readAllStandardError().trimmed();
        if (!chyby.isEmpty())
            selhani(QStringLiteral("isql-fb reported: %1").arg(QString::fromLocal8Bit(chyby)));
    };
    return {[soubor] { smazSoubor(soubor); }, beh};
}

} // namespace

int main(int argc, char *argv[])
{
    BenchProstredi::nastavPlatformu();
    BenchProstredi prostredi;
    QApplication app(argc, argv);

    TFormHlavni hlavni;
    if (!hlavni.smiBytZobrazen())
        selhani(QStringLiteral("The main window did not start: %1")
                        .arg(prostredi.zpravy().join(QStringLiteral(" | "))));
    hlavni.show();

    const QString souborIsql = prostredi.slozka() + QStringLiteral("/isql.fdb");
    Query krok(hlavni.data().DBConnection);
    // isql's fixed part as well: its start, the engine's load and CREATE DATABASE without the steps.
    const QString jenSoubor
            = VytvoreniDatabaze::Skript(souborIsql, QStringLiteral("SYSDBA"), QString()) + QLatin1Char('\n');
    const QList<MerenyBeh> strany = {
            program(hlavni, prostredi),
            isqlSkript(prostredi.slozka(), QStringLiteral("vytvoreni"), souborIsql,
                       IsqlSkript::vytvoreni(souborIsql, krok)),
            isqlSkript(prostredi.slozka(), QStringLiteral("jen-soubor"), souborIsql, jenSoubor),
    };
    // The program's first run also loads the engine into the process: reported, not counted.
    const double prvniBeh = zmer(1, strany.at(0).priprava, strany.at(0).beh).median();
    zmer(1, strany.at(1).priprava, strany.at(1).beh);
    const QList<VysledekMereni> vysledky = zmerStridave(pocetBehu, strany);
    const VysledekMereni &program = vysledky.at(0);
    const VysledekMereni &isql = vysledky.at(1);
    const VysledekMereni &isqlZaklad = vysledky.at(2);

    vytiskni(QStringLiteral("bench_creation: database created from nothing to \"%1\", median of %2 warm runs each")
                     .arg(uspech)
                     .arg(pocetBehu));
    vytiskni(QStringLiteral("program (Vytvoření databáze):    %1").arg(program.popis()));
    vytiskni(QStringLiteral("  its first run, engine loading: %1 ms").arg(prvniBeh, 0, 'f', 1));
    vytiskni(QStringLiteral("isql-fb (same statements):       %1").arg(isql.popis()));
    vytiskni(QStringLiteral("  of it start + CREATE DATABASE: %1").arg(isqlZaklad.popis()));
    vytiskni(QStringLiteral("goal: ratio <= 1.50"));
    vytiskni(QStringLiteral("ratio %1").arg(program.median() / isql.median(), 0, 'f', 2));
    return 0;
}
