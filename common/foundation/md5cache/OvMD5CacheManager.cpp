#include "md5cache/OvMD5CacheManager.h"

#include "datapack/OvStreamDateTime.h"
#include "logging/OvLogging.h"
#include "ovconfig/OvConfiger.h"
#include "safefile/OvOrderedWriter.h"
#include "safefile/OvSafeFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>
#include <QTimer>

namespace {

const char md5IndexFileName[] = "cache.dat";
const char md5CacheFolderName[] = "FileCache";
const char md5MediaCacheFolderName[] = "MediaCache";
const double md5IndexVersion = 1.1;

// Suffixes whose files are fingerprinted whole: small edits inside them do not
// show in the first and last 8 KiB. Compared case-sensitively.
const QSet<QString> &md5WholeFileSuffixes()
{
    static const QSet<QString> suffixes = {
        QStringLiteral("ppt"), QStringLiteral("pptx"), QStringLiteral("doc"),
        QStringLiteral("docx"), QStringLiteral("pdf"), QStringLiteral("xlsx"),
        QStringLiteral("xls"), QStringLiteral("xla"), QStringLiteral("xlm"),
        QStringLiteral("xlt"), QStringLiteral("xll"), QStringLiteral("wks"),
        QStringLiteral("bmp")};
    return suffixes;
}

std::mutex &md5WarningMutex()
{
    static std::mutex mutex;
    return mutex;
}

OvMD5CacheManager::LowDiskWarning &md5WarningHandler()
{
    static OvMD5CacheManager::LowDiskWarning handler;
    return handler;
}

QFileInfoList md5ListFolder(const QString &path)
{
    // Hidden entries are not listed; "." and ".." are skipped.
    return QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot,
                                    QDir::Name | QDir::IgnoreCase);
}

// A folder's listing for its fingerprint; ancestors guard against link loops.
void md5AppendListing(const QString &path, QByteArray &listing, QSet<QString> &ancestors)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty() || ancestors.contains(canonical))
        return;
    ancestors.insert(canonical);
    const QFileInfoList children = md5ListFolder(path);
    for (const QFileInfo &child : children) {
        if (child.isDir())
            md5AppendListing(child.absoluteFilePath(), listing, ancestors);
        else
            listing += (child.fileName() + QString::number(child.size())).toUtf8();
    }
    ancestors.remove(canonical);
}

quint64 md5TotalSize(const QString &path, QSet<QString> &ancestors)
{
    const QFileInfo info(path);
    if (!info.isDir())
        return quint64(qMax<qint64>(0, info.size()));
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || ancestors.contains(canonical))
        return 0;
    ancestors.insert(canonical);
    quint64 total = 0;
    const QFileInfoList children = md5ListFolder(path);
    for (const QFileInfo &child : children)
        total += md5TotalSize(child.absoluteFilePath(), ancestors);
    ancestors.remove(canonical);
    return total;
}

bool md5IsSameOrAncestorOf(const QString &folder, const QString &path)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

} // namespace

OvMD5CacheManager::Environment OvMD5CacheManager::Environment::system()
{
    Environment env;
    env.appDataPath = OvConfiger::instance()->getAppDataPath();
    env.mediaCachePath = [] { return OvConfiger::instance()->stringValue(QStringLiteral("CachePath")); };
    env.now = [] { return QDateTime::currentDateTime(); };
    env.newEntrySaveDelayMs = 1000;
    env.writer = &OvOrderedWriter::shared();
    env.diskSpace = [](const QString &path) {
        const QStorageInfo storage(path);
        DiskSpace space;
        space.valid = storage.isValid() && storage.isReady();
        space.freeBytes = storage.bytesFree();
        space.volume = storage.rootPath();
        return space;
    };
    return env;
}

OvMD5CacheManager::OvMD5CacheManager()
    : OvMD5CacheManager(Environment::system())
{
}

OvMD5CacheManager::OvMD5CacheManager(const Environment &environment, QObject *parent)
    : QObject(parent), m_env(environment)
{
    if (!m_env.now)
        m_env.now = [] { return QDateTime::currentDateTime(); };
    m_cacheDir = m_env.appDataPath;
    load();
    purge();
    checkFreeSpace();
}

