/*
 * Sorts what stands at a path by its stat mode, and turns a kind that is no regular file into the
 * error to report.
 */
#include "Zielart.h"

#include "Dateiname.h"

#include <cerrno>
#include <sys/stat.h>

TZielart Zielart(const QString& pfad)
{
    struct stat info
    {
    };
    if (::stat(BytesAusName(pfad).constData(), &info) != 0) {
        // stat follows links, so a link whose target is gone also counts as Fehlt.
        if (errno == ENOENT)
            return TZielart::Fehlt;
        Wirf(errno);
    }
    if (S_ISREG(info.st_mode))
        return TZielart::Datei;
    if (S_ISDIR(info.st_mode))
        return TZielart::Ordner;
    if (S_ISFIFO(info.st_mode))
        return TZielart::Fifo;
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return TZielart::Geraet;
    // A socket, for instance, ends up here.
    return TZielart::Anderes;
}

EInOutError KeineDatei(TZielart art)
{
    // With no default label, a compiler can warn when a kind added to TZielart has no case here.
    switch (art) {
    case TZielart::Ordner:
        // The number of a file that cannot be made, as before; the message says why.
        return {5, QStringLiteral("Ordner statt Datei")};
    case TZielart::Fifo:
        return {ESPIPE, QStringLiteral("FIFO statt Datei")};
    case TZielart::Geraet:
        return {ENODEV, QStringLiteral("Gerät statt Datei")};
    case TZielart::Fehlt:
    case TZielart::Datei:
    case TZielart::Anderes:
        break;
    }
    return {ENXIO, QStringLiteral("Keine Datei")};
}
