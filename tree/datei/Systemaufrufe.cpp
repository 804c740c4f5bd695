/*
 * Fills the table through which files are reached and builds two loops on it that carry a transfer
 * to its end. The loops fetch the table anew for each call, so a replaced entry takes effect at
 * once, and Wiederholt keeps EINTR from them.
 */
#include "Systemaufrufe.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// open() takes a variable number of arguments, so it cannot stand in the table itself.
int OpenAufruf(const char* pfad, int flags, mode_t rechte)
{
    return ::open(pfad, flags, rechte);
}

int OpenatAufruf(int ordner, const char* name, int flags, mode_t rechte)
{
    return ::openat(ordner, name, flags, rechte);
}

int UnlinkatAufruf(int ordner, const char* name)
{
    return ::unlinkat(ordner, name, 0);
}

int Renameat2Aufruf(int ordner, const char* alt, const char* neu, unsigned flags)
{
    return ::renameat2(ordner, alt, ordner, neu, flags);
}

int Renameat2Pfade(const char* alt, const char* neu, unsigned flags)
{
    return ::renameat2(AT_FDCWD, alt, AT_FDCWD, neu, flags);
}

int Reserviere(int deskriptor, off_t laenge)
{
    // Mode 0 also raises the file's size when laenge lies past its end.
    return ::fallocate(deskriptor, 0, 0, laenge);
}

} // namespace

TSystemaufrufe& Systemaufrufe()
{
    // The order must follow the fields of TSystemaufrufe: fsync and close have the same type, so
    // swapping them would still compile.
    static TSystemaufrufe aufrufe{OpenAufruf,     ::mkostemp,      ::fstat,          ::read,
                                  ::write,        Reserviere,      ::ftruncate,      ::fsync,
                                  ::close,        Renameat2Pfade,  OpenatAufruf,     ::mkdirat,
                                  UnlinkatAufruf, Renameat2Aufruf, ::copy_file_range};
    return aufrufe;
}

bool SchreibeGanz(int deskriptor, const char* daten, std::size_t laenge)
{
    std::size_t geschrieben = 0;
    while (geschrieben < laenge) {
        const ssize_t n = Wiederholt([&] {
            return Systemaufrufe().schreibe(deskriptor, daten + geschrieben, laenge - geschrieben);
        });
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        // With laenge 10 and a write that takes 4, the next call starts at daten + 4 and asks for
        // 6.
        geschrieben += std::size_t(n);
    }
    return true;
}

std::size_t LiesGanz(int deskriptor, char* puffer, std::size_t laenge, int& fehler)
{
    fehler = 0;
    std::size_t gelesen = 0;
    while (gelesen < laenge) {
        const ssize_t n = Wiederholt(
            [&] { return Systemaufrufe().lies(deskriptor, puffer + gelesen, laenge - gelesen); });
        // Bytes read before the failure still count, so a short result means the end of the file
        // only when fehler is 0.
        if (n < 0)
            fehler = errno;
        if (n <= 0)
            break;
        gelesen += std::size_t(n);
    }
    return gelesen;
}
