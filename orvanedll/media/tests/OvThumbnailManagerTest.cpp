// The thumbnail service: the grid card's cells, cache files answered at
// once, a video frame at 2 s through the player core's snapshot (ffmpeg),
// first frames of sequences stretched to 320 x 180, results dropped for
// items that went away, queued jobs dropped when a project closes, and
// cache files that are never torn; the preview pictures that the player
// core's file and play-list objects are given.
#include "MediaTestSupport.h"
#include "support/RecordingPlayer.h"
#include "support/OvCoreCanvas.h"
#include "support/OvRecordingStationNetwork.h"

#include "media/OvFileMediaItem.h"
#include "media/OvImageMediaItem.h"
#include "media/OvPictureOptimize.h"
#include "media/OvPlayListMediaItem.h"
#include "media/OvSOFramesMediaItem.h"
#include "media/OvThumbnailManager.h"

#include "invoker/InvokerHelper.h"
#include "md5cache/OvMD5CacheManager.h"
#include "msgbus/OvMsgEngine.h"
#include "sources/VideoSnapshot.h"
#include "support/OvWaitUntil.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace MediaTest;

namespace {

// Generated clips and pictures are made once and copied (see makeMedia).
bool runFfmpeg(const QStringList &arguments)
{
    return makeMedia(arguments);
}

// Spins the main thread's events until the condition holds or 20 s passed.
bool eventually(const std::function<bool()> &condition)
{
    return OvTest::turnEventsUntil(condition, 20000);
}

// A snapshot writer that holds its job until released.
struct Gate
{
    void wait()
    {
        std::unique_lock<std::mutex> lock(mutex);
        ++waiting;
        changed.notify_all();
        changed.wait(lock, [this] { return open; });
    }
    void waitForWaiting(int count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(20), [&] { return waiting >= count; });
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
    std::mutex mutex;
    std::condition_variable changed;
    int waiting = 0;
    bool open = false;
};

class ThumbnailTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InvokerHelper::initOnLoad();
        ASSERT_TRUE(dir.isValid());
        OvMD5CacheManager::Environment env;
        env.appDataPath = dir.filePath(QStringLiteral("appdata"));
        env.mediaCachePath = [] { return QString(); };
        env.diskSpace = [](const QString &) { return OvMD5CacheManager::DiskSpace(); };
        cache = std::make_unique<OvMD5CacheManager>(env);
        manager = std::make_unique<OvThumbnailManager>(cache.get());
    }

    QString video(const QString &name)
    {
        const QString path = dir.filePath(name);
        const bool made = runFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=10:duration=4", "-pix_fmt",
                                     "yuv420p", path});
        return made ? path : QString();
    }

    QTemporaryDir dir;
    std::unique_ptr<OvMD5CacheManager> cache;
    std::unique_ptr<OvThumbnailManager> manager;
};

} // namespace

TEST(ThumbnailGrid, CellsByCount)
{
    struct Case
    {
        int count;
        QList<QRect> cells;
    };
    const int a = 4;
    const QSize large(450 - a, 260 - a);
    const QSize small(300 - a, 173 - a);
    const auto at = [](int x, int y, const QSize &size) { return QRect(QPoint(x, y), size); };
    QList<QRect> lowerSix;
    for (int i = 0; i < 6; ++i)
        lowerSix.append(at((i % 3) * 300, (i / 3) * 173 + 173, small));
    QList<QRect> nine;
    for (int i = 0; i < 9; ++i)
        nine.append(at((i % 3) * 300, (i / 3) * 173, small));
    const Case cases[] = {
        {0, {}},
        {1, {at(225, 130, large)}},
        {2, {at(0, 130, large), at(450, 130, large)}},
        {3, {at(225, 0, large), at(0, 260, large), at(450, 260, large)}},
        {4, {at(0, 0, large), at(450, 0, large), at(0, 260, large), at(450, 260, large)}},
        {5, {at(150, 86, small), at(450, 86, small), at(0, 259, small), at(300, 259, small), at(600, 259, small)}},
        {6, {at(0, 86, small), at(300, 86, small), at(600, 86, small), at(0, 259, small), at(300, 259, small),
             at(600, 259, small)}},
        {7, QList<QRect>{at(300, 0, small)} + lowerSix},
        {8, QList<QRect>{at(150, 0, small), at(450, 0, small)} + lowerSix},
        {9, nine},
        {12, nine},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OvThumbnailManager::gridCells(c.count, a), c.cells) << c.count;
}

