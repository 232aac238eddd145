#pragma once
// Writes a file so that a crash, a kill or a full disk leaves either the old
// file or the new one whole, never half of one: the bytes go to a temporary
// file in the target's folder, are flushed and synced to the disk and
// checked, and only then is the temporary file renamed over the target and
// the folder synced. Every step's failure is reported with the system's
// reason, and the target is then left as it was.
//
// QSaveFile is not used: on a full disk Qt 5.15's commit() can report
// success while its last flush failed, leaving an empty file in place of the
// old one.
#include <QFile>
#include <QString>

#include <functional>
#include <memory>

class OvSafeFile
{
public:
    // Part of the name of every temporary file this writer makes: a file
    // whose name holds it is ours, and one left by a killed process may go.
    static const QString tempMarker;

    enum class TempName {
        Unique, // target + marker + a random part: writers of one target never meet
        Fixed,  // target + marker: for files one writer owns
    };

    explicit OvSafeFile(const QString &target, TempName naming = TempName::Unique);
    ~OvSafeFile();
    OvSafeFile(const OvSafeFile &) = delete;
    OvSafeFile &operator=(const OvSafeFile &) = delete;

    // Makes the temporary file. A target that exists lends it its permissions.
    bool open();
    // Where the bytes go between open() and commit(); null before open().
    QIODevice *device();
    // Permissions of the new file (say owner-only for secrets).
    void setPermissions(QFileDevice::Permissions permissions);
    // Without it commit() leaves the folder's sync to the caller, who then
    // calls syncFolder() once after a batch of files in one folder.
    void setSyncFolder(bool sync) { m_syncFolder = sync; }
    // Flushes, checks, syncs and renames. False when anything failed; the
    // temporary file is then gone and the target as it was.
    bool commit();
    // Drops what was written; the target stays as it was.
    void cancel();
    // "cannot ... <path>: <the system's reason>" after a failure.
    QString errorString() const { return m_error; }
    QString target() const { return m_target; }
    QString temporaryPath() const { return m_temporary; }

    // The whole write in one call: `produce` writes the content into the
    // device and says whether it could.
    static bool write(const QString &target, const std::function<bool(QIODevice &)> &produce,
                      QString *error = nullptr, TempName naming = TempName::Unique);
    static bool write(const QString &target, const QByteArray &bytes, QString *error = nullptr,
                      TempName naming = TempName::Unique);

    // Makes the folder and the folders above it that are missing; false,
    // with "cannot make the folder <path>: <the system's reason>", when one
    // cannot be made.
    static bool makeFolder(const QString &folder, QString *error = nullptr);
    // Makes a rename in the folder durable.
    static bool syncFolder(const QString &folder);
    // Removes the temporary files of this writer that a killed process left
    // in the folder (not below it); returns how many went.
    static int removeStaleTemporaries(const QString &folder);
    // The same for the temporary files of one target only; for a file whose
    // writers take a lock, called under it.
    static int removeStaleTemporariesOf(const QString &target);

private:
    bool fail(const QString &what, const QString &path, const QString &reason);
    QString pickTemporary() const;

    QString m_target;
    QString m_temporary;
    TempName m_naming;
    std::unique_ptr<QFile> m_file;
    QFileDevice::Permissions m_permissions;
    bool m_permissionsSet = false;
    bool m_syncFolder = true;
    QString m_error;
};
