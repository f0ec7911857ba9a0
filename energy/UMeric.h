// The meter dialog: a new meter of an active energy type. Meters are only created, never
// edited; name and energy type are unique together, and the name is kept as typed.
#pragma once

#include "frames/ZaznamDialog.h"

class THtmlCombo;

class TFormMeric : public TFormZaznam
{
    Q_OBJECT

public:
    explicit TFormMeric(QWidget *parent = nullptr);

    void NaplnTypyEnergie();

    QString captionNovy() const override { return QStringLiteral("Měřič energie"); }
    QString captionEdit() const override { return QStringLiteral("Měřič energie"); }

    THtmlCombo *energie = nullptr;

protected:
    void naplnZeZaznamu(const Query &) override { }
    bool orezavatNazev() const override { return false; }
    bool kontrolaDalsichPoli() override;
    QString sqlExistence() const override;
    void nastavParametryExistence(Query &q) const override;
    QString textExistence() const override;
    QStringList sqlUpdate() const override { return {}; }
    QStringList sqlInsert() const override;
    void nastavParametry(Query &q) const override;

private:
    int zvolenyTyp() const;
};

namespace UMeric {
bool OtevriNovy(int &id);
} // namespace UMeric