OvMD5CacheManager::~OvMD5CacheManager()
{
    save();
}

QString OvMD5CacheManager::nativePath(const QString &path)
{
    QString native = path;
    native.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return native;
}

QString OvMD5CacheManager::digestFolderName(const QByteArray &md5)
{
    QString name = QString::fromLatin1(md5.toBase64());
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('='), QLatin1Char('$'));
    return name;
}

bool OvMD5CacheManager::isSafeSuffix(const QString &suffix)
{
    static const QRegularExpression plain(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9]{1,16}")));
    return suffix.isEmpty() || plain.match(suffix).hasMatch();
}

bool OvMD5CacheManager::isDedicatedMediaCacheFolder(const QString &folder)
{
    if (folder.trimmed().isEmpty() || !QDir::isAbsolutePath(folder))
        return false;
    const QString clean = QDir::cleanPath(folder);
    if (clean == QLatin1String("/"))
        return false;
    const QString home = QDir::cleanPath(QDir::homePath());
    if (md5IsSameOrAncestorOf(clean, home))
        return false;
    return QFileInfo(clean).fileName().compare(QLatin1String(md5MediaCacheFolderName),
                                               Qt::CaseInsensitive) == 0;
}

quint64 OvMD5CacheManager::totalSize(const QString &path)
{
    QSet<QString> ancestors;
    return md5TotalSize(path, ancestors);
}

QByteArray OvMD5CacheManager::fileMd5(const QString &path, quint64 size, bool *readable)
{
    return fileMd5As(path, QFileInfo(path).suffix(), size, readable);
}

QByteArray OvMD5CacheManager::fileMd5As(const QString &path, const QString &suffix, quint64 size, bool *readable)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    QFile file(path);
    // Read straight into one large block: the device overload of addData
    // goes through small copies that cost more than the digest on big files.
    const bool opened = file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (readable)
        *readable = opened;
    if (opened) {
        const bool whole = md5WholeFileSuffixes().contains(suffix)
            || file.size() <= sampleBytes;
        if (whole) {
            QByteArray block(1 << 20, Qt::Uninitialized);
            qint64 got = 0;
            while ((got = file.read(block.data(), block.size())) > 0)
                hash.addData(block.constData(), int(got));
        } else {
            hash.addData(file.read(sampleBytes));
            file.seek(file.size() - sampleBytes);
            hash.addData(file.read(sampleBytes));
        }
    }
    hash.addData(QByteArray::number(size));
    hash.addData("aaaa", 4);
    return hash.result();
}

QByteArray OvMD5CacheManager::folderMd5(const QString &path, quint64 size)
{
    QByteArray data;
    QSet<QString> ancestors;
    md5AppendListing(path, data, ancestors);
    data += QByteArray::number(size);
    data += "AAAA";
    return QCryptographicHash::hash(data, QCryptographicHash::Md5);
}

bool OvMD5CacheManager::updateEntry(const QString &path, OvMD5CacheEntry &entry)
{
    const QDateTime now = m_env.now();
    const QString key = nativePath(path);
    const QFileInfo info(key);
    if (key.isEmpty() || !info.exists()) {
        // An optimised copy may still be played for a vanished picture: its
        // entry and folder stay (unused entries still go after 30 days).
        if (!keepsOptimisedCopy(key))
            removeEntry(key);
        return false;
    }

    const QDateTime modified = info.lastModified();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_entries.find(key);
        if (it != m_entries.end() && it->lastModified == modified && it->isDir == info.isDir()) {
            it->lastAccess = now;
            entry = *it;
            return true;
        }
    }

    // New or changed: fingerprint outside the lock.
    OvMD5CacheEntry fresh;
    fresh.isDir = info.isDir();
    fresh.size = totalSize(key);
    fresh.lastModified = modified;
    fresh.lastAccess = now;
    fresh.suffix = info.suffix();
    bool readable = true;
    fresh.md5 = fresh.isDir ? folderMd5(key, fresh.size) : fileMd5(key, fresh.size, &readable);
    if (!readable) {
        qCWarning(lcOrvane) << "MD5 cache: cannot read" << key;
        removeEntry(key);
        return false;
    }

    QByteArray oldMd5;
    bool added = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_entries.find(key);
        added = it == m_entries.end();
        if (!added)
            oldMd5 = it->md5;
        m_entries.insert(key, fresh);
    }
    entry = fresh;
    if (!added && oldMd5 != fresh.md5)
        removeFolderUnlessShared(oldMd5);
    if (added)
        saveForNewEntry();
    return true;
}

