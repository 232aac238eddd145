// The file watcher on a temporary folder: files that vanish and come back are
// reported once each, use counts, rescans and what is not reported.
#include "LibraryTestItems.h"

#include "library/OvFileWatcher.h"

#include "filepath/OvFilePath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int kNoticeTimeoutMs = 10000;

using LibraryTest::writeFile;

// The reports of the watcher, as (path, exists).
QList<QPair<QString, bool>> reports(const QSignalSpy &spy)
{
    QList<QPair<QString, bool>> seen;
    for (const QList<QVariant> &call : spy)
        seen.append({call.at(0).toString(), call.at(1).toBool()});
    return seen;
}

struct FileWatcherTest : ::testing::Test
{
    QTemporaryDir root;
    QString media;  // root/media with clip.mp4 and song.mp3
    QString clip, song;
    OvFileWatcher watcher;

    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        media = root.filePath("media");
        ASSERT_TRUE(QDir().mkpath(media));
        clip = media + "/clip.mp4";
        song = media + "/song.mp3";
        ASSERT_TRUE(writeFile(clip));
        ASSERT_TRUE(writeFile(song));
    }
    // The clip removed and written again: each is reported once, and a second
    // notice of the same folder reports nothing new.
    void expectGoneThenBackOnce(QSignalSpy &spy)
    {
        ASSERT_TRUE(QFile::remove(clip));
        ASSERT_TRUE(spy.wait(kNoticeTimeoutMs));
        watcher.slotDirectoryChanged(media);
        EXPECT_EQ(reports(spy), (QList<QPair<QString, bool>>{{clip, false}}));
        ASSERT_TRUE(writeFile(clip));
        ASSERT_TRUE(spy.wait(kNoticeTimeoutMs));
        watcher.slotDirectoryChanged(media);
        EXPECT_EQ(reports(spy), (QList<QPair<QString, bool>>{{clip, false}, {clip, true}}));
    }
};

TEST_F(FileWatcherTest, ARemovedFileIsReportedOnceAndAgainWhenItReturns)
{
    watcher.addFile(clip, false);
    watcher.addFile(song, false);
    QSignalSpy spy(&watcher, &OvFileWatcher::fileChanged);

    expectGoneThenBackOnce(spy);
}

TEST_F(FileWatcherTest, RemovingTheWholeFolderIsNoticedThroughItsParent)
{
    watcher.addFile(clip, false);
    EXPECT_TRUE(watcher.watchedDirectories().contains(QDir::cleanPath(root.path())));
    QSignalSpy spy(&watcher, &OvFileWatcher::fileChanged);
    const QString moved = root.filePath("moved");
    ASSERT_TRUE(QDir().rename(media, moved));
    ASSERT_TRUE(spy.wait(kNoticeTimeoutMs));
    EXPECT_EQ(reports(spy), (QList<QPair<QString, bool>>{{clip, false}}));

    // The folder that comes back is no longer watched itself; a rescan of the
    // returned file finds it.
    ASSERT_TRUE(QDir().rename(moved, media));
    watcher.rescan(clip);
    EXPECT_EQ(reports(spy).last(), qMakePair(clip, true));
    const int count = spy.count();
    watcher.rescan(clip);
    EXPECT_EQ(spy.count(), count);
}

