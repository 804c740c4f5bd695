#pragma once

#include "Dateistand.h"
#include "Fehler.h"
#include "Ordner.h"
#include "Satz.h"

#include <QString>

#include <QByteArrayView>

#include <functional>
#include <optional>
#include <vector>

// A file written front to back through a buffer, so that a failure part way loses nothing: the
// records of a knowledge file, or the bytes of a picture.
class TSatzschreiber
{
public:
    // A regular file is written beside its target and put in place only on Schliesse(), so a
    // failure leaves the old file intact; the new one keeps the old one's group and permissions.
    // It is written in place where a new file would change more than the contents: a folder the
    // user may not write, a file with several names, another owner or a group the user cannot
    // give. Written in place, the file keeps its old contents until the new ones are complete:
    // a failure puts them back. Anything that is not a regular file (a device, say) is written
    // as it is, and one that would make the save wait for a reader (a FIFO) fails instead. A
    // file the user may not write is refused, as the system would refuse to open it for writing.
    // groesse: how many bytes will be written; they are reserved on the disk first where the
    // file system can, so that a full disk is found before anything changes. vorDemSchreiben
    // runs, where a regular file is there, before any of it is replaced: written in place
    // (anDerStelle), where a killed save would leave it half written, what it throws stops the
    // save with the file unchanged; written beside, the file is still whole where it stands.
    // Writing beside a file, it first deletes there the hidden files that saves killed part way
    // left a day ago or earlier.
    using TVorDemSchreiben = std::function<void(bool anDerStelle)>;
    static TSatzschreiber ZumSchreiben(const QString& name, qint64 groesse = 0,
                                       const TVorDemSchreiben& vorDemSchreiben = {});
    // The names a new file in a folder of the program's own may take, the first one first: the
    // n-th for n = 1, 2, ...
    using TNamen = std::function<QByteArray(int n)>;
    // A new file in a folder of the program's own, private to the user (0600 whatever the
    // umask): written under a hidden name of its own, made anew and never through a link, and
    // put in place on Schliesse(). With ersetze it replaces what has the name namen(1), a link
    // included, without following it; otherwise it takes the first of its names that is free.
    static TSatzschreiber ImOrdner(const TOrdner& ordner, TNamen namen, bool ersetze);

    TSatzschreiber(TSatzschreiber&& andere) noexcept;
    TSatzschreiber& operator=(TSatzschreiber&&) = delete;
    // Without Schliesse() a new file is thrown away and a file written in place gets its old
    // contents back: the target stays as it was.
    ~TSatzschreiber();

    void Schreibe(const TSatz& satz);
    // Whole records one after the other, or any bytes.
    void Schreibe(QByteArrayView saetze);
    // What a save beside its target replaced, open for reading, before it is gone: whatever
    // stood there at that moment, also what another program saved there meanwhile, and how it
    // was then; a negative number (-errno) where it could not be opened. Returns whether it may
    // go: false where it is kept nowhere else and must not be lost.
    using TErsetzt = std::function<bool(int deskriptor, const TDateistand& stand)>;
    // Writes what is buffered, puts it on the disk, closes and, when writing beside the target,
    // replaces it: both change places in one step, and what came out is handed to ersetzt. What
    // may not go stays beside the target under a name of its own (Beiseite). ersetzt should not
    // throw: the save is done by then. A file system that cannot swap two names gets a plain
    // rename, with the old file held open meanwhile; what may not go is lost there.
    void Schliesse(const TErsetzt& ersetzt = {});
    // Where what the save replaced was set aside, beside the target; empty where it went.
    const QByteArray& Beiseite() const { return FBeiseite; }
    // The file as written, once closed.
    const TDateistand& Stand() const { return FStand; }
    // Whether the records go to a regular file that keeps them, rather than to a device or FIFO.
    bool IstDatei() const { return FArt != TArt::Geraet; }
    // The name a file in a folder of the program's own took on Schliesse().
    const QByteArray& Name() const { return FZiel; }

private:
    enum class TArt { Geraet, Stelle, Neben, Ordner };
    TSatzschreiber(int deskriptor, TArt art, QByteArray ziel = {}, QByteArray neu = {});
    void Leere();
    // Written in place, the file gets its old contents back when the save fails part way.
    static TSatzschreiber AnDerStelle(const QByteArray& ziel, qint64 groesse);
    // Reserves the bytes to be written, unless the file system cannot.
    void Reserviere(qint64 groesse);
    void StelleWiederHer() noexcept;
    // Puts the new file beside the target in its place.
    void LegeAn(const TErsetzt& ersetzt);
    // Gives what came out under the new file's hidden name a name beside the target.
    void LegeBeiseite();

    int FDeskriptor = -1;
    TArt FArt;
    QByteArray FZiel;               // the target, when a new file must replace it
    QByteArray FNeu;                // the new file beside the target
    QByteArray FVorher;             // the contents of a file written in place, until it is complete
    std::optional<TOrdner> FOrdner; // the folder of a file of the program's own
    TNamen FNamen;
    bool FErsetze = false;
    qint64 FGeschrieben = 0;
    bool FFertig = false; // nothing to put back
    std::vector<char> FPuffer;
    std::size_t FEnde = 0;
    TDateistand FStand;
    QByteArray FBeiseite;
};
