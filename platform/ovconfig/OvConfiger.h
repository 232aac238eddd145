#pragma once
// The process-wide settings store: typed values by key, per-key items with a
// default, the station roles the key is shared with and an optional getter,
// the well-known folders, and a signal naming the keys that changed.
//
// Reads never fail: a missing key or a value that does not convert reads as
// false, 0, an empty text or list, or an invalid variant. Keys beginning with
// "RT_" are run-time values, kept in memory for the run only. Everything is
// safe to call from any thread; getters run outside the store's lock, so a
// getter may read other settings.
#include "ovconfig/OvConfigLocations.h"
#include "ovconfig/st_ConfigItem.h"

#include <QElapsedTimer>
#include <QHash>
#include <mutex>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>

class OvOrderedWriter;

class OvConfiger : public QObject
{
    Q_OBJECT
public:
    enum class LoadStatus {
        NotLoaded,    // loadConfig has not run
        Loaded,       // the file was read
        NewStore,     // there was no file yet; it is written on the first change
        SetAside,     // the file was damaged and renamed out of the way
        Unreadable,   // the file could not be read or moved; it is left untouched
        NewerFormat,  // the file comes from a newer version; it is left untouched
    };
    Q_ENUM(LoadStatus)

    using Getter = std::function<QVariant()>;
    using ItemVisitor = std::function<void(const QString&, const st_ConfigItem&)>;

    explicit OvConfiger(const OvConfigLocations& locations, QObject* parent = nullptr);
    ~OvConfiger() override;

    // The one settings object of the process, made (and loaded) on first use.
    static OvConfiger* instance();
    // Must be called before the first instance(); later calls are ignored.
    static void setDefaultRegRoot(const QString& root);
    static QString defaultRegRoot();

    // (Re)reads the settings file. A damaged file is renamed aside, reported
    // through loadStatus/lastError and the log, and the store starts empty.
    bool loadConfig();
    LoadStatus loadStatus() const;
    QString lastError() const;
    QString setAsideFile() const;   // where a damaged file was moved to
    QString settingsFile() const;

    // Items: registered by the part of the program that owns the key.
    void registerItem(const QString& key, const QVariant& defaultValue, quint32 role = 0,
                      quint32 flags = st_ConfigItem::Local, const Getter& getter = Getter());
    void setValueGetter(const QString& key, const Getter& getter);
    void setSecret(const QString& key, bool secret = true);
    bool isSecret(const QString& key) const;
    bool contains(const QString& key) const;
    // True when the key has a registered item (a default, roles or a getter).
    bool isRegistered(const QString& key) const;
    // True when the key has a value of its own (set here or read from the
    // file), not only a registered default.
    bool isStored(const QString& key) const;

    // Typed reads: the getter's result when the item has one, else the stored
    // value, else the item's default.
    QVariant value(const QString& key) const;
    QVariant getConfigVariant(const QString& key) const { return value(key); }
    bool getConfigBool(const QString& key) const;
    int getConfigInt(const QString& key) const;
    qint64 getConfigInt64(const QString& key) const;
    double getConfigDouble(const QString& key) const;
    QString stringValue(const QString& key) const;
    QByteArray getConfigByteArray(const QString& key) const;
    QStringList getConfigStringList(const QString& key) const;
    template <typename E>
    E getConfigEnum(const QString& key) const { return static_cast<E>(getConfigInt(key)); }

    // Stores the value (and writes the file unless the key is run-time);
    // configChanged names the key when the value differs from before. On
    // the store's thread while it runs its event loop (the window's), the
    // file is written by a writer thread of the store, so the window never
    // waits for the disk: at once after a quiet spell, and a change within a
    // short spacing of the last write with the others of that spacing at its
    // end (a fader sweeping a value writes a few times a second, not once
    // per step). Elsewhere the file is written before the call returns.
    // flush(), a reload and quitting the application write what waits.
    void setConfigValue(const QString& key, const QVariant& value);
    void removeConfigValue(const QString& key);

    quint32 syncRoles(const QString& key) const;
    // Keys of this machine (registered local items), sorted; secrets left out.
    QStringList getLocalConfigKey() const;
    // Calls visit once per registered item (secrets left out), in key order.
    void enumConfig(const ItemVisitor& visit) const;

    // Well-known folders, without a trailing separator, created when missing.
    QString getAppDataPath() const;
    QString getAppDataDumpPath() const;
    QString getDefaultMsgLogPath() const;
    QString getApplicationInstallPath() const;
    QString getProjectBinaryPath() const;
    QString getKVPicPath() const;
    QString getRemoteProjectPath() const;
    QString getUserDocumentsPath() const;
    // The same folder's path without making it (for a dialog's proposal).
    QString userDocumentsFolder() const;
    QString getCachePath() const;
    QString getConfigPath() const;

    static bool isRunTimeKey(const QString& key);

    // The last write of the file failed (the values stay in memory).
    bool lastSaveFailed() const;
    // Writes now what a change made shortly after the last write left
    // waiting, after what the writer thread still holds (see
    // setConfigValue), and returns once it is on disk; nothing when nothing
    // waits.
    void flush();

signals:
    void configChanged(const QStringList& keys);
    void loadFailed(const QString& error);

private:
    struct Item {
        QVariant defaultValue;
        quint32 role = 0;
        quint32 flags = st_ConfigItem::Local;
        Getter getter;
    };

    QVariant valueLocked(const QString& key, Getter* getter) const;
    // How a change is written: not now (one is queued for the end of the
    // spacing), now on the calling thread, or by the writer thread.
    enum class SaveAction { None, Now, InBackground };
    SaveAction saveActionLocked();
    bool onOwnRunningThreadLocked() const;
    // Carries the action out; the keys whose values came in from the file
    // (a write now only).
    QStringList save(SaveAction action);
    void writeInBackground();
    void saveQueued();
    // What a write of the file works from, and what came of it.
    struct Snapshot {
        QVariantMap stored;
        QSet<QString> unsaved;
    };
    struct WriteOutcome {
        bool written = false;
        QVariantMap merged;           // the file as written
        LoadStatus status = LoadStatus::NotLoaded;  // NotLoaded: unchanged
        QString error;
        QString setAside;
        bool blocked = false;
    };
    // Writes the file: its current contents (another process shares the
    // store) with this process's unsaved keys on top, without holding the
    // store's lock, so readers never wait for the disk. Returns the keys
    // whose values came in from the file.
    QStringList writeUnsaved();
    WriteOutcome writeFile(const Snapshot& snapshot) const;
    QStringList adoptLocked(const Snapshot& snapshot, const WriteOutcome& outcome);
    void setStatusLocked(LoadStatus status, const QString& error);
    QString ensuredFolder(const QString& path) const;
    QString dataFolder(const QString& sub) const;

    const OvConfigLocations m_where;
    const QString m_file;
    mutable std::mutex m_lock;  // std::mutex: visible to ThreadSanitizer
    QVariantMap m_stored;
    QHash<QString, Item> m_items;
    QSet<QString> m_unsaved;          // keys changed or removed here since the last write
    LoadStatus m_status = LoadStatus::NotLoaded;
    QString m_error;
    QString m_setAside;
    bool m_fileBlocked = false;       // never write over a file we could not read
    bool m_lastSaveFailed = false;
    QElapsedTimer m_sinceSave;        // since the last write of the file
    bool m_saveQueued = false;
    // Held through a write of the file, taken before m_lock.
    std::mutex m_writeLock;
    // The thread that writes the file for changes made on the store's
    // running thread.
    std::unique_ptr<OvOrderedWriter> m_writer;
};