TEST(ThumbnailGrid, CardShowsTheFirstNine)
{
    EXPECT_TRUE(OvThumbnailManager::composeGrid({}, 0).isNull());
    QList<QImage> pictures;
    for (int i = 0; i < 12; ++i) {
        QImage picture(32, 18, QImage::Format_ARGB32);
        picture.fill(i < 9 ? QColor(255, 0, 0) : QColor(0, 255, 0));
        pictures.append(picture);
    }
    const QImage card = OvThumbnailManager::composeGrid(pictures, 0);
    ASSERT_EQ(card.size(), QSize(900, 520));
    EXPECT_EQ(card.pixelColor(150, 86), QColor(255, 0, 0));
    EXPECT_EQ(card.pixelColor(750, 433), QColor(255, 0, 0));
    EXPECT_EQ(card.pixelColor(899, 519), QColor(11, 11, 12));
    for (int y = 0; y < card.height(); y += 7)
        for (int x = 0; x < card.width(); x += 7)
            ASSERT_NE(card.pixelColor(x, y), QColor(0, 255, 0));
}

TEST(ThumbnailPictures, OnlyRegularFilesAreRead)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath("real.png");
    ASSERT_TRUE(QImage(64, 32, QImage::Format_RGB32).save(picture));
    QImage out;
    EXPECT_EQ(OvThumbnailManager::pictureThumbnail(picture, out), 0);
    EXPECT_FALSE(out.isNull());

    const QByteArray fifo = QFile::encodeName(dir.filePath("pipe.png"));
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    std::atomic<bool> done{false};
    std::atomic<int> answer{1};
    std::thread reader([&] {
        QImage picture;
        answer = OvThumbnailManager::pictureThumbnail(QFile::decodeName(fifo), picture);
        done = true;
    });
    QElapsedTimer waited;
    waited.start();
    while (!done && waited.elapsed() < 2000)
        QThread::msleep(5);
    const bool answeredAtOnce = done;
    if (!done) {
        // Lets a blocked reader go, so the test ends either way.
        const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    reader.join();
    EXPECT_TRUE(answeredAtOnce) << "a FIFO named as a picture is not waited on";
    EXPECT_EQ(answer.load(), -1);
    EXPECT_EQ(OvThumbnailManager::pictureThumbnail(dir.path(), out), -1) << "a folder";
}

TEST_F(ThumbnailTest, CachedFileIsAnsweredAtOnceWithoutAJob)
{
    const QString path = dir.filePath(QStringLiteral("clip.mp4"));
    QFile clip(path);
    ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
    clip.write("not really a video");
    clip.close();
    QImage cached(320, 180, QImage::Format_RGB32);
    cached.fill(Qt::blue);
    ASSERT_TRUE(OvThumbnailManager::saveAtomically(cached, cache->thumbnailPath(path)));

    OvFileMediaItem item(MT_Video, QStringLiteral("{clip}"), path);
    QSignalSpy done(manager.get(), &OvThumbnailManager::getMeidaImageDone);
    manager->requestThumbnail(&item);
    ASSERT_EQ(done.count(), 1);
    EXPECT_EQ(manager->pendingJobs() + manager->runningJobs(), 0);
    EXPECT_EQ(item.thumbnail().size(), QSize(320, 180));
}

