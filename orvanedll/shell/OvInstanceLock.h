#pragma once
// The second line of the one-instance-per-user guard. The instance socket
// lives in the user's runtime folder; without XDG_RUNTIME_DIR that folder is
// found under the temporary folder, which two starts of one user need not
// share (another TMPDIR, a cleaned /tmp). The lock lives in the settings
// folder, which every start of the user reads: the instance holding it notes
// beside it the socket it listens on, so a later start whose own socket
// finds nobody still reaches it. A lock left by an instance that died is
// taken over (the holder's process is checked, not the lock's age).
#include <QLockFile>
#include <QString>

#include <memory>

class OvInstanceLock
{
public:
    enum Result { Acquired, HeldByAnother, Unavailable };

    // The lock "<name>.lock" in `folder` and its note "<name>.socket".
    OvInstanceLock(const QString &folder, const QString &name);
    ~OvInstanceLock();
    OvInstanceLock(const OvInstanceLock &) = delete;
    OvInstanceLock &operator=(const OvInstanceLock &) = delete;

    // Takes the lock for this process and notes `socketPath` beside it.
    // Unavailable (with a reason) when the folder takes no lock at all.
    Result acquire(const QString &socketPath, QString *reason = nullptr);
    // The socket the holder noted, and its process id (0 when unknown).
    QString holderSocket() const;
    qint64 holderProcess() const;

private:
    QString m_lockPath;
    std::unique_ptr<QLockFile> m_lock;
    QString m_notePath;
};
