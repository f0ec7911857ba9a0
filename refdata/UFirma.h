// The company dialog: the name with two lines, the address, the telephone, three lines of
// further information, the bank account (the newest of its bank numbers) and the active flag. Its messages belong to
// the main window.
#pragma once

#include "frames/ZaznamDialog.h"

#include <utility>

class TFormFirma : public TFormZaznam
{
    Q_OBJECT

public:
    explicit TFormFirma(QWidget *parent = nullptr);

    QString captionNovy() const override { return QStringLiteral("Nová firma"); }
    QString captionEdit() const override { return QStringLiteral("Editovat firmu"); }

    bool KontrolaZadani() override;

    TMujEdit *nazev2 = nullptr;
    TMujEdit *ulice = nullptr;
    TMujEdit *psc = nullptr;
    TMujEdit *mesto = nullptr;
    TMujEdit *telefon = nullptr;
    TMujEdit *info1 = nullptr;
    TMujEdit *info2 = nullptr;
    TMujEdit *info3 = nullptr;
    // The company's bank account: a Czech number or an IBAN, kept normalised in firma_banka.
    TMujEdit *ucet = nullptr;

protected:
    void naplnZeZaznamu(const Query &q) override;
    QStringList sqlUpdate() const override;
    QStringList sqlInsert() const override;
    void nastavParametry(Query &q) const override;
    QWidget *vlastnikZprav() const override;
    void ulozDalsi() override;

private:
    TMujEdit *pridejPole(const QString &jmeno, int maxLength = 40);
    // The free-text fields with the names under which a refusal names them, "nazev" first.
    QList<std::pair<TMujEdit *, QString>> textovaPole() const;
    // The bank number the dialog showed when it loaded the company (normalised), empty if none.
    QString m_puvodniUcet;
};

namespace UFirma {
bool OtevriNovy(int &id);
bool OtevriEdit(int id);
} // namespace UFirma
