// Start-up on a book of 100 000 payments: the program file started as a user starts it, until
// its main window's first frame is painted, beside a bare Qt multiple-document window that opens
// the same database (bare_startup). Each side is a new process per run; both are warmed, run in
// turn, and compared by the median of the paired ratios. Also printed: when each side is ready
// for work (the program has attached the book and checked it) and the peak memory of each.
// Last line: "ratio startup X.XX" (program / bare window).
#include "bench/BenchDatabaze.h"
#include "bench/BenchProstredi.h"
#include "bench/Mereni.h"
#include "bench/PlatbyData.h"
#include "data/Databaze.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <sys/prctl.h>

namespace {

constexpr int pocetBehu = 5;
const int pocetPlateb = BenchProstredi::pocetPlateb(100000);

struct Start
{
    double oknoMs = 0; // the first frame of the main window painted
    double pripravenoMs = 0; // the start-up finished, the book open
    double spickaMb = 0; // the process's peak resident memory by then
};

double spickaPotomkaMb(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong() / 1024.0;
    }
    return 0;
}

// Reads the process's output until the line `znacka`; the milliseconds since `t` started.
double cekejNaZnacku(QProcess &p, const QElapsedTimer &t, const QByteArray &znacka)
{
    while (true) {
        while (p.canReadLine()) {
            if (p.readLine().trimmed() == znacka)
                return double(t.nsecsElapsed()) / 1e6;
        }
        if (p.state() == QProcess::NotRunning || t.elapsed() > 120000 || !p.waitForReadyRead(120000))
            selhani(QStringLiteral("%1 did not report \"%2\": %3")
                            .arg(p.program(), QString::fromLatin1(znacka),
                                 QString::fromLocal8Bit(p.readAllStandardError())));
    }
}

// One start of `program` to its ready line, then its end.
Start spust(const QString &program, const QStringList &argumenty)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOSPODAR_ZNACKY_STARTU"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    Start start;
    QElapsedTimer t;
    t.start();
    p.start(program, argumenty);
    if (!p.waitForStarted(30000))
        selhani(QStringLiteral("Cannot start %1").arg(program));
    start.oknoMs = cekejNaZnacku(p, t, "okno");
    start.pripravenoMs = cekejNaZnacku(p, t, "pripraveno");
    start.spickaMb = spickaPotomkaMb(p.processId());
    // The program ends on SIGTERM as on a session's end; the bare window by its default action.
    p.terminate();
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
    }
    return start;
}

struct Strana
{
    QString program;
    QStringList argumenty;
    VysledekMereni okno;
    VysledekMereni pripraveno;
    QList<double> spicky;
};

QString popisSpicky(const QList<double> &spicky)
{
    double nejvic = 0;
    for (double mb : spicky)
        nejvic = qMax(nejvic, mb);
    return QStringLiteral("%1 MB").arg(nejvic, 0, 'f', 1);
}

} // namespace

int main(int argc, char *argv[])
{
    BenchProstredi::nastavPlatformu();
    BenchProstredi prostredi;
    QCoreApplication app(argc, argv);

    const QString soubor = souborDatabaze(prostredi);
    {
        Databaze databaze;
        const double sekund
                = vytvorDatabazi(databaze, soubor, [&] { vlozPlatby(databaze, pocetPlateb, QDate::currentDate()); });
        databaze.DBConnection.close();
        vytiskni(QStringLiteral("database of %1 payments made in %2 s").arg(pocetPlateb).arg(sekund, 0, 'f', 1));
    }

    const QString slozka = QCoreApplication::applicationDirPath();
    QList<Strana> strany = {{slozka + QStringLiteral("/hospodar"), {}, {}, {}, {}},
                            {slozka + QStringLiteral("/bare_startup"), {soubor}, {}, {}, {}}};
    // Warm: the program files, Qt's and the engine's libraries and the book in the page cache.
    for (Strana &s : strany)
        spust(s.program, s.argumenty);
    for (int kolo = 0; kolo < pocetBehu; ++kolo) {
        for (Strana &s : strany) {
            const Start start = spust(s.program, s.argumenty);
            s.okno.behy.append(start.oknoMs);
            s.pripraveno.behy.append(start.pripravenoMs);
            s.spicky.append(start.spickaMb);
        }
    }

    const Strana &program = strany.at(0);
    const Strana &holy = strany.at(1);
    vytiskni(QStringLiteral("bench_startup: a new process until its main window's first frame, book of %1 payments, "
                            "%2 paired warm runs")
                     .arg(pocetPlateb)
                     .arg(pocetBehu));
    vytiskni(QStringLiteral("program, window painted:      %1").arg(program.okno.popis()));
    vytiskni(QStringLiteral("program, book open and ready: %1").arg(program.pripraveno.popis()));
    vytiskni(QStringLiteral("program, peak memory:         %1").arg(popisSpicky(program.spicky)));
    vytiskni(QStringLiteral("bare window with the book:    %1").arg(holy.okno.popis()));
    vytiskni(QStringLiteral("bare window, peak memory:     %1").arg(popisSpicky(holy.spicky)));
    vytiskni(QStringLiteral("ratio ready %1").arg(medianPomeru(program.pripraveno, holy.pripraveno), 0, 'f', 2));
    vytiskni(QStringLiteral("ratio startup %1").arg(medianPomeru(program.okno, holy.okno), 0, 'f', 2));
    return 0;
}