void OvMD5CacheManager::saveForNewEntry()
{
    const auto now = std::chrono::steady_clock::now();
    const auto delay = std::chrono::milliseconds(m_env.newEntrySaveDelayMs);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_deferredSavePending)
            return;
        if (now - m_lastNewEntrySave < delay) {
            m_deferredSavePending = true;
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(delay - (now - m_lastNewEntrySave));
            // The timer runs on this object's thread, whichever thread asked.
            QTimer::singleShot(int(wait.count()) + 1, this, [this] { saveDeferred(); });
            return;
        }
        m_lastNewEntrySave = now;
    }
    saveSoon();
}

void OvMD5CacheManager::saveDeferred()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_deferredSavePending = false;
        m_lastNewEntrySave = std::chrono::steady_clock::now();
    }
    saveSoon();
}

void OvMD5CacheManager::saveSoon()
{
    if (!m_env.writer) {
        save();
        return;
    }
    m_env.writer->post([writes = m_writes, index = snapshot()] { writeIndex(*writes, index); });
}

OvMD5CacheEntry OvMD5CacheManager::entry(const QString &path) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries.value(nativePath(path));
}

QString OvMD5CacheManager::cacheFolder(const QString &path)
{
    OvMD5CacheEntry current;
    if (!updateEntry(path, current) || current.md5.isEmpty())
        return QString();
    const QString folder = cacheDirPath() + QLatin1Char('/') + digestFolderName(current.md5);
    QDir dir(folder);
    if (!dir.exists() && !QDir().mkdir(folder))
        qCWarning(lcOrvane) << "MD5 cache: cannot create" << folder;
    return folder;
}

QString OvMD5CacheManager::thumbnailPath(const QString &path)
{
    const QString folder = cacheFolder(path);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/thumbnail.jpg");
}

QString OvMD5CacheManager::officeCachePath(const QString &path, const QString &tail)
{
    const QString folder = cacheFolder(path);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/office_cache") + tail;
}

QString OvMD5CacheManager::optimizedImageName(const QString &path, const QSize &size)
{
    QString folder = cacheFolder(path);
    if (folder.isEmpty()) {
        // A vanished picture's copies are found under its last fingerprint.
        const OvMD5CacheEntry kept = entry(path);
        if (kept.md5.size() != 16)
            return QString();
        folder = cacheDirPath() + QLatin1Char('/') + digestFolderName(kept.md5);
        if (!QFileInfo(folder).isDir())
            return QString();
    }
    return folder + QLatin1Char('/')
        + QStringLiteral("opt_image_%1X%2.").arg(size.width()).arg(size.height())
        + entry(path).suffix;
}

bool OvMD5CacheManager::holdsOptimisedCopy(const QString &folder)
{
    return !QDir(folder).entryList({QStringLiteral("opt_image_*")}, QDir::Files).isEmpty();
}

bool OvMD5CacheManager::keepsOptimisedCopy(const QString &path) const
{
    const OvMD5CacheEntry kept = entry(path);
    return kept.md5.size() == 16 && holdsOptimisedCopy(cacheDirPath() + QLatin1Char('/') + digestFolderName(kept.md5));
}

QString OvMD5CacheManager::cachedFile(const QString &path, const QByteArray &md5,
                                      const QString &suffix)
{
    if (md5.size() != 16) {
        qCWarning(lcOrvane) << "MD5 cache: refused digest of" << md5.size() << "bytes";
        return QString();
    }
    OvMD5CacheEntry current;
    if (updateEntry(path, current) && current.md5 == md5)
        return nativePath(path);

    // Known files with that content, in key order; each is checked again,
    // since the file may have changed since it was fingerprinted.
    QStringList candidates;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
            if (it->md5 == md5)
                candidates.append(it.key());
        }
    }
    for (const QString &candidate : candidates) {
        OvMD5CacheEntry checked;
        if (updateEntry(candidate, checked) && checked.md5 == md5)
            return candidate;
    }

    return receivePath(md5, suffix);
}

