#pragma once
// Content fingerprints (MD5) of media files and folders, each with a private
// cache folder named after the digest, so that derived files (thumbnails,
// rendered office pages, optimised pictures) follow the content, not the path.
//
// Shared by every thread. The table is guarded by one mutex; fingerprints are
// computed outside it so that a whole-file hash never blocks other callers.
//
// Paths: keys are the paths as given with every "\" turned into "/", so paths
// written with either separator meet in one entry. (A "\" inside a Linux file
// name is therefore not supported by the cache.)
#include "md5cache/OvMD5CacheEntry.h"
#include "singleton/Instance.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QSize>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

class OvOrderedWriter;

class OvMD5CacheManager : public QObject, public Instance<OvMD5CacheManager>
{
    Q_OBJECT
public:
    struct DiskSpace
    {
        bool valid = false;
        qint64 freeBytes = 0;
        QString volume; // the mount point, shown in the low-disk warning
    };

    // Everything the manager takes from outside; tests fill it themselves.
    struct Environment
    {
        QString appDataPath;                          // "FileCache" lives under it
        std::function<QString()> mediaCachePath;      // the setting "CachePath"
        std::function<QDateTime()> now;               // local time
        std::function<DiskSpace(const QString &)> diskSpace;
        // New entries that come within this time of the last index write
        // share one later write: an import of a thousand files wrote the
        // whole index, with an fsync, once per file. 0 writes every time.
        int newEntrySaveDelayMs = 0;
        // The thread that writes the index for new entries, so that the
        // thread that asked for a fingerprint (the window's, as it shows a
        // thumbnail) never waits for the disk; null writes them on the
        // calling thread. Other writes (save, a purge, the manager's end)
        // are made before the call returns.
        OvOrderedWriter *writer = nullptr;

        // The settings store, the system clock and the file system.
        static Environment system();
    };

    using LowDiskWarning = std::function<void(const QString &title, const QString &text)>;

    static constexpr qint64 lowDiskThreshold = 4194304; // 4 MiB
    static constexpr int sampleBytes = 8192;
    static constexpr int purgeDays = 30;
    static constexpr int maxSuffixLength = 16;

    OvMD5CacheManager();
    explicit OvMD5CacheManager(const Environment &environment, QObject *parent = nullptr);
    ~OvMD5CacheManager() override;

    // Brings the entry of the path up to date and copies it out; false when the
    // path does not exist or cannot be read.
    bool updateEntry(const QString &path, OvMD5CacheEntry &entry);
    // The stored entry, or an empty one; reads no file.
    OvMD5CacheEntry entry(const QString &path) const;

    // The cache folder of the path's current content, created when missing.
    // Empty when the path has no fingerprint (missing or unreadable).
    QString cacheFolder(const QString &path);
    QString thumbnailPath(const QString &path);
    QString officeCachePath(const QString &path, const QString &tail);
    // The optimised copy's name for a target size. A picture whose file is
    // gone keeps its entry and folder while that folder holds an optimised
    // copy (its item may still play the copy): the name is then the one in
    // that folder, and the entry goes only when unused for 30 days.
    QString optimizedImageName(const QString &path, const QSize &size);
    static bool holdsOptimisedCopy(const QString &folder);

    // A local file with the given content digest: the path itself, a known file
    // (checked again before it is handed out), or the name under which such
    // content is to be stored in the media cache folder. Empty when the digest
    // is not 16 bytes, the suffix is not plain letters and digits (at most 16),
    // or no usable media cache folder is set.
    QString cachedFile(const QString &path, const QByteArray &md5, const QString &suffix);
    // The name under which content of that digest is stored when it comes
    // from another machine: always in the media cache folder, never a file
    // of the user's that happens to hold the same content. Empty on the same
    // terms as `cachedFile`.
    QString receivePath(const QByteArray &md5, const QString &suffix) const;

    // Bit 0x1 empties the media cache folder (the setting "CachePath" when the
    // text is empty), bit 0x2 the manager's own folder; then purges. A media
    // cache folder that is not a dedicated one ends in "MediaCache", is
    // absolute and is not "/" or the home folder or above it is refused: the
    // result is false and nothing is deleted there.
    bool clearCache(int flags, const QString &mediaCacheFolder);

    void removeEntry(const QString &path);
    // Drops entries whose path is gone or that were not used for 30 days.
    void purge();
    void load();
    // Writes "cache.dat" atomically; false when it could not be written.
    bool save() const;

    QString cacheDirPath() const;
    QDateTime lastPurge() const;
    QMap<QString, OvMD5CacheEntry> entries() const;

    // Fingerprints and helpers.
    static QByteArray fileMd5(const QString &path, quint64 size, bool *readable = nullptr);
    // The same for a file whose name does not carry its suffix yet (one
    // being received under a temporary name): `suffix` decides whether the
    // whole file is read.
    static QByteArray fileMd5As(const QString &path, const QString &suffix, quint64 size, bool *readable = nullptr);
    static QByteArray folderMd5(const QString &path, quint64 size);
    static quint64 totalSize(const QString &path);
    static QString digestFolderName(const QByteArray &md5);
    static QString nativePath(const QString &path);
    static bool isSafeSuffix(const QString &suffix);
    static bool isDedicatedMediaCacheFolder(const QString &folder);

    // Shows the low-disk warning; installed by the user interface. It is
    // always called on the main thread. Without one the warning is logged.
    static void setLowDiskWarningHandler(LowDiskWarning handler);

private:
    void removeFolderUnlessShared(const QByteArray &md5);
    bool keepsOptimisedCopy(const QString &path) const;
    bool emptyFolder(const QString &folder) const;
    void checkFreeSpace();
    // Writes the index for a new entry now, or once for every entry of a
    // burst (the delay of the environment), on this object's thread.
    void saveForNewEntry();
    void saveDeferred();
    // The index as it stands, numbered: a write never puts an older one over
    // a newer one on disk, whichever thread makes it.
    struct IndexSnapshot
    {
        quint64 number = 0;
        QString fileName;
        QDateTime lastPurge;
        QMap<QString, OvMD5CacheEntry> entries;
    };
    // What the writes share with the writer's jobs, which may outlive the
    // manager: one write at a time, and the number of the newest on disk.
    struct IndexWrites
    {
        std::mutex lock;
        quint64 written = 0;
    };
    IndexSnapshot snapshot() const;
    static bool writeIndex(IndexWrites &writes, const IndexSnapshot &index);
    // By the writer of the environment when it has one, else now.
    void saveSoon();

    Environment m_env;
    mutable std::mutex m_mutex;      // guards the fields below
    const std::shared_ptr<IndexWrites> m_writes = std::make_shared<IndexWrites>();
    mutable quint64 m_snapshots = 0;
    QMap<QString, OvMD5CacheEntry> m_entries;
    QString m_cacheDir;
    QDateTime m_lastPurge;
    std::chrono::steady_clock::time_point m_lastNewEntrySave{};
    bool m_deferredSavePending = false;  // guarded by m_mutex
};
