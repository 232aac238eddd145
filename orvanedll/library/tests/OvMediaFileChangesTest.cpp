// The media manager's side of the media files, on a temporary folder: the
// watcher's reports reach the items of the file (found through the index by
// path) and no other, by kind; the watch follows registration and removal.
#include "LibraryTestItems.h"

#include "library/OvFileWatcher.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvImageMediaItem.h"
#include "media/OvMediaCommands.h"
#include "media/OvMediaGroup.h"
#include "media/OvPictureOptimize.h"

#include "invoker/InvokerHelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

using namespace LibraryTest;

namespace {

struct MediaFileChangesTest : ::testing::Test
{
    static void SetUpTestSuite() { useTemporarySettings(); }

    QTemporaryDir folder;
    OvMediaLibraryManager manager;
    OvMediaGroup *media = new OvMediaGroup(createGuid(), "media", 1);

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        manager.root()->addChild(media, -1, false);
    }

    std::shared_ptr<TestItem> addFileItem(int type, const QString &name)
    {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(writeFile(path));
        auto item = makeItem(type, name, path);
        EXPECT_TRUE(manager.addItem(media, item));
        EXPECT_TRUE(waitFor([&item] { return item->initState() == IS_Ready; }));
        return item;
    }

    // Removes or restores the file and waits for the watcher's report.
    void changeFile(const QString &path, bool present)
    {
        QSignalSpy spy(manager.watcher(), &OvFileWatcher::fileChanged);
        ASSERT_TRUE(present ? writeFile(path) : QFile::remove(path));
        ASSERT_TRUE(waitFor([&spy] { return !spy.isEmpty(); }));
    }
};

} // namespace

TEST_F(MediaFileChangesTest, AVideoGoesMissingAndComesBackInitialisedAgain)
{
    auto clip = addFileItem(MT_Video, "clip.mp4");
    auto song = addFileItem(MT_Audio, "song.mp3");
    MediaTestUser user;
    user.attach(clip.get());

    changeFile(clip->path(), false);
    EXPECT_EQ(clip->sourceState(), SS_Missing);
    EXPECT_EQ(song->sourceState(), SS_Present);
    EXPECT_FALSE(user.initStates.empty());

    changeFile(clip->path(), true);
    EXPECT_EQ(clip->sourceState(), SS_Present);
    ASSERT_TRUE(waitFor([&clip] { return clip->initialisations == 2 && clip->initState() == IS_Ready; }));
    EXPECT_EQ(song->initialisations.load(), 1);
    user.detach(clip.get());
}

namespace {

// Told on the initialising thread that the item is ready, it holds that
// telling until the other user has stopped following, or for a while when
// stopping waits for the telling.
class HoldingUser : public OvCoreMediaUser
{
public:
    void onInitStateChanged(OvCoreMediaCreator *, int &state) override
    {
        if (state != IS_Ready || QThread::currentThread() == QCoreApplication::instance()->thread())
            return;
        reached.release();
        otherLeft.tryAcquire(holdMs);
        returned.release();
    }
    static constexpr int holdMs = 500;
    OvTest::ThreadLatch reached;
    OvTest::ThreadLatch otherLeft;
    OvTest::ThreadLatch returned;
};

// Notes a telling that reaches it after its detach returned.
class LeavingUser : public OvCoreMediaUser
{
public:
    void onInitStateChanged(OvCoreMediaCreator *, int &) override
    {
        if (left)
            toldAfterLeaving = true;
    }
    std::atomic<bool> left{false};
    std::atomic<bool> toldAfterLeaving{false};
};

} // namespace

