// The dialog library: the message dialog answers with the number of the button pressed
// (by click, Enter, access letter or Esc), and shows its caption, text and icon.
#include "dlls/include/hlasky_api.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLibrary>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// The pointer leads into the string's own buffer and lives only as long as the string stays alive
// and unchanged. The callers pass local variables, which outlast the blocking call into the
// library.
const char16_t *u16(const QString &text)
{
    return reinterpret_cast<const char16_t *>(text.utf16());
}

// Captions are compared with their "&", as QPushButton keeps it in its text. The first match wins,
// and nullptr means there is no such button.
QPushButton *tlacitko(QWidget *dialog, const QString &caption)
{
    for (QPushButton *b : dialog->findChildren<QPushButton *>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

// Hidden buttons are listed too, so a test that expects one caption also shows that the other
// button does not exist at all, rather than being merely invisible.
QStringList popisyTlacitek(QWidget *dialog)
{
    QStringList popisy;
    for (QPushButton *b : dialog->findChildren<QPushButton *>())
        popisy << b->text();
    return popisy;
}

// Takes the first label that carries a pixmap. Without one the image is null, which is what the
// unknown kind expects.
QImage obrazIkony(QWidget *dialog)
{
    for (QLabel *l : dialog->findChildren<QLabel *>())
        if (!l->pixmap().isNull())
            return l->pixmap().toImage();
    return {};
}

// The counterpart of obrazIkony(): the labels without a pixmap, including empty ones, so a stray
// label would spoil the comparison.
QStringList textyPopisku(QWidget *dialog)
{
    QStringList texty;
    for (QLabel *l : dialog->findChildren<QLabel *>())
        if (l->pixmap().isNull())
            texty << l->text();
    return texty;
}

// Runs `odpoved` on the modal dialog as soon as it is shown and tells whether one appeared.
// A dialog that the answer failed to close is closed with -1, so a fault fails the test
// instead of hanging it.
void odpovezNaDialog(std::function<void(QWidget *)> odpoved, bool *ukazan)
{
    *ukazan = false;
    // Has to be set up before the library is called, because that call blocks until the dialog
    // closes. The timer waits for an event loop and fires in the dialog's own. With no modal
    // dialog by then, `ukazan` stays false and the test fails on it.
    QTimer::singleShot(0, [odpoved, ukazan] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        *ukazan = true;
        // The dialog is usually gone when the second timer fires. QPointer turns null with it, so
        // the check does not touch a deleted object.
        QPointer<QDialog> otevreny(dialog);
        odpoved(dialog);
        // Started only after the answer returns, so waiting inside the answer does not use up this
        // second.
        QTimer::singleShot(1000, [otevreny] {
            if (otevreny && otevreny->isVisible())
                otevreny->done(-1);
        });
    });
}

// Sends the key to the child that has the focus, as a real keyboard would, and to the dialog
// itself if none has it. The focus is looked up at each call, so a Return after a Tab goes to the
// newly focused button.
void stiskni(QWidget *dialog, int klavesa, Qt::KeyboardModifiers modifikatory = Qt::NoModifier)
{
    QWidget *cil = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(cil, Qt::Key(klavesa), modifikatory);
}

} // namespace

// The library is loaded once in initTestCase(), which QtTest runs first, and the other tests call
// it through the resolved pointers. If the loading fails, none of them runs.
class TestHlasky : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void answersWithPressedButton_data();
    void answersWithPressedButton();
    void defaultButtonHasFocusAndAnswersEnter_data();
    void defaultButtonHasFocusAndAnswersEnter();
    void showsCaptionTextAndIconOfKind_data();
    void showsCaptionTextAndIconOfKind();
    void centresOverOwner();
    void detailsAreFoldedUntilAskedFor();
    void aboutBoxShowsTitleAndCloses();

private:
    QLibrary m_lib;
    // Null until initTestCase() resolves them. Their types must match the exported functions,
    // since the casts check nothing.
    ZobrazDlgFormFn m_dlgForm = nullptr;
    ZobrazDlgFormExFn m_dlgFormEx = nullptr;
    ZobrazDlgFormPodrobnostiFn m_dlgFormPodrobnosti = nullptr;
    ZobrazAboutBoxFn m_aboutBox = nullptr;
};