TEST_F(ThumbnailTest, VideoWithoutAFileThumbnailGetsItsFrameAtTwoSeconds)
{
    const QString path = video(QStringLiteral("four seconds.mp4"));
    ASSERT_FALSE(path.isEmpty());
    std::atomic<qint64> asked{-1};
    manager->setSnapshotWriter([&asked](const QString &source, qint64 ms, const QSize &size, const QString &target) {
        asked = ms;
        return saveVideoSnapshot(source.toStdWString().c_str(), ms, size.width(), size.height(),
                                 target.toStdWString().c_str());
    });
    OvFileMediaItem item(MT_Video, QStringLiteral("{video}"), path);
    QSignalSpy done(manager.get(), &OvThumbnailManager::getMeidaImageDone);
    manager->requestThumbnail(&item);
    ASSERT_TRUE(eventually([&] { return done.count() == 1; }));
    EXPECT_EQ(asked.load(), 2000);
    EXPECT_EQ(item.thumbnail().size(), QSize(320, 180));
    const QString cacheFile = cache->thumbnailPath(path);
    EXPECT_EQ(QImage(cacheFile).size(), QSize(320, 180));
    // Only the finished file is left: the part written first was renamed.
    EXPECT_EQ(QDir(QFileInfo(cacheFile).path()).entryList(QDir::Files), QStringList{"thumbnail.jpg"});
}

TEST_F(ThumbnailTest, SequenceGetsItsFirstFrameStretched)
{
    const QString folder = dir.filePath(QStringLiteral("frames"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QImage frame(100, 100, QImage::Format_RGB32);
    frame.fill(Qt::red);
    ASSERT_TRUE(frame.save(folder + QStringLiteral("/0001.png")));
    frame.fill(Qt::green);
    ASSERT_TRUE(frame.save(folder + QStringLiteral("/0002.png")));
    OvSOFramesMediaItem item(QStringLiteral("{seq}"), folder, 30);
    QSignalSpy done(manager.get(), &OvThumbnailManager::getMeidaImageDone);
    manager->requestThumbnail(&item);
    ASSERT_TRUE(eventually([&] { return done.count() == 1; }));
    const QImage got = item.thumbnail().toImage();
    EXPECT_EQ(got.size(), QSize(320, 180));
    EXPECT_EQ(got.pixelColor(160, 90), QColor(Qt::red));
}

TEST_F(ThumbnailTest, ItemRemovedWhileItsJobRunsGetsNothing)
{
    const QString path = dir.filePath(QStringLiteral("gone.mp4"));
    QFile(path).open(QIODevice::WriteOnly);
    Gate gate;
    manager->setFileThumbnailer([](const QString &, QImage &) { return -1; });
    manager->setSnapshotWriter([&gate](const QString &, qint64, const QSize &, const QString &target) {
        gate.wait();
        QImage picture(320, 180, QImage::Format_RGB32);
        picture.fill(Qt::white);
        return picture.save(target, "JPG");
    });
    QSignalSpy done(manager.get(), &OvThumbnailManager::getMeidaImageDone);
    {
        OvFileMediaItem item(MT_Video, QStringLiteral("{gone}"), path);
        manager->requestThumbnail(&item);
        gate.waitForWaiting(1);
    }
    gate.release();
    ASSERT_TRUE(manager->waitForJobs(20000));
    QCoreApplication::processEvents();
    EXPECT_EQ(done.count(), 0);
    // The cache file was still made, for the next request.
    EXPECT_TRUE(QFileInfo::exists(cache->thumbnailPath(path)));
}

TEST_F(ThumbnailTest, ProjectClosingDropsQueuedJobs)
{
    Gate gate;
    manager->setFileThumbnailer([](const QString &, QImage &) { return -1; });
    std::atomic<int> written{0};
    manager->setSnapshotWriter([&](const QString &, qint64, const QSize &, const QString &) {
        gate.wait();
        ++written;
        return false;
    });
    std::vector<std::unique_ptr<OvFileMediaItem>> items;
    for (int i = 0; i < 7; ++i) {
        const QString path = dir.filePath(QStringLiteral("v%1.mp4").arg(i));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray::number(i));
        file.close();
        items.push_back(std::make_unique<OvFileMediaItem>(MT_Video, QStringLiteral("{v%1}").arg(i), path));
        manager->requestThumbnail(items.back().get());
    }
    gate.waitForWaiting(4);
    EXPECT_EQ(manager->pendingJobs(), 3);
    OvMsgEngine::instance()->sendSignal(OvThumbnailManager::projectClosing, false);
    QCoreApplication::processEvents();
    EXPECT_EQ(manager->pendingJobs(), 0);
    gate.release();
    ASSERT_TRUE(manager->waitForJobs(20000));
    EXPECT_EQ(written.load(), 4);
}

TEST_F(ThumbnailTest, ConcurrentWritersNeverTearTheCacheFile)
{
    const QString target = dir.filePath(QStringLiteral("thumbnail.jpg"));
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([&target, w] {
            QImage picture(320, 180, QImage::Format_RGB32);
            picture.fill(QColor(w * 60, 255 - w * 60, 0));
            for (int i = 0; i < 10; ++i)
                OvThumbnailManager::saveAtomically(picture, target);
        });
    for (std::thread &writer : writers)
        writer.join();
    EXPECT_EQ(QImage(target).size(), QSize(320, 180));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"thumbnail.jpg"});
}