// A user that stops following a returning video while the initialising
// thread tells its users the video is ready is not called once its detach
// has returned: it may be gone by then.
TEST_F(MediaFileChangesTest, AUserThatStopsFollowingIsNotToldOnceItsDetachReturned)
{
    HoldingUser holding;
    LeavingUser leaving;
    auto clip = addFileItem(MT_Video, "clip.mp4");
    holding.attach(clip.get());
    leaving.attach(clip.get());
    changeFile(clip->path(), false);
    changeFile(clip->path(), true);

    ASSERT_TRUE(holding.reached.tryAcquire(kWaitMs));
    leaving.detach(clip.get());
    leaving.left = true;
    holding.otherLeft.release();
    ASSERT_TRUE(holding.returned.tryAcquire(kWaitMs));
    ASSERT_TRUE(waitFor([&clip] { return clip->initialisations == 2 && clip->initState() == IS_Ready; }));
    holding.detach(clip.get());
    EXPECT_FALSE(leaving.toldAfterLeaving);
}

TEST_F(MediaFileChangesTest, AnOfficeDocumentKeepsItsStateWhenItVanishesAndReloadsOnReturn)
{
    auto document = addFileItem(MT_Word, "notes.docx");
    changeFile(document->path(), false);
    EXPECT_EQ(document->sourceState(), SS_Present);
    EXPECT_EQ(document->initialisations.load(), 1);

    document->setSourceState(SS_Missing);  // as a failed load would leave it
    changeFile(document->path(), true);
    EXPECT_EQ(document->sourceState(), SS_Present);
    ASSERT_TRUE(waitFor([&document] { return document->initialisations == 2; }));
}

TEST_F(MediaFileChangesTest, APictureIsMarkedByItsFileAndKindsWithoutFilesAreLeftAlone)
{
    auto still = addFileItem(MT_Picture, "still.png");
    const QString shared = folder.filePath("still.png");
    // A kind without a file that names the same path is not touched.
    auto clock = makeItem(MT_NumClock, "clock", shared);
    ASSERT_TRUE(manager.addItem(media, clock));
    ASSERT_TRUE(waitFor([&clock] { return clock->initState() == IS_Ready; }));

    changeFile(shared, false);
    EXPECT_EQ(still->sourceState(), SS_Missing);
    EXPECT_EQ(clock->sourceState(), SS_Present);
    changeFile(shared, true);
    EXPECT_EQ(still->sourceState(), SS_Present);
    EXPECT_EQ(still->initState(), IS_Ready);
}

TEST_F(MediaFileChangesTest, TheWatchFollowsRegistrationRemovalAndNewPaths)
{
    auto first = addFileItem(MT_Video, "clip.mp4");
    auto second = makeItem(MT_Video, "copy", first->path());
    ASSERT_TRUE(manager.addItem(media, second));
    ASSERT_TRUE(waitFor([&second] { return second->initState() == IS_Ready; }));
    EXPECT_EQ(manager.watcher()->useCount(first->path()), 2);

    ASSERT_TRUE(manager.removeItem(second.get()));
    EXPECT_EQ(manager.watcher()->useCount(first->path()), 1);

    const QString moved = folder.filePath("moved.mp4");
    ASSERT_TRUE(writeFile(moved));
    const QString old = first->path();
    first->setPath(moved);
    EXPECT_FALSE(manager.watcher()->isKnown(old));
    EXPECT_EQ(manager.watcher()->useCount(moved), 1);
    changeFile(moved, false);
    EXPECT_EQ(first->sourceState(), SS_Missing);
}

