#include "ovconfig/OvConfiger.h"

#include "ovconfig/OvConfigConvert.h"
#include "ovconfig/OvConfigFile.h"
#include "ovconfig/OvConfigLogging.h"
#include "ovconfig/OvConfigWriteLock.h"
#include "safefile/OvOrderedWriter.h"
#include "safefile/OvSafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <cstdlib>

#include <algorithm>

namespace {

std::mutex& defaultRootLock()
{
    static std::mutex lock;
    return lock;
}

QString& defaultRootText()
{
    static QString root = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Orvane");
    return root;
}

bool& instanceMade()
{
    static bool made = false;
    return made;
}

// The keys whose values differ between two maps (ignoring run-time keys).
QStringList differingKeys(const QVariantMap& before, const QVariantMap& after)
{
    QStringList keys;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (!OvConfiger::isRunTimeKey(it.key()) && before.value(it.key()) != it.value())
            keys << it.key();
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!OvConfiger::isRunTimeKey(it.key()) && !after.contains(it.key()))
            keys << it.key();
    }
    return keys;
}

// Changes closer than this to the last write of the file wait for one write
// at its end.
constexpr qint64 kSaveSpacingMs = 200;

} // namespace

OvConfiger::OvConfiger(const OvConfigLocations& locations, QObject* parent)
    : QObject(parent), m_where(locations), m_file(locations.settingsFile()), m_writer(std::make_unique<OvOrderedWriter>())
{
}

OvConfiger::~OvConfiger()
{
    // The writer's last jobs still use the store; what waited for the end
    // of a spacing is written too.
    m_writer.reset();
    writeUnsaved();
}

OvConfiger* OvConfiger::instance()
{
    static OvConfiger* const store = [] {
        QString root;
        {
            std::lock_guard<std::mutex> guard(defaultRootLock());
            instanceMade() = true;
            root = defaultRootText();
        }
        // Never deleted: readers may still ask for settings while statics go down.
        auto* made = new OvConfiger(OvConfigLocations::fromEnvironment(root));
        if (QCoreApplication::instance() && made->thread() != QCoreApplication::instance()->thread())
            made->moveToThread(QCoreApplication::instance()->thread());
        made->loadConfig();
        // What waits for the end of a save spacing is written when the
        // application quits, or at the latest when the process exits.
        // A change made after the event loop ended is written while the
        // application goes down, when Qt is still whole.
        if (QCoreApplication::instance()) {
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, made, &OvConfiger::flush);
            qAddPostRoutine([] { OvConfiger::instance()->flush(); });
        }
        std::atexit([] { OvConfiger::instance()->flush(); });
        return made;
    }();
    return store;
}

void OvConfiger::setDefaultRegRoot(const QString& root)
{
    std::lock_guard<std::mutex> guard(defaultRootLock());
    if (instanceMade()) {
        qCWarning(lcOvConfig) << "settings root set after the settings object was made; ignored";
        return;
    }
    defaultRootText() = root;
}

QString OvConfiger::defaultRegRoot()
{
    std::lock_guard<std::mutex> guard(defaultRootLock());
    return defaultRootText();
}

bool OvConfiger::isRunTimeKey(const QString& key)
{
    return key.startsWith(QLatin1String("RT_"));
}

void OvConfiger::setStatusLocked(LoadStatus status, const QString& error)
{
    m_status = status;
    m_error = error;
}

