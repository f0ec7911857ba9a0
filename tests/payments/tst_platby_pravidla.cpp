// The rules of the payment dialogs without windows: NULL rules, the difference in cents, the
// check and its 14-day question, the date keys, the settlement and the repetition plan.

#include "data/QueryResult.h"
#include "payments/PravidlaOpakovani.h"
#include "payments/PravidlaPlatby.h"
#include "payments/PravidlaUhrady.h"

#include <QTest>

using namespace Platby;

// Runs the payment rules on values built in memory, with no window or database. Larger rules are
// table driven: a slot ending in _data lists named rows of inputs and expected results, and the
// slot of the same name without the ending fetches one row, calls the rule and compares. Many rows
// start from one valid payment and a fixed today, so a failing row points at the single thing it
// changed. Amounts become exact hundredths before a rule sees them and return as numbers, or as an
// empty variant for NULL. The declarations here let the test columns carry the module's own types
// inside QVariant.
Q_DECLARE_METATYPE(Platby::NalezKontroly)
Q_DECLARE_METATYPE(Platby::DatumovePole)
Q_DECLARE_METATYPE(Platby::Obdobi)
Q_DECLARE_METATYPE(Platby::Vznik)
Q_DECLARE_METATYPE(Platby::NalezUhrady)
Q_DECLARE_METATYPE(QList<Platby::NalezUhrady>)
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// Handed to the rules as an argument in place of the system clock, so the expected dates stay
// constant. Yesterday is 19 May 2024, and the 14-day window runs from 6 May to 3 June.
const QDate Dnes(2024, 5, 20);

// The tables give amounts as the fields' numbers; the rules take them in hellers.
Castka kc(double castka)
{
    // Tables must pass their doubles through here: 0.1 + 0.2 is not equal to 0.3 as a double, but
    // both give 30 hundredths.
    return Castka::zDouble(castka);
}

QVariant jakoVariant(const std::optional<Castka> &castka)
{
    // A missing amount turns into an invalid variant, which the tables write as QVariant(). It
    // does not compare equal to QVariant(0.0), so NULL and a stored zero stay distinguishable.
    return castka ? QVariant(castka->naDouble()) : QVariant();
}

// Fields that pass the check: a planned payment paid in full today.
PolePlatby dobrePole()
{
    // Returned by value, so a test can spoil its copy without touching the next row. The issue
    // date is 17 May and the due and paid dates are 20 May; id_firma stays unset, which shows that
    // a company is not required by the check.
    PolePlatby pole;
    pole.id_ucet = 1;
    pole.id_kategorie = 2;
    pole.poznamka = QStringLiteral("Nájem");
    pole.datum_vystaveni = Dnes.addDays(-3);
    pole.datum_splatnosti = Dnes;
    pole.castka_k_uhrade = kc(1000);
    pole.datum_uhrazeni = Dnes;
    pole.uhrazeno = kc(1000);
    return pole;
}

} // namespace

// QtTest finds the tests through the private slots and treats a slot ending in _data as the table
// of its namesake, so both names must change together. No state is kept between tests.
class TestPlatbyPravidla : public QObject
{
    Q_OBJECT

private slots:
    void pravidlaNull_data();
    void pravidlaNull();
    void ulozeneRadkyNemajiPuvodANeztraciPoznamku();
    void nacteniRadkuAZpetDoPoli();
    void kontrola_data();
    void kontrola();
    void klavesyDat_data();
    void klavesyDat();
    void zmenaUhrazenoDoplniDnes();
    void puvod_data();
    void puvod();
    void podminenaAkce();
    void parametrySTypovanymNull();
    void navrhUhrady_data();
    void navrhUhrady();
    void titulekUhrady_data();
    void titulekUhrady();
    void ulozeniUhrady_data();
    void ulozeniUhrady();
    void kontrolaUhrady_data();
    void kontrolaUhrady();
    void datumyOpakovani_data();
    void datumyOpakovani();
    void vyskytJeNeuhrazenaKopie();
};