TEST_F(FileWatcherTest, UseCountsForgetAFileOnlyAfterTheLastRemove)
{
    watcher.addFile(clip, false);
    watcher.addFile(media + "/../media/clip.mp4", false); // the same file
    EXPECT_EQ(watcher.useCount(clip), 2);
    watcher.removeFile(clip);
    EXPECT_TRUE(watcher.isKnown(clip));
    watcher.removeFile(clip);
    EXPECT_FALSE(watcher.isKnown(clip));
    watcher.removeFile(clip); // never below zero, never a crash
    watcher.removeFile(root.filePath("never-added.mp4"));

    // A forgotten file is no longer reported.
    QSignalSpy spy(&watcher, &OvFileWatcher::fileChanged);
    ASSERT_TRUE(QFile::remove(clip));
    watcher.slotDirectoryChanged(media);
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(FileWatcherTest, AFileAddedAgainAfterItsLastRemoveIsWatchedAgain)
{
    watcher.addFile(clip, false);
    watcher.removeFile(clip);
    ASSERT_FALSE(watcher.isKnown(clip));
    ASSERT_EQ(watcher.useCount(clip), 0);

    // Its use starts again from one, and its changes are reported again,
    // once each.
    watcher.addFile(clip, false);
    EXPECT_TRUE(watcher.isKnown(clip));
    EXPECT_EQ(watcher.useCount(clip), 1);
    QSignalSpy spy(&watcher, &OvFileWatcher::fileChanged);
    expectGoneThenBackOnce(spy);
}

// Files of two missing folders, added in turns, then all removed (their
// folders' lists go) and added again: each folder's files are reported when
// they come, those of the other folder are not.
TEST_F(FileWatcherTest, FilesOfMissingFoldersAddedInTurnsAndAgainAfterTheirRemoveAreSeenWhenTheyCome)
{
    const QString first = root.filePath("first"), second = root.filePath("second");
    const QStringList firstFiles{first + "/a.mp4", first + "/b.mp4", first + "/c.mp4"};
    const QStringList secondFiles{second + "/a.mp4", second + "/b.mp4"};
    const auto addInTurns = [&] {
        for (int i = 0; i < firstFiles.size(); ++i) {
            watcher.addFile(firstFiles.at(i), false);
            if (i < secondFiles.size())
                watcher.addFile(secondFiles.at(i), false);
        }
    };
    addInTurns();
    for (const QString &file : firstFiles + secondFiles)
        watcher.removeFile(file);
    for (const QString &file : firstFiles + secondFiles)
        ASSERT_FALSE(watcher.isKnown(file));
    addInTurns();
    for (const QString &file : firstFiles + secondFiles)
        EXPECT_EQ(watcher.useCount(file), 1);

    QSignalSpy spy(&watcher, &OvFileWatcher::fileChanged);
    ASSERT_TRUE(QDir().mkpath(first));
    ASSERT_TRUE(QDir().mkpath(second));
    for (const QString &file : firstFiles + secondFiles)
        ASSERT_TRUE(writeFile(file));
    watcher.rescan(firstFiles.first());
    QList<QPair<QString, bool>> expected;
    for (const QString &file : firstFiles)
        expected.append({file, true});
    EXPECT_EQ(reports(spy), expected);
    watcher.rescan(secondFiles.first());
    for (const QString &file : secondFiles)
        expected.append({file, true});
    EXPECT_EQ(reports(spy), expected);
}

TEST_F(FileWatcherTest, ChangedContentAndUnrelatedFoldersReportNothing)
{
    watcher.addFile(clip, false);
    const QString other = root.filePath("media-other");
    ASSERT_TRUE(QDir().mkpath(other));
    const QString stranger = other + "/x.mp4";
    ASSERT_TRUE(writeFile(stranger));
    watcher.addFile(stranger, false);
    QSignalSpy spy(&watcher, &OvFileWatcher::fileChanged);

    ASSERT_TRUE(writeFile(clip, "other content, same place"));
    ASSERT_TRUE(QFile::remove(stranger));
    // "media" is a prefix of "media-other" but not its folder.
    watcher.slotDirectoryChanged(media);
    EXPECT_EQ(spy.count(), 0);
    watcher.slotDirectoryChanged(other);
    EXPECT_EQ(reports(spy), (QList<QPair<QString, bool>>{{stranger, false}}));
}

TEST_F(FileWatcherTest, AChangedFolderRetestsTheFoldersBelowIt)
{
    const QString deep = media + "/a/b";
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString picture = deep + "/p.png";
    ASSERT_TRUE(writeFile(picture));
    watcher.addFile(picture, false);
    watcher.addFile(clip, false);
    ASSERT_TRUE(QFile::remove(picture));
    ASSERT_TRUE(QFile::remove(clip));
    QSignalSpy spy(&watcher, &OvFileWatcher::fileChanged);
    watcher.slotDirectoryChanged(media + "/a");
    EXPECT_EQ(reports(spy), (QList<QPair<QString, bool>>{{picture, false}}));
    watcher.slotDirectoryChanged(root.path());
    EXPECT_EQ(reports(spy), (QList<QPair<QString, bool>>{{picture, false}, {clip, false}}));
}

TEST_F(FileWatcherTest, FoldersAndEmptyFolders)
{
    const QString empty = root.filePath("empty");
    ASSERT_TRUE(QDir().mkpath(empty));
    watcher.watchDirectory(empty);
    EXPECT_TRUE(watcher.watchedDirectories().isEmpty());
    watcher.watchDirectory(media);
    EXPECT_TRUE(watcher.watchedDirectories().contains(QDir::cleanPath(media)));

    // A picture sequence is a folder: its disappearance is reported too.
    watcher.addFile(media, true);
    QSignalSpy spy(&watcher, &OvFileWatcher::fileChanged);
    ASSERT_TRUE(QDir(media).removeRecursively());
    watcher.slotDirectoryChanged(root.path());
    EXPECT_EQ(reports(spy), (QList<QPair<QString, bool>>{{QDir::cleanPath(media), false}}));

    watcher.clear();
    EXPECT_TRUE(watcher.watchedDirectories().isEmpty());
    watcher.rescan(root.filePath("missing/file.mp4")); // nothing to do
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(FileWatcherTest, AFolderMadeAfterItsFilesWereMissingIsSeenAtItsNextFile)
{
    const QString later = root.filePath("later");
    const QString first = later + "/first.mp4", second = later + "/second.mp4", third = later + "/third.mp4";
    watcher.addFile(first, false);
    watcher.addFile(second, false);
    EXPECT_TRUE(watcher.isKnown(first));
    EXPECT_EQ(watcher.useCount(second), 1);
    EXPECT_FALSE(watcher.watchedDirectories().contains(QDir::cleanPath(later)));

    ASSERT_TRUE(QDir().mkpath(later));
    ASSERT_TRUE(writeFile(first));
    ASSERT_TRUE(writeFile(third));
    QCoreApplication::processEvents();
    QSignalSpy spy(&watcher, &OvFileWatcher::fileChanged);
    watcher.addFile(third, false);
    EXPECT_TRUE(watcher.watchedDirectories().contains(QDir::cleanPath(later)));
    // The third was there when added: a rescan finds nothing new about it.
    watcher.rescan(third);
    EXPECT_FALSE(reports(spy).contains(qMakePair(third, true)));
}

TEST_F(FileWatcherTest, FilesInSubFoldersOfAMissingFolderAreMissingAndSeenWhenTheyCome)
{
    const QString gone = root.filePath("gone");
    const QString first = gone + "/a/first.mp4", second = gone + "/b/second.mp4", third = gone + "/c/third.mp4";
    watcher.addFile(first, false);
    watcher.addFile(second, false);
    EXPECT_TRUE(watcher.isKnown(first));
    EXPECT_TRUE(watcher.isKnown(second));
    EXPECT_TRUE(watcher.watchedDirectories().filter(gone).isEmpty()) << "nothing of a missing folder is watched";

    // Once the event loop has run, the disk is asked again.
    ASSERT_TRUE(QDir().mkpath(gone + "/a"));
    ASSERT_TRUE(QDir().mkpath(gone + "/c"));
    ASSERT_TRUE(writeFile(first));
    ASSERT_TRUE(writeFile(third));
    QCoreApplication::processEvents();
    QSignalSpy spy(&watcher, &OvFileWatcher::fileChanged);
    watcher.addFile(third, false);
    EXPECT_TRUE(watcher.watchedDirectories().contains(QDir::cleanPath(gone + "/c")));
    // The first was added while missing: its coming is reported.
    watcher.rescan(first);
    EXPECT_TRUE(reports(spy).contains(qMakePair(first, true)));
    EXPECT_FALSE(reports(spy).contains(qMakePair(third, true))) << "the third was there when added";
    EXPECT_FALSE(reports(spy).contains(qMakePair(second, true)));
}

} // namespace

// Files forgotten one by one, in orders that leave stale entries behind and
// add a file again meanwhile: the watcher ends with no record and no watch,
// and a file still in use keeps its record, its folder's watch and its
// reports to the end.
TEST_F(FileWatcherTest, ForgottenFilesLeaveNoRecordAndTheirFoldersNoWatch)
{
    const QString other = root.filePath("other/deeper");
    const QString frames = media + "/frames";
    ASSERT_TRUE(QDir().mkpath(other));
    ASSERT_TRUE(QDir().mkpath(frames));
    ASSERT_TRUE(writeFile(frames + "/0001.png"));
    QStringList files{song};
    for (int i = 0; i < 9; ++i) {
        files.append(QStringLiteral("%1/file%2.mp4").arg(i % 2 ? media : other).arg(i));
        ASSERT_TRUE(writeFile(files.last()));
    }
    struct Case
    {
        const char *name;
        bool reversed;
        bool addAgainHalfway;
    };
    for (const Case &c : {Case{"in order", false, false}, Case{"reversed", true, false},
                          Case{"one added again halfway", false, true}}) {
        SCOPED_TRACE(c.name);
        watcher.addFile(clip, false);
        watcher.addFile(frames, true);
        for (const QString &file : files)
            watcher.addFile(file, false);
        ASSERT_EQ(watcher.recordCount(), files.size() + 2);
        ASSERT_TRUE(watcher.watchedDirectories().contains(QDir::cleanPath(other)));
        ASSERT_TRUE(watcher.watchedDirectories().contains(QDir::cleanPath(frames)));

        QStringList order = files;
        if (c.reversed)
            std::reverse(order.begin(), order.end());
        for (int i = 0; i < order.size(); ++i) {
            watcher.removeFile(order.at(i));
            EXPECT_FALSE(watcher.isKnown(order.at(i)));
            if (c.addAgainHalfway && i == order.size() / 2) {
                watcher.addFile(order.first(), false);
                watcher.removeFile(order.first());
            }
        }
        // The clip alone holds its folder and the folder's parent.
        EXPECT_EQ(watcher.recordCount(), 2);
        watcher.removeFile(frames);
        EXPECT_EQ(watcher.recordCount(), 1);
        QStringList watched = watcher.watchedDirectories();
        watched.sort();
        EXPECT_EQ(watched, (QStringList{QDir::cleanPath(root.path()), QDir::cleanPath(media)}));

        QSignalSpy spy(&watcher, &OvFileWatcher::fileChanged);
        ASSERT_TRUE(QFile::remove(clip));
        ASSERT_TRUE(spy.wait(kNoticeTimeoutMs));
        EXPECT_EQ(reports(spy), (QList<QPair<QString, bool>>{{clip, false}}));
        ASSERT_TRUE(writeFile(clip));
        ASSERT_TRUE(spy.wait(kNoticeTimeoutMs));
        EXPECT_EQ(reports(spy).last(), qMakePair(clip, true));

        watcher.removeFile(clip);
        EXPECT_EQ(watcher.recordCount(), 0);
        EXPECT_TRUE(watcher.watchedDirectories().isEmpty());
    }
}

// A folder asked to be watched stays watched when the files in it go.
TEST_F(FileWatcherTest, AnAskedForFolderOutlivesItsFiles)
{
    watcher.watchDirectory(media);
    watcher.addFile(clip, false);
    watcher.removeFile(clip);
    EXPECT_EQ(watcher.recordCount(), 0);
    EXPECT_TRUE(watcher.watchedDirectories().contains(QDir::cleanPath(media)));
}

// The files of one folder after its watches went: the folder and its parent
// are watched again, and a file that was missing is reported when it comes.
TEST_F(FileWatcherTest, AFolderWhoseWatchesWentIsWatchedAgainForItsNextFiles)
{
    const QStringList expected{QDir::cleanPath(root.path()), QDir::cleanPath(media)};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        watcher.addFile(clip, false);
        watcher.addFile(song, false);
        QStringList watched = watcher.watchedDirectories();
        watched.sort();
        EXPECT_EQ(watched, expected);
        watcher.removeFile(song);
        watcher.removeFile(clip);
        ASSERT_TRUE(watcher.watchedDirectories().isEmpty());
    }

    ASSERT_TRUE(QFile::remove(song));
    watcher.addFile(clip, false);
    watcher.addFile(song, false);
    QStringList watched = watcher.watchedDirectories();
    watched.sort();
    EXPECT_EQ(watched, expected);
    QSignalSpy spy(&watcher, &OvFileWatcher::fileChanged);
    ASSERT_TRUE(writeFile(song));
    ASSERT_TRUE(spy.wait(kNoticeTimeoutMs));
    watcher.slotDirectoryChanged(media);
    EXPECT_EQ(reports(spy), (QList<QPair<QString, bool>>{{song, true}}));
}

