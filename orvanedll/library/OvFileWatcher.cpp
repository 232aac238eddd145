#include "library/OvFileWatcher.h"

#include "library/OvLibraryLog.h"

#include "filepath/OvFilePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

namespace {

bool isNonEmptyFolder(const QString &path)
{
    const QDir dir(path);
    return dir.exists() && !dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

QString cleanFolder(const QString &path)
{
    return OvFilePath::cleanAbsolute(path);
}

} // namespace

OvFileWatcher::OvFileWatcher(QObject *parent)
    : QObject(parent)
    , m_watcher(new QFileSystemWatcher(this))
{
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &OvFileWatcher::slotDirectoryChanged);
}

void OvFileWatcher::addFile(const QString &path, bool isDirectory)
{
    if (path.isEmpty())
        return;
    addCleanFile(path, OvFilePath::cleanAbsoluteFileAndFolder(path, m_lastFolder), isDirectory);
}

void OvFileWatcher::addFileWithKey(const QString &path, const QString &absolute, bool isDirectory)
{
    // Only a path that is its own clean form skips the look at it: the folder
    // of another is its text's folder, as Qt's file information gives it.
    if (path.isEmpty() || absolute != path)
        addFile(path, isDirectory);
    else
        addCleanFile(path, OvFilePath::fileAndFolderOfClean(absolute, m_lastFolder), isDirectory);
}

void OvFileWatcher::addCleanFile(const QString &path, const OvFilePath::CleanFile &clean, bool isDirectory)
{
    const QString absolute = clean.file;
    m_lastFolder = clean.folder;
    const QString fileFolder = m_lastFolder;
    if (!isDirectory && !m_readyFolder.isNull() && fileFolder == m_readyFolder) {
        addToReadyFolder(path, absolute);
        return;
    }
    // The files of a missing folder that come in one after another are
    // missing too: the disk is asked once, not for every file.
    const bool inMissingFolder = !isDirectory && isKnownMissing(fileFolder);
    const QString folder = isDirectory ? absolute : fileFolder;
    const bool folderIsDir = !inMissingFolder && watchFolder(folder);
    FileRecord &record = m_files[absolute];
    // A file of a folder that is not there is not there either.
    // The disk is asked only when the folder is there (or for a folder).
    record.exists = (isDirectory || folderIsDir) && QFileInfo::exists(path);
    ++record.refCount;

    const auto entry = listingFor(folder, fileFolder);
    // The record knows the folder lists it, at any size of the folder's list.
    if (!record.isListedUnder(entry.key())) {
        record.listUnder(entry.key());
        entry->files.append(absolute);
    }
    if (inMissingFolder)
        return;
    const bool parentMissing = watchParentOf(folder);
    if (!isDirectory && !folderIsDir)
        rememberMissingFolder(fileFolder, parentMissing);
    else if (!isDirectory)
        keepReadyFolder(entry);
}

QMap<QString, OvFileWatcher::FolderFiles>::iterator OvFileWatcher::listingFor(const QString &folder,
                                                                             const QString &fileFolder)
{
    // The files of one folder come one after another: the listing found for
    // the last one is the one the look-up would find again.
    if (m_lastListingKept && m_lastListing.key() == folder)
        return m_lastListing;
    // A folder that is itself watched keeps its files under its own key.
    auto entry = m_directories.find(folder);
    if (entry == m_directories.end() && folder != fileFolder)
        entry = m_directories.find(fileFolder);
    if (entry == m_directories.end())
        entry = m_directories.insert(fileFolder, {});
    m_lastListing = entry;
    m_lastListingKept = true;
    return entry;
}

void OvFileWatcher::addToReadyFolder(const QString &path, const QString &absolute)
{
    // The folder and its parent are watched already: only the file's own
    // record and the folder's list change.
    FileRecord &record = m_files[absolute];
    record.exists = readyFolderHas(path, absolute);
    ++record.refCount;
    if (!record.isListedUnder(m_readyListing.key())) {
        record.listUnder(m_readyListing.key());
        m_readyListing->files.append(absolute);
    }
}

void OvFileWatcher::keepReadyFolder(QMap<QString, FolderFiles>::iterator listing)
{
    const QString &folder = listing.key();
    const int slash = folder.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0 || !m_watchedFolders.contains(folder) || !m_watchedFolders.contains(folder.left(slash)))
        return;
    m_readyFolder = folder;
    m_readyListing = listing;
}

void OvFileWatcher::forgetReadyFolder()
{
    m_readyFolder = QString();
    m_readyListing = {};
    forgetReadyOpen();
}

void OvFileWatcher::forgetReadyOpen()
{
    m_readyOpen.close();
    m_readyOpened = false;
    m_readyNames.clear();
    m_listReadyAt = 0;
}