QString OvMD5CacheManager::receivePath(const QByteArray &md5, const QString &suffix) const
{
    if (md5.size() != 16) {
        qCWarning(lcOrvane) << "MD5 cache: refused digest of" << md5.size() << "bytes";
        return QString();
    }
    if (!isSafeSuffix(suffix)) {
        qCWarning(lcOrvane) << "MD5 cache: refused file suffix" << suffix;
        return QString();
    }
    const QString folder = m_env.mediaCachePath ? m_env.mediaCachePath() : QString();
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) {
        qCWarning(lcOrvane) << "MD5 cache: no usable media cache folder (CachePath):" << folder;
        return QString();
    }
    const QString clean = QDir::cleanPath(folder);
    if (!QDir().mkpath(clean))
        qCWarning(lcOrvane) << "MD5 cache: cannot create" << clean;
    QString name = clean + QLatin1Char('/') + digestFolderName(md5);
    if (!suffix.isEmpty())
        name += QLatin1Char('.') + suffix;
    return name;
}

bool OvMD5CacheManager::emptyFolder(const QString &folder) const
{
    QDir dir(folder);
    if (!dir.exists())
        return true;
    bool complete = true;
    const QFileInfoList children =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo &child : children) {
        const QString full = child.absoluteFilePath();
        if (full.contains(QLatin1String(md5IndexFileName)))
            continue;
        // A link is removed itself; what it points to is left alone.
        const bool removed = child.isDir() && !child.isSymLink()
            ? QDir(full).removeRecursively()
            : QFile::remove(full);
        if (!removed) {
            qCWarning(lcOrvane) << "MD5 cache: cannot delete" << full;
            complete = false;
        }
    }
    return complete;
}

bool OvMD5CacheManager::clearCache(int flags, const QString &mediaCacheFolder)
{
    bool ok = true;
    if (flags & 0x1) {
        QString folder = mediaCacheFolder;
        if (folder.isEmpty() && m_env.mediaCachePath)
            folder = m_env.mediaCachePath();
        if (isDedicatedMediaCacheFolder(folder)) {
            ok = emptyFolder(QDir::cleanPath(folder)) && ok;
        } else {
            qCWarning(lcOrvane) << "MD5 cache: refused to empty" << folder
                                << "- not a dedicated media cache folder";
            ok = false;
        }
    }
    if (flags & 0x2) {
        const QString own = QFileInfo(cacheDirPath()).absoluteFilePath();
        if (QFileInfo(own).fileName() == QLatin1String(md5CacheFolderName))
            ok = emptyFolder(own) && ok;
        else
            ok = false;
    }
    purge();
    return ok;
}

void OvMD5CacheManager::removeFolderUnlessShared(const QByteArray &md5)
{
    // An empty or odd digest has no folder of its own: never delete the
    // cache folder itself for it.
    if (md5.size() != 16)
        return;
    QString folder;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const OvMD5CacheEntry &e : qAsConst(m_entries)) {
            if (e.md5 == md5)
                return;
        }
        folder = m_cacheDir + QLatin1Char('/') + digestFolderName(md5);
    }
    QDir dir(folder);
    if (dir.exists() && !dir.removeRecursively())
        qCWarning(lcOrvane) << "MD5 cache: cannot delete" << folder;
}

void OvMD5CacheManager::removeEntry(const QString &path)
{
    const QString key = nativePath(path);
    QByteArray md5;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_entries.find(key);
        if (it == m_entries.end())
            return;
        md5 = it->md5;
        m_entries.erase(it);
    }
    removeFolderUnlessShared(md5);
}

void OvMD5CacheManager::purge()
{
    const QDateTime now = m_env.now();
    QMap<QString, OvMD5CacheEntry> copy;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lastPurge = now;
        copy = m_entries;
    }
    for (auto it = copy.cbegin(); it != copy.cend(); ++it) {
        const bool gone = !QFileInfo::exists(it.key()) && !keepsOptimisedCopy(it.key());
        const bool unused = !it->lastAccess.isValid() || it->lastAccess.daysTo(now) >= purgeDays;
        if (gone || unused)
            removeEntry(it.key());
    }
    save();
}

