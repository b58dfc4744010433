// Runs a piece of a test in a child process of its own, under limits set with setrlimit,
// and reports how it ended and the most memory it held.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

struct ChildResult {
    bool exited = false; // by _exit, not by a signal
    int status = -1;     // exit status, or the signal that ended it
    long peakKiB = 0;    // largest resident set
};

// `body` runs in the child after the limit is set; its return value is the exit status.
inline ChildResult RunInChild(int resource, rlim_t limit, const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlimit lim{limit, limit};
        ::setrlimit(resource, &lim);
        ::_exit(body());
    }
    ChildResult result;
    int status = 0;
    rusage usage{};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid)
        return result;
    result.exited = WIFEXITED(status);
    result.status = result.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    result.peakKiB = usage.ru_maxrss;
    return result;
}