namespace {

// The service installed as the items' thumbnail getter, and a recording
// player in place of the player core.
class ThumbnailCoreTest : public ThumbnailTest
{
protected:
    void SetUp() override
    {
        ThumbnailTest::SetUp();
        OvThumbnailGetter::install(manager.get());
        OvVideoPlayerLoader::install(&loader);
    }
    void TearDown() override
    {
        OvVideoPlayerLoader::install(nullptr);
        OvThumbnailGetter::install(nullptr);
    }

    QString fileOf(const QString &name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(name.toUtf8()) < 0)
            return QString();
        return path;
    }

    // A play list of the items with those GUIDs, in that order.
    static std::unique_ptr<OvPlayListMediaItem> listOf(const QString &id, const QStringList &entryIds)
    {
        QList<OvPlayListMediaItem::Entry> entries;
        for (const QString &entryId : entryIds) {
            OvPlayListMediaItem::Entry entry;
            entry.resourceid = entryId;
            entries.append(entry);
        }
        return std::unique_ptr<OvPlayListMediaItem>(
            OvPlayListMediaItem::create(nullptr, id, QStringLiteral("list"), entries));
    }

    RecordingPlayerLoader loader;
};

} // namespace

TEST_F(ThumbnailCoreTest, FileAndPlayListCoresAreGivenTheServicesPreviewPictures)
{
    const QString clipPath = fileOf(QStringLiteral("clip.mp4"));
    const QString stillPath = fileOf(QStringLiteral("still.png"));
    ASSERT_FALSE(clipPath.isEmpty());
    ASSERT_FALSE(stillPath.isEmpty());
    OvFileMediaItem clip(MT_Video, QStringLiteral("{pv-clip}"), clipPath);
    OvFileMediaItem still(MT_Picture, QStringLiteral("{pv-still}"), stillPath);
    PlainItem ndi(MT_Ndi, QStringLiteral("{pv-ndi}"), QStringLiteral("ndi"));
    ndi.record()->path = QStringLiteral("NDI:studio,10.0.0.2");

    // A file's preview picture is its thumbnail in its cache folder; a live
    // kind's is the kind's picture among the installed thumbnails.
    const QString clipPicture = cache->thumbnailPath(clipPath);
    ASSERT_FALSE(clipPicture.isEmpty());
    EXPECT_NE(clipPicture, cache->thumbnailPath(stillPath));
    EXPECT_TRUE(manager->previewPicturePath(&ndi).endsWith(QStringLiteral("/thumbnail/iconToolsNDIB.png")))
        << qPrintable(manager->previewPicturePath(&ndi));

    RecordingUser user;
    ASSERT_NE(user.createCore(&clip, 0), nullptr);
    ASSERT_EQ(loader.recorder.made.size(), 1);
    EXPECT_EQ(loader.recorder.made[0]->previewPicture, clipPicture);

    using Entry = OvPlayListMediaItem::Entry;
    QList<Entry> entries;
    for (const QString &id : {QStringLiteral("{pv-still}"), QStringLiteral("{pv-gone}"), QStringLiteral("{pv-clip}"),
                              QStringLiteral("{pv-ndi}")}) {
        Entry entry;
        entry.resourceid = id;
        entries.append(entry);
    }
    std::unique_ptr<OvPlayListMediaItem> list(
        OvPlayListMediaItem::create(nullptr, QStringLiteral("{pv-list}"), QStringLiteral("list"), entries));
    ASSERT_NE(user.createCore(list.get(), 0), nullptr);
    ASSERT_EQ(loader.recorder.lists.size(), 1);
    // One picture per file given, in the files' order.
    EXPECT_EQ(loader.recorder.lists[0]->pictures,
              (QStringList{cache->thumbnailPath(stillPath), clipPicture, manager->previewPicturePath(&ndi)}));
    user.releaseAll();
}