void OvMD5CacheManager::load()
{
    const QString folder = QDir::cleanPath(m_env.appDataPath) + QLatin1Char('/')
        + QLatin1String(md5CacheFolderName);
    if (!QDir().mkpath(folder))
        qCWarning(lcOrvane) << "MD5 cache: cannot create" << folder;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_cacheDir = folder;
    }

    QFile file(folder + QLatin1Char('/') + QLatin1String(md5IndexFileName));
    QMap<QString, OvMD5CacheEntry> loaded;
    QDateTime lastPurge = m_env.now();
    if (file.open(QIODevice::ReadOnly)) {
        QDataStream in(&file);
        in.setVersion(QDataStream::Qt_5_12);
        double version = 0;
        in >> version;
        if (version > 1.0)
            OvStreamDateTime::readDateTime(in, lastPurge);
        quint32 count = 0;
        in >> count;
        for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            QString key;
            OvMD5CacheEntry e;
            in >> key >> e;
            if (in.status() == QDataStream::Ok)
                loaded.insert(key, e);
        }
        if (in.status() != QDataStream::Ok) {
            qCWarning(lcOrvane) << "MD5 cache: damaged index" << file.fileName() << "- starting afresh";
            loaded.clear();
        }
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lastPurge = lastPurge;
    m_entries = loaded;
}

bool OvMD5CacheManager::save() const
{
    return writeIndex(*m_writes, snapshot());
}

// The map is shared, not copied, until the manager changes it again.
OvMD5CacheManager::IndexSnapshot OvMD5CacheManager::snapshot() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    IndexSnapshot index;
    index.number = ++m_snapshots;
    index.fileName = m_cacheDir + QLatin1Char('/') + QLatin1String(md5IndexFileName);
    index.lastPurge = m_lastPurge;
    index.entries = m_entries;
    return index;
}

bool OvMD5CacheManager::writeIndex(IndexWrites &writes, const IndexSnapshot &index)
{
    std::lock_guard<std::mutex> hold(writes.lock);
    // A newer index is on disk already: this one has nothing to add.
    if (index.number <= writes.written)
        return true;
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    out << md5IndexVersion << index.lastPurge << quint32(index.entries.size());
    // Descending key order.
    for (auto it = index.entries.cend(); it != index.entries.cbegin();) {
        --it;
        out << it.key() << it.value();
    }
    QString error;
    if (!OvSafeFile::write(index.fileName, data, &error)) {
        qCWarning(lcOrvane).noquote() << "MD5 cache:" << error;
        return false;
    }
    writes.written = index.number;
    return true;
}

QString OvMD5CacheManager::cacheDirPath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_cacheDir;
}

QDateTime OvMD5CacheManager::lastPurge() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastPurge;
}

QMap<QString, OvMD5CacheEntry> OvMD5CacheManager::entries() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries;
}

void OvMD5CacheManager::setLowDiskWarningHandler(LowDiskWarning handler)
{
    std::lock_guard<std::mutex> lock(md5WarningMutex());
    md5WarningHandler() = std::move(handler);
}

void OvMD5CacheManager::checkFreeSpace()
{
    if (!m_env.diskSpace)
        return;
    const DiskSpace space = m_env.diskSpace(m_env.appDataPath);
    if (!space.valid || space.freeBytes < 0 || space.freeBytes >= lowDiskThreshold)
        return;
    const QString title = tr("警告");
    const QString text = tr("[%1]盘空间不足, 请及时清理，以防无法正常使用本软件。").arg(space.volume);
    qCWarning(lcOrvane).noquote() << text;

    // The first use may come from any thread: the warning is shown from the
    // main thread's event loop.
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(app, [title, text] {
        LowDiskWarning handler;
        {
            std::lock_guard<std::mutex> lock(md5WarningMutex());
            handler = md5WarningHandler();
        }
        if (handler)
            handler(title, text);
    }, Qt::QueuedConnection);
}
