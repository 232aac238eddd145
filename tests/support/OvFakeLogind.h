#pragma once
// A logind of the test's own, to serve on a private system bus
// (PrivateDBusDaemon) from a thread of its own (DBusServiceThread):
// Inhibit hands out the writing end of a pipe (the lock is held while any
// copy of that end is open in the caller), and PowerOff and Reboot are
// only noted, in the order they came.
#include "support/OvDBusServiceThread.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QDateTime>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace OvTest {

class FakeLogind : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    ~FakeLogind() override
    {
        for (int fd : readEnds)
            ::close(fd);
    }
    Q_INVOKABLE QDBusUnixFileDescriptor Inhibit(const QString &what, const QString &, const QString &,
                                                const QString &)
    {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return {};
        QMutexLocker lock(&mutex);
        readEnds.append(ends[0]);
        whats.append(what);
        QDBusUnixFileDescriptor handed(ends[1]);   // a copy travels; ours closes
        ::close(ends[1]);
        return handed;
    }
    Q_INVOKABLE void PowerOff(bool) { note(QStringLiteral("PowerOff")); }
    Q_INVOKABLE void Reboot(bool) { note(QStringLiteral("Reboot")); }

    int held() const
    {
        QMutexLocker lock(&mutex);
        int open = 0;
        for (int fd : readEnds) {
            pollfd watch{fd, POLLIN, 0};
            if (::poll(&watch, 1, 0) == 0)
                ++open;   // no hang-up: a writing end is still open
        }
        return open;
    }
    QStringList powerCalls() const
    {
        QMutexLocker lock(&mutex);
        return calls;
    }

    mutable QMutex mutex;
    QList<int> readEnds;
    QStringList whats;

private:
    void note(const QString &call)
    {
        QMutexLocker lock(&mutex);
        calls.append(call);
    }
    QStringList calls;
};

} // namespace OvTest
