#include "payments/UPlatbaUhrada.h"

#include "controls/DatumEdit.h"
#include "controls/K_Edit.h"
#include "data/Databaze.h"
#include "frames/Hlasky.h"
#include "frames/HlavniOkno.h"
#include "frames/Kontroly.h"
#include "frames/Kurzor.h"
#include "payments/OvladacePlateb.h"
#include "payments/Platba.h"
#include "payments/PravidlaPlatby.h"
#include "payments/PravidlaUhrady.h"
#include "payments/ZapisPlatby.h"

#include <QFormLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

Databaze &db()
{
    return FormHlavni->data();
}

// The disabled fields hold what the stored row holds; their values came from its hellers.
Castka hodnota(const TKEdit *pole)
{
    return Castka::zDouble(pole->Value());
}

} // namespace

TFormUhrada::TFormUhrada(QWidget *parent)
    : TFormZaznam(QStringLiteral("platba"), QStringLiteral("Úhrada platby"), parent)
{
    vytvorOvladace();
    dokonci(DruhZpet::storno);
    Zpet->setObjectName(QStringLiteral("BitBtn2"));
    // The row is written before the dialog closes, so that a failed write keeps the entry.
    setTabOrder(datum_uhrazeni, uhrazeno);
    setTabOrder(uhrazeno, BitBtn1);
    setTabOrder(BitBtn1, Zpet);

    datum_uhrazeni->SetDate(QDate::currentDate());
    nastavTitulek();
    datum_uhrazeni->setFocus();
}

void TFormUhrada::vytvorOvladace()
{
    QFormLayout *f = formular();
    // What the payment holds comes first, for reading; the two entries below it.
    celkova_castka = novaCastka(this, QStringLiteral("celkova_castka"));
    jiz_zaplaceno = novaCastka(this, QStringLiteral("jiz_zaplaceno"));
    datum_splatnosti = novyDatum(this, QStringLiteral("datum_splatnosti"));
    const QList<std::pair<QString, QWidget *>> udaje = {{QStringLiteral("Celková částka:"), celkova_castka},
                                                        {QStringLiteral("Již zaplaceno:"), jiz_zaplaceno},
                                                        {QStringLiteral("Datum splatnosti:"), datum_splatnosti}};
    for (const auto &[popis, pole] : udaje) {
        pole->setEnabled(false);
        pridejRadek(popis, pole);
        f->labelForField(pole)->setEnabled(false);
    }
    auto *cara = new QFrame(this);
    cara->setFrameShape(QFrame::HLine);
    cara->setFrameShadow(QFrame::Sunken);
    f->addRow(cara);

    datum_uhrazeni = pridejRadek(QStringLiteral("Datum úhrady"), novyDatum(this, QStringLiteral("datum_uhrazeni")));
    uhrazeno = pridejRadek(QStringLiteral("Zbývá uhradit:"), novaCastka(this, QStringLiteral("uhrazeno")));

    datum_uhrazeni->SetKeyHook([this](QKeyEvent *e) { return klavesaDatumu(e); });
    connect(uhrazeno, &TKEdit::OnChange, this, &TFormUhrada::nastavTitulek);
}

bool TFormUhrada::klavesaDatumu(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods != Qt::NoModifier || event->text().size() != 1)
        return false;
    const std::optional<QDate> datum
            = Platby::DatumPoKlavese(Platby::DatumovePole::UhrazeniUhrady, event->text().at(0), QDate::currentDate(),
                                     {QDate(), datum_splatnosti->Date(), datum_uhrazeni->Date()});
    if (!datum)
        return false;
    datum_uhrazeni->SetDate(*datum);
    return true;
}

Castka TFormUhrada::castka() const
{
    return castkaZTextu(uhrazeno);
}

void TFormUhrada::nastavTitulek()
{
    setWindowTitle(
            Platby::TitulekUhrady(Platby::VyhodnotUhradu(castka(), hodnota(jiz_zaplaceno), hodnota(celkova_castka))));
}

void TFormUhrada::naplnZeZaznamu(const Query &q)
{
    const Platby::NavrhUhrady navrh = Platby::NactiUhradu(Platby::PlatbaZDotazu(q), QDate::currentDate());
    datum_uhrazeni->SetDate(navrh.datum_uhrazeni);
    jiz_zaplaceno->SetValue(navrh.jiz_zaplaceno.naDouble());
    celkova_castka->SetValue(navrh.celkova_castka.naDouble());
    uhrazeno->SetValue(navrh.uhrazeno.naDouble());
    datum_splatnosti->SetDate(navrh.datum_splatnosti);
    nastavTitulek();
}

