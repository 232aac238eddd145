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
    // configChanged names the key when the value differs from before. A
    // change within a short spacing of the last write, while the store's
    // thread runs its event loop, is written with the others of that spacing
    // at its end (a fader sweeping a value writes a few times a second, not
    // once per step); quitting the application writes what waits.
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
    // waiting (see setConfigValue); nothing when nothing waits.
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
    // Writes the file: the file's current contents (another process shares
    // the store) with this process's unsaved keys on top. Returns the keys
    // whose values came in from the file.
    QStringList saveLocked();
    // Saves now, or queues one save for the end of the spacing.
    QStringList saveOrQueueLocked();
    bool saveMayWaitLocked() const;
    void saveQueued();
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
};
