// The category dialog: a name, the direction of the money (a radio group of five) and the
// active flag. The follow-up action of a category is not shown and is never written here.
#pragma once

#include "frames/ZaznamDialog.h"

class QButtonGroup;
class QGroupBox;

class TFormKategorie : public TFormZaznam
{
    Q_OBJECT

public:
    explicit TFormKategorie(QWidget *parent = nullptr);

    QString captionNovy() const override { return QStringLiteral("Nová kategorie"); }
    QString captionEdit() const override { return QStringLiteral("Editovat kategorii"); }

    // The stored letters of the directions, in the order of the radio items.
    static const QString &smery();
    QGroupBox *Smer = nullptr;
    // The letter of the chosen direction.
    QString vybranySmer() const;

protected:
    void naplnZeZaznamu(const Query &q) override;
    QStringList sqlUpdate() const override;
    QStringList sqlInsert() const override;
    void nastavParametry(Query &q) const override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void pridejSmer();

    QButtonGroup *m_smer = nullptr;
};

namespace UKategorie {
bool OtevriNovy(int &id);
bool OtevriEdit(int id);
} // namespace UKategorie