void TestHlasky::initTestCase()
{
    // The path starts at the test program's folder, so the working directory does not matter.
    m_lib.setFileName(QCoreApplication::applicationDirPath() + "/../Dlls/hlasky.so");
    QVERIFY2(m_lib.load(), qPrintable(m_lib.errorString()));
    m_dlgForm = reinterpret_cast<ZobrazDlgFormFn>(m_lib.resolve("ZobrazDlgForm"));
    m_aboutBox = reinterpret_cast<ZobrazAboutBoxFn>(m_lib.resolve("ZobrazAboutBox"));
    m_dlgFormEx = reinterpret_cast<ZobrazDlgFormExFn>(m_lib.resolve("ZobrazDlgFormEx"));
    m_dlgFormPodrobnosti = reinterpret_cast<ZobrazDlgFormPodrobnostiFn>(m_lib.resolve("ZobrazDlgFormPodrobnosti"));
    // resolve() gives null for a name the library does not export. Stopping here turns that into a
    // plain failure instead of a crash in a later test.
    QVERIFY(m_dlgFormPodrobnosti);
    QVERIFY(m_dlgForm);
    QVERIFY(m_dlgFormEx);
    QVERIFY(m_aboutBox);
}

void TestHlasky::answersWithPressedButton_data()
{
    QTest::addColumn<QString>("button1");
    QTest::addColumn<QString>("button2");
    QTest::addColumn<int>("result1");
    QTest::addColumn<int>("result2");
    QTest::addColumn<QString>("akce");
    QTest::addColumn<QStringList>("tlacitka");
    QTest::addColumn<int>("vysledek");

    // An empty first caption stands for a notice with the second button only. Its rows with the
    // numbers 3 and 4 expect 4, which shows that Enter and Esc give the second button's number and
    // not the first's.
    const QStringList otazka{"&Ano", "&Ne"};
    const QStringList oznameni{"&Budiž"};
    QTest::newRow("click yes") << "&Ano"
                               << "&Ne" << 6 << 7 << "click &Ano" << otazka << 6;
    QTest::newRow("click no") << "&Ano"
                              << "&Ne" << 6 << 7 << "click &Ne" << otazka << 7;
    QTest::newRow("Enter presses the first") << "&Ano"
                                             << "&Ne" << 6 << 7 << "Enter" << otazka << 6;
    QTest::newRow("Tab, then Enter") << "&Ano"
                                     << "&Ne" << 6 << 7 << "Tab Enter" << otazka << 7;
    QTest::newRow("Alt+N") << "&Ano"
                           << "&Ne" << 6 << 7 << "Alt+N" << otazka << 7;
    QTest::newRow("Esc means no") << "&Ano"
                                  << "&Ne" << 6 << 7 << "Esc" << otazka << 7;
    QTest::newRow("notice by click") << ""
                                     << "&Budiž" << 1 << 1 << "click &Budiž" << oznameni << 1;
    QTest::newRow("notice by Enter") << ""
                                     << "&Budiž" << 3 << 4 << "Enter" << oznameni << 4;
    QTest::newRow("notice by Esc") << ""
                                   << "&Budiž" << 3 << 4 << "Esc" << oznameni << 4;
}

