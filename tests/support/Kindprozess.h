#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

inline bool IstRoot()
{
    return ::geteuid() == 0;
}

// For a child process: becomes the unprivileged user "nobody" where the test runs as root, for
// the limits and permissions root would pass by; an unprivileged run is that already.
inline bool WerdeNiemand()
{
    if (!IstRoot())
        return true;
    const passwd* niemand = ::getpwnam("nobody");
    return niemand && ::setgroups(0, nullptr) == 0 && ::setgid(niemand->pw_gid) == 0 &&
           ::setuid(niemand->pw_uid) == 0;
}

// Runs a step in a child process, whose user and limits can change without touching the test
// run; its exit code, or -1 when it did not exit.
inline int ImKind(const std::function<int()>& schritt)
{
    const pid_t kind = ::fork();
    if (kind == 0)
        ::_exit(schritt());
    int status = 0;
    ::waitpid(kind, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether a process's memory can be limited: the address sanitizer maps memory of its own at
// any time and ends the process when it cannot.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool SpeicherBegrenzbar = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool SpeicherBegrenzbar = false;
#else
inline constexpr bool SpeicherBegrenzbar = true;
#endif
#else
inline constexpr bool SpeicherBegrenzbar = true;
#endif

// For a child process: leaves it so much memory to allocate and no more. The address space is
// held where it is, and the heap filled up to it but for the reserve.
inline void LassNurSpeicher(std::size_t reserve)
{
    // The stack grows first, so that it never needs what is not there.
    volatile char stapel[1 << 20];
    stapel[0] = 0;
    stapel[sizeof stapel - 1] = 0;
    long seiten = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &seiten) != 1)
            seiten = 0;
        std::fclose(statm);
    }
    const rlimit grenze{rlim_t(seiten) * rlim_t(::sysconf(_SC_PAGESIZE)), RLIM_INFINITY};
    ::setrlimit(RLIMIT_AS, &grenze);
    constexpr std::size_t Stueck = 1 << 16;
    static std::array<void*, 1 << 18> belegt;
    std::size_t anzahl = 0;
    while (anzahl < belegt.size() && (belegt[anzahl] = std::malloc(Stueck)))
        ++anzahl;
    for (std::size_t frei = 0; frei < reserve / Stueck && anzahl > 0; ++frei)
        std::free(belegt[--anzahl]);
}