bool OvConfiger::loadConfig()
{
    QStringList changed;
    QString failure;
    // A change waiting for its write is not dropped by the reload.
    flush();
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_saveQueued = false;
        QVariantMap read;
        QString error;
        const OvConfigFile::ReadResult result = OvConfigFile::read(m_file, &read, &error);
        m_fileBlocked = false;
        m_setAside.clear();
        switch (result) {
        case OvConfigFile::ReadResult::Ok:
            setStatusLocked(LoadStatus::Loaded, QString());
            break;
        case OvConfigFile::ReadResult::Missing:
            setStatusLocked(LoadStatus::NewStore, QString());
            break;
        case OvConfigFile::ReadResult::Corrupt:
            m_setAside = OvConfigFile::setAside(m_file);
            if (m_setAside.isEmpty()) {
                m_fileBlocked = true;
                failure = QStringLiteral("settings file %1 is damaged (%2) and could not be moved aside; "
                                         "changes are kept in memory only").arg(m_file, error);
                setStatusLocked(LoadStatus::Unreadable, failure);
            } else {
                failure = QStringLiteral("settings file %1 is damaged (%2); moved to %3, starting "
                                         "with default settings").arg(m_file, error, m_setAside);
                setStatusLocked(LoadStatus::SetAside, failure);
            }
            break;
        case OvConfigFile::ReadResult::Unreadable:
            m_fileBlocked = true;
            failure = QStringLiteral("cannot read settings file %1: %2; changes are kept in memory only")
                          .arg(m_file, error);
            setStatusLocked(LoadStatus::Unreadable, failure);
            break;
        case OvConfigFile::ReadResult::NewerFormat:
            m_fileBlocked = true;
            failure = QStringLiteral("settings file %1 was %2; it is left as it is and changes are "
                                     "kept in memory only").arg(m_file, error);
            setStatusLocked(LoadStatus::NewerFormat, failure);
            break;
        }
        // Run-time keys live for the run and survive a reload.
        for (auto it = m_stored.cbegin(); it != m_stored.cend(); ++it) {
            if (isRunTimeKey(it.key()))
                read.insert(it.key(), it.value());
        }
        changed = differingKeys(m_stored, read);
        m_stored = read;
        m_unsaved.clear();
    }
    if (!failure.isEmpty()) {
        qCWarning(lcOvConfig).noquote() << failure;
        emit loadFailed(failure);
    }
    if (!changed.isEmpty())
        emit configChanged(changed);
    return failure.isEmpty();
}

OvConfiger::LoadStatus OvConfiger::loadStatus() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_status;
}

QString OvConfiger::lastError() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_error;
}

QString OvConfiger::setAsideFile() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_setAside;
}

QString OvConfiger::settingsFile() const
{
    return m_file;
}

bool OvConfiger::lastSaveFailed() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_lastSaveFailed;
}

void OvConfiger::registerItem(const QString& key, const QVariant& defaultValue, quint32 role,
                              quint32 flags, const Getter& getter)
{
    std::lock_guard<std::mutex> guard(m_lock);
    Item& item = m_items[key];
    item.defaultValue = defaultValue;
    item.role = role;
    item.flags = flags;
    item.getter = getter;
}

void OvConfiger::setValueGetter(const QString& key, const Getter& getter)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_items[key].getter = getter;
}

void OvConfiger::setSecret(const QString& key, bool secret)
{
    std::lock_guard<std::mutex> guard(m_lock);
    Item& item = m_items[key];
    item.flags = secret ? (item.flags | st_ConfigItem::Secret) : (item.flags & ~quint32(st_ConfigItem::Secret));
}

bool OvConfiger::isSecret(const QString& key) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_items.constFind(key);
    return it != m_items.cend() && (it->flags & st_ConfigItem::Secret);
}

bool OvConfiger::contains(const QString& key) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_stored.contains(key) || m_items.contains(key);
}

bool OvConfiger::isRegistered(const QString& key) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_items.contains(key);
}

bool OvConfiger::isStored(const QString& key) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_stored.contains(key);
}

QVariant OvConfiger::valueLocked(const QString& key, Getter* getter) const
{
    const auto item = m_items.constFind(key);
    if (item != m_items.cend() && item->getter) {
        *getter = item->getter;
        return QVariant();
    }
    const auto stored = m_stored.constFind(key);
    if (stored != m_stored.cend())
        return stored.value();
    return item != m_items.cend() ? item->defaultValue : QVariant();
}

QVariant OvConfiger::value(const QString& key) const
{
    Getter getter;
    QVariant result;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        result = valueLocked(key, &getter);
    }
    // Outside the lock: a getter may read other settings.
    return getter ? getter() : result;
}

bool OvConfiger::getConfigBool(const QString& key) const
{
    return OvConfigConvert::toBool(value(key));
}

int OvConfiger::getConfigInt(const QString& key) const
{
    return OvConfigConvert::toInt(value(key));
}

