// The payment dialog: a new payment, an edit, a duplicate and the receiving half of a transfer.
// The row is written while the dialog is still open, so a failed write keeps what was typed.
#pragma once

#include "frames/ZaznamDialog.h"
#include "payments/PravidlaPlatby.h"
#include "payments/SymbolyPlatby.h"

class QLabel;
class QToolButton;
class TDatumEdit;
class THtmlCombo;
class TKEdit;

class TFormPlatba : public TFormZaznam
{
    Q_OBJECT

public:
    explicit TFormPlatba(QWidget *parent = nullptr);

    QString captionNovy() const override { return QStringLiteral("Nová platba"); }
    QString captionEdit() const override { return QStringLiteral("Editovat platbu"); }

    // Set to -1; rows written here always get NULL in vyslo_z_platby.
    int Vyslo_z_platby = -1;

    void NaplnUcty();
    void NaplnKategorie();
    void NaplnFirmy();

    bool KontrolaZadani() override;
    void UlozZaznam() override;
    // Fills a new payment with proposed values (from a bank code): the fields and the symbols.
    void NastavNavrh(const Platby::Platba &navrh, const Platby::SymbolyPlatby &symboly);
    // The symbols and the recipient's account kept with the payment (shown, written with it).
    Platby::SymbolyPlatby Symboly;
    // The key of the chosen category; -1 when none is chosen.
    int vybranaKategorie() const;

    THtmlCombo *hcUcet = nullptr;
    THtmlCombo *hcKategorie = nullptr;
    TMujEdit *mePoznamka = nullptr;
    TDatumEdit *datum_vystaveni = nullptr;
    TDatumEdit *datum_splatnosti = nullptr;
    TKEdit *keCastka_k_uhrade = nullptr;
    THtmlCombo *hcFirma = nullptr;
    TDatumEdit *datum_uhrazeni = nullptr;
    TKEdit *keUhrazeno = nullptr;
    QPushButton *Ulozit = nullptr;
    QToolButton *FirmaNovaBTN = nullptr;
    QToolButton *KategorieNova = nullptr;
    // The symbols kept with the payment, shown when it has any.
    QLabel *lblSymboly = nullptr;
    // "QR platba": the code that pays the payment, present when the program can show one.
    QPushButton *btnQrPlatba = nullptr;

protected:
    void naplnZeZaznamu(const Query &q) override;
    QString textChybyNacteni() const override { return QStringLiteral("Nepořadilo se načíst data platby."); }
    bool zavritAktivniDotaz() const override { return true; }
    // The row is written by the payments core (UlozZaznam), not by the frame's statements.
    QStringList sqlUpdate() const override { return {}; }
    QStringList sqlInsert() const override { return {}; }
    void nastavParametry(Query &) const override { }
    QWidget *vlastnikZprav() const override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void vytvorOvladace();
    void nastavPoradi();
    bool klavesaDatumu(TDatumEdit *pole, QKeyEvent *event);
    bool klavesaUhrazeno(QKeyEvent *event);
    void zmenaUhrazeno();
    void novaKategorie();
    void novaFirma();
    void naplnSeznam(THtmlCombo *combo, const QString &tabulka, const QString &chyba, bool prazdnaPolozka);
    void oznam(const QString &caption, const QString &text, QWidget *fokus);
    // The fields as values, the amounts read anew from their texts at this moment.
    Platby::PolePlatby pole() const;
    Castka castkaKUhrade() const;
    Castka castkaUhrazeno() const;
    void ukazSymboly();
    void ukazKod();
};

namespace UPlatba {
bool OtevriNovy(int &id);
// A new payment filled with proposed values; true (with the key) when it was saved.
bool OtevriNovyVyplneny(const Platby::Platba &navrh, const Platby::SymbolyPlatby &symboly, int &id);
// Shows the code that pays a payment as a dialog holds it (the company, the values typed so
// far). Set by the QR payments feature where it is linked in; the dialog has its button then.
using UkazKodPlatby = void (*)(const Platby::Platba &platba, const Platby::SymbolyPlatby &symboly, QWidget *rodic);
UkazKodPlatby &ZobrazeniKodu();
bool OtevriEdit(int id);
bool OtevriDuplikat(int id);
bool OtevriPrevod(int id);
int ZjistiPodminenouAkci(int id_kategorie);
} // namespace UPlatba
