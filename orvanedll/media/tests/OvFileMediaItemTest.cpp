// File items and the core bases: records filled from real media by the real
// player core's reader, the calls on a new core object, init states for
// failures, one shared core for live kinds, always-open shares, and the
// memory-picture answers of drawing kinds. Core objects come from a recording
// player: this build's player core makes no file objects yet.
#include "MediaFixtures.h"
#include "MediaTestSupport.h"
#include "support/RecordingPlayer.h"

#include "media/OvCoreImageMediaItemBase.h"
#include "media/OvFileMediaItem.h"
#include "media/OvMediaTypeRegistry.h"

#include "interfaces/IOrvaneFile.h"
#include "interfaces/MemoryImageRequest.h"
#include "invoker/InvokerHelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace MediaTest;

namespace {

QTemporaryDir *mediaDir()
{
    static QTemporaryDir dir;
    return &dir;
}

struct Media
{
    QString clip, wav, png;
};

const Media &media()
{
    static const Media made = [] {
        // The fingerprint cache writes under the data folder: keep it private.
        qputenv("XDG_DATA_HOME", mediaDir()->filePath(QStringLiteral("data")).toLocal8Bit());
        return Media{makeClip(mediaDir()->filePath(QStringLiteral("clip.mp4"))),
                     makeWav(mediaDir()->filePath(QStringLiteral("tone.wav"))),
                     makePng(mediaDir()->filePath(QStringLiteral("card.png")), 64, 48)};
    }();
    return made;
}

// A live kind of any type whose core opens a given path.
class LiveItem : public OvCoreSingleCoreMediaItemBase
{
public:
    LiveItem(int type, const QString &openPath)
        : OvCoreSingleCoreMediaItemBase(type, QStringLiteral("{live-%1}").arg(type, 0, 16), QStringLiteral("live"))
    {
        record()->path = openPath;
    }
    ~LiveItem() override
    {
        OvSafeObject::invalidate(this);
        releaseAllCores();
    }
    long openCore(IOrvaneRenderObject *core) override
    {
        ++opens;
        auto *file = dynamic_cast<IOrvaneFile *>(core);
        return file ? file->OpenFile(wide(record()->path).c_str()) : 1;
    }
    void updateFromPack(const OvDataPack &) override {}
    int opens = 0;
};

// A drawing kind whose picture the test sets.
class DrawnItem : public OvCoreImageMediaItemBase
{
public:
    DrawnItem() : OvCoreImageMediaItemBase(MT_NumClock, QStringLiteral("{drawn}"), QStringLiteral("drawn")) {}
    ~DrawnItem() override { OvSafeObject::invalidate(this); }
    QImage currentImage(IOrvaneRenderObject *, bool) override { return picture; }
    void updateFromPack(const OvDataPack &) override {}
    void activeChanged(bool active) override { changes.push_back(active); }
    QImage picture;
    std::vector<bool> changes;
};

// Cores from the recording player, media facts from the real player core.
class TestLoader : public RecordingPlayerLoader
{
public:
    GetFileInfoFn fileInfoReader() override { return real.fileInfoReader(); }
    RealPlayerLoader real;
};

struct FileItemTest : ::testing::Test
{
    void SetUp() override
    {
        InvokerHelper::initOnLoad();
        OvVideoPlayerLoader::install(&loader);
    }
    // Only the media facts need real media and the real player core.
    static bool realMediaReady(QString *why)
    {
        if (media().clip.isEmpty() || media().wav.isEmpty() || media().png.isEmpty())
            return *why = QStringLiteral("ffmpeg failed"), false;
        return OvTest::PlayerCoreLibrary::player(why) != nullptr;
    }
    // A path for items whose cores come from the recording player.
    static QString clipPath() { return QStringLiteral("/media/clip.mp4"); }
    void TearDown() override { OvVideoPlayerLoader::install(nullptr); }
    RecordingPlayer &player() { return loader.recorder; }
    TestLoader loader;
};

} // namespace