void TestPlatbyPravidla::pravidlaNull_data()
{
    // Values are streamed into a row in the order of these columns. The first four are what the
    // user enters, the last five what the payment must hold afterwards.
    QTest::addColumn<double>("castka");
    QTest::addColumn<double>("uhrazeno");
    QTest::addColumn<QDate>("datumSplatnosti");
    QTest::addColumn<QDate>("datumUhrazeni");
    QTest::addColumn<QVariant>("ulozenaCastka");
    QTest::addColumn<QVariant>("ulozenoUhrazeno");
    QTest::addColumn<QDate>("ulozenaSplatnost");
    QTest::addColumn<QDate>("ulozeneUhrazeni");
    QTest::addColumn<QVariant>("rozdil");

    const QDate d = Dnes;
    // An amount due of 0 is stored as NULL, yet the difference is still computed, with the missing
    // amount counted as 0: 500 - 0 = 500.
    QTest::newRow("neplánovaná: rozdíl je zaplacená částka")
            << 0.0 << 500.0 << QDate() << d << QVariant() << QVariant(500.0) << QDate() << d << QVariant(500.0);
    QTest::newRow("plně uhrazená") << 1000.0 << 1000.0 << d << d << QVariant(1000.0) << QVariant(1000.0) << d << d
                                   << QVariant(0.0);
    QTest::newRow("přeplacená") << 1000.0 << 1200.0 << d << d << QVariant(1000.0) << QVariant(1200.0) << d << d
                                << QVariant(200.0);
    QTest::newRow("nedoplacená") << 1000.0 << 600.0 << d << d << QVariant(1000.0) << QVariant(600.0) << d << d
                                 << QVariant(-400.0);
    // With 0 paid, the paid amount, the difference and the paid date all become NULL, although a
    // date was entered. The amount due and the due date stay.
    QTest::newRow("nezaplacená: datum úhrady se neuloží")
            << 1000.0 << 0.0 << d << d << QVariant(1000.0) << QVariant() << d << QDate() << QVariant();
    // The sum 0.1 + 0.2 must round to 30 hundredths, so the stored amount is 0.3 and the
    // difference is exactly 0.
    QTest::newRow("rozdíl v haléřích, ne 0,30000000000000004")
            << 0.3 << 0.1 + 0.2 << d << d << QVariant(0.3) << QVariant(0.3) << d << d << QVariant(0.0);
    // Subtracting the doubles would give -0.19999999999999998; in hundredths it is 10 - 30 = -20.
    QTest::newRow("rozdíl 0,1 - 0,3 je přesně -0,2")
            << 0.3 << 0.1 << d << d << QVariant(0.3) << QVariant(0.1) << d << d << QVariant(-0.2);
}

void TestPlatbyPravidla::pravidlaNull()
{
    QFETCH(double, castka);
    QFETCH(double, uhrazeno);
    QFETCH(QDate, datumSplatnosti);
    QFETCH(QDate, datumUhrazeni);

    // The account, category and note come from the valid fields; the row overrides just the two
    // amounts and two dates that the NULL rules depend on.
    PolePlatby pole = dobrePole();
    pole.castka_k_uhrade = kc(castka);
    pole.uhrazeno = kc(uhrazeno);
    pole.datum_splatnosti = datumSplatnosti;
    pole.datum_uhrazeni = datumUhrazeni;
    const Platba p = PlatbaZPoli(pole);

    // QTEST compares with the column of that name in the current row, so these strings must match
    // the names given to addColumn.
    QTEST(jakoVariant(p.castka_k_uhrade), "ulozenaCastka");
    QTEST(jakoVariant(p.uhrazeno), "ulozenoUhrazeno");
    QTEST(p.datum_splatnosti, "ulozenaSplatnost");
    QTEST(p.datum_uhrazeni, "ulozeneUhrazeni");
    QTEST(jakoVariant(p.rozdil), "rozdil");
}

void TestPlatbyPravidla::ulozeneRadkyNemajiPuvodANeztraciPoznamku()
{
    PolePlatby pole = dobrePole();
    // A default QString is null as well as empty. It is used on purpose, because a string literal
    // "" would not show whether the rule replaces a null note.
    pole.poznamka = QString();
    pole.id_firma.reset();
    const Platba p = PlatbaZPoli(pole);
    QCOMPARE(p.id_ucet, 1);
    QCOMPARE(p.id_kategorie, 2);
    QVERIFY(!p.id_firma);
    QVERIFY(!p.vyslo_z_platby);
    // Fields carry no payment number, so a payment made from them has -1 until a caller sets one.
    QCOMPARE(p.id_platba, -1);
    // An empty note is stored as an empty text, not as NULL.
    QVERIFY(!p.poznamka.isNull());
    QVERIFY(p.poznamka.isEmpty());
}

