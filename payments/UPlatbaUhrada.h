// The settlement of a payment: the amount paid now (the remainder proposed), the day of payment,
// and a caption that tells at every keystroke whether the payment is paid fully, in part or over.
#pragma once

#include "data/Castka.h"
#include "frames/ZaznamDialog.h"

class TDatumEdit;
class TKEdit;

class TFormUhrada : public TFormZaznam
{
    Q_OBJECT

public:
    explicit TFormUhrada(QWidget *parent = nullptr);

    QString captionNovy() const override { return QStringLiteral("Úhrada platby"); }
    QString captionEdit() const override { return QStringLiteral("Úhrada platby"); }

    bool KontrolaZadani() override;
    void UlozZaznam() override;

    TDatumEdit *datum_uhrazeni = nullptr;
    TKEdit *uhrazeno = nullptr;
    TKEdit *jiz_zaplaceno = nullptr;
    TKEdit *celkova_castka = nullptr;
    TDatumEdit *datum_splatnosti = nullptr;

protected:
    void naplnZeZaznamu(const Query &q) override;
    void poZmeneJinymUzivatelem(const Query &aktualni) override;
    QString textChybyNacteni() const override { return QStringLiteral("Nepořadilo se načíst platbu"); }
    bool zavritAktivniDotaz() const override { return true; }
    // The settlement is written by the payments core (UlozZaznam), not by the frame's statements.
    QStringList sqlUpdate() const override { return {}; }
    QStringList sqlInsert() const override { return {}; }
    void nastavParametry(Query &) const override { }
    QWidget *vlastnikZprav() const override;

private:
    void vytvorOvladace();
    bool klavesaDatumu(QKeyEvent *event);
    void nastavTitulek();
    // The amount paid now as its text holds it at this moment; 0 when it is no number.
    Castka castka() const;
};

namespace UPlatbaUhrada {
bool OtevriUhradu(int id);
} // namespace UPlatbaUhrada