void TestHlasky::answersWithPressedButton()
{
    QFETCH(QString, button1);
    QFETCH(QString, button2);
    QFETCH(int, result1);
    QFETCH(int, result2);
    QFETCH(QString, akce);
    QFETCH(QStringList, tlacitka);
    QFETCH(int, vysledek);

    QStringList zobrazena;
    bool dialog = false;
    odpovezNaDialog(
            [&](QWidget *d) {
                // Read before the answer, as the dialog may not outlive it.
                zobrazena = popisyTlacitek(d);
                if (akce.startsWith("click "))
                    QTest::mouseClick(tlacitko(d, akce.mid(6)), Qt::LeftButton);
                else if (akce == "Enter")
                    stiskni(d, Qt::Key_Return);
                else if (akce == "Tab Enter") {
                    // Tab moves the focus from "&Ano" to "&Ne", so Return then answers 7 and not
                    // 6.
                    stiskni(d, Qt::Key_Tab);
                    stiskni(d, Qt::Key_Return);
                } else if (akce == "Alt+N") {
                    // Access letters work in the active window only.
                    QVERIFY(QTest::qWaitForWindowActive(d));
                    // When the window does not become active, QVERIFY leaves just this lambda. The
                    // dialog is then closed with -1 by the timer in odpovezNaDialog(), and the
                    // comparison of the answer fails as well.
                    stiskni(d, Qt::Key_N, Qt::AltModifier);
                } else
                    stiskni(d, Qt::Key_Escape);
            },
            &dialog);

    // Returns only after the dialog has closed, so the locals captured by reference are still
    // alive in the lambda and filled in for the checks below.
    const int odpoved
            = m_dlgForm(nullptr, u"Q", u"Informace", u"Opravdu?", u16(button1), u16(button2), result1, result2);
    QVERIFY(dialog);
    QCOMPARE(zobrazena, tlacitka);
    QCOMPARE(odpoved, vysledek);
}

void TestHlasky::defaultButtonHasFocusAndAnswersEnter_data()
{
    QTest::addColumn<QString>("button1");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<QString>("akce");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("vysledek");

    // A question whose yes destroys data gives "&Ne" the focus: Enter never destroys.
    QTest::newRow("no by default: Enter") << "&Ano" << 2 << "Enter"
                                          << "&Ne" << 7;
    // Space presses the button with the focus, while Enter may also go by the dialog's default
    // button. Testing both shows that the two agree.
    QTest::newRow("no by default: Space") << "&Ano" << 2 << "Space"
                                          << "&Ne" << 7;
    // "&Ne" is the last button, so Tab wraps round to "&Ano" and Enter answers 6.
    QTest::newRow("no by default: Tab, Enter") << "&Ano" << 2 << "Tab Enter"
                                               << "&Ano" << 6;
    QTest::newRow("yes by default: Enter") << "&Ano" << 1 << "Enter"
                                           << "&Ano" << 6;
    QTest::newRow("unknown default keeps the first") << "&Ano" << 0 << "Enter"
                                                     << "&Ano" << 6;
    // The wanted default does not exist, so the focus falls to the only button, "&Ne", and the
    // answer is 7.
    QTest::newRow("default 1 without button 1") << "" << 1 << "Enter"
                                                << "&Ne" << 7;
}

void TestHlasky::defaultButtonHasFocusAndAnswersEnter()
{
    QFETCH(QString, button1);
    QFETCH(int, defaultButton);
    QFETCH(QString, akce);
    QFETCH(QString, focused);
    QFETCH(int, vysledek);

    QString fokus;
    QStringList zobrazena;
    bool dialog = false;
    odpovezNaDialog(
            [&](QWidget *d) {
                zobrazena = popisyTlacitek(d);
                // The cast gives null when something other than a button has the focus. The
                // caption then stays empty and the comparison fails instead of the program.
                auto *tlacitkoFokusu = qobject_cast<QPushButton *>(d->focusWidget());
                fokus = tlacitkoFokusu ? tlacitkoFokusu->text() : QString();
                if (akce == "Tab Enter") {
                    // The focus is read again after Tab, so `focused` in the data means the button
                    // that gets the last key.
                    stiskni(d, Qt::Key_Tab);
                    auto *poTabu = qobject_cast<QPushButton *>(d->focusWidget());
                    fokus = poTabu ? poTabu->text() : QString();
                }
                // "Tab Enter" ends here with Return as well, since only "Space" picks the other
                // key.
                stiskni(d, akce == "Space" ? Qt::Key_Space : Qt::Key_Return);
            },
            &dialog);

    const int odpoved
            = m_dlgFormEx(nullptr, u"Q", u"Informace", u"Opravdu vymazat?", u16(button1), u"&Ne", 6, 7, defaultButton);
    QVERIFY(dialog);
    // The order and captions of the buttons stay as they are.
    const QStringList poradi = button1.isEmpty() ? QStringList{"&Ne"} : QStringList({"&Ano", "&Ne"});
    QCOMPARE(zobrazena, poradi);
    QCOMPARE(fokus, focused);
    QCOMPARE(odpoved, vysledek);
}