void TestPlatbyPravidla::nacteniRadkuAZpetDoPoli()
{
    // A result set made by hand: the values of a row must follow the order of the column names.
    QueryResult vysledek;
    vysledek.setColumns({"ID_PLATBA", "VYSLO_Z_PLATBY", "ID_KATEGORIE", "ID_UCET", "POZNAMKA", "ID_FIRMA",
                         "DATUM_VYSTAVENI", "DATUM_SPLATNOSTI", "CASTKA_K_UHRADE", "DATUM_UHRAZENI", "UHRAZENO",
                         "ROZDIL"});
    // A variant made from a metatype alone is null but still valid, so a reader that tests
    // isValid() in place of isNull() would take these for real zeros or dates.
    const QVariant nullInt(QMetaType::fromType<int>());
    const QVariant nullDouble(QMetaType::fromType<double>());
    const QVariant nullDate(QMetaType::fromType<QDate>());
    // An unplanned payment: nothing due, no due date, 250.5 paid. The difference of 250.5 agrees
    // with the rule for new payments, which the round trip below relies on.
    vysledek.rows.append({7, nullInt, 3, 4, QStringLiteral("Elektřina"), nullInt, QDate(2024, 1, 31), nullDate,
                          nullDouble, QDate(2024, 2, 1), 250.5, 250.5});

    // NULL numbers arrive as an empty optional and a NULL date as an invalid QDate.
    const Platba p = PlatbaZVysledku(vysledek, 0);
    QCOMPARE(p.id_platba, 7);
    QVERIFY(!p.vyslo_z_platby);
    QVERIFY(!p.id_firma);
    QVERIFY(!p.castka_k_uhrade);
    QVERIFY(!p.datum_splatnosti.isValid());
    QCOMPARE(p.poznamka, QStringLiteral("Elektřina"));
    QCOMPARE(p.uhrazeno->naDouble(), 250.5);

    // Loaded into the dialog: NULL amounts show 0, no company is selected; saved again, the row is the same.
    const PolePlatby pole = PoleZPlatby(p);
    QCOMPARE(pole.castka_k_uhrade, Castka());
    QVERIFY(!pole.id_firma);
    Platba znovu = PlatbaZPoli(pole);
    // The number is lost on the way through the fields and has to be put back before comparing.
    // The rest must survive by itself, including the difference, which is recomputed as 250.5 - 0.
    znovu.id_platba = p.id_platba;
    QCOMPARE(znovu, p);
}

void TestPlatbyPravidla::kontrola_data()
{
    QTest::addColumn<PolePlatby>("pole");
    QTest::addColumn<Platby::NalezKontroly>("nalez");

    // Applies one change to a fresh copy of the valid fields, so the finding can come from that
    // change alone.
    const auto s = [](auto zmena) {
        PolePlatby pole = dobrePole();
        zmena(pole);
        return pole;
    };
    using N = NalezKontroly;
    QTest::newRow("v pořádku") << dobrePole() << N::VPoradku;
    QTest::newRow("bez účtu") << s([](PolePlatby &p) { p.id_ucet.reset(); }) << N::ChybiUcet;
    QTest::newRow("bez kategorie") << s([](PolePlatby &p) { p.id_kategorie.reset(); }) << N::ChybiKategorie;
    QTest::newRow("bez data vystavení") << s([](PolePlatby &p) { p.datum_vystaveni = QDate(); })
                                        << N::ChybiDatumVystaveni;
    // The due date may equal the issue date; the next row, 16 May against an issue on 17 May, is
    // the first one refused.
    QTest::newRow("splatnost v den vystavení projde")
            << s([](PolePlatby &p) { p.datum_splatnosti = p.datum_vystaveni; }) << N::VPoradku;
    QTest::newRow("splatnost o den dřív")
            << s([](PolePlatby &p) { p.datum_splatnosti = p.datum_vystaveni.addDays(-1); })
            << N::SplatnostPredVystavenim;
    // An amount of 1000 due makes the due date compulsory. With 0 due the next row passes without
    // one, since 1000 is still paid.
    QTest::newRow("částka k úhradě bez splatnosti")
            << s([](PolePlatby &p) { p.datum_splatnosti = QDate(); }) << N::ChybiDatumSplatnosti;
    QTest::newRow("nulová částka k úhradě splatnost nepotřebuje") << s([](PolePlatby &p) {
        p.castka_k_uhrade = kc(0);
        p.datum_splatnosti = QDate();
    }) << N::VPoradku;
    QTest::newRow("uhrazeno bez data úhrady")
            << s([](PolePlatby &p) { p.datum_uhrazeni = QDate(); }) << N::ChybiDatumUhrazeni;
    // At least one of the two amounts must be above zero, even when the dates are filled in.
    QTest::newRow("obě částky nulové") << s([](PolePlatby &p) {
        p.castka_k_uhrade = kc(0);
        p.uhrazeno = kc(0);
    }) << N::ChybiCastka;
    // The limit belongs to the accepted range on both sides: 6 May and 3 June pass, while 5 May
    // and 4 June bring up the question.
    QTest::newRow("úhrada před 14 dny projde")
            << s([](PolePlatby &p) { p.datum_uhrazeni = Dnes.addDays(-14); }) << N::VPoradku;
    QTest::newRow("úhrada za 14 dní projde")
            << s([](PolePlatby &p) { p.datum_uhrazeni = Dnes.addDays(14); }) << N::VPoradku;
    QTest::newRow("úhrada před 15 dny se ptá")
            << s([](PolePlatby &p) { p.datum_uhrazeni = Dnes.addDays(-15); }) << N::DotazDatumUhrazeni;
    QTest::newRow("úhrada za 15 dní se ptá")
            << s([](PolePlatby &p) { p.datum_uhrazeni = Dnes.addDays(15); }) << N::DotazDatumUhrazeni;
    // The distance is tested whatever amount is paid. Here 30 April raises the question although,
    // with 0 paid, that date would not be stored.
    QTest::newRow("vzdálené datum se nezaplacenou částkou se také ptá") << s([](PolePlatby &p) {
        p.uhrazeno = kc(0);
        p.datum_uhrazeni = Dnes.addDays(-20);
    }) << N::DotazDatumUhrazeni;
    // The highest accepted amount is 999999.99. The payment is then heavily underpaid, which the
    // check accepts.
    QTest::newRow("největší částka projde")
            << s([](PolePlatby &p) { p.castka_k_uhrade = kc(999999.99); }) << N::VPoradku;
    QTest::newRow("milion k úhradě se nevejde")
            << s([](PolePlatby &p) { p.castka_k_uhrade = kc(1000000); }) << N::CastkaKUhradeChybna;
    QTest::newRow("záporná částka k úhradě")
            << s([](PolePlatby &p) { p.castka_k_uhrade = kc(-100); }) << N::CastkaKUhradeChybna;
    // The paid amount has the same upper limit as the amount due but its own finding, so the
    // dialog can tell the two fields apart.
    QTest::newRow("milion uhrazeno se nevejde")
            << s([](PolePlatby &p) { p.uhrazeno = kc(1000000); }) << N::UhrazenoChybne;
    // One hundredth below zero is enough to be refused.
    QTest::newRow("záporně uhrazeno") << s([](PolePlatby &p) { p.uhrazeno = kc(-0.01); }) << N::UhrazenoChybne;
}

