#pragma once

#include "Ordner.h"
#include "Vermerk.h"

#include <QString>

#include <functional>
#include <vector>

// Earlier versions of knowledge files, kept in a folder of the program's own before a save
// replaces them: a version another copy of the program saved, one overwritten by mistake, one a
// killed save left half written. Named after the file, the time and a mark of the file's path
// (TZeitname), newest last; the last 20 of each file are kept, and the same contents only once,
// also where two programs keep versions at once. Only names the program gave are ever pruned. A
// copy is readable by no one who could not read the file it copies.
class TFassungen
{
public:
    static constexpr int Hoechstens = 20;
    // How far a long copy is, told between its parts, so that the window can stay live.
    using TFortschritt = std::function<void(qint64 kopiert, qint64 gesamt)>;

    explicit TFassungen(TEigenerOrdner ordner) : FOrdner(std::move(ordner)) {}

    // Keeps what the regular file datei holds now, before a save touches it: the copy's path.
    // Nothing where there is no regular file, or where its newest version holds the same. Where
    // the copy cannot be made (no folder, a full disk) it throws EInOutError and leaves nothing
    // behind: a save that would write the file in place must not go ahead then. Holes of a
    // sparse file stay holes, and the file system shares blocks where it can.
    QString Bewahre(const QString& datei, const TFortschritt& fortschritt = {}) const;
    // The same for what an open file holds, kept as a version of datei: the file a save is about
    // to write in place, or the one it has just replaced.
    QString Bewahre(int deskriptor, const QString& datei,
                    const TFortschritt& fortschritt = {}) const;
    // After a save of datei: beyond its last 20 versions, the oldest go. A save that failed calls
    // nothing, so that it pushes out no version.
    void Raeume(const QString& datei) const;

    // An in-place save of datei is about to begin: noted until the note goes, so that a save
    // killed part way is found at the next start. Throws EInOutError where it cannot be noted.
    TVermerk Vermerke(const QString& datei, const QString& fassung) const;
    // The newest version of datei; empty where there is none.
    QString Neueste(const QString& datei) const;
    // A file whose in-place save was killed part way, and the version kept before that save
    // (empty where it is gone since).
    struct TUnterbrochen
    {
        TVermerk::TOffen vermerk;
        QString fassung;
    };
    // The files left torn, from what the notes say; none where the folder cannot be read. With
    // datei, those of that file alone, by any of its names: several names are what makes a save
    // write in place.
    std::vector<TUnterbrochen> Unterbrochene(const QString& datei = {}) const;
    // The user knows of it: the note goes.
    void Erledige(const TUnterbrochen& unterbrochen) const;

    QString Ordner() const { return FOrdner.Pfad(); }
    const TEigenerOrdner& Ort() const { return FOrdner; }

private:
    TEigenerOrdner FOrdner;
};
