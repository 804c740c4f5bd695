#pragma once

#include <QString>
#include <QStringList>

// Which picture the command line writes.
enum class TAnsicht { Uebersichtlich, Klassisch };

// What the command line asks for: faunadrom [WISSENSDATEI], --help, --version, or
// --bild BILD [--ansicht übersichtlich|klassisch] WISSENSDATEI.
struct TAufruf
{
    enum class TArt { Starten, Hilfe, Version, Bild, Fehler };
    TArt art = TArt::Starten;
    // The knowledge file to open after start, or to draw; empty for none.
    QString datei;
    // What to print before ending, for help, version and errors.
    QString text;
    int exitCode = 0;
    // The picture to write, and in which view.
    QString bild;
    TAnsicht ansicht = TAnsicht::Uebersichtlich;
};

// Reads the arguments (the program's own name first). Needs no application object, so that
// --help and --version work without a window system.
TAufruf LiesAufruf(const QStringList& argumente);
