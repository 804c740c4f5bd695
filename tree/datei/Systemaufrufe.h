#pragma once

#include <cerrno>
#include <cstddef>
#include <sys/stat.h>
#include <sys/types.h>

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
    // renameat2 on paths: with RENAME_EXCHANGE the two names swap their files in one step.
    int (*benenne)(const char* alt, const char* neu, unsigned flags);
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

// A read or write that a signal interrupted is simply made again.
template <class Aufruf> ssize_t Wiederholt(Aufruf aufruf)
{
    ssize_t ergebnis = 0;
    do
        ergebnis = aufruf();
    while (ergebnis < 0 && errno == EINTR);
    return ergebnis;
}

// Writes all of it, as often as the system takes only a part; false with errno set when a
// write fails, and with errno ENOSPC when one takes nothing.
bool SchreibeGanz(int deskriptor, const char* daten, std::size_t laenge);
// Reads until laenge bytes are there, the file ends or a read fails; how many were read. fehler
// is the failed read's error number, 0 otherwise.
std::size_t LiesGanz(int deskriptor, char* puffer, std::size_t laenge, int& fehler);