// Items removed through the library leave the watcher no record of their
// files and no watch of the folders nothing else is in; a file another item
// still uses keeps both, and its loss still reaches that item.
TEST_F(MediaFileChangesTest, RemovedItemsLeaveTheWatcherNothingOfTheirFiles)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("kept"));
    ASSERT_TRUE(QDir(folder.path()).mkdir("gone"));
    const QString keptFolder = QDir::cleanPath(folder.filePath("kept"));
    const QString goneFolder = QDir::cleanPath(folder.filePath("gone"));
    auto kept = addFileItem(MT_Video, "kept/clip.mp4");
    auto sameFile = makeItem(MT_Video, "same", kept->path());
    ASSERT_TRUE(manager.addItem(media, sameFile));
    ASSERT_TRUE(waitFor([&sameFile] { return sameFile->initState() == IS_Ready; }));
    std::vector<std::shared_ptr<TestItem>> removed{sameFile, addFileItem(MT_Video, "kept/other.mp4"),
                                                   addFileItem(MT_Video, "gone/a.mp4"),
                                                   addFileItem(MT_Audio, "gone/b.mp3")};
    OvFileWatcher *watcher = manager.watcher();
    const int before = watcher->recordCount();
    ASSERT_GE(before, 4);
    ASSERT_TRUE(watcher->watchedDirectories().contains(goneFolder));

    for (const std::shared_ptr<TestItem> &item : removed)
        ASSERT_TRUE(manager.removeItem(item.get()));
    for (const std::shared_ptr<TestItem> &item : removed) {
        SCOPED_TRACE(item->path().toStdString());
        EXPECT_EQ(watcher->isKnown(item->path()), item == sameFile);
    }
    EXPECT_EQ(watcher->recordCount(), before - 3);
    EXPECT_EQ(watcher->useCount(kept->path()), 1);
    EXPECT_FALSE(watcher->watchedDirectories().contains(goneFolder));
    EXPECT_TRUE(watcher->watchedDirectories().contains(keptFolder));

    changeFile(kept->path(), false);
    EXPECT_EQ(kept->sourceState(), SS_Missing);
    for (const std::shared_ptr<TestItem> &item : removed)
        EXPECT_EQ(item->sourceState(), SS_Present);

    ASSERT_TRUE(manager.removeItem(kept.get()));
    EXPECT_EQ(watcher->recordCount(), before - 4);
    for (const QString &watched : watcher->watchedDirectories())
        EXPECT_FALSE(watched.startsWith(QDir::cleanPath(folder.path()))) << watched.toStdString();
}

// The index holds a clean absolute path once; other written forms of the
// same file are found through their clean form. Each form's item hears of
// the file, an item removed meanwhile does not, and none is heard twice.
TEST_F(MediaFileChangesTest, EveryWrittenFormOfAFileHearsOfItAndARemovedItemDoesNot)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
    auto clean = addFileItem(MT_Video, "clip.mp4");
    const QString path = clean->path();
    const QStringList forms{folder.path() + "//clip.mp4", folder.path() + "/./clip.mp4",
                            folder.path() + "/sub/../clip.mp4", folder.path() + "/sub/../clip.mp4"};
    std::vector<std::shared_ptr<TestItem>> items{clean};
    for (const QString &form : forms) {
        SCOPED_TRACE(form.toStdString());
        auto item = makeItem(MT_Video, "form", form);
        ASSERT_TRUE(manager.addItem(media, item));
        ASSERT_TRUE(waitFor([&item] { return item->initState() == IS_Ready; }));
        items.push_back(item);
    }
    EXPECT_EQ(manager.itemsWithPath(path).size(), 1);
    EXPECT_EQ(manager.itemsWithPath(forms.at(2)).size(), 2);
    const std::shared_ptr<TestItem> removed = items.back();
    items.pop_back();
    ASSERT_TRUE(manager.removeItem(removed.get()));
    EXPECT_EQ(manager.itemsWithPath(forms.at(2)).size(), 1);

    struct Step
    {
        bool present;
        int state;
    };
    for (const Step step : {Step{false, SS_Missing}, Step{true, SS_Present}, Step{false, SS_Missing}}) {
        QSignalSpy spy(manager.watcher(), &OvFileWatcher::fileChanged);
        changeFile(path, step.present);
        for (size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(items.at(i)->path().toStdString());
            EXPECT_EQ(items.at(i)->sourceState(), step.state);
        }
        EXPECT_EQ(removed->sourceState(), SS_Present);
        // One report for the one file, whatever its written forms.
        EXPECT_EQ(spy.count(), 1);
    }
}