TEST_F(ThumbnailCoreTest, APlayListsThumbnailIsACollageOfItsFilesKeptThumbnailsOrElseItsIcon)
{
    // Two pictures whose thumbnails are kept, one without.
    struct Still
    {
        const char *name;
        QColor thumbnail;
    };
    const Still stills[] = {{"b.png", Qt::blue}, {"a.png", Qt::red}, {"c.png", QColor()}};
    QStringList ids;
    std::vector<std::unique_ptr<OvFileMediaItem>> items;
    for (const Still &still : stills) {
        const QString path = fileOf(QString::fromLatin1(still.name));
        ASSERT_FALSE(path.isEmpty());
        if (still.thumbnail.isValid()) {
            QImage kept(320, 180, QImage::Format_RGB32);
            kept.fill(still.thumbnail);
            ASSERT_TRUE(OvThumbnailManager::saveAtomically(kept, cache->thumbnailPath(path)));
        }
        ids.append(QStringLiteral("{collage-%1}").arg(QLatin1String(still.name)));
        items.push_back(std::make_unique<OvFileMediaItem>(MT_Picture, ids.last(), path));
    }
    const auto refreshed = [](OvPlayListMediaItem *list) {
        QSignalSpy changed(list, &OvMediaItemBase::thumbnailChangedSignal);
        list->requestThumbnail();
        return eventually([&] { return changed.count() > 0; });
    };

    // b, a, b again and c: a and b once each, a first (by path).
    std::unique_ptr<OvPlayListMediaItem> list =
        listOf(QStringLiteral("{collage-list}"), {ids[0], ids[1], ids[0], ids[2]});
    ASSERT_TRUE(refreshed(list.get()));
    const QImage collage = list->thumbnail().toImage();
    ASSERT_EQ(collage.size(), QSize(900, 520));
    const QList<QRect> cells = OvThumbnailManager::gridCells(2, 0);
    ASSERT_EQ(cells.size(), 2);
    EXPECT_TRUE(OvTest::nearColour(collage.pixel(cells[0].center()), qRgb(255, 0, 0)));
    EXPECT_TRUE(OvTest::nearColour(collage.pixel(cells[1].center()), qRgb(0, 0, 255)));

    // Nothing kept for any file: the play list's own icon.
    std::unique_ptr<OvPlayListMediaItem> bare = listOf(QStringLiteral("{collage-bare}"), {ids[2]});
    bare->setThumbnail(QPixmap(), false);
    ASSERT_TRUE(refreshed(bare.get()));
    EXPECT_FALSE(bare->thumbnail().isNull());
    EXPECT_EQ(bare->thumbnail().size(),
              QPixmap(QStringLiteral(":/mediaitem/Resources/mediaItem/icon_bofangliebiaoda.png")).size());
}

namespace {

// A recorded station network whose answer to "may this station start
// commands" the test sets.
class OriginatingStationNetwork : public OvRecordingStationNetwork
{
public:
    bool mayOriginateCommands() const override { return originates; }
    bool originates = true;
};

} // namespace