// Files added one after another in a folder that was moved away and made
// anew: once the notice came, the next file is looked up in the new folder,
// not in the one that moved.
TEST_F(FileWatcherTest, TheNextFilesOfAReplacedFolderAreLookedUpInTheNewOne)
{
    watcher.addFile(clip, false);
    watcher.addFile(song, false);
    QSignalSpy spy(&watcher, &OvFileWatcher::fileChanged);
    const QString moved = root.filePath("moved");
    ASSERT_TRUE(QDir().rename(media, moved));
    ASSERT_TRUE(QDir().mkpath(media));
    ASSERT_TRUE(spy.wait(kNoticeTimeoutMs));
    // Only in the folder that moved.
    ASSERT_TRUE(writeFile(moved + "/late.mp4"));
    const QString late = media + "/late.mp4";
    watcher.addFile(late, false);
    const int before = spy.count();
    ASSERT_TRUE(writeFile(late));
    watcher.rescan(late);
    ASSERT_GT(spy.count(), before);
    EXPECT_EQ(reports(spy).last(), qMakePair(late, true));
}

// Many files of one folder, then one written just before it is added: the
// new file is seen at once (a rescan reports nothing), and one that is gone
// is reported when it comes.
TEST_F(FileWatcherTest, ManyFilesOfAFolderAndOneWrittenJustBeforeItIsAdded)
{
    QStringList files;
    for (int i = 0; i < 100; ++i) {
        files.append(media + QString("/many%1.mp4").arg(i));
        ASSERT_TRUE(writeFile(files.last()));
    }
    for (const QString &file : qAsConst(files))
        watcher.addFile(file, false);
    const QString fresh = media + "/fresh.mp4";
    const QString absent = media + "/absent.mp4";
    ASSERT_TRUE(writeFile(fresh));
    watcher.addFile(fresh, false);
    watcher.addFile(absent, false);
    QSignalSpy spy(&watcher, &OvFileWatcher::fileChanged);
    watcher.rescan(fresh);
    EXPECT_TRUE(reports(spy).isEmpty());
    ASSERT_TRUE(writeFile(absent));
    watcher.rescan(absent);
    EXPECT_EQ(reports(spy), (QList<QPair<QString, bool>>{{absent, true}}));
}