namespace {

// Keeps the optimise-one-picture commands the manager runs.
class RecordingCommands : public OvMediaCommands
{
public:
    bool optimizeOneImage(const QString &guid, bool on, int width, int height, int) override
    {
        asked.append(QStringLiteral("%1 %2 %3x%4").arg(guid).arg(on).arg(width).arg(height));
        return true;
    }
    QStringList asked;
};

struct PictureFileChangesTest : MediaFileChangesTest
{
    void TearDown() override { OvMediaCommands::install(nullptr); }

    static bool writePicture(const QString &path, const QSize &size)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        return picture.save(path, "PNG");
    }
    std::shared_ptr<OvImageMediaItem> addPicture(const QString &name, const QSize &size)
    {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(writePicture(path, size));
        auto item = std::make_shared<OvImageMediaItem>(createGuid(), path);
        EXPECT_TRUE(manager.addItem(media, item));
        EXPECT_TRUE(waitFor([&item] { return item->initState() == IS_Ready; }));
        return item;
    }
    static QSize sizeOf(const OvMediaItemBase &item) { return QSize(item.record()->width, item.record()->height); }
};

} // namespace

TEST_F(PictureFileChangesTest, APictureWhoseFileReturnsIsReadAgain)
{
    auto picture = addPicture("back.png", QSize(64, 48));
    EXPECT_EQ(sizeOf(*picture), QSize(64, 48));
    changeFile(picture->path(), false);
    EXPECT_EQ(picture->sourceState(), SS_Missing);

    // Another picture under the same name: its size is the one read.
    QSignalSpy spy(manager.watcher(), &OvFileWatcher::fileChanged);
    ASSERT_TRUE(writePicture(picture->path(), QSize(96, 40)));
    ASSERT_TRUE(waitFor([&spy] { return !spy.isEmpty(); }));
    EXPECT_EQ(picture->sourceState(), SS_Present);
    EXPECT_EQ(picture->initState(), IS_Ready);
    EXPECT_EQ(sizeOf(*picture), QSize(96, 40));
}

TEST_F(PictureFileChangesTest, AnOptimisedPicturesCopyIsWatchedAndItsLossSwitchesOptimisationOff)
{
    RecordingCommands commands;
    OvMediaCommands::install(&commands);
    auto picture = addPicture("large.png", QSize(640, 400));
    picture->setOptSize(320, 180);
    ASSERT_EQ(OvPictureOptimize::instance()->optimizeFile(picture->path(), QString(), 320, 180).size(), 3);
    const QString copy = picture->optimizedPath();
    ASSERT_TRUE(QFileInfo::exists(copy));
    picture->setPictureOpt(true);
    ASSERT_TRUE(waitFor([&] { return manager.watcher()->isKnown(copy); }));
    EXPECT_EQ(picture->playedPath(), copy);

    // The source is written again: its copy is asked for again.
    QSignalSpy spy(manager.watcher(), &OvFileWatcher::fileChanged);
    ASSERT_TRUE(QFile::remove(picture->path()) && writePicture(picture->path(), QSize(640, 400)));
    manager.onMediaSystemFileChanged(QFileInfo(picture->path()).absoluteFilePath(), true);
    ASSERT_FALSE(commands.asked.isEmpty());
    EXPECT_EQ(commands.asked.last(), picture->safeId() + " 1 320x180");
    EXPECT_EQ(picture->sourceState(), SS_Present);
    EXPECT_TRUE(picture->pictureOptEnabled());

    // The copy goes: optimisation is off, the picture plays its own file.
    changeFile(copy, false);
    EXPECT_FALSE(picture->pictureOptEnabled());
    EXPECT_EQ(picture->playedPath(), picture->path());
    EXPECT_EQ(sizeOf(*picture), QSize(640, 400));
    EXPECT_EQ(picture->initState(), IS_Ready);
    ASSERT_TRUE(waitFor([&] { return !manager.watcher()->isKnown(copy); }));
}
