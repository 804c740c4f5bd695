#pragma once

#include <QString>
#include <QStringList>

// Which picture the command line writes.
enum class TAnsicht { Uebersichtlich, Klassisch };

// What the command line asks for: faunadrom [Qt-Optionen] [WISSENSDATEI], --help, --version,
// --pruefen WISSENSDATEI, --bild BILD [--ansicht übersichtlich|klassisch] WISSENSDATEI, or
// --hinzunehmen ZIEL QUELLE [QUELLE …].
struct TAufruf
{
    enum class TArt { Starten, Hilfe, Version, Bild, Fehler, Pruefen, Hinzunehmen };
    TArt art = TArt::Starten;
    // The knowledge file to open after start, to draw, to check or to take others into; empty for
    // none.
    QString datei;
    // What to print before ending, for help, version and errors.
    QString text;
    int exitCode = 0;
    // The picture to write, and in which view.
    QString bild;
    TAnsicht ansicht = TAnsicht::Uebersichtlich;
    // The knowledge files whose animals are taken in.
    QStringList quellen;
};

// Reads the arguments (the program's own name first). Qt's own options, such as "-style Fusion",
// are taken and left to the application object. Needs no application object, so that --help,
// --version and errors are answered without a window system.
TAufruf LiesAufruf(const QStringList& argumente);

// Why no window can open, for the start without help or version: no display and no platform
// given. Empty where a window system may be there.
QString OhneAnzeige(const QStringList& argumente);

// The line that says, after the program's name, that a knowledge file cannot be read and why:
// one wording for every command.
QString Unlesbar(const QString& programm, const QString& datei, const QString& grund);
