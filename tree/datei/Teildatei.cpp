/*
 * Builds and recognises the names of files still being written, working on bytes alone without
 * touching the disk.
 */
#include "Teildatei.h"

#include <algorithm>
#include <climits>

QByteArray NeuerName(const QByteArray& ziel)
{
    const QByteArray anhang = ".faunadrom-XXXXXX";
    constexpr qsizetype LaengsterName = NAME_MAX;
    const qsizetype schnitt = ziel.lastIndexOf('/') + 1;
    QByteArray name = ziel.mid(schnitt);
    // Cut where a character begins, so that the name stays readable.
    qsizetype laenge = std::min(name.size(), LaengsterName - 1 - anhang.size());
    // With NAME_MAX 255 the limit is 237 bytes: if a two-byte character starts at index 236, the
    // cut moves back from 237 to 236 and drops it whole.
    while (laenge > 0 && laenge < name.size() && (uchar(name.at(laenge)) & 0xC0) == 0x80)
        --laenge;
    return ziel.left(schnitt) + '.' + name.left(laenge) + anhang;
}

bool IstNeuerName(const QByteArray& name)
{
    const QByteArray anhang = ".faunadrom-";
    // At least 19 bytes: the dot, one byte of the target's name, the 11 of anhang and six more.
    if (name.size() < 2 + anhang.size() + 6 || !name.startsWith('.') || name.contains('/'))
        return false;
    const qsizetype ende = name.size() - 6;
    if (name.mid(ende - anhang.size(), anhang.size()) != anhang)
        return false;
    for (qsizetype i = ende; i < name.size(); ++i) {
        const char c = name.at(i);
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}