void OvFileWatcher::listReadyFolder(const QByteArray &local)
{
    // A few files of a folder are asked for one by one; the listing pays
    // once many came, and reads no more names than a few times theirs.
    constexpr int listAfterFiles = 32;
    constexpr int namesPerFile = 4;
    constexpr int spareNames = 1024;
    const int files = m_readyListing->files.size();
    if (m_readyNames.isRead() || files < std::max(listAfterFiles, m_listReadyAt))
        return;
    if (!m_readyNames.read(local, namesPerFile * files + spareNames))
        m_listReadyAt = 2 * files;
}

bool OvFileWatcher::readyFolderHas(const QString &path, const QString &absolute)
{
    // A clean path is the ready folder, a slash and the name.
    const int slash = m_readyFolder.size();
    if (path != absolute || absolute.size() <= slash + 1 || absolute.at(slash) != QLatin1Char('/'))
        return QFileInfo::exists(path);
    // Nearly every name is ASCII: its bytes go into the buffer kept for the
    // next name, and only others take an encoded copy of their own.
    const QStringView nameText = QStringView(absolute).mid(slash + 1);
    if (!OvFilePath::asciiName(nameText, m_nameBytes)) {
        m_nameBytes = OvFilePath::localName(nameText);
        if (m_nameBytes.contains('\0'))
            return QFileInfo::exists(path);
    }
    const QByteArray &name = m_nameBytes;
    if (!m_readyOpened) {
        m_readyLocal = QFile::encodeName(m_readyFolder);
        m_readyOpened = m_readyOpen.open(m_readyLocal);
    }
    if (!m_readyOpened)
        return QFileInfo::exists(path);
    // A name the listing holds was there and is trusted; a name it lacks
    // is asked for: a file written just before it is added (a copy into the
    // folder) is then seen at once, not reported as coming back later.
    listReadyFolder(m_readyLocal);
    if (m_readyNames.isRead() && m_readyNames.find(name) == OvFolderListing::Answer::There)
        return true;
    return m_readyOpen.has(name.constData());
}

void OvFileWatcher::FileRecord::listUnder(const QString &folder)
{
    if (listedUnder.isNull())
        listedUnder = folder;
    else
        alsoListedUnder.append(folder);
}

bool OvFileWatcher::isKnownMissing(const QString &folder) const
{
    if (folder == m_missingFolder)
        return true;
    // Nothing is below a folder that is not there.
    return !m_missingParent.isEmpty() && folder.size() > m_missingParent.size()
        && folder.startsWith(m_missingParent) && folder.at(m_missingParent.size()) == QLatin1Char('/');
}

void OvFileWatcher::rememberMissingFolder(const QString &folder, bool parentMissing)
{
    forgetReadyFolder();
    m_missingFolder = folder;
    // The parent of a clean absolute folder is the text before its last slash.
    m_missingParent = parentMissing ? folder.left(folder.lastIndexOf(QLatin1Char('/'))) : QString();
    if (m_forgetMissingPosted)
        return;
    // Until the event loop runs again: a folder made later is then seen
    // at its next file.
    m_forgetMissingPosted = true;
    QTimer::singleShot(0, this, [this] {
        m_forgetMissingPosted = false;
        forgetMissingFolders();
    });
}

void OvFileWatcher::forgetMissingFolders()
{
    m_missingFolder.clear();
    m_missingParent.clear();
}

void OvFileWatcher::watchDirectory(const QString &path)
{
    forgetMissingFolders();
    const QString folder = cleanFolder(path);
    if (!isNonEmptyFolder(folder))
        return;
    m_askedFolders.insert(folder);
    watchFolder(folder);
    watchParentOf(folder);
}

void OvFileWatcher::removeFile(const QString &path)
{
    const QString absolute = OvFilePath::cleanAbsolute(path);
    const auto found = m_files.find(absolute);
    if (found == m_files.end())
        return;
    if (--found->refCount > 0)
        return;
    const FileRecord record = *found;
    m_files.erase(found);
    forgetListedFile(record);
    // A folder added as a file is watched itself, and its parent for it.
    releaseFolder(absolute);
    const int slash = absolute.lastIndexOf(QLatin1Char('/'));
    if (slash > 0)
        releaseFolder(absolute.left(slash));
}

void OvFileWatcher::forgetListedFile(const FileRecord &record)
{
    if (!record.listedUnder.isNull())
        forgetListing(record.listedUnder);
    for (const QString &folder : record.alsoListedUnder)
        forgetListing(folder);
}

void OvFileWatcher::forgetListing(const QString &folder)
{
    const auto entry = m_directories.find(folder);
    if (entry == m_directories.end())
        return;
    if (++entry->stale * 2 < entry->files.size())
        return;
    compact(folder, *entry);
    if (!entry->files.isEmpty())
        return;
    forgetReadyFolder();
    m_lastListingKept = false;
    m_directories.erase(entry);
    if (m_lastFolder == folder)
        m_lastFolder.clear();
    releaseFolder(folder);
    const int slash = folder.lastIndexOf(QLatin1Char('/'));
    if (slash > 0)
        releaseFolder(folder.left(slash));
}

