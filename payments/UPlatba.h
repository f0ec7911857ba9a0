// The payment dialog: a new payment, an edit, a duplicate and the receiving half of a transfer.
// The row is written while the dialog is still open, so a failed write keeps what was typed.
#pragma once

#include "frames/ZaznamDialog.h"
#include "payments/PravidlaPlatby.h"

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
};

namespace UPlatba {
bool OtevriNovy(int &id);
bool OtevriEdit(int id);
bool OtevriDuplikat(int id);
bool OtevriPrevod(int id);
int ZjistiPodminenouAkci(int id_kategorie);
} // namespace UPlatba
