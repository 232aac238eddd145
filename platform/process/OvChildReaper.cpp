#include "process/OvChildReaper.h"

#include <QMutex>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <sys/shm.h>
#include <unistd.h>

namespace {

struct Order
{
    int32_t place;
    int64_t pid;
};

// The order's place that names the segment to remove.
constexpr int32_t segmentPlace = OvChildReaper::places;
constexpr int segmentWaitSteps = 100;  // of 20 ms
QMutex reaperMutex;
int orders = -1;  // our write end of the pipe
std::atomic<qint64> reaper{0};

// Removes the segment once its last holder is gone (the processes just
// ended let go as the kernel tears them down); a segment someone still
// holds after the wait is left to that holder's detach.
void removeSegment(int id)
{
    const timespec step{0, 20 * 1000 * 1000};
    for (int i = 0; i < segmentWaitSteps; ++i) {
        shmid_ds state {};
        if (shmctl(id, IPC_STAT, &state) != 0)
            return;  // gone already
        if (state.shm_nattch == 0) {
            shmctl(id, IPC_RMID, nullptr);
            return;
        }
        nanosleep(&step, nullptr);
    }
}

// The forked reaper: only calls that are safe after fork() in a process
// with threads (read, kill, shmctl, nanosleep, _exit).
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
    int64_t segment = -1;
    Order order;
    for (;;) {
        const ssize_t got = read(input, &order, sizeof order);
        if (got < 0 && errno == EINTR)
            continue;
        if (got != ssize_t(sizeof order))
            break;  // the program ended (or wrote a broken order)
        if (order.place >= 0 && order.place < OvChildReaper::places)
            watched[order.place] = order.pid;
        else if (order.place == segmentPlace)
            segment = order.pid;
    }
    for (int64_t pid : watched)
        if (pid != 0)
            kill(pid_t(pid), SIGKILL);
    if (segment >= 0)
        removeSegment(int(segment));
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
    if (place < 0 || place >= places)
        return false;
    return send(place, pid);
}

bool OvChildReaper::removeSegmentAtEnd(int systemId) { return send(segmentPlace, systemId < 0 ? -1 : systemId); }

bool OvChildReaper::send(int place, qint64 value)
{
    if (!start())
        return false;
    QMutexLocker lock(&reaperMutex);
    const Order order{int32_t(place), int64_t(value)};
    return write(orders, &order, sizeof order) == ssize_t(sizeof order);
}

qint64 OvChildReaper::reaperPid() { return reaper.load(); }
