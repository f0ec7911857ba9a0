// The one filler of the value combos that list rows of a table: the filters of the overviews
// and the choice lists of the record dialogs.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

class Query;
class QWidget;
class THtmlCombo;

struct SeznamZDotazu
{
    QString sql;
    // The key column: its value, in decimal, is the value of the item.
    QString klic;
    // The column shown as the item's text.
    QString text = QStringLiteral("nazev");
    // Builds the item's text from the current row instead (a name with its plate).
    std::function<QString(const Query &)> sestavText;
    // An item before the rows that stands for "all" or "none", with the value "-1".
    std::optional<QString> prvni;
    // The first item selected after filling; otherwise none.
    bool vybratPrvni = true;
    // The first text of the failure report.
    QString textChyby;
    // Parameters of the statement, by name.
    QList<std::pair<QString, QVariant>> parametry;
    // Refuse to fill over a query left open ("Detekován aktivní dotaz.") instead of closing it.
    bool odmitnoutAktivniDotaz = false;
};

// Clears the combo and fills it through `q` with the busy cursor shown. A failure gives the
// failure report over `vlastnik` and leaves what was read so far. False after a failure or a refusal.
bool NaplnCombo(THtmlCombo *combo, Query &q, const SeznamZDotazu &seznam, QWidget *vlastnik);
