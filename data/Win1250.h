// Whether a text can be stored in the database's character set WIN1250. A text that cannot
// fails only at the write, so the dialogs refuse it while the user can still change it.
#pragma once

#include <QString>

bool lzeUlozitVeWin1250(const QString &text);
