#pragma once
// A window of a bench for `perf record` alone: with OV_BENCH_PERF_CONTROL set
// to perf's control fifo (and OV_BENCH_PERF_ACK to its ack fifo, if given),
// the profile is switched on for the life of an active BenchPerfWindow only.
// Start perf with `-D -1 --control fifo:CTL,ACK` so that nothing else is
// sampled. Under callgrind (`--collect-atstart=no`) the window switches its
// collection on and off the same way.
#include <QByteArray>
#include <QtGlobal>

#include <valgrind/callgrind.h>

#include <fcntl.h>
#include <unistd.h>

class BenchPerfWindow
{
public:
    explicit BenchPerfWindow(bool active = true)
        : m_active(active)
    {
        if (m_active) {
            CALLGRIND_TOGGLE_COLLECT;
            send("enable\n");
        }
    }
    ~BenchPerfWindow()
    {
        if (m_active) {
            send("disable\n");
            CALLGRIND_TOGGLE_COLLECT;
        }
    }
    BenchPerfWindow(const BenchPerfWindow &) = delete;
    BenchPerfWindow &operator=(const BenchPerfWindow &) = delete;

private:
    bool m_active;

    static void send(const char *command)
    {
        const QByteArray control = qgetenv("OV_BENCH_PERF_CONTROL");
        if (control.isEmpty())
            return;
        const int fd = ::open(control.constData(), O_WRONLY);
        if (fd < 0)
            return;
        const ssize_t written = ::write(fd, command, qstrlen(command));
        ::close(fd);
        const QByteArray ack = qgetenv("OV_BENCH_PERF_ACK");
        if (written <= 0 || ack.isEmpty())
            return;
        const int in = ::open(ack.constData(), O_RDONLY);
        if (in < 0)
            return;
        char answer[8];
        (void)::read(in, answer, sizeof answer);
        ::close(in);
    }
};