TEST_F(FileItemTest, InitializeFillsTheRecordFromTheRealFile)
{
    struct Case
    {
        int type;
        QString path;
        int width, height, videoStreams, channels;
        qint64 minDuration, maxDuration;
    };
    const Case cases[] = {
        {MT_Video, media().clip, 320, 240, 1, 2, 1900, 2200},
        {MT_Audio, media().wav, 0, 0, 0, 2, 900, 1100},
        {MT_Picture, media().png, 64, 48, 1, 0, 60000, 60000},
    };
    QString why;
    ASSERT_TRUE(realMediaReady(&why)) << qPrintable(why);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        OvFileMediaItem item(c.type, QStringLiteral("{file}"), c.path);
        EXPECT_EQ(item.initState(), int(IS_Initialising));
        EXPECT_EQ(item.record()->size, QFileInfo(c.path).size());
        EXPECT_EQ(item.name(), QFileInfo(c.path).fileName());
        ASSERT_TRUE(item.initialize());
        EXPECT_EQ(item.initState(), int(IS_Ready));
        EXPECT_EQ(item.sourceState(), int(SS_Present));
        const st_MediaInfoStru &r = *item.record();
        EXPECT_EQ(r.width, c.width);
        EXPECT_EQ(r.height, c.height);
        EXPECT_EQ(r.iVideoNum, c.videoStreams); // the real count, not 0
        EXPECT_EQ(r.iSoundChannelNum, c.channels);
        EXPECT_GE(r.duration, c.minDuration);
        EXPECT_LE(r.duration, c.maxDuration);
        if (c.type == MT_Video) {
            EXPECT_TRUE(r.videoCodec.contains(QStringLiteral("264"))) << r.videoCodec.toStdString();
            EXPECT_TRUE(r.audioCodec.contains(QStringLiteral("AAC"), Qt::CaseInsensitive));
        }
    }
    EXPECT_EQ(OvFileMediaItem(MT_Video, "{v}", media().clip).typeId(), QStringLiteral("ovmedia/video"));
    EXPECT_EQ(OvFileMediaItem(MT_Audio, "{a}", media().wav).typeColor(), QColor(101, 179, 233, 255));
}

TEST_F(FileItemTest, AMissingFileIsMissingAndStaysInitialising)
{
    OvFileMediaItem item(MT_Video, QStringLiteral("{gone}"), QStringLiteral("/no/such/folder/gone.mp4"));
    EXPECT_EQ(item.record()->size, 0);
    EXPECT_TRUE(item.initialize());
    EXPECT_EQ(item.sourceState(), int(SS_Missing));
    EXPECT_EQ(item.initState(), int(IS_Initialising));
    OvFileMediaItem folder(MT_Video, QStringLiteral("{dir}"), QDir::tempPath());
    folder.initialize();
    EXPECT_EQ(folder.sourceState(), int(SS_Missing));
}

namespace {
// A file whose core shows a still picture of its own until it plays.
class PicturedFile : public OvFileMediaItem
{
public:
    using OvFileMediaItem::OvFileMediaItem;
    QString previewPicturePath() const override { return QStringLiteral("/media/still.png"); }
};
} // namespace

