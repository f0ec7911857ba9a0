#include "frames/Kontroly.h"

#include "controls/DatumEdit.h"
#include "controls/Mujedit.h"
#include "frames/Hlasky.h"
#include "frames/HlavniOkno.h"

#include <QDate>

namespace {

void oznam(const QString &text)
{
    Hlasky::Informace(text, oknoHlavni());
}

} // namespace

bool KontrolaMujEdit(TMujEdit *PMujEdit, bool PPovinna)
{
    QString text = PMujEdit->text().trimmed();
    PMujEdit->setText(text);
    if (text.size() > PMujEdit->maxLength()) {
        text.truncate(PMujEdit->maxLength());
        PMujEdit->setText(text);
        oznam(QStringLiteral("Text položky byl zkrácen na povolenou délku. "));
    }
    if (PPovinna && text.isEmpty()) {
        oznam(QStringLiteral("Položka musí být zadána"));
        PMujEdit->setFocus();
        return false;
    }
    return true;
}

bool KontrolaDatum(TDatumEdit *PDatum, bool PPovinna)
{
    const QString text = PDatum->text().trimmed();
    const bool prazdne = text == QLatin1String(".  .");
    const QDate datum = QDate::fromString(PDatum->text(), QStringLiteral("dd.MM.yyyy"));
    if (!prazdne && datum.isValid())
        return true;
    if (PPovinna) {
        oznam(QStringLiteral("Položka musí být zadána"));
        PDatum->setFocus();
    }
    return false;
}
