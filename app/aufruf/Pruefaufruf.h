#pragma once

#include <QString>

#include <cstdio>

// "faunadrom --pruefen WISSENSDATEI": checks a knowledge file without any window and writes the
// check as plain text to ausgabe, or why the file cannot be read to fehler, after the program's
// name. Returns 0 without findings, 1 with findings, 2 when the file cannot be read.
int PruefeWissensdatei(const QString& programm, const QString& datei, std::FILE* ausgabe,
                       std::FILE* fehler);