void TestPlatbyPravidla::kontrola()
{
    QFETCH(PolePlatby, pole);
    QTEST(KontrolaPlatby(pole, Dnes), "nalez");
}

void TestPlatbyPravidla::klavesyDat_data()
{
    QTest::addColumn<Platby::DatumovePole>("pole");
    QTest::addColumn<QChar>("klavesa");
    QTest::addColumn<QDate>("vlastni");
    QTest::addColumn<bool>("zpracovana");
    QTest::addColumn<QDate>("vysledek");

    // Three different dates, so the result shows which one the key used. The field's own date is 1
    // March of a leap year, to carry the step back across the end of February.
    const QDate vystaveni(2024, 5, 10), splatnosti(2024, 5, 25), vlastni(2024, 3, 1);
    using P = DatumovePole;
    // An empty field counts from today, giving 19 May; a filled one counts from its own date.
    QTest::newRow("vystavení v prázdné: včera") << P::Vystaveni << QChar('v') << QDate() << true << Dnes.addDays(-1);
    QTest::newRow("vystavení v: o den zpět přes měsíc")
            << P::Vystaveni << QChar('v') << vlastni << true << QDate(2024, 2, 29);
    // Keys are case sensitive. In rows with an unhandled key the last column is a filler that is
    // not compared.
    QTest::newRow("vystavení V velké se nezpracuje") << P::Vystaveni << QChar('V') << vlastni << false << QDate();
    QTest::newRow("vystavení c se nezpracuje") << P::Vystaveni << QChar('c') << vlastni << false << QDate();
    // In the due date this key copies the issue date, unlike in the issue and paid dates, where it
    // steps one day back.
    QTest::newRow("splatnost v: datum vystavení") << P::Splatnosti << QChar('v') << vlastni << true << vystaveni;
    // Clearing is a handled key whose result is an invalid date. It must not be confused with an
    // unhandled key, which gives no result at all.
    QTest::newRow("splatnost c: výmaz") << P::Splatnosti << QChar('c') << vlastni << true << QDate();
    QTest::newRow("splatnost s se nezpracuje") << P::Splatnosti << QChar('s') << vlastni << false << QDate();
    QTest::newRow("úhrada v prázdné: včera") << P::Uhrazeni << QChar('v') << QDate() << true << Dnes.addDays(-1);
    QTest::newRow("úhrada v: o den zpět") << P::Uhrazeni << QChar('v') << vlastni << true << QDate(2024, 2, 29);
    QTest::newRow("úhrada s: splatnost") << P::Uhrazeni << QChar('s') << vlastni << true << splatnosti;
    QTest::newRow("úhrada k: vystavení") << P::Uhrazeni << QChar('k') << vlastni << true << vystaveni;
    QTest::newRow("úhrada c: výmaz") << P::Uhrazeni << QChar('c') << vlastni << true << QDate();
    QTest::newRow("úhrada číslice se nezpracuje") << P::Uhrazeni << QChar('1') << vlastni << false << QDate();
    // The paid date of the settlement dialog shares the keys s and v with the one in the payment
    // dialog, but k and c are not handled there.
    QTest::newRow("úhrada platby s: splatnost") << P::UhrazeniUhrady << QChar('s') << vlastni << true << splatnosti;
    QTest::newRow("úhrada platby v: o den zpět")
            << P::UhrazeniUhrady << QChar('v') << vlastni << true << QDate(2024, 2, 29);
    QTest::newRow("úhrada platby nemá k") << P::UhrazeniUhrady << QChar('k') << vlastni << false << QDate();
    QTest::newRow("úhrada platby nemá c") << P::UhrazeniUhrady << QChar('c') << vlastni << false << QDate();
}

