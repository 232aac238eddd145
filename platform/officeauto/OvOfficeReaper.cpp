#include "officeauto/OvOfficeReaper.h"

#include <QMutex>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

QMutex reaperMutex;
int runnerEnd = -1;
pid_t reaper = 0;

// The forked reaper: only async-signal-safe calls from here on.
[[noreturn]] void reap(int socket)
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        sigaction(signal, &ignore, nullptr);
    // Nothing of the runner's stays open here: its link to the main
    // program, its pipes and terminals close when the runner does.
    const int quiet = open("/dev/null", O_RDWR);
    for (int fd : {0, 1, 2})
        dup2(quiet, fd);
    for (int fd = 3; fd < 65536; ++fd)
        if (fd != socket)
            close(fd);
    qint64 ends[2] = {0, 0};
    qint64 record[2];
    size_t got = 0;
    for (;;) {
        const ssize_t n = read(socket, reinterpret_cast<char *>(record) + got, sizeof record - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += size_t(n);
        if (got == sizeof record) {
            ends[0] = record[0];
            ends[1] = record[1];
            got = 0;
        }
    }
    if (ends[0] > 0)
        kill(-pid_t(ends[0]), SIGKILL);
    if (ends[1] > 0)
        kill(pid_t(ends[1]), SIGTERM);
    _exit(0);
}

bool startReaper()
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0)
        reap(ends[1]);
    close(ends[1]);
    if (child < 0) {
        close(ends[0]);
        return false;
    }
    runnerEnd = ends[0];
    reaper = child;
    return true;
}

} // namespace

void OvOfficeReaper::watch(qint64 officeGroup, qint64 displayServer)
{
    QMutexLocker lock(&reaperMutex);
    if (runnerEnd < 0 && ((officeGroup <= 0 && displayServer <= 0) || !startReaper()))
        return;
    const qint64 record[2] = {officeGroup, displayServer};
    // A reaper gone early is no reason to end the runner.
    if (send(runnerEnd, record, sizeof record, MSG_NOSIGNAL) != qint64(sizeof record)) {
        close(runnerEnd);
        runnerEnd = -1;
        reaper = 0;
    }
}

qint64 OvOfficeReaper::reaperPid()
{
    QMutexLocker lock(&reaperMutex);
    return reaper;
}
