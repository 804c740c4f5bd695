#include "Adressraum.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// What the other threads are left: a new thread's stack and its first allocations, a box.
constexpr std::size_t Spielraum = std::size_t{32} << 20;

} // namespace

bool AdressraumKnapp(std::size_t mehr)
{
    rlimit grenze{};
    if (::getrlimit(RLIMIT_AS, &grenze) != 0 || grenze.rlim_cur == RLIM_INFINITY)
        return false;
    const int statm = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (statm < 0)
        return false;
    char text[64] = {};
    const ssize_t gelesen = ::read(statm, text, sizeof text - 1);
    ::close(statm);
    if (gelesen <= 0)
        return false;
    const auto belegt = std::strtoull(text, nullptr, 10) * std::size_t(::sysconf(_SC_PAGESIZE));
    return belegt + mehr + Spielraum > grenze.rlim_cur;
}
