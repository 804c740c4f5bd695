#pragma once

#include "Ordner.h"

#include <QString>

#include <QByteArrayView>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

class TVorleser;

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

// The system calls that knowledge files go through. Tests replace them to make a call fail or
// to stop the process at a chosen call; the program never changes them. A large file is read
// on a thread of its own: lies may be called from there.
struct TSystemaufrufe
{
    int (*oeffne)(const char* pfad, int flags, mode_t rechte);
    int (*neueDatei)(char* muster, int flags);        // mkostemp
    int (*pruefe)(int deskriptor, struct stat* info); // fstat
    ssize_t (*lies)(int deskriptor, void* puffer, size_t laenge);
    ssize_t (*schreibe)(int deskriptor, const void* puffer, size_t laenge);
    // Reserves the first laenge bytes of the file on the disk without changing what is there.
    int (*reserviere)(int deskriptor, off_t laenge);
    int (*kuerze)(int deskriptor, off_t laenge); // ftruncate
    int (*sync)(int deskriptor);
    int (*schliesse)(int deskriptor);
    int (*benenne)(const char* alt, const char* neu);
    // Relative to a folder's descriptor, for the folders the program keeps files in.
    int (*oeffneIn)(int ordner, const char* name, int flags, mode_t rechte); // openat
    int (*ordnerIn)(int ordner, const char* name, mode_t rechte);            // mkdirat
    int (*loescheIn)(int ordner, const char* name);                          // unlinkat
    // renameat2: with RENAME_NOREPLACE a name that is taken stays as it is.
    int (*benenneIn)(int ordner, const char* alt, const char* neu, unsigned flags);
    // copy_file_range: within the kernel, shared blocks where the file system can.
    ssize_t (*kopiere)(int von, off_t* vonStelle, int nach, off_t* nachStelle, size_t laenge,
                       unsigned flags);
};
TSystemaufrufe& Systemaufrufe();

// When a knowledge file is read ahead on a thread of its own, and in what pieces. The fuzzer
// makes both small, so that small inputs take that way too; the program never changes them.
struct TVorlesen
{
    // From this size on a file is read ahead: it then takes about as long to load as to read,
    // and starting the thread costs next to nothing beside it.
    qint64 ab = qint64{1} << 20;
    // The records of a piece: about a quarter of a megabyte, large enough that handing a piece
    // over costs nothing worth counting, small enough that the pieces in flight stay in the
    // processor's cache.
    std::size_t stueckSaetze = 5140;
};
TVorlesen& Vorlesen();

// A file of fixed 51-byte records, read or written front to back through a buffer; every record
// is still taken and given as one unit. A large file is read ahead on a thread of its own.
class TSatzdatei
{
public:
    static constexpr int SatzGroesse = 51;
    using TSatz = std::array<char, SatzGroesse>;

    // Opens a regular file for reading only, so that read-only knowledge loads. Anything else, a
    // FIFO or a device, is refused (error 5) without waiting for it, and no read goes beyond the
    // size the file had when it was opened.
    static TSatzdatei ZumLesen(const QString& name);
    // A regular file is written beside its target and put in place only on Schliesse(), so a
    // failure leaves the old file intact; the new one keeps the old one's group and permissions.
    // It is written in place where a new file would change more than the contents: a folder the
    // user may not write, a file with several names, another owner or a group the user cannot
    // give. Written in place, the file keeps its old contents until the new ones are complete:
    // a failure puts them back. Anything that is not a regular file (a device, say) is written
    // as it is, and one that would make the save wait for a reader (a FIFO) fails instead. A
    // file the user may not write is refused, as the system would refuse to open it for writing.
    // groesse: how many bytes will be written; they are reserved on the disk first where the
    // file system can, so that a full disk is found before anything changes. vorDerStelle runs
    // before a file is written in place, where a killed save would leave it half written: what
    // it throws stops the save with the file unchanged.
    static TSatzdatei ZumSchreiben(const QString& name, qint64 groesse = 0,
                                   const std::function<void()>& vorDerStelle = {});
    // The names a new file in a folder of the program's own may take, the first one first: the
    // n-th for n = 1, 2, ...
    using TNamen = std::function<QByteArray(int n)>;
    // A new file in a folder of the program's own, private to the user (0600 whatever the
    // umask): written under a hidden name of its own, made anew and never through a link, and
    // put in place on Schliesse(). With ersetze it replaces what has the name namen(1), a link
    // included, without following it; otherwise it takes the first of its names that is free.
    static TSatzdatei ImOrdner(const TOrdner& ordner, TNamen namen, bool ersetze);