TEST_F(ThumbnailCoreTest, BackupsAndDisplayEndsMakePlayListThumbnailsOnlyWhenTheyMayStartCommands)
{
    const QString path = fileOf(QStringLiteral("kept.png"));
    ASSERT_FALSE(path.isEmpty());
    QImage kept(320, 180, QImage::Format_RGB32);
    kept.fill(Qt::green);
    ASSERT_TRUE(OvThumbnailManager::saveAtomically(kept, cache->thumbnailPath(path)));
    OvFileMediaItem still(MT_Picture, QStringLiteral("{role-still}"), path);
    std::unique_ptr<OvPlayListMediaItem> list = listOf(QStringLiteral("{role-list}"), {QStringLiteral("{role-still}")});
    std::unique_ptr<OvPlayListMediaItem> marker =
        listOf(QStringLiteral("{role-marker}"), {QStringLiteral("{role-still}")});
    OriginatingStationNetwork network;

    struct Case
    {
        int role;
        bool originates;
        bool builds;
    };
    const Case cases[] = {
        {0x1, false, true},  {0x2, false, true},  {0x8, false, true}, {0x4, false, false},
        {0x10, false, false}, {0x14, false, false}, {0x4, true, true}, {0x10, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "role 0x" << std::hex << c.role << " originates " << c.originates);
        network.role = c.role;
        network.originates = c.originates;
        QSignalSpy listChanged(list.get(), &OvMediaItemBase::thumbnailChangedSignal);
        list->requestThumbnail();

        // The collage jobs run one at a time and hand back in order, so once
        // a later request of a station that builds has come back, the first
        // one has come back too if it was ever made.
        network.role = 0x2;
        QSignalSpy markerChanged(marker.get(), &OvMediaItemBase::thumbnailChangedSignal);
        marker->requestThumbnail();
        ASSERT_TRUE(eventually([&] { return markerChanged.count() > 0; }));
        EXPECT_EQ(listChanged.count() > 0, c.builds);
        if (c.builds) {
            EXPECT_EQ(list->thumbnail().size(), QSize(900, 520));
        }
    }
}

TEST(ThumbnailOfOptimisedCopy, APictureWhoseFileIsGoneShowsItsCopyOnlyWhileOptimisationIsOn)
{
    InvokerHelper::initOnLoad();
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("wide.jpg"));
    ASSERT_TRUE(runFfmpeg({"-f", "lavfi", "-i", "color=c=red:s=320x180:d=1", "-vf", "scale=3842:2162",
                           "-frames:v", "1", source}));
    OvPictureOptimize *optimiser = OvPictureOptimize::instance();
    ASSERT_TRUE(optimiser->needsOptimize(source, 0, 0));
    OvThumbnailManager manager;   // on the same process-wide cache as the optimiser
    QSignalSpy done(&manager, &OvThumbnailManager::getMeidaImageDone);
    const QString kept = dir.filePath(QStringLiteral("kept.jpg"));
    ASSERT_TRUE(QFile::copy(source, kept));
    for (const bool optimised : {true, false}) {
        if (!QFileInfo::exists(source)) {
            ASSERT_TRUE(QFile::copy(kept, source));
        }
        OvImageMediaItem item(QStringLiteral("{wide-%1}").arg(optimised), source);
        optimiser->optimizeItem(&item, 0, 0);
        ASSERT_TRUE(eventually([&] { return item.pictureOptEnabled(); })) << "the copy was made and applied";
        const QString copy = item.optimizedPath();
        ASSERT_TRUE(QFileInfo::exists(copy));
        item.setPictureOptRaw(optimised);
        ASSERT_TRUE(QFile::remove(source));

        const int before = done.count();
        manager.requestThumbnail(&item);
        EXPECT_TRUE(QFileInfo::exists(copy)) << "looking for the gone file's thumbnail keeps the copy";
        if (optimised) {
            ASSERT_TRUE(eventually([&] { return done.count() == before + 1; })) << "the copy's thumbnail arrives";
            const QImage got = qvariant_cast<QImage>(done.last().at(1));
            ASSERT_FALSE(got.isNull());
            EXPECT_GT(qRed(got.pixel(got.width() / 2, got.height() / 2)), 200) << "it shows the red picture";
            EXPECT_LT(qGreen(got.pixel(got.width() / 2, got.height() / 2)), 60);
        } else {
            ASSERT_TRUE(manager.waitForJobs(20000));
            QCoreApplication::processEvents();
            EXPECT_EQ(done.count(), before) << "without optimisation a gone file gets no thumbnail";
        }
    }
}