void TestPlatbyPravidla::klavesyDat()
{
    QFETCH(Platby::DatumovePole, pole);
    QFETCH(QChar, klavesa);
    QFETCH(QDate, vlastni);
    QFETCH(bool, zpracovana);

    // The order is issue, due, paid. The field under test then receives the row's own date, and
    // both kinds of paid date go into the same member.
    DataPlatby data{QDate(2024, 5, 10), QDate(2024, 5, 25), QDate()};
    if (pole == DatumovePole::Vystaveni)
        data.vystaveni = vlastni;
    else if (pole == DatumovePole::Splatnosti)
        data.splatnosti = vlastni;
    else
        data.uhrazeni = vlastni;

    const std::optional<QDate> datum = DatumPoKlavese(pole, klavesa, Dnes, data);
    // An empty optional means that the key was not for this field. The date is compared only when
    // there is one, since reading an empty optional is undefined.
    QCOMPARE(datum.has_value(), zpracovana);
    if (datum)
        QTEST(*datum, "vysledek");
}

void TestPlatbyPravidla::zmenaUhrazenoDoplniDnes()
{
    // The result is the date to write into the field, and an empty result means leave it as it is.
    // A date already entered, such as 2 January, is therefore not replaced by today.
    QCOMPARE(DatumUhrazeniPoZmene(true, QDate(), Dnes), std::optional<QDate>(Dnes));
    QCOMPARE(DatumUhrazeniPoZmene(true, QDate(2024, 1, 2), Dnes), std::nullopt);
    // A change made while loading (the field not focused) leaves the date alone.
    QCOMPARE(DatumUhrazeniPoZmene(false, QDate(), Dnes), std::nullopt);
}

void TestPlatbyPravidla::puvod_data()
{
    QTest::addColumn<Platby::Vznik>("vznik");
    QTest::addColumn<std::optional<int>>("puvodZdroje");
    QTest::addColumn<std::optional<int>>("vyslo");

    // The source payment has number 9 in the test below, so a result of 5 was taken over from the
    // source's origin and 9 is the source itself.
    const std::optional<int> zadny, prvni(5);
    QTest::newRow("nová") << Vznik::Nova << zadny << zadny;
    // Duplicates and transfers start without an origin even when their source has one.
    QTest::newRow("duplikát opakované") << Vznik::Duplikat << prvni << zadny;
    QTest::newRow("převod") << Vznik::Prevod << prvni << zadny;
    // Editing must return the origin untouched, NULL included, or saving a repeated payment would
    // cut its link.
    QTest::newRow("oprava ponechá") << Vznik::Oprava << prvni << prvni;
    QTest::newRow("oprava ponechá NULL") << Vznik::Oprava << zadny << zadny;
    // Links do not form a chain: a first payment gives its own number 9, an occurrence passes on
    // the number 5 it already holds.
    QTest::newRow("opakování první platby ukáže na ni") << Vznik::Opakovani << zadny << std::optional<int>(9);
    QTest::newRow("opakování výskytu ukáže na první platbu") << Vznik::Opakovani << prvni << prvni;
}

void TestPlatbyPravidla::puvod()
{
    QFETCH(Platby::Vznik, vznik);
    QFETCH(std::optional<int>, puvodZdroje);
    Platba zdroj;
    zdroj.id_platba = 9;
    zdroj.vyslo_z_platby = puvodZdroje;
    QTEST(VysloZPlatby(vznik, zdroj), "vyslo");
}

void TestPlatbyPravidla::podminenaAkce()
{
    QCOMPARE(PodminenaAkceZHodnoty(1), PodminenaAkce::PrevodPrijem);
    QCOMPARE(PodminenaAkceZHodnoty(2), PodminenaAkce::Tankovani);
    // Values other than 1 and 2, negative ones too, fall back to no action instead of failing.
    for (int hodnota : {0, -1, 3, 7})
        QCOMPARE(PodminenaAkceZHodnoty(hodnota), PodminenaAkce::Zadna);
}

void TestPlatbyPravidla::parametrySTypovanymNull()
{
    // An untyped NULL would not tell the driver the column's type.
    const QVariant castka = ParametrCastky(std::nullopt);
    // Both properties matter together: the value must be null and still carry the type double.
    QVERIFY(castka.isNull());
    QCOMPARE(castka.metaType(), QMetaType::fromType<double>());
    QCOMPARE(ParametrData(QDate()).metaType(), QMetaType::fromType<QDate>());
    QVERIFY(ParametrData(QDate()).isNull());
    QCOMPARE(ParametrKlice(std::nullopt).metaType(), QMetaType::fromType<int>());
    // A key that is present travels as a plain integer variant.
    QCOMPARE(ParametrKlice(4), QVariant(4));
}

