#include "frames/IkonaProgramu.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace IkonaProgramu {

namespace {

// One size of the icon; the shapes are those of hospodar.svg on its 64 x 64 grid.
QPixmap nakresli(int velikost)
{
    QPixmap obrazek(velikost, velikost);
    obrazek.fill(Qt::transparent);
    QPainter p(&obrazek);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(velikost / 64.0, velikost / 64.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0x7d, 0x32));
    p.drawRoundedRect(QRectF(6, 14, 52, 40), 6, 6);
    p.setBrush(QColor(0x1b, 0x5e, 0x20));
    p.drawRoundedRect(QRectF(6, 14, 52, 10), 4, 4);
    p.setBrush(QColor(0xc8, 0xe6, 0xc9));
    p.drawRoundedRect(QRectF(14, 32, 20, 4), 2, 2);
    p.drawRoundedRect(QRectF(14, 40, 14, 4), 2, 2);
    p.setBrush(QColor(0xfd, 0xd8, 0x35));
    p.drawEllipse(QPointF(46, 38), 7, 7);
    // The letters only where they can be read; a small icon keeps the yellow coin.
    if (velikost >= 32) {
        QFont pismo(QStringLiteral("Sans Serif"));
        pismo.setPixelSize(10);
        pismo.setBold(true);
        p.setFont(pismo);
        p.setPen(QColor(0x1b, 0x5e, 0x20));
        p.drawText(QRectF(39, 31, 14, 14), Qt::AlignCenter, QStringLiteral("Kč"));
    }
    return obrazek;
}

} // namespace

QIcon ikona()
{
    static const QIcon ikona = [] {
        QIcon i;
        for (int velikost : {16, 24, 32, 48, 64, 128, 256})
            i.addPixmap(nakresli(velikost));
        return i;
    }();
    return ikona;
}

} // namespace IkonaProgramu
