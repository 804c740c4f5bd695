#pragma once

#include <QString>

#include <optional>
#include <sys/stat.h>

// Which file stands at a name and how it was when seen: its identity, size and time. Another
// program that replaces or rewrites the file changes one of them.
struct TDateistand
{
    dev_t geraet = 0;
    ino_t knoten = 0;
    off_t groesse = 0;
    timespec zeit{};

    static TDateistand Von(const struct stat& info)
    {
        return {info.st_dev, info.st_ino, info.st_size, info.st_mtim};
    }
    // The file at a name now, through links; nothing where there is none.
    static std::optional<TDateistand> An(const QString& datei);
    // Of an open file; nothing where the system cannot say.
    static std::optional<TDateistand> Von(int deskriptor);

    bool Derselbe(const TDateistand& anderer) const
    {
        return geraet == anderer.geraet && knoten == anderer.knoten;
    }
    friend bool operator==(const TDateistand& a, const TDateistand& b)
    {
        return a.Derselbe(b) && a.groesse == b.groesse && a.zeit.tv_sec == b.zeit.tv_sec &&
               a.zeit.tv_nsec == b.zeit.tv_nsec;
    }
};
