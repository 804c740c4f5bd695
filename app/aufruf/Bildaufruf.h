#pragma once

#include "Aufruf.h"

#include <QString>
#include <QTextStream>

// faunadrom --bild: writes the picture of a knowledge file without opening a window, with the
// code of "Bild speichern unter...", for posters and scripts. Needs a QGuiApplication, on any
// platform (offscreen will do), and no widgets. The exit code: 0, or 1 with the error written
// to fehler.
int BildAufruf(const QString& wissensdatei, const QString& bild, TAnsicht ansicht,
               QTextStream& fehler);
