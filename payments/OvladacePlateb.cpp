/*
 * Builds the amount and date fields for the payment dialogs and reads an amount back from what is
 * typed; each field belongs to the parent it is given, which deletes it.
 */
#include "payments/OvladacePlateb.h"

#include "controls/DatumEdit.h"
#include "controls/K_Edit.h"

TKEdit *novaCastka(QWidget *parent, const QString &jmeno)
{
    auto *pole = new TKEdit(parent);
    pole->setObjectName(jmeno);
    pole->SetEditType(teCurrency);
    pole->Number().FixedDecimals = true;
    pole->SetAutoSelect(true);
    pole->SetCursorEndField(cfEnd);
    pole->SetColorOnFocusActive(true);
    pole->SetColorOnFocus(pole->palette().color(QPalette::Base));
    pole->Loaded();
    pole->setText(QStringLiteral("0,00"));
    pole->setFixedWidth(150);
    return pole;
}

TDatumEdit *novyDatum(QWidget *parent, const QString &jmeno)
{
    auto *pole = new TDatumEdit(parent);
    pole->setObjectName(jmeno);
    pole->SetKeyLikeTab(keyEnter);
    return pole;
}

Castka castkaZTextu(const TKEdit *pole)
{
    if (pole->text().isEmpty())
        return Castka::zDouble(pole->Value());
    // Parsing uses the field's own decimal separator; the const_cast is there only to read that
    // setting.
    const QChar oddelovac = const_cast<TKEdit *>(pole)->Number().DecimalSeparator;
    return Castka::zTextu(pole->text(), oddelovac).value_or(Castka());
}
