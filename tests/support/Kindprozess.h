#pragma once

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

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
