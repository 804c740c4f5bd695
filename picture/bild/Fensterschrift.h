#pragma once

#include <QFont>

// The font of both windows: DejaVu Sans measures alike on every machine.
inline QFont Fensterschrift()
{
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setPixelSize(13);
    return schrift;
}
