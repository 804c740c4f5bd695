#pragma once

#include "Ordner.h"

#include <QByteArray>
#include <QString>

#include <vector>

// A note, in a folder of the program's own, that a file is being written in place: while the
// save runs, its process holds the note locked; when the file is whole again the note goes. A
// note that no one holds is left by a save that was killed part way, and its file is torn.
class TVermerk
{
public:
    // Notes that datei is about to be written in place, with what it holds kept in fassung.
    static TVermerk Setze(const TOrdner& ordner, const QString& datei, const QString& fassung);
    TVermerk(TVermerk&& anderer) noexcept;
    TVermerk& operator=(TVermerk&&) = delete;
    TVermerk(const TVermerk&) = delete;
    // The file is whole again, with its new contents or its old ones: the note goes.
    ~TVermerk();

    // A note that no running save holds.
    struct TOffen
    {
        QString datei;   // the file that was being written
        QString fassung; // where what it held before was kept
        QByteArray name; // the note's own name in the folder
    };
    static std::vector<TOffen> Offene(const TOrdner& ordner);
    // The user has been told and has chosen: the note goes.
    static void Erledige(const TOrdner& ordner, const TOffen& vermerk);

private:
    TVermerk(TOrdner ordner, QByteArray name, int deskriptor)
        : FOrdner(std::move(ordner)), FName(std::move(name)), FDeskriptor(deskriptor)
    {}

    TOrdner FOrdner;
    QByteArray FName;
    int FDeskriptor = -1;
};
