// QR payments on a real book: a payment's code drawn and read back from a picture and from a
// PDF the test writes, giving the same payment; the payment dialog filled from a code and saved
// by keys with its symbols; a company made from a code; what bad files and codes get; the code
// of the overview's payment.
#include "controls/DatumEdit.h"
#include "controls/HtmlCombo.h"
#include "controls/K_Edit.h"
#include "controls/Mujedit.h"
#include "data/Query.h"
#include "frames/SadaPrikazu.h"
#include "payments/PrikazyPlateb.h"
#include "payments/UPlatba.h"
#include "payments/UPlatbyPrehled.h"
#include "qrplatba/HledaniKodu.h"
#include "qrplatba/KodPlatby.h"
#include "qrplatba/KreslenyKod.h"
#include "qrplatba/UPlatbaZQr.h"
#include "qrplatba/UQrPlatba.h"
#include "tests/common/ModalDriver.h"
#include "tests/common/TestHlavniOkno.h"

#include <QClipboard>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QtTest>

namespace {

// Gives the widget with keyboard focus, and an empty widget when there is none, so that a key or a
// name comparison meets a real object and the test fails on the name instead of crashing. The
// spare widget is made on the first call, because a QWidget may exist only once QApplication does.
QWidget *fokus()
{
    static QWidget nic;
    QWidget *w = QApplication::focusWidget();
    return w ? w : &nic;
}

// Computes the CRC-32 that PNG chunks carry, bit by bit: the register starts as all ones, each
// byte goes into its low end, and the result is inverted. The nine digits "123456789" would give
// CBF43926.
quint32 crc32(const QByteArray &data)
{
    quint32 c = 0xFFFFFFFFu;
    for (const char b : data) {
        // The cast keeps a negative char from being sign-extended over the upper 24 bits of the
        // register.
        c ^= quint8(b);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

// A PNG that says it is `sirka` × `vyska` pixels: its header alone, as a reader sees it first.
QByteArray hlavickaPng(quint32 sirka, quint32 vyska)
{
    QByteArray ihdr("IHDR");
    // PNG numbers are big-endian, so the highest byte goes first: 20000 is 0x4E20 and is written
    // as 00 00 4E 20.
    for (quint32 v : {sirka, vyska})
        for (int s = 24; s >= 0; s -= 8)
            ihdr.append(char((v >> s) & 0xFF));
    ihdr.append(QByteArray::fromHex("0800000000"));
    QByteArray png = QByteArray::fromHex("89504E470D0A1A0A");
    // Each chunk: its length, its type and data, and the CRC of those.
    for (const QByteArray &kus : {ihdr, QByteArray("IDAT"), QByteArray("IEND")}) {
        // The length counts the data without the four letters of the type: IHDR holds 17 bytes
        // here and says 13, while IDAT and IEND say 0. The CRC below does cover the type.
        const quint32 delka = quint32(kus.size() - 4);
        const quint32 crc = crc32(kus);
        for (int s = 24; s >= 0; s -= 8)
            png.append(char((delka >> s) & 0xFF));
        png.append(kus);
        for (int s = 24; s >= 0; s -= 8)
            png.append(char((crc >> s) & 0xFF));
    }
    return png;
}

// An A4 invoice of three pages with the code 2 cm wide on the second.
void napisFakturu(const QString &soubor, const QImage &kod)
{
    // The painter is declared after the writer and so is destroyed before it; that ends the
    // painting and completes the file by the time the function returns.
    QPdfWriter pdf(soubor);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(600);
    QPainter p(&pdf);
    for (int strana = 1; strana <= 3; ++strana) {
        // The writer starts on its first page, so only the second and third have to be opened.
        if (strana > 1)
            pdf.newPage();
        p.drawText(600, 600, QStringLiteral("Faktura 2026001, strana %1").arg(strana));
        if (strana == 2) {
            // The painter works in dots of the set resolution: 2 / 2.54 × 600 is about 472 dots
            // for 2 cm.
            const double dvaCm = 2.0 / 2.54 * pdf.resolution();
            p.drawImage(QRectF(3000, 4000, dvaCm, dvaCm), kod);
        }
    }
}

} // namespace

// Every test runs on its own application window, with the company, account and unpaid payment that
// init puts in the book. Input comes through the clipboard or through files in m_dir, which lasts
// for the whole run. Dialogs are served by a handler given to whenModal before the call that opens
// them; it checks the open dialog, presses keys and copies out values that the test compares
// afterwards. Messages shown to the user are collected by m_app and compared as texts.
class TstQrPlatba : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // The old window has to go here: init builds the new one before the assignment would drop the
    // old, so the two would otherwise exist at once.
    void cleanup() { m_app.reset(); }
    void codeOfPaymentReadsBackFromPictureAndPdf();
    void dialogFilledFromCodeSavesPaymentWithSymbols();
    void unknownCompanyIsMadeWhenAgreed();
    void badInputGetsCzechMessageAndWritesNothing_data();
    void badInputGetsCzechMessageAndWritesNothing();
    void overviewShowsCodeOfUnpaidExpense();
    void paymentDialogShowsCodeOfWhatItHolds();

private:
    QString soubor(const QString &jmeno) const { return m_dir.filePath(jmeno); }
    // The book starts with the one payment from init, so a result of 1 after a refused or
    // abandoned input means that no payment was written.
    int pocetPlateb() { return m_app->scalar("SELECT count(*) FROM platba").toInt(); }

    std::unique_ptr<TestHlavniOkno> m_app;
    QTemporaryDir m_dir;
    // The ids are read back from the book by init; -1 stands for no row until then.
    int m_firma = -1;
    int m_kategorie = -1;
    int m_platba = -1;
    // Worked out once when the test object is made, so the date inserted and the date expected
    // agree even if midnight passes during the run.
    const QDate m_splatnost = QDate::currentDate().addDays(10);
};

// Fills the book in the order the rows depend on each other: the payment needs the ids of the
// company and the category, and its symbols need the id of the payment. Each new id is read as the
// highest one straight after its insert.
void TstQrPlatba::init()
{
    m_app = std::make_unique<TestHlavniOkno>();
    m_app->exec("INSERT INTO firma (nazev, aktivni) VALUES ('Vodárny Kladno', 'A')");
    m_firma = m_app->scalar("SELECT max(id_firma) FROM firma").toInt();
    m_app->exec(QString("INSERT INTO firma_banka (id_firma, cislo) VALUES (%1, '19-2000145399/0800')").arg(m_firma));
    // The category is one the book already has. As the category of the company's only payment, it
    // is also the one expected later in a proposal or a dialog filled from a code.
    m_kategorie = m_app->scalar("SELECT max(id_kategorie) FROM kategorie WHERE smer = 'V'").toInt();
    // An unpaid expense with 200 Kč paid of 1 234,50 Kč, with its symbols.
    m_app->exec(
            QString("INSERT INTO platba (id_kategorie, id_ucet, poznamka, id_firma, datum_vystaveni, "
                    "datum_splatnosti, castka_k_uhrade, uhrazeno) VALUES (%1, 1, 'Vodné leden', %2, "
                    "'%3', '%4', 1234.5, 200)")
                    .arg(m_kategorie)
                    .arg(m_firma)
                    .arg(QDate::currentDate().addDays(-2).toString(Qt::ISODate), m_splatnost.toString(Qt::ISODate)));
    m_platba = m_app->scalar("SELECT max(id_platba) FROM platba").toInt();
    m_app->exec(QString("INSERT INTO platba_symboly (id_platba, vs, ks) VALUES (%1, '2026001', '0308')").arg(m_platba));
}

// Follows one payment round the whole circle: book to code, code to text, text to picture, picture
// into a PDF, and back through search and reading to a proposal for a new payment. The same text
// must come out at each stage.
void TstQrPlatba::codeOfPaymentReadsBackFromPictureAndPdf()
{
    Query q(m_app->db().DBConnection);
    const QrPlatba::VysledekKodu v = QrPlatba::KodProPlatbu(q, m_platba);
    QVERIFY2(v.kod, qPrintable(v.chyba));
    // The IBAN is built from 19-2000145399/0800: bank 0800, prefix padded to 000019, then the ten
    // digits of the number, with 65 as check digits.
    QCOMPARE(v.kod->ucet.iban, QString("CZ6508000000192000145399"));
    // The code asks for what is still owed: 1234.50 less the 200 already paid is 1034.50, or
    // 103450 haléřů.
    QCOMPARE(v.kod->castka, Castka::zHaleru(103450));
    QCOMPARE(v.kod->splatnost, m_splatnost);
    QCOMPARE(v.kod->prijemce, QString("Vodárny Kladno"));
    QCOMPARE(v.kod->zprava, QString("Vodné leden"));
    const QString text = QrPlatba::Zapis(*v.kod);

    const QImage obraz = QrPlatba::ObrazKodu(text, 4);
    QCOMPARE(QrPlatba::KodyVObrazku(obraz), QStringList{text});

    napisFakturu(soubor("faktura.pdf"), obraz);
    const QrPlatba::VysledekHledani h = QrPlatba::HledejVSouboru(soubor("faktura.pdf"));
    QVERIFY2(h.chyba.isEmpty(), qPrintable(h.chyba));
    QCOMPARE(h.kody.size(), 1);
    QCOMPARE(h.kody.first().text, text);
    QCOMPARE(h.kody.first().strana, 2);
    // Cancelled before its second page, the search gives nothing.
    QList<int> strany;
    // The callback gets the page about to be searched and the number of pages, and stops the
    // search by returning false.
    const QrPlatba::VysledekHledani zruseno
            = QrPlatba::HledejVSouboru(soubor("faktura.pdf"), [&strany](int strana, int pocet) {
                  strany << strana << pocet;
                  return strana < 2;
              });
    QVERIFY(zruseno.zruseno);
    QVERIFY(zruseno.kody.isEmpty());
    // The calls were (1, 3), answered true, and (2, 3), answered false; the third page was not
    // asked about.
    QCOMPARE(strany, (QList<int>{1, 3, 2, 3}));

    // The read code proposes the same payment: the company by its account, its last category.
    const QrPlatba::CteniSpayd c = QrPlatba::Precti(h.kody.first().text);
    QVERIFY2(c.platba, qPrintable(c.chyba));
    QCOMPARE(*c.platba, *v.kod);
    const QrPlatba::VysledekNavrhu n = QrPlatba::Navrhni(q, *c.platba, QDate(2026, 1, 3));
    QVERIFY2(n.navrh, qPrintable(n.chyba));
    QCOMPARE(n.navrh->platba.id_firma, std::optional<int>(m_firma));
    QCOMPARE(n.navrh->platba.id_kategorie, m_kategorie);
    QCOMPARE(n.navrh->platba.castka_k_uhrade, std::optional(Castka::zHaleru(103450)));
    QCOMPARE(n.navrh->platba.datum_splatnosti, m_splatnost);
    QCOMPARE(n.navrh->platba.poznamka, QString("Vodné leden"));
    // The second symbol is empty because init stores only vs and ks, and the last value is the
    // IBAN turned back into the Czech form of the account.
    QCOMPARE(n.navrh->symboly, (Platby::SymbolyPlatby{"2026001", "", "0308", "19-2000145399/0800"}));
}

// Takes a descriptor from the clipboard through the prefilled dialog to the saved rows. The name
// in the code differs from the one in the book on purpose: the company must be found by its
// account, and the book's name must win.
void TstQrPlatba::dialogFilledFromCodeSavesPaymentWithSymbols()
{
    QApplication::clipboard()->setText("SPD*1.0*ACC:CZ6508000000192000145399*AM:1500.00*CC:CZK*DT:20270115*"
                                       "MSG:Vodné a stočné*X-VS:777123*X-SS:5*RN:Jiný název");
    QString firma;
    double castka = 0;
    // The handler has to be in place before ZeSchranky is called, since that call returns only
    // after the dialog has closed.
    whenModal([&](QWidget *w) {
        auto *dlg = qobject_cast<TFormPlatba *>(w);
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), QString("Nová platba"));
        firma = dlg->hcFirma->currentText();
        castka = dlg->keCastka_k_uhrade->Value();
        QCOMPARE(dlg->datum_splatnosti->Date(), QDate(2027, 1, 15));
        QCOMPARE(dlg->mePoznamka->text(), QString("Vodné a stočné"));
        QCOMPARE(dlg->vybranaKategorie(), m_kategorie);
        QVERIFY(dlg->lblSymboly->text().contains("VS 777123"));
        // The account is the one thing left to choose; then the payment is saved by keys.
        QCOMPARE(fokus()->objectName(), QString("hcUcet"));
        QTest::keyClick(fokus(), Qt::Key_Down);
        // fokus() is asked again for each key because Return moves the focus on. Five of them lead
        // from the account to the amount, three more to the save button, and the last one presses
        // it. A field added to the dialog or moved in it changes these counts.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(fokus(), Qt::Key_Return);
        QCOMPARE(fokus()->objectName(), QString("keCastka_k_uhrade"));
        QTest::keyClick(fokus(), Qt::Key_Down);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(fokus(), Qt::Key_Return);
        QCOMPARE(fokus()->objectName(), QString("Ulozit"));
        QTest::keyClick(fokus(), Qt::Key_Return);
    });
    int id = -1;
    QVERIFY(UPlatbaZQr::ZeSchranky(id));
    QCOMPARE(m_app->messages().texts(), QStringList());
    QCOMPARE(firma, QString("Vodárny Kladno"));
    QCOMPARE(castka, 1500.0);
    // Joining with || gives NULL as soon as one part is NULL, so the missing payment day is
    // replaced by a word; the cast gives coalesce two values of text type.
    QCOMPARE(m_app->scalar(QString("SELECT castka_k_uhrade || '|' || id_firma || '|' || datum_splatnosti || '|' || "
                                   "coalesce(cast(datum_uhrazeni AS varchar(20)), 'neuhrazena') FROM platba WHERE "
                                   "id_platba = %1")
                                   .arg(id))
                     .toString(),
             QString("1500.00|%1|2027-01-15|neuhrazena").arg(m_firma));
    // The code has no X-KS, so ks is expected to be NULL and shows as a dash.
    QCOMPARE(m_app->scalar(QString("SELECT vs || '|' || ss || '|' || coalesce(ks, '-') || '|' || protiucet FROM "
                                   "platba_symboly WHERE id_platba = %1")
                                   .arg(id))
                     .toString(),
             QString("777123|5|-|19-2000145399/0800"));
    // The import's matcher finds it by its symbol.
    QCOMPARE(Platby::NeuhrazenePodleVs(m_app->db().DBConnection).value("777123"), id);
    QCOMPARE(Platby::VariabilniSymbol(m_app->db().DBConnection, id), QString("777123"));
}

