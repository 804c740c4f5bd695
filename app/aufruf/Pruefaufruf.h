#pragma once

#include <QString>

class TFassungen;

#include <cstdio>

// "faunadrom --pruefen WISSENSDATEI": checks a knowledge file without any window and writes the
// check as plain text to ausgabe, or why the file cannot be read to fehler, after the program's
// name. A save of the file that was cut off, as the notes among the earlier versions
// (fassungen) say, is a finding too. Returns 0 without findings, 1 with findings, 2 when the
// file cannot be read.
int PruefeWissensdatei(const QString& programm, const QString& datei, const TFassungen& fassungen,
                       std::FILE* ausgabe, std::FILE* fehler);
