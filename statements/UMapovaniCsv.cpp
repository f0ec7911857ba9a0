/*
 * Lets the user describe a CSV file's columns and format by hand, and reads the start of the file
 * again after each change to show the outcome. The controls hold the state: mapovani() builds a
 * mapping from them whenever one is needed, starting from the mapping the dialog was opened with.
 * Each column field is kept in m_sloupce with the member of MapovaniCsv it sets, so reading the
 * fields and checking them walk the same list. The preview reads only the first lines, while
 * accept() reads the whole file and closes the dialog only when that gives no error.
 */
#include "statements/UMapovaniCsv.h"

#include "frames/Hlasky.h"
#include "statements/CsvVypis.h"
#include "statements/PoleVypisu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Rows of the file shown in the preview (after the header).
constexpr int radkuNahledu = 8;
// Rows looked at for the number of columns the file has.
constexpr int radkuProSloupce = 50;

// Built on the first call and shared afterwards; the days and the crown amounts of the preview are
// both written through it.
const QLocale &cesky()
{
    static const QLocale locale(QLocale::Czech, QLocale::Czechia);
    return locale;
}

// The start of the file up to the end of its `radku`-th line.
QByteArray zacatek(const QByteArray &obsah, int radku)
{
    // Starting at -1 makes the first search begin at byte 0. For "a\nb\nc" and two lines the
    // newlines are found at 1 and 3, so left(4) gives "a\nb\n". A file with fewer lines is
    // returned whole. Cutting before decoding works because a newline is the same single byte in
    // UTF-8 and in WIN1250.
    qsizetype konec = -1;
    for (int i = 0; i < radku; ++i) {
        konec = obsah.indexOf('\n', konec + 1);
        if (konec < 0)
            return obsah;
    }
    return obsah.left(konec + 1);
}

// Amounts are whole hundredths of a crown, so 123450 is shown as 1 234,50. The double serves only
// for display; nothing is calculated from it.
QString castkaText(qint64 halere)
{
    return cesky().toString(double(halere) / 100.0, 'f', 2);
}

} // namespace

