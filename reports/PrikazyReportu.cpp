// The commands of the financial reports: each opens its window, or brings the open one forward.
#include "reports/PrikazyReportu.h"

#include "frames/HlavniOkno.h"
#include "reports/UFinanceVyvoj.h"
#include "reports/UStavyUctu.h"
#include "reports/USumarizace.h"
#include "reports/UVyhledZustatku.h"

// Each command pairs an identifier from the header with a lambda that captures nothing and gets
// the main window as its argument. The type given to otevriPrehled alone decides which window the
// command opens, so a new report needs its own identifier, its own form type and an order number
// not yet used in its group.
void registrujPrikazyReportu(RegistrPrikazu &registr)
{
    using namespace PrikazyReportu;
    // The balances and their forecast sit in the payments' group "Finance", after its two commands.
    registr.pridej({.id = actFinance_Stavy_uctu,
                    .popisek = "S&tavy účtů",
                    .skupina = "Finance",
                    .poradi = 30,
                    .obrazek = QStyle::SP_FileDialogListView,
                    .obsluha = [](HlavniOkno &h) {
                        h.otevriPrehled<TFormStavyUctuPrehled>();
                    }});
    // The shortcut Ctrl+L and the key tip L are set apart from the letter that the ampersand marks
    // in the caption; here all three are L and should change together.
    registr.pridej({.id = actFinance_Vyhled_zustatku,
                    .popisek = "Výh&led zůstatků",
                    .zkratka = "Ctrl+L",
                    .skupina = "Finance",
                    .poradi = 40,
                    .keyTip = "L",
                    .obrazek = QStyle::SP_ArrowForward,
                    .obsluha = [](HlavniOkno &h) {
                        h.otevriPrehled<TFormVyhledZustatku>();
                    }});

    // The two commands below name this group by the same text, so a new name has to be written in
    // all three places.
    registr.pridejSkupinu({.nazev = "Sumarizace financí", .zalozka = ZalozkaRibbonu::hlavni, .poradi = 60});
    registr.pridej({.id = actPlatby_Vyvoj,
                    .popisek = "&Vývoj příjmů a výdajů",
                    .skupina = "Sumarizace financí",
                    .poradi = 10,
                    .obrazek = QStyle::SP_ArrowUp,
                    .obsluha = [](HlavniOkno &h) {
                        h.otevriPrehled<TFormPlatbyVyvoj>();
                    }});
    registr.pridej({.id = actPlatby_Sumarizace,
                    .popisek = "&Sumarizace příjmů a výdajů",
                    .skupina = "Sumarizace financí",
                    .poradi = 20,
                    .obrazek = QStyle::SP_FileDialogInfoView,
                    .obsluha = [](HlavniOkno &h) {
                        h.otevriPrehled<TFormSumarizace>();
                    }});
}
