#pragma once
// The lock that writers of one settings file take around read-merge-write:
// an advisory lock (flock) on an open lock file. The kernel releases it when
// the holder closes the file or dies, so a writer killed mid-write never
// leaves the next one waiting; the lock file itself may stay behind and
// means nothing. Locks taken through different objects exclude each other,
// in one process as across processes.
#include <QString>

class OvConfigWriteLock
{
public:
    explicit OvConfigWriteLock(const QString &lockFile);
    ~OvConfigWriteLock();
    OvConfigWriteLock(const OvConfigWriteLock &) = delete;
    OvConfigWriteLock &operator=(const OvConfigWriteLock &) = delete;

    // Takes the lock, waiting at most `timeoutMs` (0: only if it is free now).
    bool tryLock(int timeoutMs);
    void unlock();
    bool isLocked() const { return m_locked; }
    QString errorString() const { return m_error; }

private:
    const QString m_path;
    int m_fd = -1;
    bool m_locked = false;
    QString m_error;
};