void TestPlatbyPravidla::navrhUhrady_data()
{
    QTest::addColumn<QVariant>("castka");
    QTest::addColumn<QVariant>("drive");
    QTest::addColumn<double>("navrh");
    QTest::addColumn<QString>("titulek");

    QTest::newRow("nic nezaplaceno") << QVariant(1000.0) << QVariant() << 1000.0
                                     << QStringLiteral("Úhrada platby - plná úhrada");
    // The proposal is what remains to be paid: 100010 - 60020 = 39990 hundredths, so 399.9 without
    // a rounding tail.
    QTest::newRow("zbytek po částečné") << QVariant(1000.1) << QVariant(600.2) << 399.9
                                        << QStringLiteral("Úhrada platby - plná úhrada");
    // A missing amount due counts as 0, so the proposal goes negative: 0 - 300 = -300. Together
    // with the 300 paid before it makes 0, which is the total, hence the title of a full
    // settlement.
    QTest::newRow("bez částky k úhradě, dřív zaplaceno")
            << QVariant() << QVariant(300.0) << -300.0 << QStringLiteral("Úhrada platby - plná úhrada");
    QTest::newRow("bez částky i úhrady") << QVariant() << QVariant() << 0.0
                                         << QStringLiteral("Úhrada platby - plná úhrada");
}

void TestPlatbyPravidla::navrhUhrady()
{
    QFETCH(QVariant, castka);
    QFETCH(QVariant, drive);
    QFETCH(double, navrh);

    Platba p;
    p.datum_splatnosti = QDate(2024, 5, 1);
    // An invalid variant in the table leaves the optional empty, so the rule receives NULL and not
    // 0.
    if (castka.isValid())
        p.castka_k_uhrade = kc(castka.toDouble());
    if (drive.isValid())
        p.uhrazeno = kc(drive.toDouble());
    const NavrhUhrady n = NactiUhradu(p, Dnes);
    QCOMPARE(n.uhrazeno, kc(navrh));
    QCOMPARE(n.datum_uhrazeni, Dnes);
    QCOMPARE(n.datum_splatnosti, p.datum_splatnosti);
    // The proposal is fed back into the evaluation. Whatever was paid before, proposal plus
    // earlier payments must equal the total and give the title of a full settlement.
    QTEST(TitulekUhrady(VyhodnotUhradu(n.uhrazeno, n.jiz_zaplaceno, n.celkova_castka)), "titulek");
}

void TestPlatbyPravidla::titulekUhrady_data()
{
    QTest::addColumn<double>("zadano");
    QTest::addColumn<double>("drive");
    QTest::addColumn<QString>("titulek");

    const QString plna = QStringLiteral("Úhrada platby - plná úhrada");
    const QString castecna = QStringLiteral("Úhrada platby - částečná úhrada");
    const QString vice = QStringLiteral("Úhrada platby - uhrazeno více!!!!");
    QTest::newRow("zbytek") << 400.0 << 600.0 << plna;
    // The title depends on the sum compared with the total: 39999 + 60000 = 99999 is below 100000,
    // and one hundredth over it counts as too much.
    QTest::newRow("o haléř méně") << 399.99 << 600.0 << castecna;
    QTest::newRow("o haléř více") << 400.01 << 600.0 << vice;
    QTest::newRow("prázdný text čte 0") << 0.0 << 600.0 << castecna;
    QTest::newRow("0,1 + 0,2 je přesně 0,3") << 0.1 << 0.2 << plna;
}

void TestPlatbyPravidla::titulekUhrady()
{
    QFETCH(double, zadano);
    QFETCH(double, drive);
    // The table has no column for the total. The row with 0.2 paid earlier needs 0.3, the others
    // 1000; the exact comparison holds because the same literal comes back unchanged.
    const double celkem = drive == 0.2 ? 0.3 : 1000.0;
    QTEST(TitulekUhrady(VyhodnotUhradu(kc(zadano), kc(drive), kc(celkem))), "titulek");
}

void TestPlatbyPravidla::ulozeniUhrady_data()
{
    QTest::addColumn<double>("zadano");
    QTest::addColumn<double>("drive");
    QTest::addColumn<double>("uhrazeno");
    QTest::addColumn<QVariant>("rozdil");

    // A payment of 1 000 due.
    QTest::newRow("plná") << 1000.0 << 0.0 << 1000.0 << QVariant(0.0);
    // The difference is measured after adding earlier payments: 600 + 0 - 1000 = -400.
    QTest::newRow("částečná") << 600.0 << 0.0 << 600.0 << QVariant(-400.0);
    QTest::newRow("přeplatek") << 1200.0 << 0.0 << 1200.0 << QVariant(200.0);
    // Settling with nothing stores a paid amount of 0, not NULL, while the difference is NULL. A
    // payment saved from the payment dialog's fields gets NULL in both.
    QTest::newRow("nula: uhrazeno 0, rozdíl NULL") << 0.0 << 0.0 << 0.0 << QVariant();
    // The stored amount is the sum and not just the new part: 39990 + 60010 = 100000 hundredths.
    QTest::newRow("doplatek k dřívější úhradě") << 399.9 << 600.1 << 1000.0 << QVariant(0.0);
}