TFormMapovaniCsv::TFormMapovaniCsv(const QByteArray &obsah, const QString &nazevSouboru, const MapovaniCsv &puvodni,
                                   QWidget *parent)
    : QDialog(parent), m_obsah(obsah), m_nazevSouboru(nazevSouboru), m_puvodni(puvodni)
{
    setWindowTitle(QStringLiteral("Mapování sloupců CSV – %1").arg(nazevSouboru));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *skupinaSloupcu = new QGroupBox(QStringLiteral(" Sloupce (číslo sloupce v souboru, 0 = není) "), this);
    auto *sloupce = new QGridLayout(skupinaSloupcu);
    // The order of these calls sets the rows of the grid and the order of m_sloupce, and so which
    // column proc() reports first when several are not in the file.
    sbDatum = pridejSloupec(sloupce, QStringLiteral("&Datum:"), QStringLiteral("sbDatum"), &MapovaniCsv::sloupecDatum);
    sbCastka = pridejSloupec(sloupce, QStringLiteral("Částk&a se znaménkem:"), QStringLiteral("sbCastka"),
                             &MapovaniCsv::sloupecCastka);
    sbVydaj = pridejSloupec(sloupce, QStringLiteral("&Výdaj (místo částky):"), QStringLiteral("sbVydaj"),
                            &MapovaniCsv::sloupecVydaj);
    sbPrijem = pridejSloupec(sloupce, QStringLiteral("&Příjem (místo částky):"), QStringLiteral("sbPrijem"),
                             &MapovaniCsv::sloupecPrijem);
    sbMena = pridejSloupec(sloupce, QStringLiteral("&Měna (jinak CZK):"), QStringLiteral("sbMena"),
                           &MapovaniCsv::sloupecMena);
    sbProtiucet = pridejSloupec(sloupce, QStringLiteral("Pro&tiúčet:"), QStringLiteral("sbProtiucet"),
                                &MapovaniCsv::sloupecProtiucet);
    sbKodBanky = pridejSloupec(sloupce, QStringLiteral("Kód &banky protiúčtu:"), QStringLiteral("sbKodBanky"),
                               &MapovaniCsv::sloupecKodBanky);
    sbNazev = pridejSloupec(sloupce, QStringLiteral("&Název protiúčtu:"), QStringLiteral("sbNazev"),
                            &MapovaniCsv::sloupecNazev);
    sbVs = pridejSloupec(sloupce, QStringLiteral("Variabilní &symbol:"), QStringLiteral("sbVs"),
                         &MapovaniCsv::sloupecVs);
    sbZprava = pridejSloupec(sloupce, QStringLiteral("Zpráva pro pří&jemce:"), QStringLiteral("sbZprava"),
                             &MapovaniCsv::sloupecZprava);
    sbReference = pridejSloupec(sloupce, QStringLiteral("&Reference banky:"), QStringLiteral("sbReference"),
                                &MapovaniCsv::sloupecReference);
    // Has to run before the layout below, which looks up the group box made here, and before the
    // first preview, which reads the format controls.
    nastavFormat();

    lblSloupce = new QLabel(this);
    lblSloupce->setObjectName(QStringLiteral("lblSloupce"));
    lblSloupce->setWordWrap(true);
    // The label shows text taken from the file; as plain text, anything in it that looks like HTML
    // is shown literally.
    lblSloupce->setTextFormat(Qt::PlainText);
    auto *lblNahled = new QLabel(QStringLiteral("Ná&hled prvních řádků, jak je mapování čte:"), this);
    twNahled = new QTableWidget(0, 7, this);
    twNahled->setObjectName(QStringLiteral("twNahled"));
    twNahled->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Částka"), QStringLiteral("Protiúčet"),
                                         QStringLiteral("Název"), QStringLiteral("VS"), QStringLiteral("Zpráva"),
                                         QStringLiteral("Reference")});
    twNahled->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control instead of moving from cell to cell, which keeps
    // the tab order set below usable.
    twNahled->setTabKeyNavigation(false);
    twNahled->verticalHeader()->hide();
    twNahled->horizontalHeader()->setStretchLastSection(true);
    twNahled->setMinimumHeight(170);
    lblNahled->setBuddy(twNahled);
    lblChyba = new QLabel(this);
    lblChyba->setObjectName(QStringLiteral("lblChyba"));
    lblChyba->setWordWrap(true);
    lblChyba->setTextFormat(Qt::PlainText);
    lblChyba->setStyleSheet(QStringLiteral("color: #b00000"));

    btnUlozit = new QPushButton(QStringLiteral("&Uložit"), this);
    btnUlozit->setObjectName(QStringLiteral("btnUlozit"));
    btnUlozit->setDefault(true);
    btnZpet = new QPushButton(QStringLiteral("&Zpět"), this);
    btnZpet->setObjectName(QStringLiteral("btnZpet"));
    connect(btnUlozit, &QPushButton::clicked, this, &TFormMapovaniCsv::accept);
    connect(btnZpet, &QPushButton::clicked, this, &TFormMapovaniCsv::reject);

    // nastavFormat() keeps no pointer to its group box, so it is found by object name; the name
    // must be the same in both places.
    auto *skupinaFormatu = findChild<QGroupBox *>(QStringLiteral("gbFormat"));
    auto *nahore = new QHBoxLayout;
    nahore->addWidget(skupinaSloupcu);
    nahore->addWidget(skupinaFormatu, 0, Qt::AlignTop);
    auto *tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(btnUlozit);
    tlacitka->addWidget(btnZpet);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(nahore);
    layout->addWidget(lblSloupce);
    layout->addWidget(lblNahled);
    layout->addWidget(twNahled, 1);
    layout->addWidget(lblChyba);
    layout->addLayout(tlacitka);
    resize(900, 660);

    // The keys go down the columns, then the format, the preview and the buttons.
    QWidget *predchozi = nullptr;
    // setTabOrder() links two widgets at a time, so each one is chained to the one before it and
    // the first only starts the chain.
    for (QWidget *w :
         std::initializer_list<QWidget *>{sbDatum, sbCastka, sbVydaj, sbPrijem, sbMena, sbProtiucet, sbKodBanky,
                                          sbNazev, sbVs, sbZprava, sbReference, cbOddelovac, cbKodovani,
                                          chDesetinnaCarka, sbHlavicka, cbFormatData, twNahled, btnUlozit, btnZpet}) {
        if (predchozi)
            setTabOrder(predchozi, w);
        predchozi = w;
    }
    // The first preview has to be asked for: the starting values were set before the change
    // signals were connected. Only here do all the controls it reads and the labels and table it
    // fills exist.
    obnovNahled();
    sbDatum->setFocus();
}

