// The account dialog: a name, the active flag and the optional number of the account at its
// bank (by which a bank statement finds its account).
#pragma once

#include "frames/ZaznamDialog.h"

class TFormUcet : public TFormZaznam
{
    Q_OBJECT

public:
    explicit TFormUcet(QWidget *parent = nullptr);

    QString captionNovy() const override { return QStringLiteral("Nový účet"); }
    QString captionEdit() const override { return QStringLiteral("Editovat účet"); }

    void NactiZaznam() override;

    TMujEdit *cislo = nullptr; // "Číslo účtu v &bance:"

protected:
    void naplnZeZaznamu(const Query &q) override;
    bool kontrolaDalsichPoli() override;
    void ulozDalsi() override;
    QStringList sqlUpdate() const override;
    QStringList sqlInsert() const override;
    void nastavParametry(Query &q) const override;

private:
    // The number as it was kept: a statement import may keep one without a bank code (a GPC
    // header has none), which stays as it is unless the user changes it.
    QString m_nacteneCislo;
};

namespace UUcet {
bool OtevriNovy(int &id);
bool OtevriEdit(int id);
} // namespace UUcet