void TestHlasky::showsCaptionTextAndIconOfKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("ikona");
    QTest::newRow("W") << "W" << int(QStyle::SP_MessageBoxWarning);
    QTest::newRow("I") << "I" << int(QStyle::SP_MessageBoxInformation);
    QTest::newRow("Q") << "Q" << int(QStyle::SP_MessageBoxQuestion);
    // No standard pixmap has the number -1, so it can stand for "no icon expected".
    QTest::newRow("unknown: no icon") << "X" << -1;
}

void TestHlasky::showsCaptionTextAndIconOfKind()
{
    QFETCH(QString, kind);
    QFETCH(int, ikona);
    // The tags and the line break must reach the label as they are, neither escaped nor split
    // between two labels.
    const QString text = QStringLiteral("Nepodařilo se uložit data <b>x</b>\nna dva řádky");

    bool modalni = false;
    QString titulek;
    QStringList texty;
    QImage obraz;
    bool dialog = false;
    odpovezNaDialog(
            [&](QWidget *d) {
                // All that is compared later is collected here, while the dialog is still open.
                modalni = d->isModal();
                titulek = d->windowTitle();
                texty = textyPopisku(d);
                obraz = obrazIkony(d);
                stiskni(d, Qt::Key_Escape);
            },
            &dialog);

    m_dlgForm(nullptr, u16(kind), u"Upozornění", u16(text), u"", u"&Budiž", 1, 1);
    QVERIFY(dialog);
    QVERIFY(modalni);
    QCOMPARE(titulek, QStringLiteral("Upozornění"));
    QCOMPARE(texty, QStringList{text});
    if (ikona < 0) {
        QVERIFY(obraz.isNull());
    } else {
        // The expected picture is taken from the running style at its own message box size, so the
        // test does not depend on the look of one desktop.
        QStyle *styl = QApplication::style();
        const int velikost = styl->pixelMetric(QStyle::PM_MessageBoxIconSize);
        const QImage ocekavany = styl->standardIcon(QStyle::StandardPixmap(ikona)).pixmap(velikost, velikost).toImage();
        // Images of different formats do not compare as equal even with the same pixels, hence one
        // format for both.
        QCOMPARE(obraz.convertToFormat(QImage::Format_ARGB32), ocekavany.convertToFormat(QImage::Format_ARGB32));
    }
}

