#include "office/shared/OvUnhandledException.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int handledSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int signalCount = sizeof(handledSignals) / sizeof(handledSignals[0]);
constexpr size_t alternateStackBytes = 64 * 1024;
constexpr int backtraceDepth = 128;

// Module state; written before the handlers are installed, read in them.
struct CrashState
{
    bool fullMemory = false;
    char folder[OvCrashHandler::maxPathBytes + 1] = {};
    char prefix[OvCrashHandler::maxPathBytes + 1] = {};
    // Seconds east of UTC at install time: localtime_r may take locks and
    // read files, which a signal handler must not.
    long utcOffset = 0;
    struct sigaction previous[signalCount] = {};
    bool installed = false;
    void *alternateStack = nullptr;
    std::terminate_handler previousTerminate = nullptr;
};

CrashState state;
std::atomic<bool> crashTaken{false};

void copyBounded(char *target, const char *source)
{
    const size_t length = source ? strnlen(source, OvCrashHandler::maxPathBytes) : 0;
    memcpy(target, source ? source : "", length);
    target[length] = '\0';
}

// Async-signal-safe text building: appends to a fixed buffer, never past it.
struct Text
{
    char *data;
    size_t capacity;
    size_t length = 0;
    bool overflow = false;

    void add(const char *text)
    {
        for (; *text; ++text) {
            if (length + 1 >= capacity) {
                overflow = true;
                return;
            }
            data[length++] = *text;
        }
        data[length] = '\0';
    }
    void addNumber(unsigned long long value, int width = 0, int base = 10)
    {
        char digits[32];
        int count = 0;
        do {
            const int digit = int(value % unsigned(base));
            digits[count++] = char(digit < 10 ? '0' + digit : 'a' + digit - 10);
            value /= unsigned(base);
        } while (value && count < 31);
        while (count < width && count < 31)
            digits[count++] = '0';
        char ordered[32];
        for (int i = 0; i < count; ++i)
            ordered[i] = digits[count - 1 - i];
        ordered[count] = '\0';
        add(ordered);
    }
};

void writeAll(int fd, const char *data, size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        length -= size_t(written);
    }
}

void writeText(int fd, const char *text) { writeAll(fd, text, strlen(text)); }

bool formCrashPath(char *path, size_t capacity)
{
    struct tm parts;
    const time_t now = time(nullptr) + state.utcOffset;
    gmtime_r(&now, &parts);
    Text text{path, capacity};
    text.add(state.folder);
    text.add("/");
    text.add(state.prefix);
    text.add("_");
    text.addNumber(unsigned(parts.tm_year + 1900), 4);
    text.addNumber(unsigned(parts.tm_mon + 1), 2);
    text.addNumber(unsigned(parts.tm_mday), 2);
    text.addNumber(unsigned(parts.tm_hour), 2);
    text.addNumber(unsigned(parts.tm_min), 2);
    text.addNumber(unsigned(parts.tm_sec), 2);
    text.add(".dmp");
    return !text.overflow;
}

void writeHeader(int fd, int signal, const siginfo_t *info)
{
    char buffer[512];
    Text text{buffer, sizeof buffer};
    text.add("signal ");
    text.addNumber(unsigned(signal));
    text.add(" (");
    const char *name = sigabbrev_np(signal);
    text.add(name ? name : "?");
    text.add(")\nprocess ");
    text.addNumber(unsigned(getpid()));
    text.add("\nthread ");
    text.addNumber(unsigned(syscall(SYS_gettid)));
    text.add("\naddress 0x");
    text.addNumber(reinterpret_cast<unsigned long long>(info ? info->si_addr : nullptr), 0, 16);
    text.add("\n\nbacktrace:\n");
    writeAll(fd, buffer, text.length);
}

void writeMemoryMap(int fd)
{
    const int maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0)
        return;
    writeText(fd, "\nmemory map:\n");
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(maps, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        writeAll(fd, buffer, size_t(count));
    }
    close(maps);
}

void writeCrashFile(int signal, const siginfo_t *info)
{
    char path[OvCrashHandler::maxPathBytes + 1];
    if (!formCrashPath(path, sizeof path))
        return;
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    writeHeader(fd, signal, info);
    void *frames[backtraceDepth];
    const int depth = backtrace(frames, backtraceDepth);
    backtrace_symbols_fd(frames, depth, fd);
    writeMemoryMap(fd);
    close(fd);
}

void onFatalSignal(int signal, siginfo_t *info, void *)
{
    bool expected = false;
    if (!crashTaken.compare_exchange_strong(expected, true)) {
        // Another thread writes the file and ends the process.
        for (;;)
            pause();
    }
    writeCrashFile(signal, info);
    _exit(OvCrashHandler::crashExitCode);
}

[[noreturn]] void onTerminate() { _exit(OvCrashHandler::terminateExitCode); }

void makeFolder(const char *folder)
{
    struct stat info;
    if (folder[0] && stat(folder, &info) != 0)
        mkdir(folder, 0700);
}

long currentUtcOffset()
{
    const time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    return local.tm_gmtoff;
}

void installAlternateStack()
{
    if (state.alternateStack)
        return;
    state.alternateStack = malloc(alternateStackBytes);
    if (!state.alternateStack)
        return;
    stack_t stack = {};
    stack.ss_sp = state.alternateStack;
    stack.ss_size = alternateStackBytes;
    sigaltstack(&stack, nullptr);
}

} // namespace

extern "C" void OpenUnhandledException(bool fullMemory, const char *dumpFolder, const char *dumpPrefix)
{
    state.fullMemory = fullMemory;
    copyBounded(state.folder, dumpFolder);
    copyBounded(state.prefix, dumpPrefix);
    state.utcOffset = currentUtcOffset();
    makeFolder(state.folder);
    // The first backtrace loads the unwinder; do it here, not in a crash.
    void *warm[1];
    backtrace(warm, 1);
    installAlternateStack();
    if (!state.installed)
        state.previousTerminate = std::set_terminate(onTerminate);
    else
        std::set_terminate(onTerminate);

    struct sigaction action = {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < signalCount; ++i)
        sigaction(handledSignals[i], &action, state.installed ? nullptr : &state.previous[i]);
    state.installed = true;
}

extern "C" void CloseUnhandledException()
{
    if (!state.installed)
        return;
    for (int i = 0; i < signalCount; ++i)
        sigaction(handledSignals[i], &state.previous[i], nullptr);
    std::set_terminate(state.previousTerminate);
    state.installed = false;
}