QSpinBox *TFormMapovaniCsv::pridejSloupec(QGridLayout *mrizka, const QString &popisek, const QString &jmeno,
                                          int MapovaniCsv::*pole)
{
    // The grid was created on its group box, so that box becomes the parent of the label and the
    // field.
    auto *parent = mrizka->parentWidget();
    auto *label = new QLabel(popisek, parent);
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(jmeno);
    spin->setRange(0, 999);
    spin->setSpecialValueText(QStringLiteral("není"));
    // The mapping counts columns from 0 and has -1 for a missing one, while the user counts from
    // 1. Column 3 of the mapping is shown as 4, and -1 becomes 0, the minimum, which the field
    // displays as "není".
    spin->setValue(m_puvodni.*pole + 1);
    spin->setFixedWidth(80);
    label->setBuddy(spin);
    // Read once for both widgets: adding the label already enlarges the grid, so a second
    // rowCount() would put the field one row lower.
    const int radek = mrizka->rowCount();
    mrizka->addWidget(label, radek, 0);
    mrizka->addWidget(spin, radek, 1);
    // Without the shortcut mark and the colon the label serves as the column's name in messages:
    // "Částk&a se znaménkem:" becomes "Částka se znaménkem".
    m_sloupce.append({QString(popisek).remove(u'&').remove(u':'), spin, pole});
    connect(spin, &QSpinBox::valueChanged, this, &TFormMapovaniCsv::obnovNahled);
    return spin;
}