// Files added with the clean form the caller made are watched as when the
// watcher makes it: clean paths and others, folders, files of a missing
// folder and enough files of one folder for it to be listed at once.
TEST_F(FileWatcherTest, AFileAddedWithItsCleanFormIsWatchedAsWhenAddedByItsPath)
{
    struct Added
    {
        QString path;
        bool isDirectory;
    };
    std::vector<Added> added{{clip, false},
                             {media + "/./song.mp3", false},
                             {media + "//clip.mp4", false},
                             {media + "/../media/song.mp3", false},
                             {media + "/", true},
                             {media, true},
                             {root.filePath("gone/a.mp4"), false},
                             {root.filePath("gone/b.mp4"), false}};
    for (int i = 0; i < 40; ++i) {
        const QString file = media + QString("/many%1.mp4").arg(i);
        ASSERT_TRUE(writeFile(file));
        added.push_back({file, false});
    }
    added.push_back({media + "/absent.mp4", false});

    OvFileWatcher keyed;
    for (const Added &file : added) {
        watcher.addFile(file.path, file.isDirectory);
        keyed.addFileWithKey(file.path, OvFilePath::cleanAbsolute(file.path), file.isDirectory);
    }
    QStringList watched = watcher.watchedDirectories(), keyedWatched = keyed.watchedDirectories();
    std::sort(watched.begin(), watched.end());
    std::sort(keyedWatched.begin(), keyedWatched.end());
    EXPECT_EQ(keyedWatched, watched);
    EXPECT_EQ(keyed.recordCount(), watcher.recordCount());
    for (const Added &file : added) {
        SCOPED_TRACE(file.path.toStdString());
        EXPECT_EQ(keyed.useCount(file.path), watcher.useCount(file.path));
    }

    // Both report the same once a file goes and an absent one comes.
    QSignalSpy spy(&watcher, &OvFileWatcher::fileChanged);
    QSignalSpy keyedSpy(&keyed, &OvFileWatcher::fileChanged);
    ASSERT_TRUE(QFile::remove(media + "/many7.mp4"));
    ASSERT_TRUE(writeFile(media + "/absent.mp4"));
    watcher.slotDirectoryChanged(media);
    keyed.slotDirectoryChanged(media);
    auto sorted = [](QList<QPair<QString, bool>> seen) {
        std::sort(seen.begin(), seen.end());
        return seen;
    };
    EXPECT_EQ(sorted(reports(keyedSpy)), sorted(reports(spy)));
    EXPECT_EQ(sorted(reports(spy)), (QList<QPair<QString, bool>>{{media + "/absent.mp4", true}, {media + "/many7.mp4", false}}));
}
