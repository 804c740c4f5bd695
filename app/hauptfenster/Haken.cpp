/*
 * Draws the check mark once per icon mode, differing only in colour.
 */
#include "Haken.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap Haken(const QColor& farbe)
{
    constexpr int Groesse = 18;
    constexpr qreal Schaerfe = 2.0; // drawn at twice the size, so it stays crisp on dense screens
    QPixmap bild(Groesse * Schaerfe, Groesse * Schaerfe);
    // Set before painting: the 36 x 36 pixels then take coordinates from 0 to 18.
    bild.setDevicePixelRatio(Schaerfe);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    QPainterPath strich;
    strich.moveTo(3.0, 9.5);
    strich.lineTo(7.0, 13.5);
    strich.lineTo(15.0, 4.5);
    // The round ends reach 1.5 beyond the points, from x = 1.5 to 16.5, so the stroke stays
    // inside.
    maler.setPen(QPen(farbe, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    maler.drawPath(strich);
    return bild;
}

} // namespace

QIcon HakenSymbol()
{
    QIcon symbol;
    symbol.addPixmap(Haken(QColor(0x1e, 0x8c, 0x2e)), QIcon::Normal);
    symbol.addPixmap(Haken(QColor(0x9a, 0x9a, 0x9a)), QIcon::Disabled);
    return symbol;
}
