// The vehicle dialog: name, registration plate and the active flag; name and plate are
// unique together.
#pragma once

#include "frames/ZaznamDialog.h"

// Holds the fields and answers the questions of TFormZaznam; it does not open or write anything by
// itself.
class TFormAuto : public TFormZaznam
{
    Q_OBJECT

public:
    explicit TFormAuto(QWidget *parent = nullptr);

    // Trims the plate in the field, so the user sees the text that will be stored.
    bool KontrolaZadani() override;

    QString captionNovy() const override { return QStringLiteral("Vozidlo"); }
    QString captionEdit() const override { return QStringLiteral("Vozidlo"); }

    TMujEdit *spz = nullptr;

protected:
    void naplnZeZaznamu(const Query &q) override;
    bool kontrolaDalsichPoli() override;
    QString sqlExistence() const override;
    void nastavParametryExistence(Query &q) const override;
    QString textExistence() const override;
    QString textChybyNacteni() const override;
    bool zavritAktivniDotaz() const override { return true; }
    QStringList sqlUpdate() const override;
    QStringList sqlInsert() const override;
    void nastavParametry(Query &q) const override;

private:
    // Use this instead of spz->text() wherever the plate goes into a query.
    QString textSpz() const;
};

namespace UAuto {
// On success id receives the key of the new vehicle.
bool OtevriNovy(int &id);
bool OtevriEdit(int id);
} // namespace UAuto
