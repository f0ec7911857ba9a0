/*
 * Points the process's environment at a temporary folder and takes over the program's message
 * dialogs for as long as the object lives. Code that reads these variables must run after the
 * constructor to see the new folders. The two message hooks write to m_zpravy.
 */
#include "bench/BenchProstredi.h"

#include "frames/Hlasky.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

BenchProstredi::BenchProstredi()
{
    if (!m_slozka.isValid())
        selhani(QStringLiteral("Cannot create a temporary folder"));
    const QString base = m_slozka.path();
    qputenv("APPDATA", QFile::encodeName(base + QStringLiteral("/appdata")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(base + QStringLiteral("/config")));
    const QString runtime = base + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    // The XDG specification wants the runtime directory accessible to its owner only.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));

    Hlasky::setStandIn([this](QWidget *, const QString &kind, const QString &, const QString &text, const QString &,
                              const QString &, int result1, int result2) {
        m_zpravy.append(text);
        return kind == QLatin1String("Q") ? result1 : result2;
    });
    Hlasky::setSystemEntry([this](const QString &text, bool) { m_zpravy.append(text); });
}

BenchProstredi::~BenchProstredi()
{
    // Both hooks hold this, so they must be gone before m_zpravy is destroyed.
    Hlasky::setStandIn(nullptr);
    Hlasky::setSystemEntry(nullptr);
}

void BenchProstredi::nastavPlatformu()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

int BenchProstredi::pocetPlateb(int vychozi)
{
    bool ok = false;
    const int pocet = qEnvironmentVariableIntValue("HOSPODAR_BENCH_PLATEB", &ok);
    // 5000 is taken as it is; 0, -3, text that is no number or a missing variable give vychozi.
    return ok && pocet > 0 ? pocet : vychozi;
}

void selhani(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::exit(1);
}

void vytiskni(const QString &text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}
