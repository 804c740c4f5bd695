#pragma once

#include "Fassungen.h"

class QWidget;

// What the user chose for a file that a killed save left torn.
enum class TZerrissenWahl {
    Zurueckholen, // its earlier version back into place, and opened
    Oeffnen,      // the earlier version opened, the file left as it is
    Spaeter,      // asked again at the next start and on Öffnen
    Gesagt,       // there is no earlier version: the user knows now
};

// Says that a file may be torn, what became of the knowledge, and offers its earlier version.
TZerrissenWahl FrageNachZerrissener(QWidget& fenster,
                                    const TFassungen::TUnterbrochen& unterbrochen);