void OvFileWatcher::compact(const QString &folder, FolderFiles &listing) const
{
    // A file added again while its old entry was stale is listed twice.
    QSet<QString> kept;
    QStringList files;
    for (const QString &file : qAsConst(listing.files)) {
        const auto record = m_files.constFind(file);
        if (record != m_files.constEnd() && record->isListedUnder(folder) && !kept.contains(file)) {
            kept.insert(file);
            files.append(file);
        }
    }
    listing.files = files;
    listing.stale = 0;
}

void OvFileWatcher::releaseFolder(const QString &folder)
{
    if (!m_watchedFolders.contains(folder) || folderIsNeeded(folder))
        return;
    forgetReadyFolder();
    m_watcher->removePath(folder);
    m_watchedFolders.remove(folder);
}

bool OvFileWatcher::folderIsNeeded(const QString &folder) const
{
    if (m_askedFolders.contains(folder) || m_files.contains(folder) || m_directories.contains(folder))
        return true;
    // A folder added as a file has a record of its own; one whose files
    // are listed has its list. Else it may be watched as the parent of a
    // folder with listed files.
    const QString below = folder + QLatin1Char('/');
    for (auto it = m_directories.lowerBound(below); it != m_directories.end() && it.key().startsWith(below); ++it) {
        if (it.key().indexOf(QLatin1Char('/'), below.size()) < 0)
            return true;
    }
    return false;
}

void OvFileWatcher::clear()
{
    const QStringList watched = m_watcher->directories() + m_watcher->files();
    if (!watched.isEmpty())
        m_watcher->removePaths(watched);
    forgetReadyFolder();
    m_watchedFolders.clear();
}

void OvFileWatcher::rescan(const QString &path)
{
    forgetMissingFolders();
    const QFileInfo info(path);
    if (!info.exists())
        return;
    slotDirectoryChanged(info.isDir() ? cleanFolder(path) : QDir::cleanPath(info.absolutePath()));
}

bool OvFileWatcher::isKnown(const QString &path) const
{
    return useCount(path) > 0;
}

int OvFileWatcher::useCount(const QString &path) const
{
    return m_files.value(OvFilePath::cleanAbsolute(path)).refCount;
}

QStringList OvFileWatcher::watchedDirectories() const
{
    return m_watchedFolders.values();
}

void OvFileWatcher::slotDirectoryChanged(const QString &directory)
{
    forgetMissingFolders();
    forgetReadyOpen();
    const QString changed = QDir::cleanPath(directory);
    qCDebug(lcLibrary) << "OvFileWatcher::slotDirectoryChanged" << __LINE__ << changed << m_directories.size();
    // The folder itself and every folder below it: keys from the folder up
    // to the first one that no longer starts with it.
    QStringList affected;
    if (QDir(changed).isRoot()) {
        affected = m_directories.value(changed).files;
        testFiles(affected);
        return;
    }
    const QString below = changed + QLatin1Char('/');
    for (auto it = m_directories.lowerBound(changed); it != m_directories.end(); ++it) {
        if (it.key() != changed && !it.key().startsWith(below)) {
            if (it.key() > below)
                break;
            continue; // e.g. "/a/b c" sorts between "/a/b" and "/a/b/"
        }
        affected.append(it.value().files);
    }
    testFiles(affected);
}

void OvFileWatcher::testFiles(const QStringList &files)
{
    for (const QString &file : files) {
        const auto record = m_files.find(file);
        if (record == m_files.end() || record->refCount <= 0)
            continue;
        const bool exists = QFileInfo::exists(file);
        if (exists == record->exists)
            continue;
        record->exists = exists;
        emit fileChanged(file, exists);
    }
}

bool OvFileWatcher::watchFolder(const QString &folder)
{
    if (m_watchedFolders.contains(folder))
        return true;
    if (!QFileInfo(folder).isDir())
        return false;
    if (m_watcher->addPath(folder))
        m_watchedFolders.insert(folder);
    else
        qCWarning(lcLibrary) << "cannot watch folder" << folder;
    return true;
}

bool OvFileWatcher::watchParentOf(const QString &folder)
{
    // The files of one folder come in one after another: once its parent
    // is watched, nothing is left to test on disk.
    const int slash = folder.lastIndexOf(QLatin1Char('/'));
    if (slash > 0 && m_watchedFolders.contains(folder.left(slash)))
        return false;
    // The folders given here are clean absolute ones (of added files, or
    // cleaned when asked for): the parent is the text before the last
    // slash, and the disk is then asked once, by the test of the parent.
    if (slash > 0) {
        const QDir parent(folder.left(slash));
        if (!parent.exists())
            return true;
        if (!parent.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            watchFolder(parent.path());
        return false;
    }
    QDir parent(folder);
    if (!parent.cdUp())
        return false;
    // A root's notices would re-test every file; its own files are rare.
    const QString parentPath = QDir::cleanPath(parent.absolutePath());
    if (!parent.isRoot() && parentPath != folder && isNonEmptyFolder(parentPath))
        watchFolder(parentPath);
    return false;
}