    TSatzdatei(TSatzdatei&& andere) noexcept;
    TSatzdatei& operator=(TSatzdatei&&) = delete;
    // Without Schliesse() a new file is thrown away and a file written in place gets its old
    // contents back: the target stays as it was.
    ~TSatzdatei();

    // The records read ahead: at least one whole record, and as many more as the buffer holds
    // (fewer than 51 bytes left is error 100). They stay valid until Weiter(), which takes the
    // first anzahl of them as read; the others come again. A reader goes through a buffer at a
    // time rather than a call per record.
    QByteArrayView Vorrat()
    {
        if (FEnde - FAnfang < SatzGroesse)
            FuelleNach();
        return {FDaten + FAnfang, qsizetype((FEnde - FAnfang) / SatzGroesse * SatzGroesse)};
    }
    void Weiter(qsizetype anzahl) { FAnfang += std::size_t(anzahl) * SatzGroesse; }
    void Schreibe(const TSatz& satz);
    // Whole records, one after the other.
    void Schreibe(QByteArrayView saetze);
    // Writes what is buffered, puts it on the disk, closes and, when writing beside the target,
    // replaces it.
    void Schliesse();
    // Whether the records go to a regular file that keeps them, rather than to a device or FIFO.
    bool IstDatei() const { return FArt != TArt::Lesen && FArt != TArt::Geraet; }
    // The name a file in a folder of the program's own took on Schliesse().
    const QByteArray& Name() const { return FZiel; }

    // The name a new file gets beside its target while it is written: hidden, and named after
    // its target and the program, so that one left by a killed save is recognised; short enough
    // for the file system however long the target's name is.
    static QByteArray NeuerName(const QByteArray& ziel);
    // Whether a name is one that NeuerName gives, with its six characters filled in.
    static bool IstNeuerName(const QByteArray& name);

private:
    enum class TArt { Lesen, Geraet, Stelle, Neben, Ordner };
    TSatzdatei(int deskriptor, TArt art, QByteArray ziel = {}, QByteArray neu = {});
    void Leere();
    // Moves the rest of the buffer to its front and reads until a whole record is there; or
    // takes the next piece of a file read ahead.
    void FuelleNach();
    // Written in place, the file gets its old contents back when the save fails part way.
    static TSatzdatei AnDerStelle(const QByteArray& ziel, qint64 groesse);
    // Reserves the bytes to be written, unless the file system cannot.
    void Reserviere(qint64 groesse);
    void StelleWiederHer() noexcept;

    int FDeskriptor = -1;
    TArt FArt;
    QByteArray FZiel;               // the target, when a new file must replace it
    QByteArray FNeu;                // the new file beside the target
    QByteArray FVorher;             // the contents of a file written in place, until it is complete
    std::optional<TOrdner> FOrdner; // the folder of a file of the program's own
    TNamen FNamen;
    bool FErsetze = false;
    qint64 FRest = 0; // what is left to read of the file
    qint64 FGeschrieben = 0;
    bool FFertig = false; // nothing to put back
    std::vector<char> FPuffer;
    std::unique_ptr<TVorleser> FVorleser; // reads a large file ahead, on a thread of its own
    const char* FDaten = nullptr;         // what is read: the buffer, or the reader's piece
    std::size_t FAnfang = 0;
    std::size_t FEnde = 0;
};
