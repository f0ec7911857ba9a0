// Access letters: within one window no letter may be used twice, or Alt+letter reaches the
// first control and never the second ("Umístění databáze" once had "&Uživatel:" beside
// "&Uložit"). Every window and dialog of the program is opened as a user opens it and its
// letters are collected from labels with buddies, buttons, check and radio boxes, group boxes
// and tabs. The ribbon carries no access letters (its key tips are a system of their own, tested
// with the ribbon); an overview inside the main window counts as a window of its own.
#include "Prikaz.h"
#include "SadaPrikazu.h"
#include "TestHlavniOkno.h"
#include "UHlavni.h"
#include "UPlatbaOpakovat.h"
#include "UPlatbaUhrada.h"
#include "hlasky_api.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLibrary>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QtTest>

namespace {

// The letter after a single "&" ("&&" is a plain ampersand); none when there is no such letter.
QChar pismeno(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text.at(i + 1).toLower();
    }
    return QChar();
}

bool vPodokne(QWidget *w, QWidget *okno)
{
    for (QWidget *p = w->parentWidget(); p && p != okno; p = p->parentWidget()) {
        if (qobject_cast<QMdiSubWindow *>(p))
            return true;
    }
    return false;
}

// Each letter used more than once in `okno`, with the texts that use it.
QStringList zdvojenaPismena(QWidget *okno)
{
    QMap<QChar, QStringList> pouziti;
    const auto pridej = [&](const QString &text) {
        const QChar c = pismeno(text);
        if (!c.isNull())
            pouziti[c].append(text);
    };
    const bool hlavniOkno = !qobject_cast<QMdiSubWindow *>(okno) && okno->findChild<QMdiArea *>();
    for (QWidget *w : okno->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(okno) || (hlavniOkno && vPodokne(w, okno)))
            continue;
        if (w->isWindow())
            continue;
        if (auto *l = qobject_cast<QLabel *>(w)) {
            if (l->buddy())
                pridej(l->text());
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            pridej(b->text());
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            pridej(g->title());
        } else if (auto *t = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < t->count(); ++i)
                pridej(t->tabText(i));
        }
    }
    QStringList zdvojena;
    for (auto it = pouziti.cbegin(); it != pouziti.cend(); ++it) {
        if (it.value().size() > 1)
            zdvojena << QStringLiteral("%1: %2").arg(it.key(), it.value().join(QStringLiteral(", ")));
    }
    return zdvojena;
}

QString nazevOkna(QWidget *okno)
{
    return okno->windowTitle().isEmpty() ? QString::fromLatin1(okno->metaObject()->className()) : okno->windowTitle();
}

} // namespace

class TstPismena : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_app = std::make_unique<TestHlavniOkno>(); }
    void cleanup() { m_app.reset(); }

    void everyWindowOfACommand_data();
    void everyWindowOfACommand();
    void dialogsOpenedFromOtherDialogs();
    void messageDialogs();

private:
    // Checks every modal dialog that appears while `akce` runs, and closes it.
    void kontrolujDialogy(const std::function<void()> &akce)
    {
        QTimer hlidac;
        QSet<QWidget *> videne;
        connect(&hlidac, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || videne.contains(modal))
                return;
            videne.insert(modal);
            // Qt's own file dialogs are the toolkit's, not the program's.
            if (!qobject_cast<QFileDialog *>(modal))
                zkontroluj(modal);
            if (auto *d = qobject_cast<QDialog *>(modal))
                d->reject();
            else
                modal->close();
        });
        hlidac.start(20);
        akce();
        hlidac.stop();
    }
    void zkontroluj(QWidget *okno)
    {
        ++m_oken;
        const QStringList zdvojena = zdvojenaPismena(okno);
        if (!zdvojena.isEmpty())
            m_chyby << nazevOkna(okno) + QStringLiteral(" – ") + zdvojena.join(QStringLiteral("; "));
    }

    std::unique_ptr<TestHlavniOkno> m_app;
    QStringList m_chyby;
    int m_oken = 0;
};

void TstPismena::everyWindowOfACommand_data()
{
    QTest::addColumn<int>("prikaz");
#define PRIKAZ(p) QTest::newRow(#p) << int(Prikaz::p)
    PRIKAZ(actPrehled_Plateb);
    PRIKAZ(actFinance_Stavy_uctu);
    PRIKAZ(actPlatba_Nova);
    PRIKAZ(actPlatby_Vyvoj);
    PRIKAZ(actPlatby_Sumarizace);
    PRIKAZ(actPhm_Prehled);
    PRIKAZ(actTankovani_Nove);
    PRIKAZ(actOdecty_Prehled);
    PRIKAZ(actOdecet_Novy);
    PRIKAZ(actUcty_Prehled);
    PRIKAZ(actUcty_Novy);
    PRIKAZ(actKategorie_Prehled);
    PRIKAZ(actKategorie_Nova);
    PRIKAZ(actFirmy_Prehled);
    PRIKAZ(actFirmy_Nova);
    PRIKAZ(actAuta_Prehled);
    PRIKAZ(actAuta_Nove);
    PRIKAZ(actMerice_Prehled);
    PRIKAZ(actMerice_Novy);
    PRIKAZ(actDatabaze_Umisteni);
    PRIKAZ(actAktualizace_Nastaveni);
    PRIKAZ(actNapoveda_About);
#undef PRIKAZ
}

// A command's window: its dialogs as they open, then the overview it leaves in the main window.
void TstPismena::everyWindowOfACommand()
{
    QFETCH(int, prikaz);
    m_chyby.clear();
    m_oken = 0;
    TFormHlavni &hlavni = m_app->hlavni();
    kontrolujDialogy([&] { hlavni.prikazy().spust(Prikaz(prikaz)); });
    for (QMdiSubWindow *okno : hlavni.mdiArea()->subWindowList())
        zkontroluj(okno);
    zkontroluj(&hlavni);
    QVERIFY2(m_oken >= 2, "the command opened no window of its own");
    QVERIFY2(m_chyby.isEmpty(), qPrintable(m_chyby.join(QLatin1Char('\n'))));
}

void TstPismena::dialogsOpenedFromOtherDialogs()
{
    m_chyby.clear();
    for (QDialog *d :
         std::initializer_list<QDialog *>{new TFormOpakovat(&m_app->hlavni()), new TFormUhrada(&m_app->hlavni())}) {
        d->show();
        zkontroluj(d);
        delete d;
    }
    QVERIFY2(m_chyby.isEmpty(), qPrintable(m_chyby.join(QLatin1Char('\n'))));
}

// The message library's dialog: a failure report with its details, and a question.
void TstPismena::messageDialogs()
{
    QLibrary hlasky(QCoreApplication::applicationDirPath() + QStringLiteral("/../Dlls/hlasky.so"));
    QVERIFY2(hlasky.load(), qPrintable(hlasky.errorString()));
    auto zobraz = reinterpret_cast<ZobrazDlgFormPodrobnostiFn>(hlasky.resolve("ZobrazDlgFormPodrobnosti"));
    QVERIFY(zobraz);
    m_chyby.clear();
    m_oken = 0;
    kontrolujDialogy([&] {
        zobraz(nullptr, u"W", u"Upozornění", u"Text", u"Podrobnosti enginu", u"", u"&Budiž", 1, 1, 2);
        zobraz(nullptr, u"Q", u"Otázka", u"Text", u"Podrobnosti", u"&Ano", u"&Ne", 6, 7, 2);
    });
    QCOMPARE(m_oken, 2);
    QVERIFY2(m_chyby.isEmpty(), qPrintable(m_chyby.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TstPismena)
#include "tst_pismena.moc"
