#include "ovconfig/OvConfigWriteLock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

OvConfigWriteLock::OvConfigWriteLock(const QString &lockFile) : m_path(lockFile) {}

OvConfigWriteLock::~OvConfigWriteLock()
{
    unlock();
}

bool OvConfigWriteLock::tryLock(int timeoutMs)
{
    if (m_locked)
        return true;
    if (m_fd < 0) {
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd < 0) {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
    }
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_locked = true;
            m_error.clear();
            return true;
        }
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK) {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        if (deadline.hasExpired()) {
            m_error = QStringLiteral("held by another writer");
            return false;
        }
        // Writers hold the lock for one small file write; polling is cheap
        // and keeps the wait bounded.
        QThread::msleep(qBound<qint64>(1, deadline.remainingTime(), 10));
    }
}

void OvConfigWriteLock::unlock()
{
    if (m_fd >= 0) {
        // Closing the file releases the lock.
        ::close(m_fd);
        m_fd = -1;
    }
    m_locked = false;
}
