#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>

class TWissen;

// "faunadrom --hinzunehmen ZIEL QUELLE …": takes the animals of each QUELLE into ZIEL, as the
// window's command does, and saves ZIEL as "Speichern unter..." saves it, its earlier version
// kept. Where ein is a terminal, it asks there what an animal's own way does not say; otherwise
// it asks nothing, and such an animal is left out. It writes what became of the animals to aus,
// and errors to fehler after the program's name. Returns 0 where every animal was taken in or
// known, 1 where some were left out, 2 where a file cannot be read or ZIEL cannot be written;
// then ZIEL is as it was. wissen starts empty of history and ends holding ZIEL.
int NimmHinzu(const QString& programm, const QString& ziel, const QStringList& quellen,
              TWissen& wissen, std::FILE* ein, std::FILE* aus, std::FILE* fehler);