void TFormMapovaniCsv::nastavFormat()
{
    auto *skupina = new QGroupBox(QStringLiteral(" Formát souboru "), this);
    skupina->setObjectName(QStringLiteral("gbFormat"));
    auto *mrizka = new QGridLayout(skupina);
    // Adds one row at the end of the grid. An empty label means that the control carries its own
    // text, as the check box does, and takes both columns.
    const auto radek = [&](const QString &popisek, QWidget *pole) {
        const int r = mrizka->rowCount();
        if (popisek.isEmpty()) {
            mrizka->addWidget(pole, r, 0, 1, 2);
            return;
        }
        auto *label = new QLabel(popisek, skupina);
        label->setBuddy(pole);
        mrizka->addWidget(label, r, 0);
        mrizka->addWidget(pole, r, 1);
    };

    cbOddelovac = new QComboBox(skupina);
    cbOddelovac->setObjectName(QStringLiteral("cbOddelovac"));
    cbOddelovac->addItem(QStringLiteral("středník ;"), QVariant(int(';')));
    cbOddelovac->addItem(QStringLiteral("čárka ,"), QVariant(int(',')));
    cbOddelovac->addItem(QStringLiteral("tabulátor"), QVariant(int('\t')));
    cbOddelovac->addItem(QStringLiteral("svislá čára |"), QVariant(int('|')));
    // findData() gives -1 for a separator that is not in the list; the semicolon at index 0 is
    // then selected, and mapovani() returns it from then on.
    cbOddelovac->setCurrentIndex(std::max(0, cbOddelovac->findData(int(m_puvodni.oddelovac))));
    radek(QStringLiteral("&Oddělovač sloupců:"), cbOddelovac);

    cbKodovani = new QComboBox(skupina);
    cbKodovani->setObjectName(QStringLiteral("cbKodovani"));
    cbKodovani->addItems({QStringLiteral("UTF-8"), QStringLiteral("WIN1250 (Windows)")});
    // A file whose bytes are UTF-8 is read so whatever was kept: the field says what is read.
    cbKodovani->setCurrentIndex(CsvVypis::kodovani(m_obsah, m_puvodni) == MapovaniCsv::Kodovani::Win1250 ? 1 : 0);
    radek(QStringLiteral("&Kódování:"), cbKodovani);

    chDesetinnaCarka = new QCheckBox(QStringLiteral("Desetinná &čárka (1 234,50)"), skupina);
    chDesetinnaCarka->setObjectName(QStringLiteral("chDesetinnaCarka"));
    chDesetinnaCarka->setChecked(m_puvodni.desetinnaCarka);
    radek(QString(), chDesetinnaCarka);

    sbHlavicka = new QSpinBox(skupina);
    sbHlavicka->setObjectName(QStringLiteral("sbHlavicka"));
    sbHlavicka->setRange(0, 50);
    sbHlavicka->setValue(std::max(0, m_puvodni.radkuHlavicky));
    radek(QStringLiteral("Řádků hlavičk&y:"), sbHlavicka);

    cbFormatData = new QComboBox(skupina);
    cbFormatData->setObjectName(QStringLiteral("cbFormatData"));
    // The listed formats are only suggestions and another one can be typed. NoInsert keeps Enter
    // from adding the typed text to the list.
    cbFormatData->setEditable(true);
    cbFormatData->setInsertPolicy(QComboBox::NoInsert);
    cbFormatData->addItems({QStringLiteral("d.M.yyyy"), QStringLiteral("yyyy-MM-dd"), QStringLiteral("d/M/yyyy"),
                            QStringLiteral("M/d/yyyy"), QStringLiteral("yyyyMMdd")});
    cbFormatData->setCurrentText(m_puvodni.formatData);
    radek(QStringLiteral("&Formát data:"), cbFormatData);
    mrizka->addWidget(new QLabel(QStringLiteral("d = den, M = měsíc, yyyy = rok"), skupina), mrizka->rowCount(), 1);

    // Connected after all the values are set. The label and the table that obnovNahled() fills are
    // still null here, so a signal from the setup above would reach null pointers.
    connect(cbOddelovac, &QComboBox::currentIndexChanged, this, &TFormMapovaniCsv::obnovNahled);
    connect(cbKodovani, &QComboBox::currentIndexChanged, this, &TFormMapovaniCsv::obnovNahled);
    connect(chDesetinnaCarka, &QCheckBox::toggled, this, &TFormMapovaniCsv::obnovNahled);
    connect(sbHlavicka, &QSpinBox::valueChanged, this, &TFormMapovaniCsv::obnovNahled);
    connect(cbFormatData, &QComboBox::currentTextChanged, this, &TFormMapovaniCsv::obnovNahled);
}

MapovaniCsv TFormMapovaniCsv::mapovani() const
{
    // Starting from the original mapping keeps the values of members that have no control in this
    // dialog.
    MapovaniCsv m = m_puvodni;
    // The reverse of pridejSloupec(): 4 in the field is stored as 3, and 0 ("není") as -1.
    for (const Sloupec &s : m_sloupce)
        m.*s.pole = s.spin->value() - 1;
    m.oddelovac = char(cbOddelovac->currentData().toInt());
    // Relies on the order in which nastavFormat() adds the encodings: UTF-8 at 0, WIN1250 at 1.
    m.kodovani = cbKodovani->currentIndex() == 1 ? MapovaniCsv::Kodovani::Win1250 : MapovaniCsv::Kodovani::Utf8;
    m.desetinnaCarka = chDesetinnaCarka->isChecked();
    m.radkuHlavicky = sbHlavicka->value();
    m.formatData = cbFormatData->currentText().trimmed();
    return m;
}

