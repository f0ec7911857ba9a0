// The account dialog: a name and the active flag; the plain record dialog.
#pragma once

#include "ZaznamDialog.h"

class TFormUcet : public TFormZaznam
{
    Q_OBJECT

public:
    explicit TFormUcet(QWidget *parent = nullptr);

    QString captionNovy() const override { return QStringLiteral("Nový účet"); }
    QString captionEdit() const override { return QStringLiteral("Editovat účet"); }

protected:
    void naplnZeZaznamu(const Query &q) override;
    QStringList sqlUpdate() const override;
    QStringList sqlInsert() const override;
    void nastavParametry(Query &q) const override;
};

namespace UUcet {
bool OtevriNovy(int &id);
bool OtevriEdit(int id);
} // namespace UUcet
