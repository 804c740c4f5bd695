#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

// What the user reads of an error: its message, and for memory that ran out a sentence.
QString Fehlertext(const std::exception& fehler);
// The sentence said wherever memory runs out; it asks for no memory, since there is none.
QString KeinSpeicher();
// The same sentence as UTF-8 bytes, for where memory has run out: writing it needs none.
inline constexpr const char* KeinSpeicherUtf8 = "Der Arbeitsspeicher reicht dafür nicht aus.";
// An error message ends with a full stop unless its last character already sorts before ".".
QString MitPunkt(const QString& meldung);

// An input/output error with the number and message the user sees.
class EInOutError : public std::runtime_error
{
public:
    // One of the program's numbers (1, 2, 3, 4, 5, 100, 101), with its message.
    explicit EInOutError(int nummer);
    // For an operating system error: the program's number where it has one, otherwise the
    // system's own number as "I/O error N", so that no error wears another's message.
    static EInOutError AusSystemfehler(int systemFehler);
    // Where the program says more than a number would: the system's number closest to it, with
    // a message of its own.
    EInOutError(int nummer, const QString& meldung);
    int Nummer() const { return FNummer; }

private:
    int FNummer;
};

// A knowledge file that begins with an empty record holds no knowledge: whatever reads it says
// so in these words, and Öffnen leaves the knowledge as it was.
EInOutError OhneWissen();

// Throws the error the user reads for an operating system error.
[[noreturn]] void Wirf(int systemFehler);
