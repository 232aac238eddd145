#pragma once
// Watches whether media files exist: the folders of the added files (and
// their parents, so that a removed or renamed folder is noticed) are given to
// a QFileSystemWatcher, and each time a folder changes the watched files at
// and below it are tested again. Only a change of existence is reported,
// once per appearance and once per disappearance. Main thread only.
#include "containers/OvHashRoom.h"
#include "filepath/OvFilePath.h"
#include "filepath/OvFolderListing.h"
#include "filepath/OvOpenFolder.h"
#include "safeobject/OvStringTable.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>

class OvFileWatcher : public QObject
{
    Q_OBJECT
public:
    explicit OvFileWatcher(QObject *parent = nullptr);

    // Counts one more use of the file (or folder) and watches its folder.
    virtual void addFile(const QString &path, bool isDirectory);
    // The same for a path whose clean absolute form (OvFilePath::cleanAbsolute
    // of it) the caller made already: a path that is its own clean form, as
    // nearly every one is, is not looked at again.
    void addFileWithKey(const QString &path, const QString &absolute, bool isDirectory);
    // Watches a folder and its parent when they are not empty; the folder
    // stays watched for as long as the watcher lives.
    virtual void watchDirectory(const QString &path);
    // Counts one use less; when no use is left the file is forgotten, and
    // its folder is no longer watched once no file of it is left.
    virtual void removeFile(const QString &path);
    // Stops watching every folder; the files stay known.
    virtual void clear();
    // Tests the watched files in and below the folder of an existing path
    // again, so that a file that came back is noticed without waiting for a
    // folder notice.
    virtual void rescan(const QString &path);

    // Makes room for `more` files.
    void reserve(int more) { OvHashRoom::makeRoom(m_files, more); }

    bool isKnown(const QString &path) const;
    int useCount(const QString &path) const;
    // The files the watcher holds a record of.
    int recordCount() const { return int(m_files.size()); }
    QStringList watchedDirectories() const;

signals:
    void fileChanged(const QString &path, bool exists);

public slots:
    // Re-tests the watched files of the folder and of the folders below it;
    // for a root folder only the files right in it.
    void slotDirectoryChanged(const QString &directory);

private:
    // addFile with the file's clean absolute form and its folder.
    void addCleanFile(const QString &path, const OvFilePath::CleanFile &clean, bool isDirectory);
    struct FileRecord
    {
        bool exists = false;
        int refCount = 0;
        // The keys of m_directories whose lists hold the file: nearly
        // always one, held in place so that a record costs no list; any
        // further ones in the list.
        QString listedUnder;
        QStringList alsoListedUnder;
        bool isListedUnder(const QString &folder) const
        {
            return listedUnder == folder || alsoListedUnder.contains(folder);
        }
        void listUnder(const QString &folder);
    };

    // Watches the folder when it is one; false when it is not a folder.
    bool watchFolder(const QString &folder);
    // Remembers the folder (and its parent, when that is missing too) as not
    // there until the event loop runs again.
    void rememberMissingFolder(const QString &folder, bool parentMissing);
    void forgetMissingFolders();
    // Whether the folder is known not to be there: the remembered folder, or
    // one below the remembered missing parent.
    bool isKnownMissing(const QString &folder) const;
    // Watches the parent when it is a folder that is not empty; true when
    // the parent of a clean absolute folder is not there at all.
    bool watchParentOf(const QString &folder);
    // Reports the files whose existence differs from what was last seen.
    void testFiles(const QStringList &files);

    // The files listed under one folder. A forgotten file's entry is left
    // in the list, counted as stale, until the stale entries are half of it:
    // removing a whole folder's files one by one then costs no search each.
    struct FolderFiles
    {
        QStringList files;
        int stale = 0;
    };
    // The listing the files of the folder go into (made when new); a file's
    // folder is its own folder, a folder's is the folder itself.
    QMap<QString, FolderFiles>::iterator listingFor(const QString &folder, const QString &fileFolder);
    // Adds a file of the ready folder, whose watches are all in place.
    void addToReadyFolder(const QString &path, const QString &absolute);
    // Makes the listing's folder the ready one when it and its parent are
    // watched; forgotten whenever a watch or a listing goes.
    void keepReadyFolder(QMap<QString, FolderFiles>::iterator listing);
    void forgetReadyFolder();
    // Whether the file of the ready folder is there, asked of the folder
    // opened once when the path is clean.
    bool readyFolderHas(const QString &path, const QString &absolute);
    // Counts the forgotten file's entries as stale; drops the folder's list
    // when nothing of it is left.
    void forgetListedFile(const FileRecord &record);
    void forgetListing(const QString &folder);
    // Keeps only the entries of files still listed under the folder, once.
    void compact(const QString &folder, FolderFiles &listing) const;
    // Stops watching the folder when nothing needs it any more.
    void releaseFolder(const QString &folder);
    bool folderIsNeeded(const QString &folder) const;

    // Every file in use; a file whose uses all ended is forgotten.
    OvStringTable<FileRecord> m_files;
    // Folder to the files added in it; ordered so that the folders below a
    // changed one form one run of keys.
    QMap<QString, FolderFiles> m_directories;
    QSet<QString> m_watchedFolders;
    // The folders asked for through watchDirectory: never released.
    QSet<QString> m_askedFolders;
    // The folder of the last file added that was not there; forgotten when
    // the event loop runs or a folder is looked at again.
    QString m_missingFolder;
    // Its parent, when that was not there either: its other sub-folders are
    // not there then.
    QString m_missingParent;
    bool m_forgetMissingPosted = false;
    // The folder of the last file added, whose text its next files share.
    QString m_lastFolder;
    // The folder of the last file added when nothing is left to watch for
    // its next files, and its list.
    QString m_readyFolder;
    QMap<QString, FolderFiles>::iterator m_readyListing;
    // The listing of the last file added; forgotten when a listing goes.
    QMap<QString, FolderFiles>::iterator m_lastListing;
    bool m_lastListingKept = false;
    // The ready folder, open for the look-ups of its next files until it is
    // forgotten or a folder changes: a folder moved or replaced meanwhile is
    // noticed then, and its files are tested again by their whole paths.
    OvOpenFolder m_readyOpen;
    bool m_readyOpened = false;
    // Once many files of the ready folder came in, its names read at once,
    // for as long as it stays open. A folder holding far more names than
    // files come is read again only when twice as many came.
    void listReadyFolder(const QByteArray &local);
    void forgetReadyOpen();
    OvFolderListing m_readyNames;
    int m_listReadyAt = 0;
    QByteArray m_readyLocal;
    // The local form of the last name looked up in the ready folder; its
    // room serves the next one.
    QByteArray m_nameBytes;
    QFileSystemWatcher *m_watcher;
};
