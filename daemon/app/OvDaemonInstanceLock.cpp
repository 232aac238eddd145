#include "app/OvDaemonInstanceLock.h"

#include "app/OvDaemonIdentity.h"
#include "app/OvDaemonLogging.h"
#include "process/OvRuntimeFolder.h"

#include <QCoreApplication>
#include <QLockFile>

#include <vector>

namespace {

// Locks whose file went away: unlocking one (its destructor does) would
// delete whatever file now has its name, another daemon's perhaps, so they
// are never destroyed, not even when the process ends.
std::vector<QLockFile *> &abandonedLocks()
{
    static auto *locks = new std::vector<QLockFile *>;
    return *locks;
}

QString errorText(QLockFile::LockError error)
{
    switch (error) {
    case QLockFile::NoError: return QStringLiteral("no error");
    case QLockFile::LockFailedError: return QStringLiteral("another daemon holds it");
    case QLockFile::PermissionError: return QStringLiteral("the folder cannot be written");
    case QLockFile::UnknownError: break;
    }
    return QStringLiteral("the file cannot be made");
}

} // namespace

OvDaemonInstanceLock::OvDaemonInstanceLock(const QString &folder)
{
    const QString where = folder.isEmpty() ? OvRuntimeFolder::path() : folder;
    if (!where.isEmpty())
        path = where + QLatin1Char('/') + OvDaemonIdentity::instanceLockName();
}

OvDaemonInstanceLock::~OvDaemonInstanceLock()
{
    // Only a file that is still ours is removed on the way out.
    if (lock && !lockFileIsOurs())
        abandon();
}

OvDaemonInstanceLock &OvDaemonInstanceLock::process()
{
    static OvDaemonInstanceLock processLock;
    return processLock;
}

bool OvDaemonInstanceLock::take()
{
    if (path.isEmpty()) {
        error = QStringLiteral("no private runtime folder");
        qCWarning(lcDaemonGeneral).noquote() << "The daemon runs without its single-instance lock:" << error;
        current = State::Unguarded;
        return true;
    }
    auto candidate = std::make_unique<QLockFile>(path);
    // Age alone never makes a living daemon's lock stale; a dead one's is
    // found by its process.
    candidate->setStaleLockTime(0);
    if (candidate->tryLock(0)) {
        lock = std::move(candidate);
        current = State::Held;
        return true;
    }
    error = errorText(candidate->error());
    if (candidate->error() == QLockFile::LockFailedError)
        return false;
    qCWarning(lcDaemonGeneral).noquote() << "The daemon runs without its single-instance lock" << path << ":" << error;
    current = State::Unguarded;
    return true;
}

bool OvDaemonInstanceLock::lockFileIsOurs() const
{
    QLockFile reader(path);
    qint64 pid = 0;
    QString host;
    QString application;
    return reader.getLockInfo(&pid, &host, &application) && pid == QCoreApplication::applicationPid();
}

void OvDaemonInstanceLock::abandon()
{
    if (lock)
        abandonedLocks().push_back(lock.release());
}

OvDaemonInstanceLock::State OvDaemonInstanceLock::check()
{
    if (current != State::Held || lockFileIsOurs())
        return current;
    abandon();
    if (take() && current == State::Held) {
        qCWarning(lcDaemonGeneral).noquote() << "The single-instance lock" << path << "had gone; it is taken again";
        return current;
    }
    current = State::Lost;
    qCWarning(lcDaemonGeneral).noquote() << "The single-instance lock" << path << "is lost:" << error;
    return current;
}
