// The program's own icon (the green wallet with "Kč" of the desktop entry's hospodar.svg), drawn
// by the program itself: Qt reads SVG only through a plugin that a machine may lack, and the
// windows inside the main window would show Qt's logo without an icon of their own.
#pragma once

#include <QIcon>

namespace IkonaProgramu {

QIcon ikona();

} // namespace IkonaProgramu
