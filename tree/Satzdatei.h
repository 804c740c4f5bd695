#pragma once

#include <QString>

#include <array>
#include <stdexcept>
#include <sys/types.h>
#include <vector>

// An input/output error with the number and message the user sees.
class EInOutError : public std::runtime_error
{
public:
    // One of the program's numbers (1, 2, 3, 4, 5, 100, 101), with its message.
    explicit EInOutError(int nummer);
    // For an operating system error: the program's number where it has one, otherwise the
    // system's own number as "I/O error N", so that no error wears another's message.
    static EInOutError AusSystemfehler(int systemFehler);
    int Nummer() const { return FNummer; }

private:
    EInOutError(int nummer, const QString& meldung);
    int FNummer;
};

// The system calls that knowledge files go through. Tests replace them to make a call fail or
// to stop the process at a chosen call; the program never changes them.
struct TSystemaufrufe
{
    int (*oeffne)(const char* pfad, int flags, mode_t rechte);
    int (*neueDatei)(char* muster, int flags); // mkostemp
    ssize_t (*lies)(int deskriptor, void* puffer, size_t laenge);
    ssize_t (*schreibe)(int deskriptor, const void* puffer, size_t laenge);
    int (*sync)(int deskriptor);
    int (*schliesse)(int deskriptor);
    int (*benenne)(const char* alt, const char* neu);
};
TSystemaufrufe& Systemaufrufe();

// A file of fixed 51-byte records, read or written front to back through a buffer; every record
// is still taken and given as one unit.
class TSatzdatei
{
public:
    static constexpr int SatzGroesse = 51;
    using TSatz = std::array<char, SatzGroesse>;

    // Opens an existing file for reading only, so that read-only knowledge loads.
    static TSatzdatei ZumLesen(const QString& name);
    // A regular file is written beside its target and put in place only on Schliesse(), so a
    // failure leaves the old file intact. It is written in place where a rename would change
    // more than its contents: a folder the user may not write, a file with several names or
    // another owner; so is anything that is not a regular file (a device, say). A file the user
    // may not write is refused, as the system would refuse to open it for writing.
    static TSatzdatei ZumSchreiben(const QString& name);

    TSatzdatei(TSatzdatei&& andere) noexcept;
    TSatzdatei& operator=(TSatzdatei&&) = delete;
    // Without Schliesse() a new file is thrown away and the target stays as it was.
    ~TSatzdatei();

    // Reads the next record; fewer than 51 bytes left is error 100. The record stays valid
    // until the next call.
    const char* Lies()
    {
        if (FEnde - FAnfang < SatzGroesse)
            FuelleNach();
        const char* satz = FPuffer.data() + FAnfang;
        FAnfang += SatzGroesse;
        return satz;
    }
    void Schreibe(const TSatz& satz);
    // Writes what is buffered, puts it on the disk, closes and, when writing beside the target,
    // replaces it.
    void Schliesse();

    // The name a new file gets beside its target while it is written: hidden, and named after
    // its target and the program, so that one left by a killed save is recognised.
    static QByteArray NeuerName(const QByteArray& ziel);

private:
    enum class TArt { Lesen, Geraet, Stelle, Neben };
    TSatzdatei(int deskriptor, TArt art, QByteArray ziel = {}, QByteArray neu = {});
    void Leere();
    // Moves the rest of the buffer to its front and reads until a whole record is there.
    void FuelleNach();

    int FDeskriptor = -1;
    TArt FArt;
    QByteArray FZiel; // the target, when a new file must replace it
    QByteArray FNeu;  // the new file beside the target
    std::vector<char> FPuffer;
    std::size_t FAnfang = 0;
    std::size_t FEnde = 0;
};
