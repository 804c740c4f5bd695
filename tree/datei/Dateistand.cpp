/*
 * Takes a file's state by name or by open descriptor, in the same form, so that the two can be
 * compared.
 */
#include "Dateistand.h"

#include "Dateiname.h"
#include "Systemaufrufe.h"

std::optional<TDateistand> TDateistand::An(const QString& datei)
{
    struct stat info
    {
    };
    // BytesAusName restores bytes that are no UTF-8.
    if (::stat(BytesAusName(datei).constData(), &info) != 0)
        return std::nullopt;
    return Von(info);
}

std::optional<TDateistand> TDateistand::Von(int deskriptor)
{
    struct stat info
    {
    };
    if (Systemaufrufe().pruefe(deskriptor, &info) != 0)
        return std::nullopt;
    return Von(info);
}
