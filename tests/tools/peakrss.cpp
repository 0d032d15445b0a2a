// peakrss PROGRAM [ARG ...]: runs PROGRAM with the arguments, its standard
// streams those of peakrss, waits for it and then writes
// "peak-rss-kib: N", the largest resident set it had in KiB, on standard
// error. Exits with the program's exit status, or 125 when it could not be
// run or did not exit normally.
//
// The kernel counts in a program's peak the resident set of the process it
// replaced, so a test measures a child through this small process instead of
// starting it from its own, much larger one.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char* argv[])
{
    constexpr int cannotRun = 125;
    if (argc < 2) {
        std::fprintf(stderr, "usage: peakrss PROGRAM [ARG ...]\n");
        return cannotRun;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        return cannotRun;
    }
    if (child == 0) {
        ::execv(argv[1], argv + 1);
        ::_exit(cannotRun);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return cannotRun;
    }
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    // Linux gives ru_maxrss in KiB.
    std::fprintf(stderr, "peak-rss-kib: %ld\n", usage.ru_maxrss);
    return WEXITSTATUS(status);
}