// A company whose account is not in the book is offered for founding. The agreed answer is
// prepared before the call, as the question comes up inside it. Escape then leaves the payment
// dialog, so the call gives false and the payment count stays at 1, yet the new company and its
// account remain in the book.
void TstQrPlatba::unknownCompanyIsMadeWhenAgreed()
{
    QApplication::clipboard()->setText("SPD*1.0*ACC:CZ5855000000001265098001*AM:99.90*CC:CZK*RN:Nová firma s.r.o.");
    m_app->messages().answer(true);
    QString firma;
    whenModal([&](QWidget *w) {
        firma = qobject_cast<TFormPlatba *>(w)->hcFirma->currentText();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    int id = -1;
    QVERIFY(!UPlatbaZQr::ZeSchranky(id));
    QCOMPARE(m_app->messages().texts(),
             QStringList{"Firma „Nová firma s.r.o.“ s účtem 1265098001/5500 v knize není. Založit ji?"});
    QCOMPARE(firma, QString("Nová firma s.r.o."));
    QCOMPARE(m_app->scalar("SELECT f.nazev || '|' || b.cislo FROM firma f JOIN firma_banka b ON b.id_firma = "
                           "f.id_firma WHERE f.nazev = 'Nová firma s.r.o.'")
                     .toString(),
             QString("Nová firma s.r.o.|1265098001/5500"));
    QCOMPARE(pocetPlateb(), 1);
}

// Each row gives an input and a piece of the message it must cause. A piece is enough because the
// test looks for it inside the message, which leaves the rest of the wording free.
void TstQrPlatba::badInputGetsCzechMessageAndWritesNothing_data()
{
    QTest::addColumn<QString>("jmeno");
    QTest::addColumn<QByteArray>("obsah"); // empty: the clipboard's text is `jmeno`
    QTest::addColumn<QString>("zprava");

    QByteArray png;
    // Encodes a picture in memory, so that picture rows and raw byte rows go through the same
    // column and are written to disk in the same way.
    const auto jakoPng = [](const QImage &obraz) {
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        obraz.save(&buf, "PNG");
        return b;
    };
    QImage prazdny(400, 300, QImage::Format_Grayscale8);
    prazdny.fill(255);
    QTest::newRow("picture without a code") << "sken.png" << jakoPng(prazdny) << "V souboru sken.png program nenašel";
    QTest::newRow("code of a web address")
            << "odkaz.png" << jakoPng(QrPlatba::ObrazKodu("https://www.example.cz/", 4))
            << "Kód v souboru odkaz.png není QR platba (obsahuje „https://www.example.cz/“).";
    QTest::newRow("damaged code") << "poskozeny.png"
                                  << jakoPng(QrPlatba::ObrazKodu("SPD*1.0*ACC:CZ6508000000192000145399*CRC32:0BAD0BAD",
                                                                 4))
                                  << "QR platbu v souboru poskozeny.png nelze přečíst: Kontrolní součet";
    QTest::newRow("not a PDF") << "faktura.pdf" << QByteArray("Toto není faktura.")
                               << "Soubor faktura.pdf není obrázek ani dokument PDF";
    // Unlike the row above, this one starts with a PDF header, so it is recognised as a PDF and
    // fails only when it is opened.
    QTest::newRow("broken PDF") << "rozbita.pdf" << QByteArray("%PDF-1.4\nnic dalšího") << "rozbita.pdf";
    // The file has a header and no pixel data, so the message with the size can come only from the
    // dimensions the header states: 400 million pixels that need not be decoded.
    QTest::newRow("huge picture") << "obri.png" << hlavickaPng(20000, 20000)
                                  << "Obrázek obri.png je příliš velký (20000 × 20000 bodů)";
    QTest::newRow("another currency") << "SPD*1.0*ACC:CZ6508000000192000145399*AM:10.00*CC:EUR" << QByteArray()
                                      << "QR platbu ve schránce nelze zapsat: Platba je v měně EUR";
    // One haléř above the highest amount named in the message.
    QTest::newRow("amount beyond the book")
            << "SPD*1.0*ACC:CZ6508000000192000145399*AM:1000000.00*CC:CZK" << QByteArray() << "999 999,99 Kč";
    // The valid IBAN of the other rows with 66 in place of 65.
    QTest::newRow("IBAN check digits") << "SPD*1.0*ACC:CZ6608000000192000145399*AM:10.00" << QByteArray()
                                       << "IBAN CZ6608000000192000145399 v kódu nemá správné kontrolní číslice.";
    QTest::newRow("due day no date") << "SPD*1.0*ACC:CZ6508000000192000145399*DT:20261301" << QByteArray()
                                     << "Datum splatnosti „20261301“";
    QTest::newRow("clipboard of other text") << "Dobrý den" << QByteArray() << "Ve schránce není";
}

// Sends the row through the clipboard or through a file and expects false, exactly one message,
// and the book with just the payment and symbols from init.
void TstQrPlatba::badInputGetsCzechMessageAndWritesNothing()
{
    QFETCH(QString, jmeno);
    QFETCH(QByteArray, obsah);
    QFETCH(QString, zprava);
    int id = -1;
    if (obsah.isEmpty()) {
        QApplication::clipboard()->setText(jmeno);
        QVERIFY(!UPlatbaZQr::ZeSchranky(id));
    } else {
        QFile f(soubor(jmeno));
        // Opening for writing empties a file of the same name left by an earlier test, as
        // faktura.pdf is.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(obsah);
        // Closing flushes the bytes, so that ZeSouboru reads the complete file.
        f.close();
        QVERIFY(!UPlatbaZQr::ZeSouboru(f.fileName(), id));
    }
    const QStringList zpravy = m_app->messages().texts();
    QCOMPARE(zpravy.size(), 1);
    QVERIFY2(zpravy.first().contains(zprava), qPrintable(zpravy.first()));
    QCOMPARE(pocetPlateb(), 1);
    QCOMPARE(m_app->scalar("SELECT count(*) FROM platba_symboly").toInt(), 1);
}

// Opens the code by the overview's action instead of a direct call. The action gets no payment id,
// so the overview is first refreshed with m_platba, and the action must then be enabled.
void TstQrPlatba::overviewShowsCodeOfUnpaidExpense()
{
    SadaPrikazu &prikazy = m_app->hlavni().prikazy();
    prikazy.spust(PrikazyPlateb::actPrehled_Plateb);
    m_app->hlavni().JizVytvorenoMDIOkno<TFormPlatbyPrehled>()->SQL_Refresh(m_platba);
    QVERIFY(prikazy.povoleno(PrikazyPlateb::actPlatba_QR));
    QString text;
    QImage obraz;
    whenModal([&](QWidget *w) {
        auto *dlg = qobject_cast<TFormQrPlatba *>(w);
        QVERIFY(dlg);
        text = dlg->textKodu();
        QVERIFY(dlg->UlozObrazek(soubor("qr.png")));
        QTest::keyClick(w, Qt::Key_Escape);
    });
    prikazy.spust(PrikazyPlateb::actPlatba_QR);
    QVERIFY2(text.contains("*AM:1034.50*CC:CZK*"), qPrintable(text));
    // value(0) gives an empty entry when nothing was found, so the comparison fails without
    // reading past the end of the list.
    QCOMPARE(QrPlatba::HledejVSouboru(soubor("qr.png")).kody.value(0).text, text);

    // Paid, it has no code to show.
    m_app->exec(QString("UPDATE platba SET datum_uhrazeni = CURRENT_DATE, uhrazeno = 1234.5 WHERE id_platba = %1")
                        .arg(m_platba));
    QVERIFY(!UQrPlatba::OtevriProPlatbu(m_platba));
    QCOMPARE(m_app->messages().texts(), QStringList{"Platba je již uhrazena."});
}

// Opens the stored payment, changes the amount without saving and asks for the code. The 200
// already paid is taken off the typed 1500, hence 1300.00, while the symbols come from the book.
void TstQrPlatba::paymentDialogShowsCodeOfWhatItHolds()
{
    QString text;
    whenModal([&](QWidget *w) {
        auto *dlg = qobject_cast<TFormPlatba *>(w);
        QVERIFY(dlg->btnQrPlatba);
        QVERIFY(dlg->lblSymboly->text().contains("VS 2026001, KS 0308"));
        // The amount typed but not saved yet is the one the code asks for.
        dlg->keCastka_k_uhrade->setFocus();
        // With the old amount selected, the typed digits replace it instead of being added to it.
        dlg->keCastka_k_uhrade->selectAll();
        QTest::keyClicks(dlg->keCastka_k_uhrade, "1500");
        // The code dialog opens on top of the payment dialog, so its handler is set from inside
        // the first one, before Space presses the button.
        whenModal([&](QWidget *kod) {
            text = qobject_cast<TFormQrPlatba *>(kod)->textKodu();
            QTest::keyClick(kod, Qt::Key_Escape);
        });
        dlg->btnQrPlatba->setFocus();
        QTest::keyClick(dlg->btnQrPlatba, Qt::Key_Space);
        QTest::keyClick(dlg, Qt::Key_Escape);
    });
    UPlatba::OtevriEdit(m_platba);
    QCOMPARE(m_app->messages().texts(), QStringList());
    QVERIFY2(text.contains("*AM:1300.00*CC:CZK*") && text.contains("*X-VS:2026001*X-KS:0308*"), qPrintable(text));
}

// The tests show widgets and use the clipboard, so they need the full QApplication this macro
// creates.
QTEST_MAIN(TstQrPlatba)
#include "tst_qrplatba.moc"
