#pragma once

#include "Fehler.h"

#include <QString>

// What stands at a name where a file is to be written.
enum class TZielart { Fehlt, Datei, Ordner, Fifo, Geraet, Anderes };

// What the name stands for, through links: a link to a file is a file. An error other than a
// missing name throws EInOutError.
TZielart Zielart(const QString& pfad);

// The error for what is no file, saying what it is: "Ordner statt Datei", "FIFO statt Datei",
// "Gerät statt Datei", "Keine Datei". In the terse style of the input/output errors, with the
// system's number closest to it; a folder keeps 5, the number of a file that cannot be made.
EInOutError KeineDatei(TZielart art);
