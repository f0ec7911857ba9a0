#include "dlls/novinky/NastaveniDialog.h"

#include "dlls/novinky/NastaveniNovinek.h"
#include "dlls/novinky/VerzeNaWebu.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The stored numbers of the interval, in the order of the list.
constexpr int intervaly[] = {0, 1, 2, 3};

} // namespace

NastaveniDialog::NastaveniDialog(QWidget *owner, const NastaveniNovinek &nastaveni)
    : QDialog(owner), m_nastaveni(nastaveni)
{
    setWindowTitle(QStringLiteral("Nastavení kontroly nové verze"));

    m_adresa = new QLineEdit(nastaveni.adresa(), this);
    m_adresa->setObjectName(QStringLiteral("adresa"));
    m_adresa->setPlaceholderText(QStringLiteral("https://example.org/hospodar/verze.txt"));
    m_adresa->setMinimumWidth(380);

    m_interval = new QComboBox(this);
    m_interval->setObjectName(QStringLiteral("interval"));
    m_interval->addItems({QStringLiteral("Při každém spuštění"), QStringLiteral("Jednou týdně"),
                          QStringLiteral("Jednou měsíčně"), QStringLiteral("Nikdy")});
    const int ulozeny = nastaveni.interval();
    m_interval->setCurrentIndex(ulozeny >= 0 && ulozeny <= 2 ? ulozeny : 3);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    auto *labelAdresa = new QLabel(QStringLiteral("&Adresa souboru s verzí:"), this);
    labelAdresa->setBuddy(m_adresa);
    auto *labelInterval = new QLabel(QStringLiteral("&Kontrolovat:"), this);
    labelInterval->setBuddy(m_interval);
    form->addRow(labelAdresa, m_adresa);
    form->addRow(labelInterval, m_interval);

    auto *popis = new QLabel(QStringLiteral("Soubor na adrese obsahuje jen číslo nejnovější verze, např. „1.2“. "
                                            "Prázdná adresa kontrolu vypne."),
                             this);
    popis->setWordWrap(true);

    auto *tlacitka = new QDialogButtonBox(this);
    QPushButton *ulozit = tlacitka->addButton(QStringLiteral("&Uložit"), QDialogButtonBox::AcceptRole);
    ulozit->setObjectName(QStringLiteral("btnUlozit"));
    ulozit->setDefault(true);
    QPushButton *zrusit = tlacitka->addButton(QStringLiteral("&Zrušit"), QDialogButtonBox::RejectRole);
    zrusit->setObjectName(QStringLiteral("btnZrusit"));
    connect(tlacitka, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(tlacitka, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(popis);
    layout->addWidget(tlacitka);
    setTabOrder(m_adresa, m_interval);
    setTabOrder(m_interval, ulozit);
    setTabOrder(ulozit, zrusit);
    m_adresa->setFocus();
}

void NastaveniDialog::accept()
{
    const QString adresa = m_adresa->text().trimmed();
    if (!adresa.isEmpty() && !VerzeNaWebu::jePlatnaAdresa(QUrl(adresa))) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Informace"),
                        QStringLiteral("Adresa musí být webová adresa začínající http:// nebo https://."),
                        QMessageBox::Ok, this);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("&Budiž"));
        box.exec();
        m_adresa->setFocus();
        return;
    }
    m_nastaveni.zapisAdresu(adresa);
    m_nastaveni.zapisInterval(intervaly[m_interval->currentIndex()]);
    QDialog::accept();
}
