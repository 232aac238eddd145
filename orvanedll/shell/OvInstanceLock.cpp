#include "shell/OvInstanceLock.h"

#include <QDir>
#include <QFile>

OvInstanceLock::OvInstanceLock(const QString &folder, const QString &name)
    : m_lockPath(folder + QLatin1Char('/') + name + QStringLiteral(".lock")),
      m_lock(std::make_unique<QLockFile>(m_lockPath)),
      m_notePath(folder + QLatin1Char('/') + name + QStringLiteral(".socket"))
{
    // Only a dead holder makes the lock stale, however long it has run.
    m_lock->setStaleLockTime(0);
}

OvInstanceLock::~OvInstanceLock()
{
    if (m_lock->isLocked())
        QFile::remove(m_notePath);
}

OvInstanceLock::Result OvInstanceLock::acquire(const QString &socketPath, QString *reason)
{
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() == QLockFile::LockFailedError)
            return HeldByAnother;
        if (reason)
            *reason = QStringLiteral("%1 cannot be created").arg(QDir::toNativeSeparators(m_lockPath));
        return Unavailable;
    }
    // The note is small and rewritten whole; a start that finds it torn
    // only fails to hand over.
    QFile note(m_notePath);
    if (!note.open(QIODevice::WriteOnly | QIODevice::Truncate) || note.write(QFile::encodeName(socketPath)) < 0) {
        if (reason)
            *reason = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(m_notePath), note.errorString());
    }
    return Acquired;
}

QString OvInstanceLock::holderSocket() const
{
    QFile note(m_notePath);
    if (!note.open(QIODevice::ReadOnly))
        return QString();
    // A socket path is short; anything longer is not a note of ours.
    const QByteArray path = note.read(4096);
    return QDir::isAbsolutePath(QFile::decodeName(path)) ? QFile::decodeName(path) : QString();
}

qint64 OvInstanceLock::holderProcess() const
{
    qint64 pid = 0;
    QString host, application;
    return m_lock->getLockInfo(&pid, &host, &application) ? pid : 0;
}