// Another user settled or changed the payment meanwhile: what was paid and the total come
// from the stored row again, the amount and date typed here stay.
void TFormUhrada::poZmeneJinymUzivatelem(const Query &aktualni)
{
    const Platby::NavrhUhrady navrh = Platby::NactiUhradu(Platby::PlatbaZDotazu(aktualni), QDate::currentDate());
    jiz_zaplaceno->SetValue(navrh.jiz_zaplaceno.naDouble());
    celkova_castka->SetValue(navrh.celkova_castka.naDouble());
    datum_splatnosti->SetDate(navrh.datum_splatnosti);
    nastavTitulek();
}

QWidget *TFormUhrada::vlastnikZprav() const
{
    return FormHlavni ? FormHlavni->okno() : parentWidget();
}

bool TFormUhrada::KontrolaZadani()
{
    if (!KontrolaDatum(datum_uhrazeni, true)) {
        Hlasky::Oznameni(QStringLiteral("I"), QStringLiteral("Upozornění"),
                         QStringLiteral("Není zadán datum uhrazení."), vlastnikZprav());
        return false;
    }
    const Castka zaplaceno = hodnota(jiz_zaplaceno);
    const Castka castkaTed = castka();
    for (const Platby::NalezUhrady nalez : Platby::KontrolaUhrady(castkaTed, zaplaceno, hodnota(celkova_castka),
                                                                  datum_uhrazeni->Date(), QDate::currentDate())) {
        switch (nalez) {
        case Platby::NalezUhrady::CastkaChybna: {
            QString text = Platby::HlaskaCastky(castkaTed, true);
            if (text.isEmpty())
                text = QStringLiteral("Celková uhrazená částka by byla %1. %2")
                               .arg((zaplaceno + castkaTed).textKc(),
                                    Platby::HlaskaCastky(zaplaceno + castkaTed, true));
            Hlasky::Oznameni(QStringLiteral("I"), QStringLiteral("Upozornění"), text, vlastnikZprav());
            uhrazeno->setFocus();
            return false;
        }
        case Platby::NalezUhrady::DotazNulovaCastka:
            if (Hlasky::Otazka(QStringLiteral("Zadat částku k úhradě?"),
                               QStringLiteral("Není zadána uhrazena částka. Chcete částku zadat?"), vlastnikZprav())) {
                uhrazeno->setFocus();
                return false;
            }
            break;
        case Platby::NalezUhrady::DotazPreplatek:
            if (Hlasky::Otazka(QStringLiteral("Přeplatek"),
                               QStringLiteral("Bylo by uhrazeno více než je celková částka. Přejete si opravit?"),
                               vlastnikZprav())) {
                uhrazeno->setFocus();
                return false;
            }
            break;
        case Platby::NalezUhrady::DotazDatumDaleko:
            if (Hlasky::Otazka(
                        QStringLiteral("Informace"),
                        QStringLiteral("Datum uhrazení je více jak 14 dní od dnešního datat. Přejete si opravit?"),
                        this)) {
                datum_uhrazeni->setFocus();
                return false;
            }
            break;
        }
    }
    return true;
}

void TFormUhrada::UlozZaznam()
{
    m_ulozeno = false;
    try {
        Platby::ZapisPlatby(db()).uhrad(ID, castka(), hodnota(jiz_zaplaceno), hodnota(celkova_castka),
                                        datum_uhrazeni->Date(), m_token);
        m_ulozeno = true;
    } catch (const std::exception &e) {
        // The core has told the token and rolled back.
        obnovVychoziKurzor();
        Hlasky::ChybaOperace(QStringLiteral("Nepořadilo se uložit platbu."), e, vlastnikZprav());
    }
}

bool UPlatbaUhrada::OtevriUhradu(int id)
{
    TFormUhrada dlg(ZaznamDialog::vlastnik());
    dlg.ID = id;
    dlg.Operace = QLatin1Char('E');
    dlg.NactiZaznam();
    return dlg.exec() == QDialog::Accepted;
}
