#include "frames/Kurzor.h"

#include <QApplication>

BusyCursor::BusyCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void obnovVychoziKurzor()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
