/*
 * Fills a combo with pairs of text and value read through a query that the caller lends. The
 * shorter overload reports a failure over the owner window and leaves the work to the longer one,
 * which hands the exception to a callback. The result is false after a failure or a refusal.
 */
#include "frames/NaplnCombo.h"

#include "controls/HtmlCombo.h"
#include "data/Query.h"
#include "frames/Hlasky.h"
#include "frames/Kurzor.h"

bool NaplnCombo(THtmlCombo *combo, Query &q, const SeznamZDotazu &seznam, QWidget *vlastnik)
{
    return NaplnCombo(combo, q, seznam, vlastnik,
                      [&](const std::exception &e) { Hlasky::ChybaOperace(seznam.textChyby, e, vlastnik); });
}

bool NaplnCombo(THtmlCombo *combo, Query &q, const SeznamZDotazu &seznam, QWidget *vlastnik,
                const std::function<void(const std::exception &)> &priChybe)
{
    combo->clear();
    combo->Values().clear();
    if (seznam.prvni)
        combo->NaplnData(*seznam.prvni, QStringLiteral("-1"));
    bool uspech = true;
    // Refused before the query is touched, so whoever left it open can go on reading its rows.
    if (q.Active() && seznam.odmitnoutAktivniDotaz) {
        Hlasky::Oznameni(QStringLiteral("W"), QStringLiteral("Systémová chyba"),
                         QStringLiteral("Detekován aktivní dotaz."), vlastnik);
        // Only the first item, not selected: the filter then adds no condition.
        combo->setCurrentIndex(-1);
        return false;
    }
    try {
        BusyCursor busy;
        q.close();
        q.clearText();
        q.clearParams();
        q.add(seznam.sql);
        for (const auto &[jmeno, hodnota] : seznam.parametry)
            q.setParam(jmeno, hodnota);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            // A null key gives the item an empty value, a key of 15 gives "15"; "-1" is the value
            // of the item added before the rows.
            const QVariant klic = q.field(seznam.klic);
            combo->NaplnData(seznam.sestavText ? seznam.sestavText(q) : q.field(seznam.text).toString(),
                             klic.isNull() ? QString() : QString::number(klic.toLongLong()));
        }
        q.close();
    } catch (const std::exception &e) {
        obnovVychoziKurzor();
        q.close();
        priChybe(e);
        uspech = false;
    }
    combo->setCurrentIndex(seznam.vybratPrvni && combo->count() > 0 ? 0 : -1);
    return uspech;
}
