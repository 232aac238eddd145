#include "process/OvChildReaper.h"

#include <QMutex>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <unistd.h>

namespace {

struct Order
{
    int32_t place;
    int64_t pid;
};

QMutex reaperMutex;
int orders = -1;  // our write end of the pipe
std::atomic<qint64> reaper{0};

// The forked reaper: only calls that are safe after fork() in a process
// with threads (read, kill, _exit).
[[noreturn]] void reap(int input)
{
    // A terminal's interrupt or a group's SIGTERM is for the program: the
    // reaper stays until the program is gone.
    signal(SIGINT, SIG_IGN);
    signal(SIGTERM, SIG_IGN);
    signal(SIGHUP, SIG_IGN);
    // Nothing else of the program stays open here: its link, its display
    // connection and the like end with it.
    for (int fd = 0; fd < 4096; ++fd)
        if (fd != input)
            close(fd);
    int64_t watched[OvChildReaper::places] = {};
    Order order;
    for (;;) {
        const ssize_t got = read(input, &order, sizeof order);
        if (got < 0 && errno == EINTR)
            continue;
        if (got != ssize_t(sizeof order))
            break;  // the program ended (or wrote a broken order)
        if (order.place >= 0 && order.place < OvChildReaper::places)
            watched[order.place] = order.pid;
    }
    for (int64_t pid : watched)
        if (pid != 0)
            kill(pid_t(pid), SIGKILL);
    _exit(0);
}

} // namespace

bool OvChildReaper::start()
{
    QMutexLocker lock(&reaperMutex);
    if (orders >= 0)
        return true;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return false;
    const pid_t child = fork();
    if (child < 0) {
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    if (child == 0) {
        close(ends[1]);
        reap(ends[0]);
    }
    close(ends[0]);
    orders = ends[1];
    reaper.store(child);
    return true;
}

bool OvChildReaper::watch(int place, qint64 pid)
{
    if (place < 0 || place >= places || !start())
        return false;
    QMutexLocker lock(&reaperMutex);
    const Order order{int32_t(place), int64_t(pid)};
    return write(orders, &order, sizeof order) == ssize_t(sizeof order);
}

qint64 OvChildReaper::reaperPid() { return reaper.load(); }