TEST_F(FileItemTest, ANewCoreIsPreparedInOrderThenOpenedOnTheFile)
{
    // A new core shows the default picture already: it hears only of one
    // of the file's own.
    OvFileMediaItem plain(MT_Video, QStringLiteral("{open}"), clipPath());
    PicturedFile pictured(MT_Video, QStringLiteral("{pictured}"), clipPath());
    const struct
    {
        const char *name;
        OvFileMediaItem *item;
        QStringList preview;
    } cases[] = {
        {"plain", &plain, {}},
        {"pictured", &pictured, {"SetVideoPreviewPicPath"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int madeBefore = player().made.size();
        const int removedBefore = player().removed.size();
        c.item->record()->interLacedMode = 1;
        RecordingUser user;
        IOrvaneRenderObject *core = user.createCore(c.item, 3);
        ASSERT_NE(core, nullptr);
        ASSERT_EQ(player().made.size(), madeBefore + 1);
        const QStringList expected = QStringList{"SetVideoRenderOption(1)", "Pause(0)"} + c.preview
                                     + QStringList{"SetVideoPreviewMode(3)", "SetSourceTag(clip.mp4)",
                                                   "OpenFile(" + clipPath() + ")"};
        EXPECT_EQ(player().made.last()->calls, expected);
        user.releaseAll();
        EXPECT_EQ(player().made.last()->calls.last(), QStringLiteral("Close"));
        EXPECT_EQ(player().removed.size(), removedBefore + 1);
    }
}

TEST_F(FileItemTest, AFailedOpenIsReportedAsAnOpenFailureAndTheCoreStaysHeld)
{
    player().openResult = E_FAIL;
    OvFileMediaItem item(MT_Video, QStringLiteral("{fails}"), clipPath());
    RecordingUser user;
    IOrvaneRenderObject *core = user.createCore(&item, 0);
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(item.record()->excp, QStringLiteral("内核打开失败"));
    QCoreApplication::sendPostedEvents(&item);
    EXPECT_EQ(item.initState(), int(IS_Failed));
    EXPECT_EQ(user.heldCores(&item).size(), 1);
    user.releaseAll();
}

TEST_F(FileItemTest, WithoutAPlayerObjectNoCoreIsMadeAndTheInitStateSaysWhy)
{
    player().refuse = true;
    OvFileMediaItem file(MT_Video, QStringLiteral("{noplayer}"), clipPath());
    LiveItem capture(MT_Capture, QStringLiteral("DEVICE:error"));
    RecordingUser user;
    EXPECT_EQ(user.createCore(&file, 0), nullptr);
    EXPECT_EQ(file.initState(), int(IS_Failed));
    EXPECT_EQ(user.createCore(&capture, 0), nullptr);
    EXPECT_EQ(capture.initState(), int(IS_Ready));
}

TEST_F(FileItemTest, CreatedFromAPackTheItemCopiesTheRecordAndNamesItselfAfterTheFile)
{
    st_MediaInfoStru saved;
    saved.type = MT_Video;
    saved.resourceid = QStringLiteral("{packed}");
    saved.path = clipPath();
    saved.name = QStringLiteral("stage name");
    saved.width = 640;
    saved.height = 360;
    saved.duration = 1234;
    OvDataPack pack;
    saved.pack(pack);
    std::unique_ptr<OvMediaItemBase> item(OvMediaTypeRegistry::instance()->createFromPack(MT_Video, pack));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->safeId(), QStringLiteral("{packed}"));
    EXPECT_EQ(item->name(), QStringLiteral("clip.mp4"));
    EXPECT_EQ(QSize(item->record()->width, item->record()->height), QSize(640, 360));
    EXPECT_EQ(item->record()->duration, 1234);
    EXPECT_EQ(item->initState(), int(IS_Ready));
}

TEST_F(FileItemTest, APackChangingOnlyTheInterlaceModeAppliesIt)
{
    OvFileMediaItem item(MT_Video, QStringLiteral("{pack}"), clipPath());
    OvDataPack pack;
    item.record()->pack(pack);
    pack.setValue(QStringLiteral("interLacedMode"), 1);
    item.updateFromPack(pack);
    EXPECT_EQ(item.interLacedMode(), 1);
    EXPECT_EQ(item.name(), QStringLiteral("clip.mp4"));
    pack.setValue(QStringLiteral("path"), QStringLiteral("/no/such/folder/moved.mp4"));
    item.updateFromPack(pack);
    EXPECT_EQ(item.sourceState(), int(SS_Missing));
}

TEST_F(FileItemTest, UsersOfALiveItemShareOneCoreThatIsOpenedAgainForEachTake)
{
    LiveItem stream(MT_Http, clipPath());
    RecordingUser first, second;
    IOrvaneRenderObject *a = first.createCore(&stream, 0);
    IOrvaneRenderObject *b = second.createCore(&stream, 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(stream.opens, 2);
    EXPECT_EQ(stream.cores().size(), 1);
    EXPECT_EQ(stream.usersOfCore(a).size(), 2);
    EXPECT_EQ(stream.createCoreFor(nullptr, 0), nullptr);
    first.releaseAll();
    EXPECT_TRUE(stream.hasCores());
    second.releaseAll();
    EXPECT_FALSE(stream.hasCores());
    // A live core is paused before it is handed back.
    const QStringList calls = player().made[0]->calls;
    EXPECT_EQ(calls.mid(calls.size() - 2), (QStringList{"Pause(0)", "Close"}));
}

TEST_F(FileItemTest, AnAlwaysOpenCaptureItemHoldsItsOwnShareAfterInitialize)
{
    LiveItem capture(MT_Capture, clipPath());
    capture.record()->bAlwaysOpen = true;
    ASSERT_TRUE(capture.initialize()); // on the main thread the share is taken at once
    EXPECT_TRUE(capture.alwaysOpenFlag());
    EXPECT_EQ(capture.cores().size(), 1);
    EXPECT_FALSE(capture.hasCores()); // its own share does not count
    RecordingUser program;
    IOrvaneRenderObject *core = program.createCore(&capture, 0);
    EXPECT_EQ(core, capture.firstCore());
    EXPECT_TRUE(capture.hasCores());
    EXPECT_TRUE(player().made[0]->calls.contains(QStringLiteral("SetKeepOpen(1)")));
    program.releaseAll();
    capture.setAlwaysOpen(false);
    EXPECT_TRUE(capture.cores().isEmpty());
    EXPECT_FALSE(capture.alwaysOpenFlag());

    LiveItem stream(MT_Http, clipPath());
    stream.record()->bAlwaysOpen = true;
    stream.initialize(); // streams do not apply the flag here
    EXPECT_FALSE(stream.alwaysOpenFlag());
    EXPECT_EQ(stream.initState(), int(IS_Ready));
}

TEST(MemoryImageProducerTest, AnswersFollowTheInitStateAndPicturesStayAliveUntilTheNextRequest)
{
    InvokerHelper::initOnLoad();
    DrawnItem item;
    MemoryImageRequest request{};
    request.width = 77;
    request.height = 33;

    item.setInitState(IS_Initialising);
    item.pushImage(nullptr, &request);
    EXPECT_EQ(request.data, nullptr);
    EXPECT_EQ(request.width, 77);
    EXPECT_EQ(request.stride, 77 * 4);
    EXPECT_EQ(request.colourType, 1);

    item.setInitState(IS_Failed);
    item.pushImage(nullptr, &request);
    ASSERT_NE(request.data, nullptr);
    EXPECT_EQ(request.width, OvCoreImageMediaItemBase::failurePicture().width());
    EXPECT_EQ(request.colourType, 1);

    item.setInitState(IS_Ready);
    MemoryImageRequest untouched{};
    untouched.width = 5;
    item.pushImage(nullptr, &untouched); // no picture yet: the request is left alone
    EXPECT_EQ(untouched.data, nullptr);
    EXPECT_EQ(untouched.width, 5);

    item.picture = QImage(40, 20, QImage::Format_ARGB32);
    item.picture.fill(qRgba(10, 20, 30, 255));
    item.pushImage(nullptr, &request);
    ASSERT_NE(request.data, nullptr);
    EXPECT_EQ(QSize(request.width, request.height), QSize(40, 20));
    EXPECT_EQ(request.stride, 160);
    // The item replaces its picture; the one handed out is still intact.
    const uint8_t *handedOut = request.data;
    item.picture = QImage(40, 20, QImage::Format_ARGB32);
    item.picture.fill(qRgba(200, 0, 0, 255));
    EXPECT_EQ(handedOut[0], 30); // blue byte of the first picture
    EXPECT_EQ(handedOut[2], 10);
}

TEST_F(FileItemTest, ADrawingItemIsActiveWhileAUserHoldsItsCore)
{
    DrawnItem item;
    item.record()->width = 64;
    item.record()->height = 32;
    RecordingUser user;
    IOrvaneRenderObject *core = user.createCore(&item, 0);
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(player().made[0]->calls.last(), QStringLiteral("OpenMemoryImage(drawn,64,32,1,0)"));
    EXPECT_TRUE(item.isActive());
    user.releaseAll();
    EXPECT_FALSE(item.isActive());
    EXPECT_EQ(item.changes, (std::vector<bool>{true, false}));
}
