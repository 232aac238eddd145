// A program that installs the crash handler and then fails the way its first
// argument says; the crash handler tests run it and read what it left.
//   ov_crash_probe <mode> <folder> <prefix>
// modes: segv, segv-two-threads, abort, fpe, terminate, closed-segv, exit
#include "office/shared/OvUnhandledException.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <pthread.h>
#include <thread>

namespace {

pthread_barrier_t barrier;

void writeThroughNull()
{
    // The pointer itself is volatile, so the compiler cannot know it is null.
    volatile int *volatile nowhere = nullptr;
    *nowhere = 1;
}

void crashOnTwoThreads()
{
    pthread_barrier_init(&barrier, nullptr, 2);
    std::thread other([] {
        pthread_barrier_wait(&barrier);
        writeThroughNull();
    });
    pthread_barrier_wait(&barrier);
    writeThroughNull();
    other.join();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: ov_crash_probe <mode> <folder> <prefix>\n");
        return 2;
    }
    const char *mode = argv[1];
    OpenUnhandledException(false, argv[2], argv[3]);
    if (!std::strcmp(mode, "segv"))
        writeThroughNull();
    else if (!std::strcmp(mode, "segv-two-threads"))
        crashOnTwoThreads();
    else if (!std::strcmp(mode, "abort"))
        std::abort();
    else if (!std::strcmp(mode, "fpe"))
        std::raise(SIGFPE);
    else if (!std::strcmp(mode, "terminate"))
        std::terminate();
    else if (!std::strcmp(mode, "closed-segv")) {
        CloseUnhandledException();
        std::signal(SIGSEGV, SIG_DFL);
        writeThroughNull();
    }
    return 0;
}
