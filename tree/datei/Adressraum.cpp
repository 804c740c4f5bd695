/*
 * Measures the address space the process holds and checks it against the soft RLIMIT_AS, with
 * stack buffers and system calls only.
 */
#include "Adressraum.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// What the other threads are left: a new thread's stack and its first allocations, a box.
constexpr std::size_t Spielraum = std::size_t{32} << 20;

} // namespace

std::size_t BelegterAdressraum()
{
    int statm = -1;
    do
        statm = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    while (statm < 0 && errno == EINTR);
    if (statm < 0)
        return 0;
    char text[64] = {};
    ssize_t gelesen = -1;
    do
        gelesen = ::read(statm, text, sizeof text - 1);
    while (gelesen < 0 && errno == EINTR);
    ::close(statm);
    if (gelesen <= 0)
        return 0;
    // The first field of statm counts pages; strtoull stops at the blank after it.
    return std::strtoull(text, nullptr, 10) * std::size_t(::sysconf(_SC_PAGESIZE));
}

bool AdressraumKnapp(std::size_t mehr)
{
    rlimit grenze{};
    if (::getrlimit(RLIMIT_AS, &grenze) != 0 || grenze.rlim_cur == RLIM_INFINITY)
        return false;
    const std::size_t belegt = BelegterAdressraum();
    // An unreadable size (0) counts as not short. With 900 MB held and a limit of 1024 MB, 100 MB
    // more is short: 1032 > 1024.
    return belegt > 0 && belegt + mehr + Spielraum > grenze.rlim_cur;
}

void EinHeapFuerAlleFaeden()
{
    ::mallopt(M_ARENA_MAX, 1);
}
