// What every benchmark sets up before its first database call: its own data and settings
// folders in a temporary folder, offscreen windows, and message dialogs that answer by
// themselves and are recorded, so that nothing waits for a person.
#pragma once

#include <QStringList>
#include <QTemporaryDir>

class BenchProstredi
{
public:
    BenchProstredi();
    ~BenchProstredi();

    QString slozka() const { return m_slozka.path(); }
    // The texts of the messages shown so far; questions are answered "yes".
    const QStringList &zpravy() const { return m_zpravy; }
    void vymazZpravy() { m_zpravy.clear(); }

    // Sets the offscreen platform unless the caller chose one; before QApplication exists.
    static void nastavPlatformu();
    // The number of payments of a big book: `vychozi`, or the number in HOSPODAR_BENCH_PLATEB
    // (for a quicker run on a busy machine; the report says which size it measured).
    static int pocetPlateb(int vychozi);

private:
    QTemporaryDir m_slozka;
    QStringList m_zpravy;
};

// Ends the benchmark with a message on stderr and a failing exit code.
[[noreturn]] void selhani(const QString &text);
// Prints a line of the benchmark's report at once, so that a long run shows its progress.
void vytiskni(const QString &text);