// Checks the mapping by itself first, then its column numbers against the file. `chybnySloupec` is
// written only for a column the file does not have, so the caller must set its pointer to null
// beforehand.
QString TFormMapovaniCsv::proc(QSpinBox **chybnySloupec) const
{
    const MapovaniCsv m = mapovani();
    if (const QString chyba = m.chyba(); !chyba.isEmpty())
        return chyba;
    // The widest row counts, because lines above the data may have fewer columns than the data.
    // With 2 header rows 52 rows are asked for; if the headings have 1 column and the payments 8,
    // the result is 8. A file without rows gives 0, so every column chosen is refused.
    int sloupcu = 0;
    for (const QStringList &r : CsvVypis::prvniRadky(m_obsah, m, m.radkuHlavicky + radkuProSloupce))
        sloupcu = std::max(sloupcu, int(r.size()));
    // A field at 0 is never above the count, so unused columns pass. With 8 columns in the file, 8
    // is accepted and 9 is reported.
    for (const Sloupec &s : m_sloupce)
        if (s.spin->value() > sloupcu) {
            if (chybnySloupec)
                *chybnySloupec = s.spin;
            return QStringLiteral("Počet sloupců v souboru je %1; sloupec %2 („%3“) v něm není.")
                    .arg(sloupcu)
                    .arg(s.spin->value())
                    .arg(s.nazev);
        }
    return {};
}

void TFormMapovaniCsv::obnovNahled()
{
    const MapovaniCsv m = mapovani();
    // The first row is listed with the numbers the column fields use, such as "1 = Datum, 2 =
    // Částka", even when the mapping is refused, so the user can still find the right columns.
    const QList<QStringList> prvni = CsvVypis::prvniRadky(m_obsah, m, 1);
    QStringList popis;
    if (!prvni.isEmpty())
        for (qsizetype i = 0; i < prvni.front().size(); ++i)
            popis << QStringLiteral("%1 = %2").arg(i + 1).arg(prvni.front().at(i).trimmed().left(30));
    lblSloupce->setText(QStringLiteral("První řádek souboru: ") + popis.join(QStringLiteral(", ")));

    // Emptied before the check, so a refused mapping leaves no rows read by the previous one.
    twNahled->setRowCount(0);
    QString chyba = proc();
    if (chyba.isEmpty()) {
        // Only the header and 8 more lines are parsed, 9 lines for one header row, which keeps a
        // reading after each change short. An error further down the file appears only in
        // accept().
        const Vypis vypis
                = CsvVypis::zDat(zacatek(m_obsah, m.radkuHlavicky + radkuNahledu), m_nazevSouboru, mapovani());
        chyba = vypis.chyba;
        // Movements that came back are listed even when the reading also returned an error.
        for (const Pohyb &p : vypis.pohyby) {
            const int r = twNahled->rowCount();
            twNahled->insertRow(r);
            const QStringList bunky = {cesky().toString(p.datum, QStringLiteral("d.M.yyyy")),
                                       PoleVypisu::jinaMena(p.mena) ? PoleVypisu::castkaVMene(p.castkaHalere, p.mena)
                                                                    : castkaText(p.castkaHalere),
                                       p.protiucet,
                                       p.protiucetNazev,
                                       p.vs,
                                       p.zprava,
                                       p.reference};
            for (int c = 0; c < bunky.size(); ++c) {
                auto *bunka = new QTableWidgetItem(bunky.at(c));
                if (c == 1)
                    bunka->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                twNahled->setItem(r, c, bunka);
            }
        }
        twNahled->resizeColumnsToContents();
    }
    // Set on every pass, so an empty text also clears the message of an earlier mapping.
    lblChyba->setText(chyba);
}

// Runs the quick check first and reads the whole file only when it passes. On an error the dialog
// stays open with the controls as they were.
void TFormMapovaniCsv::accept()
{
    QSpinBox *chybny = nullptr;
    QString chyba = proc(&chybny);
    if (chyba.isEmpty())
        chyba = CsvVypis::zDat(m_obsah, m_nazevSouboru, mapovani()).chyba;
    if (!chyba.isEmpty()) {
        Hlasky::Upozorneni(chyba, this);
        // The column to correct is ready to be typed over.
        if (chybny) {
            // Reached only for a column missing from the file; for other errors the pointer is
            // still null and the focus is not moved.
            chybny->setFocus();
            chybny->selectAll();
        }
        return;
    }
    QDialog::accept();
}