// The engine's own text of a failure report is there for whoever helps the user, folded away:
// Alt+P shows it, the focus stays on "&Budiž", and Enter still answers the dialog.
void TestHlasky::detailsAreFoldedUntilAskedFor()
{
    const QString podrobnosti = QStringLiteral("I/O error during \"write\" operation\nNo space left on device");
    bool skryto = false;
    bool ukazano = false;
    QStringList tlacitka;
    bool dialog = false;
    odpovezNaDialog(
            [&](QWidget *d) {
                // Problems inside the answer are only warned about, so that the lambda goes on to
                // close the dialog. The flags collected here are verified after the call.
                if (!QTest::qWaitForWindowActive(d))
                    qWarning("the details dialog did not become active");
                // The field is found by its object name and must exist even while folded. Without
                // it both flags stay false.
                auto *pole = d->findChild<QPlainTextEdit *>("podrobnosti");
                tlacitka = popisyTlacitek(d);
                skryto = pole && !pole->isVisible();
                QTest::keyClick(d->focusWidget(), Qt::Key_P, Qt::AltModifier);
                // An access letter clicks its button after a short press: wait for the click.
                if (!QTest::qWaitFor([&] { return pole && pole->isVisible(); }))
                    qWarning("the details did not unfold");
                // Taken before the second Alt+P folds the field again, and true only if the whole
                // text matches, line break included.
                ukazano = pole && pole->isVisible() && pole->toPlainText() == podrobnosti;
                QTest::keyClick(d->focusWidget(), Qt::Key_P, Qt::AltModifier);
                if (!QTest::qWaitFor([&] { return pole && !pole->isVisible(); }))
                    qWarning("the details did not fold again");
                // Return goes to the focused button, so the focus is set to "&Budiž" first. The
                // expected answer is its number 7, while 1 belongs to the absent first button.
                tlacitko(d, "&Budiž")->setFocus();
                stiskni(d, Qt::Key_Return);
            },
            &dialog);
    const int vysledek = m_dlgFormPodrobnosti(nullptr, u"W", u"Upozornění", u"Na disku došlo místo.", u16(podrobnosti),
                                              u"", u"&Budiž", 1, 7, 2);
    QVERIFY(dialog);
    QCOMPARE(tlacitka, (QStringList{"&Budiž", "&Podrobnosti"}));
    QVERIFY(skryto);
    QVERIFY(ukazano);
    QCOMPARE(vysledek, 7);

    // Without details there is no such button.
    odpovezNaDialog(
            [&](QWidget *d) {
                tlacitka = popisyTlacitek(d);
                stiskni(d, Qt::Key_Escape);
            },
            &dialog);
    // The list still holds the two captions from the first dialog. If this one did not appear, the
    // comparison below would fail on them.
    m_dlgFormPodrobnosti(nullptr, u"W", u"Upozornění", u"Text", nullptr, u"", u"&Budiž", 1, 1, 2);
    QCOMPARE(tlacitka, QStringList{"&Budiž"});
}

void TestHlasky::centresOverOwner()
{
    QWidget owner;
    owner.setGeometry(40, 60, 600, 400);
    owner.show();
    // The owner must really be on the screen before the dialog is placed over it, as its frame is
    // known only then.
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    QPoint stred;
    bool dialog = false;
    odpovezNaDialog(
            [&](QWidget *d) {
                stred = d->frameGeometry().center();
                stiskni(d, Qt::Key_Escape);
            },
            &dialog);
    m_dlgForm(&owner, u"I", u"Informace", u"Uloženo.", u"", u"&Budiž", 1, 1);
    QVERIFY(dialog);
    // The distance is the sum of both offsets: 10 across and 9 down make 19 and pass, 10 and 10
    // fail. The tolerance leaves room for rounding and window frames.
    QVERIFY2((stred - owner.frameGeometry().center()).manhattanLength() < 20,
             qPrintable(QString("dialog centre %1,%2").arg(stred.x()).arg(stred.y())));
}

void TestHlasky::aboutBoxShowsTitleAndCloses()
{
    const QString titulek = QStringLiteral("Hospodar - Rodinný rozpočet přehledně");
    QString zobrazenyTitulek;
    bool tucny = false;
    bool vetsi = false;
    QStringList tlacitka;
    bool dialog = false;
    odpovezNaDialog(
            [&](QWidget *d) {
                // Found by its object name, so a missing title leaves the text empty and both
                // flags false.
                auto *t = d->findChild<QLabel *>("titulek");
                zobrazenyTitulek = t ? t->text() : QString();
                tucny = t && t->font().bold();
                // Compared with the dialog's own font, so the check holds for whatever size the
                // desktop uses.
                vetsi = t && t->font().pointSizeF() > d->font().pointSizeF();
                tlacitka = popisyTlacitek(d);
                stiskni(d, Qt::Key_Return);
            },
            &dialog);

    m_aboutBox(u16(titulek), u"Verze 1.0");
    QVERIFY(dialog);
    QCOMPARE(zobrazenyTitulek, titulek);
    QVERIFY(tucny);
    QVERIFY(vetsi);
    QCOMPARE(tlacitka, QStringList{"&Budiž"});
}

// Dialogs need a full QApplication, which this macro creates, unlike the guiless one. The moc file
// is included because the class with Q_OBJECT is declared in a source file.
QTEST_MAIN(TestHlasky)
#include "tst_hlasky.moc"