qint64 OvConfiger::getConfigInt64(const QString& key) const
{
    return OvConfigConvert::toInt64(value(key));
}

double OvConfiger::getConfigDouble(const QString& key) const
{
    return OvConfigConvert::toDouble(value(key));
}

QString OvConfiger::stringValue(const QString& key) const
{
    return OvConfigConvert::toString(value(key));
}

QByteArray OvConfiger::getConfigByteArray(const QString& key) const
{
    return OvConfigConvert::toByteArray(value(key));
}

QStringList OvConfiger::getConfigStringList(const QString& key) const
{
    return OvConfigConvert::toStringList(value(key));
}

void OvConfiger::setConfigValue(const QString& key, const QVariant& newValue)
{
    if (key.isEmpty()) {
        qCWarning(lcOvConfig) << "setting with an empty key ignored";
        return;
    }
    QStringList changed;
    SaveAction action = SaveAction::None;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const bool runTime = isRunTimeKey(key);
        const QVariant stored = runTime ? newValue : OvConfigConvert::persistable(newValue);
        if (!stored.isValid() && newValue.isValid()) {
            qCWarning(lcOvConfig) << "setting" << key << "has a value of type"
                                  << newValue.typeName() << "that cannot be stored; ignored";
            return;
        }
        const auto it = m_stored.constFind(key);
        if (it != m_stored.cend() && it.value() == stored && it.value().userType() == stored.userType())
            return;
        m_stored.insert(key, stored);
        changed << key;
        if (!runTime) {
            m_unsaved.insert(key);
            action = saveActionLocked();
        }
    }
    changed << save(action);
    emit configChanged(changed);
}

void OvConfiger::removeConfigValue(const QString& key)
{
    QStringList changed;
    SaveAction action = SaveAction::None;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_stored.contains(key))
            return;
        m_stored.remove(key);
        changed << key;
        if (!isRunTimeKey(key)) {
            m_unsaved.insert(key);
            action = saveActionLocked();
        }
    }
    changed << save(action);
    emit configChanged(changed);
}

bool OvConfiger::onOwnRunningThreadLocked() const
{
    QThread* own = thread();
    return QThread::currentThread() == own && own->loopLevel() > 0;
}

OvConfiger::SaveAction OvConfiger::saveActionLocked()
{
    if (m_saveQueued)
        return SaveAction::None;
    // Off the store's thread, or while it runs no event loop, nothing else
    // would run a write: it is made before the call returns.
    if (!onOwnRunningThreadLocked())
        return SaveAction::Now;
    // On the store's thread (the window's) the disk is never waited for: the
    // writer thread writes, at once after a quiet spell, else once at the
    // end of the spacing.
    if (m_sinceSave.isValid() && m_sinceSave.elapsed() < kSaveSpacingMs) {
        m_saveQueued = true;
        const int wait = int(std::max<qint64>(kSaveSpacingMs - m_sinceSave.elapsed(), 0));
        QMetaObject::invokeMethod(
            this, [this, wait] { QTimer::singleShot(wait, this, &OvConfiger::saveQueued); }, Qt::QueuedConnection);
        return SaveAction::None;
    }
    m_sinceSave.start();
    return SaveAction::InBackground;
}

QStringList OvConfiger::save(SaveAction action)
{
    switch (action) {
    case SaveAction::None:
        return QStringList();
    case SaveAction::Now:
        return writeUnsaved();
    case SaveAction::InBackground:
        writeInBackground();
        return QStringList();
    }
    return QStringList();
}

void OvConfiger::writeInBackground()
{
    m_writer->post([this] {
        const QStringList adopted = writeUnsaved();
        if (!adopted.isEmpty())
            QMetaObject::invokeMethod(
                this, [this, adopted] { emit configChanged(adopted); }, Qt::QueuedConnection);
    });
}

void OvConfiger::saveQueued()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_saveQueued)
            return;
        m_saveQueued = false;
        if (m_unsaved.isEmpty())
            return;
        m_sinceSave.start();
    }
    writeInBackground();
}

void OvConfiger::flush()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_saveQueued = false;
    }
    // What the writer thread holds first, then what is still unsaved.
    m_writer->flush();
    const QStringList adopted = writeUnsaved();
    if (!adopted.isEmpty())
        emit configChanged(adopted);
}

