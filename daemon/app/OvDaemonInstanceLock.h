#pragma once
// One daemon per user, product and version: a lock file in the user's
// private runtime folder, held for the life of the process.
//
// The lock of a daemon that died is taken over (its process is gone), but a
// living daemon's lock never ages into a stale one, however long it runs.
// Someone may delete the file while the daemon runs (a cleaner of temporary
// folders, the end of the user's session): check() then takes it again, or
// says the daemon lost it, when the folder is gone or another daemon holds
// it now, so that two daemons never go on side by side.
#include <QString>

#include <memory>

class QLockFile;

class OvDaemonInstanceLock
{
public:
    enum class State {
        Held,       // the file is ours
        Unguarded,  // no lock could be made at all; nothing to watch
        Lost,       // the file went and could not be taken again, or another holds it
    };

    // `folder` empty: the user's private runtime folder.
    explicit OvDaemonInstanceLock(const QString &folder = QString());
    ~OvDaemonInstanceLock();
    OvDaemonInstanceLock(const OvDaemonInstanceLock &) = delete;
    OvDaemonInstanceLock &operator=(const OvDaemonInstanceLock &) = delete;

    // False when another daemon holds the lock. A lock that cannot be made
    // (no private folder, a full disk) counts as no other daemon: the
    // machine is better served by an unguarded daemon than by none.
    bool take();
    // Looks whether the file is still ours; takes it again when it went.
    State check();

    State state() const { return current; }
    QString filePath() const { return path; }
    QString lastError() const { return error; }

    // The process's own lock, used by isFirstInstance.
    static OvDaemonInstanceLock &process();

private:
    bool lockFileIsOurs() const;
    void abandon();

    QString path;
    QString error;
    std::unique_ptr<QLockFile> lock;
    State current = State::Unguarded;
};