void TestPlatbyPravidla::ulozeniUhrady()
{
    QFETCH(double, zadano);
    QFETCH(double, drive);
    QFETCH(double, uhrazeno);
    const UlozeniUhrady u = UlozeneHodnoty(kc(zadano), kc(drive), kc(1000.0), Dnes);
    QCOMPARE(u.uhrazeno, kc(uhrazeno));
    QTEST(jakoVariant(u.rozdil), "rozdil");
    // The paid date is stored for the zero row as well.
    QCOMPARE(u.datum_uhrazeni, Dnes);
}

void TestPlatbyPravidla::kontrolaUhrady_data()
{
    QTest::addColumn<double>("zadano");
    QTest::addColumn<QDate>("datum");
    QTest::addColumn<QList<Platby::NalezUhrady>>("nalezy");

    using N = NalezUhrady;
    // These rows are judged against 1000 in total with 600 paid before, so 400 is the exact
    // remainder and an empty list means no objection.
    QTest::newRow("zbytek dnes") << 400.0 << Dnes << QList<N>{};
    QTest::newRow("nula") << 0.0 << Dnes << QList<N>{N::DotazNulovaCastka};
    QTest::newRow("přeplatek") << 500.0 << Dnes << QList<N>{N::DotazPreplatek};
    QTest::newRow("před 14 dny") << 400.0 << Dnes.addDays(-14) << QList<N>{};
    QTest::newRow("před 20 dny") << 400.0 << Dnes.addDays(-20) << QList<N>{N::DotazDatumDaleko};
    // Findings are collected, not cut off at the first. Their order is part of the result: the
    // overpayment comes before the distant date.
    QTest::newRow("přeplatek za 15 dní") << 500.0 << Dnes.addDays(15)
                                         << QList<N>{N::DotazPreplatek, N::DotazDatumDaleko};
    // The limit applies to the sum, 999999 + 600 = 1000599. The wrong amount is then reported
    // alone, without the overpayment question.
    QTest::newRow("celkem přes milion") << 999999.0 << Dnes << QList<N>{N::CastkaChybna};
}

void TestPlatbyPravidla::kontrolaUhrady()
{
    QFETCH(double, zadano);
    QFETCH(QDate, datum);
    QTEST(KontrolaUhrady(kc(zadano), kc(600.0), kc(1000.0), datum, Dnes), "nalezy");
}

void TestPlatbyPravidla::datumyOpakovani_data()
{
    QTest::addColumn<Platby::Obdobi>("obdobi");
    QTest::addColumn<int>("krok");
    QTest::addColumn<QDate>("zdroj");
    QTest::addColumn<QList<QDate>>("datumy");

    using O = Obdobi;
    // The list holds the first, second and further occurrences, without the source date itself.
    QTest::newRow("měsíčně od 15. ledna")
            << O::Mesicne << 1 << QDate(2024, 1, 15) << QList<QDate>{{2024, 2, 15}, {2024, 3, 15}, {2024, 4, 15}};
    QTest::newRow("každý druhý týden od 1. března")
            << O::Tydne << 2 << QDate(2024, 3, 1) << QList<QDate>{{2024, 3, 15}, {2024, 3, 29}};
    // Occurrences are counted from the source, not from the previous one. Going on from 28
    // February 2027 would give 28 February 2028, but the fourth year must return to the 29th.
    QTest::newRow("ročně od 29. února") << O::Rocne << 1 << QDate(2024, 2, 29)
                                        << QList<QDate>{{2025, 2, 28}, {2026, 2, 28}, {2027, 2, 28}, {2028, 2, 29}};
    // A day missing in the target month is cut to its last day, and the following month gets the
    // 31st back.
    QTest::newRow("konce měsíců od 31. ledna, přestupný rok")
            << O::Mesicne << 1 << QDate(2024, 1, 31)
            << QList<QDate>{{2024, 2, 29}, {2024, 3, 31}, {2024, 4, 30}, {2024, 5, 31}};
    QTest::newRow("konce měsíců od 31. ledna")
            << O::Mesicne << 1 << QDate(2023, 1, 31) << QList<QDate>{{2023, 2, 28}, {2023, 3, 31}, {2023, 4, 30}};
    QTest::newRow("každé dva měsíce přes rok")
            << O::Mesicne << 2 << QDate(2023, 8, 31) << QList<QDate>{{2023, 10, 31}, {2023, 12, 31}, {2024, 2, 29}};
    // Step 0 multiplies to no shift, so occurrences share the source date.
    QTest::newRow("krok 0: na datu zdroje")
            << O::Mesicne << 0 << QDate(2024, 1, 31) << QList<QDate>{{2024, 1, 31}, {2024, 1, 31}};
    QTest::newRow("záporný krok: před zdrojem")
            << O::Tydne << -1 << QDate(2024, 1, 10) << QList<QDate>{{2024, 1, 3}, {2023, 12, 27}};
    QTest::newRow("bez data zůstane bez data") << O::Mesicne << 1 << QDate() << QList<QDate>{QDate(), QDate()};
    // The year 10000 lies outside the supported range and gives an invalid date.
    QTest::newRow("za rokem 9999 nic") << O::Rocne << 1 << QDate(9999, 6, 1) << QList<QDate>{QDate()};
    QTest::newRow("obrovský krok nepřeteče") << O::Rocne << 2000000000 << QDate(2024, 1, 1) << QList<QDate>{QDate()};
}