QStringList OvConfiger::writeUnsaved()
{
    // One write at a time, in the order their snapshots were taken: a later
    // snapshot never reaches the file before an earlier one.
    std::lock_guard<std::mutex> writing(m_writeLock);
    Snapshot snapshot;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_unsaved.isEmpty())
            return QStringList();
        m_sinceSave.start();
        if (m_fileBlocked) {
            m_lastSaveFailed = true;
            return QStringList();
        }
        snapshot.stored = m_stored;
        snapshot.unsaved = m_unsaved;
        m_unsaved.clear();
    }
    const WriteOutcome outcome = writeFile(snapshot);
    std::lock_guard<std::mutex> guard(m_lock);
    return adoptLocked(snapshot, outcome);
}

OvConfiger::WriteOutcome OvConfiger::writeFile(const Snapshot& snapshot) const
{
    WriteOutcome outcome;
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    OvConfigWriteLock fileLock(m_file + QStringLiteral(".lock"));
    if (!fileLock.tryLock(3000))
        qCWarning(lcOvConfig).noquote() << "settings file lock not taken (" << fileLock.errorString()
                                        << "); writing without it";
    else
        // No writer is half way now: what a killed one left goes.
        OvSafeFile::removeStaleTemporariesOf(m_file);

    QVariantMap disk;
    QString error;
    QSet<QString> keys = snapshot.unsaved;
    switch (OvConfigFile::read(m_file, &disk, &error)) {
    case OvConfigFile::ReadResult::Ok:
    case OvConfigFile::ReadResult::Missing:
        break;
    case OvConfigFile::ReadResult::Corrupt:
        // Damaged since we loaded it (by another writer or by hand): keep it for inspection.
        outcome.setAside = OvConfigFile::setAside(m_file);
        if (outcome.setAside.isEmpty()) {
            outcome.blocked = true;
            outcome.status = LoadStatus::Unreadable;
            outcome.error = QStringLiteral("settings file %1 is damaged (%2) and could not be moved aside")
                                .arg(m_file, error);
            qCWarning(lcOvConfig).noquote() << outcome.error;
            return outcome;
        }
        outcome.status = LoadStatus::SetAside;
        outcome.error = QStringLiteral("settings file %1 was damaged (%2); moved to %3")
                            .arg(m_file, error, outcome.setAside);
        qCWarning(lcOvConfig).noquote() << outcome.error;
        // Nothing of the damaged file can be trusted: write everything we hold.
        disk.clear();
        for (auto it = snapshot.stored.cbegin(); it != snapshot.stored.cend(); ++it)
            keys.insert(it.key());
        break;
    case OvConfigFile::ReadResult::Unreadable:
    case OvConfigFile::ReadResult::NewerFormat:
        qCWarning(lcOvConfig).noquote() << "settings not written:" << m_file << error;
        return outcome;
    }

    QVariantMap merged = disk;
    for (const QString& key : qAsConst(keys)) {
        if (isRunTimeKey(key))
            continue;
        const auto it = snapshot.stored.constFind(key);
        if (it == snapshot.stored.cend())
            merged.remove(key);
        else
            merged.insert(key, it.value());
    }
    if (!OvConfigFile::write(m_file, merged, &error)) {
        qCWarning(lcOvConfig).noquote() << "cannot write settings file" << m_file << ":" << error;
        return outcome;
    }
    outcome.written = true;
    outcome.merged = merged;
    return outcome;
}

