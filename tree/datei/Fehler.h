#pragma once

#include <QString>

#include <exception>

// What the user reads of an error: its message, and for memory that ran out a sentence.
QString Fehlertext(const std::exception& fehler);
// An error message ends with a full stop unless its last character already sorts before ".".
QString MitPunkt(const QString& meldung);