void TestPlatbyPravidla::datumyOpakovani()
{
    QFETCH(Platby::Obdobi, obdobi);
    QFETCH(int, krok);
    QFETCH(QDate, zdroj);
    QFETCH(QList<QDate>, datumy);
    // Occurrences are numbered from 1, the list from 0.
    for (int i = 1; i <= datumy.size(); ++i)
        QCOMPARE(PosunDatum(zdroj, obdobi, krok, i), datumy.at(i - 1));
}

void TestPlatbyPravidla::vyskytJeNeuhrazenaKopie()
{
    // A paid source with a due date 10 days after the issue.
    Platba zdroj;
    zdroj.id_platba = 12;
    zdroj.id_kategorie = 3;
    zdroj.id_ucet = 4;
    zdroj.poznamka = QStringLiteral("Pojištění");
    zdroj.id_firma = 6;
    zdroj.datum_vystaveni = QDate(2024, 1, 15);
    zdroj.datum_splatnosti = QDate(2024, 1, 25);
    zdroj.castka_k_uhrade = kc(1500);
    zdroj.datum_uhrazeni = QDate(2024, 1, 20);
    zdroj.uhrazeno = kc(1500);
    zdroj.rozdil = kc(0);

    // The third monthly occurrence: 15 January plus three months is 15 April, and the due date
    // moves by the same period to 25 April, keeping the distance of 10 days.
    const Platba treti = VyskytOpakovani(zdroj, Obdobi::Mesicne, 1, 3);
    QCOMPARE(treti.vyslo_z_platby, std::optional<int>(12));
    QCOMPARE(treti.id_platba, -1);
    QCOMPARE(treti.id_kategorie, 3);
    QCOMPARE(treti.id_ucet, 4);
    QCOMPARE(treti.poznamka, zdroj.poznamka);
    QCOMPARE(treti.id_firma, std::optional<int>(6));
    QCOMPARE(treti.datum_vystaveni, QDate(2024, 4, 15));
    QCOMPARE(treti.datum_splatnosti, QDate(2024, 4, 25));
    QCOMPARE(treti.castka_k_uhrade, std::optional<Castka>(kc(1500)));
    // The plan copies what is due but not the settlement, so the paid date, paid amount and
    // difference start empty.
    QVERIFY(!treti.datum_uhrazeni.isValid());
    QVERIFY(!treti.uhrazeno);
    QVERIFY(!treti.rozdil);

    // Repeating an occurrence again keeps the first payment as the origin; the empty values of a
    // sparse source become an empty note, company 0, amount due 0 and no due date.
    Platba vyskyt = treti;
    // Numbered as if it had been saved. The next occurrence must still point to 12 and not to 40.
    vyskyt.id_platba = 40;
    vyskyt.poznamka = QString();
    vyskyt.id_firma.reset();
    vyskyt.castka_k_uhrade.reset();
    vyskyt.datum_splatnosti = QDate();
    const Platba dalsi = VyskytOpakovani(vyskyt, Obdobi::Tydne, 1, 1);
    QCOMPARE(dalsi.vyslo_z_platby, std::optional<int>(12));
    QVERIFY(!dalsi.poznamka.isNull());
    QCOMPARE(dalsi.id_firma, std::optional<int>(0));
    QCOMPARE(dalsi.castka_k_uhrade, std::optional<Castka>(Castka()));
    QVERIFY(!dalsi.datum_splatnosti.isValid());
    // One week from the occurrence's own 15 April, not from the first payment.
    QCOMPARE(dalsi.datum_vystaveni, QDate(2024, 4, 22));
}

// This main creates no GUI application, so the rules have to work without one. The moc file is
// included below because the class with Q_OBJECT is declared in a source file.
QTEST_GUILESS_MAIN(TestPlatbyPravidla)
#include "tst_platby_pravidla.moc"