QStringList OvConfiger::adoptLocked(const Snapshot& snapshot, const WriteOutcome& outcome)
{
    if (outcome.status != LoadStatus::NotLoaded) {
        m_setAside = outcome.setAside;
        setStatusLocked(outcome.status, outcome.error);
    }
    if (outcome.blocked)
        m_fileBlocked = true;
    if (!outcome.written) {
        // Kept for the next write, beside what changed meanwhile.
        m_lastSaveFailed = true;
        m_unsaved.unite(snapshot.unsaved);
        return QStringList();
    }
    m_lastSaveFailed = false;
    // Take in what other processes sharing the store wrote meanwhile; what
    // changed here since the snapshot stays as it is, for the next write.
    QStringList adopted;
    for (auto it = outcome.merged.cbegin(); it != outcome.merged.cend(); ++it) {
        if (isRunTimeKey(it.key()) || m_unsaved.contains(it.key()))
            continue;
        const auto mine = m_stored.constFind(it.key());
        if (mine == m_stored.cend() || mine.value() != it.value()) {
            m_stored.insert(it.key(), it.value());
            adopted << it.key();
        }
    }
    for (auto it = m_stored.begin(); it != m_stored.end();) {
        if (!isRunTimeKey(it.key()) && !m_unsaved.contains(it.key()) && !outcome.merged.contains(it.key())) {
            adopted << it.key();
            it = m_stored.erase(it);
        } else {
            ++it;
        }
    }
    return adopted;
}

quint32 OvConfiger::syncRoles(const QString& key) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_items.constFind(key);
    return it == m_items.cend() ? 0u : it->role;
}

QStringList OvConfiger::getLocalConfigKey() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    QStringList keys;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        if ((it->flags & st_ConfigItem::Local) && !(it->flags & st_ConfigItem::Secret))
            keys << it.key();
    }
    keys.sort();
    return keys;
}

void OvConfiger::enumConfig(const ItemVisitor& visit) const
{
    QList<st_ConfigItem> items;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
            if (it->flags & st_ConfigItem::Secret)
                continue;
            st_ConfigItem item;
            item.key = it.key();
            item.defaultValue = it->defaultValue;
            item.role = it->role;
            item.flags = it->flags;
            item.getter = it->getter;
            Getter unused;
            item.value = valueLocked(it.key(), &unused);
            items << item;
        }
    }
    std::sort(items.begin(), items.end(),
              [](const st_ConfigItem& a, const st_ConfigItem& b) { return a.key < b.key; });
    for (st_ConfigItem& item : items) {
        if (item.getter)
            item.value = item.getter();
        visit(item.key, item);
    }
}

QString OvConfiger::ensuredFolder(const QString& path) const
{
    const QString clean = QDir::cleanPath(path);
    if (!QDir().mkpath(clean))
        qCWarning(lcOvConfig) << "cannot create folder" << clean;
    return clean;
}

QString OvConfiger::dataFolder(const QString& sub) const
{
    return ensuredFolder(m_where.dataHome + QLatin1Char('/') + m_where.product
                         + (sub.isEmpty() ? QString() : QLatin1Char('/') + sub));
}

QString OvConfiger::getAppDataPath() const
{
    return dataFolder(QString());
}

QString OvConfiger::getAppDataDumpPath() const
{
    return dataFolder(QStringLiteral("Dump"));
}

QString OvConfiger::getDefaultMsgLogPath() const
{
    // Per program, under the program's name: the daemon finds the main
    // program's logs by putting the product name in place of its own.
    return ensuredFolder(m_where.dataHome + QLatin1Char('/') + m_where.appName + QStringLiteral("/Log"));
}

QString OvConfiger::getApplicationInstallPath() const
{
    return QDir::cleanPath(m_where.installDir);
}

QString OvConfiger::getProjectBinaryPath() const
{
    return dataFolder(QStringLiteral("ProjectData"));
}

QString OvConfiger::getKVPicPath() const
{
    return dataFolder(QStringLiteral("KVPic"));
}

QString OvConfiger::getRemoteProjectPath() const
{
    return ensuredFolder(m_where.documentsHome + QLatin1Char('/') + m_where.product
                         + QStringLiteral("/RemoteProject"));
}

QString OvConfiger::getUserDocumentsPath() const
{
    return ensuredFolder(userDocumentsFolder());
}

QString OvConfiger::userDocumentsFolder() const
{
    return m_where.documentsHome + QLatin1Char('/') + m_where.product;
}

QString OvConfiger::getCachePath() const
{
    return ensuredFolder(m_where.cacheHome + QLatin1Char('/') + m_where.product);
}

QString OvConfiger::getConfigPath() const
{
    return ensuredFolder(m_where.configHome + QLatin1Char('/') + m_where.product);
}
