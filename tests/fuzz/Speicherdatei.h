#pragma once

// What the fuzz targets share: the input read from memory as a knowledge file, a folder to write
// to, and a comparison of trees.

#include "Fehler.h"
#include "Systemaufrufe.h"
#include "Wissensbaum.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

// A folder in memory where there is one: every save ends with fsync.
inline QString Ordner()
{
    static const QString ordner = [] {
        const QString basis = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                        : QDir::tempPath();
        const QString pfad = basis + QStringLiteral("/faunadrom-fuzz-%1").arg(getpid());
        QDir().mkpath(pfad);
        return pfad;
    }();
    // Gone with the run: a folder of each run's process would gather in memory. Registered
    // once the name is made, so that it goes before the name does.
    static const bool entfernt = [] {
        return std::atexit([] { QDir(ordner).removeRecursively(); }) == 0;
    }();
    (void)entfernt;
    return ordner;
}

// The input is read from memory through the file layer's system calls: no file to write and
// read back for every run. Its name is "<speicher>".
namespace Speicher {

constexpr int Deskriptor = 1'000'000;
inline QByteArrayView Eingabe;
inline qsizetype Gelesen = 0;
// How many bytes a read gives at most, as the system may give fewer than asked for; 0: all.
inline qsizetype Hoechstens = 0;

inline int Oeffne(const char* pfad, int flags, mode_t rechte)
{
    if (std::strcmp(pfad, "<speicher>") != 0)
        return ::open(pfad, flags, rechte);
    Gelesen = 0;
    return Deskriptor;
}
inline ssize_t Lies(int deskriptor, void* puffer, size_t laenge)
{
    if (deskriptor != Deskriptor)
        return ::read(deskriptor, puffer, laenge);
    auto n = std::min<qsizetype>(qsizetype(laenge), Eingabe.size() - Gelesen);
    if (Hoechstens > 0)
        n = std::min(n, Hoechstens);
    std::memcpy(puffer, Eingabe.data() + Gelesen, size_t(n));
    Gelesen += n;
    return n;
}
// The input is a regular file of its own size.
inline int Pruefe(int deskriptor, struct stat* info)
{
    if (deskriptor != Deskriptor)
        return ::fstat(deskriptor, info);
    *info = {};
    info->st_mode = S_IFREG | 0644;
    info->st_size = off_t(Eingabe.size());
    return 0;
}
inline int Schliesse(int deskriptor)
{
    return deskriptor == Deskriptor ? 0 : ::close(deskriptor);
}

// Reads "<speicher>" from memory from now on.
inline void LeiteUm()
{
    Systemaufrufe().oeffne = Oeffne;
    Systemaufrufe().pruefe = Pruefe;
    Systemaufrufe().lies = Lies;
    Systemaufrufe().schliesse = Schliesse;
}

} // namespace Speicher

inline bool Gleich(const TWissensbaum* a, const TWissensbaum* b)
{
    std::vector<std::pair<const TWissensbaum*, const TWissensbaum*>> offen{{a, b}};
    while (!offen.empty()) {
        const auto [x, y] = offen.back();
        offen.pop_back();
        if (!x || !y) {
            if (x != y)
                return false;
            continue;
        }
        if (!(x->Inhalt() == y->Inhalt()))
            return false;
        offen.push_back({x->Links(), y->Links()});
        offen.push_back({x->Rechts(), y->Rechts()});
    }
    return true;
}
