// The make-video page on the real stage with the player core: the clamps
// of its fields, the region it records, the lengths and disk checks before
// a start, the output names, and the outputs a push and a recording set up
// and release.
#include "MakeVideoTestSupport.h"

#include "displays/OvPushSreamItem.h"

namespace MakeVideoCases {

const auto *realBinding = ::testing::AddGlobalTestEnvironment(new StageTest::RealBinding);

TEST_F(PageTest, TypedValuesOutsideTheirRangesAreReset)
{
    OvMakeVideoPageTest typing(*page);
    EXPECT_EQ(typing.width(QStringLiteral("99")), QStringLiteral("1920"));
    EXPECT_EQ(typing.width(QStringLiteral("15361")), QStringLiteral("1920"));
    EXPECT_EQ(typing.width(QStringLiteral("100")), QStringLiteral("100"));
    EXPECT_EQ(typing.height(QStringLiteral("15360")), QStringLiteral("15360"));
    EXPECT_EQ(typing.height(QStringLiteral("99")), QStringLiteral("1080"));
    EXPECT_EQ(typing.bitrate(QStringLiteral("255")), QStringLiteral("2048"));
    EXPECT_EQ(typing.bitrate(QStringLiteral("2048000")), QStringLiteral("2048000"));
    EXPECT_EQ(typing.bitrate(QStringLiteral("2048001")), QStringLiteral("2048"));
    EXPECT_EQ(typing.length(QTime(0, 0, 0)), QTime(0, 0, 10));
    EXPECT_EQ(typing.length(QTime(4, 0, 1)), QTime(4, 0, 0));
    EXPECT_EQ(typing.length(QTime(1, 2, 3)), QTime(1, 2, 3));
    typing.setRegion(1);
    EXPECT_EQ(typing.regionWidth(QStringLiteral("19")), QStringLiteral("20"));
    EXPECT_NEAR(OvPointRectGeometry::pointRectToQRectF(real->recordFrame()->dstRect()).width(), 20.0, 0.01);
}

TEST_F(PageTest, TheContentRegionIsTheBoxAroundTheProgramsFiles)
{
    OvProgramItem *program = openProgram(QStringLiteral("box"));
    OvProgramFileItem *a = placeClip(program, OvPointRectGeometry::rectAt(100, 100, 200, 100));
    OvProgramFileItem *b = placeClip(program, OvPointRectGeometry::rectAt(300, 250, 200, 150));
    QRectF expected;
    for (OvProgramFileItem *file : {a, b}) {
        ASSERT_TRUE(file->renderRect());
        expected |= OvPointRectGeometry::pointRectToQRectF(file->renderRect()->dstRect());
    }
    page->fitRegionToContent();
    const QRectF frame = OvPointRectGeometry::pointRectToQRectF(real->recordFrame()->dstRect());
    EXPECT_NEAR(frame.left(), expected.left(), 0.01);
    EXPECT_NEAR(frame.top(), expected.top(), 0.01);
    EXPECT_NEAR(frame.width(), expected.width(), 0.01);
    EXPECT_NEAR(frame.height(), expected.height(), 0.01);
    EXPECT_NEAR(expected.width() / expected.height(), 400.0 / 300.0, 0.01) << "the files span 400 x 300 of the stage";
}

TEST_F(PageTest, TheProgramsLengthIsItsMainFilesElseItsLongest)
{
    EXPECT_EQ(page->programDuration(), 0);
    OvProgramItem *program = openProgram(QStringLiteral("lengths"));
    placeClip(program, OvPointRectGeometry::rectAt(0, 0, 100, 100), 120000);
    EXPECT_EQ(page->programDuration(), 120000);
    placeClip(program, OvPointRectGeometry::rectAt(0, 0, 100, 100), 90000, true);
    EXPECT_EQ(page->programDuration(), 90000);
}

TEST_F(PageTest, TheDiskChecksCountUnitsOfAThousandAndTwentyFourKilobytes)
{
    EXPECT_EQ(OvMakeVideoPage::neededUnits(2048, 128, 600), 1530);
    OvProgramItem *program = openProgram(QStringLiteral("disk"));
    placeClip(program, OvPointRectGeometry::rectAt(0, 0, 1920, 1080));
    page->fitRegionToContent();
    OvMakeVideoPageTest typing(*page);
    typing.setFolder(dir.path());
    struct Case
    {
        qint64 units;
        bool estimate;
        bool passes;
        QString text;
    };
    const QList<Case> cases{
        {199, false, false, QStringLiteral("磁盘空间不足200M，请重新选择存储路径")},
        {200, false, true, QString()},
        {1529, true, false, QStringLiteral("磁盘空间不足，请重新选择存储路径")},
        {1530, true, true, QString()},
    };
    page->kindBox()->setCurrentIndex(OvMakeVideoPage::Record);
    typing.setTypedLength(QTime(0, 10, 0));
    typing.bitrate(QStringLiteral("2048"));
    for (const Case &disk : cases) {
        freeUnits = disk.units;
        typing.setName(QStringLiteral("show"));
        bool passed = false;
        const auto boxes = boxesDuring([&] { passed = page->checkParam(!disk.estimate); }, disk.passes ? 0 : 1);
        EXPECT_EQ(passed, disk.passes) << disk.units;
        if (!disk.passes)
            EXPECT_TRUE(mentions(boxes, disk.text)) << disk.units;
    }
    EXPECT_EQ(page->runRecord().target, QDir(dir.path()).filePath(QStringLiteral("show.mp4")));
    EXPECT_EQ(page->runRecord().duration, 600000);
}

TEST_F(PageTest, AnEmptyRegionAnEmptyNameAndReservedCharactersAreRefused)
{
    OvMakeVideoPageTest typing(*page);
    typing.setFolder(dir.path());
    auto boxes = boxesDuring([&] { EXPECT_FALSE(page->checkParam(true)); });
    EXPECT_TRUE(mentions(boxes, QStringLiteral("合成区域内没有可录制对象")));
    placeClip(openProgram(QStringLiteral("names")), OvPointRectGeometry::rectAt(0, 0, 1920, 1080));
    page->fitRegionToContent();
    typing.setName(QStringLiteral("  "));
    boxes = boxesDuring([&] { EXPECT_FALSE(page->checkParam(true)); });
    EXPECT_TRUE(mentions(boxes, QStringLiteral("合成名不能为空")));
    EXPECT_EQ(typing.name(), QStringLiteral("合成"));
    typing.setName(QStringLiteral("../escape"));
    boxes = boxesDuring([&] { EXPECT_FALSE(page->checkParam(true)); });
    EXPECT_EQ(boxes.size(), 1);
    typing.setFolder(dir.filePath(QStringLiteral("missing")));
    typing.setName(QStringLiteral("ok"));
    boxes = boxesDuring([&] { EXPECT_FALSE(page->checkParam(true)); });
    EXPECT_TRUE(mentions(boxes, QStringLiteral("路径不存在，请重新选择存储路径")));
}

TEST_F(PageTest, ATakenOutputNameGetsTheFirstFreeCounter)
{
    const auto touch = [this](const char *name) { QFile(dir.filePath(QLatin1String(name))).open(QIODevice::WriteOnly); };
    EXPECT_EQ(OvMakeVideoPage::freeOutputName(dir.path(), QStringLiteral("show")), QStringLiteral("show"));
    touch("show.jpg");
    EXPECT_EQ(OvMakeVideoPage::freeOutputName(dir.path(), QStringLiteral("show")), QStringLiteral("show(1)"))
        << "a picture of the name takes it from a video too";
    touch("show(1).mp4");
    EXPECT_EQ(OvMakeVideoPage::freeOutputName(dir.path(), QStringLiteral("show")), QStringLiteral("show(2)"));
    EXPECT_TRUE(OvMakeVideoPage::isFolderWritable(dir.path()));
    EXPECT_FALSE(OvMakeVideoPage::isFolderWritable(dir.filePath(QStringLiteral("missing"))));
    EXPECT_EQ(QDir(dir.path()).entryList(QStringList{QStringLiteral("*.png")}, QDir::Files).size(), 0)
        << "the probe leaves nothing behind";
}

TEST_F(PageTest, ARecordingSetsUpAnMp4OutputAndReleasesItOnStop)
{
    placeClip(openProgram(QStringLiteral("record")), OvPointRectGeometry::rectAt(0, 0, 1920, 1080));
    OvMakeVideoPageTest typing(*page);
    typing.setFolder(dir.path());
    typing.setName(QStringLiteral("take"));
    page->kindBox()->setCurrentIndex(OvMakeVideoPage::Record);
    BadgeListener badge;
    ASSERT_TRUE(typing.startRecord());
    OvTest::turnEventsUntil([this] { return player.calls.contains(QStringLiteral("StartEncode(0)")); });
    const int canvases = real->canvasInStage(false).size();
    const QString target = QDir(dir.path()).filePath(QStringLiteral("take.mp4"));
    const QStringList expected{
        QStringLiteral("CreateOutput2"),
        QStringLiteral("SetVideoInput(%1)").arg(canvases),
        QStringLiteral("SetReferFile(0)"),
        QStringLiteral("SetEncodeDuration(-1)"),
        QStringLiteral("SetAudioCaptureDeviceIndex(-1)"),
        QStringLiteral("SetAudioEncodeCodec(86018)"),
        // The rate mode the push view left on: the typed bit rate, no quality step.
        QStringLiteral("SetVideoEncodeParamEx(0,1920,1080,30,2048,0)"),
        QStringLiteral("SetAudioEncodeParam(1,-1,-1,44100,128)"),
        QStringLiteral("SetOutputUrl(%1)").arg(target),
        QStringLiteral("SetMuxFormat(mp4)"),
        QStringLiteral("StartEncode(0)"),
    };
    EXPECT_EQ(player.calls.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
    EXPECT_TRUE(page->isRecording());
    EXPECT_EQ(page->startButton()->text(), QStringLiteral("停止"));
    player.calls.clear();
    typing.stop();
    EXPECT_EQ(player.calls, (QStringList{QStringLiteral("CancelEncode"), QStringLiteral("RemoveOutput2")}));
    EXPECT_EQ(page->startButton()->text(), QStringLiteral("开始合成"));
    EXPECT_EQ(typing.name(), QStringLiteral("合成"));
    OvTest::turnEventsUntil([&badge] { return badge.marks.size() == 2; });
    EXPECT_EQ(badge.marks, (QList<std::pair<int, bool>>{{1, true}, {0, false}}));
}

TEST_F(PageTest, APushSetsUpAnFlvOutputAndAFailedStartStopsAndTells)
{
    placeClip(openProgram(QStringLiteral("push")), OvPointRectGeometry::rectAt(0, 0, 1920, 1080));
    OvMakeVideoPageTest typing(*page);
    typing.setRtmp(QStringLiteral("  RTMP://127.0.0.1/live/a "));
    player.startResult = E_FAIL;
    QList<QStringList> boxes = boxesDuring([&] {
        ASSERT_TRUE(typing.startPush());
        OvTest::turnEventsUntil([this] { return !page->isRecording(); });
    });
    const int canvases = real->canvasInStage(false).size();
    const QStringList expected{
        QStringLiteral("CreateOutput2"),
        QStringLiteral("SetVideoInput(%1)").arg(canvases),
        QStringLiteral("SetVideoEncodeParam(0,1920,1080,30,2048)"),
        // The mixer of this program plays no sound: the push carries the
        // pictures alone rather than wait for sound.
        QStringLiteral("SetAudioCaptureDeviceIndex(%1)").arg(OvPushSreamItem::soundDevice()),
        QStringLiteral("SetAudioEncodeCodec(86018)"),
        QStringLiteral("SetOutputUrl(RTMP://127.0.0.1/live/a)"),
        QStringLiteral("SetMuxFormat(flv)"),
        QStringLiteral("Start"),
        QStringLiteral("Stop"),
        QStringLiteral("RemoveOutput2"),
    };
    EXPECT_EQ(player.calls, expected);
    EXPECT_TRUE(mentions(boxes, QStringLiteral("推流失败，请检查平台地址是否错误或不支持rtmp")));
    EXPECT_TRUE(page->startButton()->isEnabled());

    typing.setRtmp(QStringLiteral("http://127.0.0.1/live"));
    boxes = boxesDuring([&] { EXPECT_FALSE(typing.startPush()); });
    EXPECT_TRUE(mentions(boxes, QStringLiteral("推流失败，请检查平台地址是否错误或不支持rtmp")));
}

TEST_F(PageTest, AnOutputTheCoreDoesNotMakeIsToldAndNothingRuns)
{
    placeClip(openProgram(QStringLiteral("refused")), OvPointRectGeometry::rectAt(0, 0, 1920, 1080));
    OvMakeVideoPageTest typing(*page);
    typing.setFolder(dir.path());
    page->kindBox()->setCurrentIndex(OvMakeVideoPage::Record);
    player.refuseOutputs = true;
    auto boxes = boxesDuring([&] { EXPECT_FALSE(typing.startRecord()); });
    EXPECT_TRUE(mentions(boxes, QStringLiteral("无法创建录制输出，录制未开始。")));
    typing.setRtmp(QStringLiteral("rtmp://127.0.0.1/live/a"));
    boxes = boxesDuring([&] { EXPECT_FALSE(typing.startPush()); });
    EXPECT_TRUE(mentions(boxes, QStringLiteral("无法创建推流输出，推流未开始。")));
    EXPECT_FALSE(page->isRecording());
    EXPECT_EQ(player.calls.filter(QStringLiteral("StartEncode")).size(), 0);
}

TEST_F(PageTest, AnEncodeTheCoreRefusesStopsTheRecordingAndTells)
{
    placeClip(openProgram(QStringLiteral("encode")), OvPointRectGeometry::rectAt(0, 0, 1920, 1080));
    OvMakeVideoPageTest typing(*page);
    typing.setFolder(dir.path());
    page->kindBox()->setCurrentIndex(OvMakeVideoPage::Record);
    player.encodeResult = E_FAIL;
    const auto boxes = boxesDuring([&] {
        ASSERT_TRUE(typing.startRecord());
        OvTest::turnEventsUntil([this] { return !page->isRecording(); });
    });
    EXPECT_FALSE(page->isRecording());
    EXPECT_TRUE(mentions(boxes, QStringLiteral("录制失败，无法开始编码。")));
    EXPECT_EQ(player.calls.mid(player.calls.size() - 2),
              (QStringList{QStringLiteral("CancelEncode"), QStringLiteral("RemoveOutput2")}));
}

TEST_F(PageTest, TheDiskWatchStopsARecordingBelowTwoHundredUnits)
{
    placeClip(openProgram(QStringLiteral("watch")), OvPointRectGeometry::rectAt(0, 0, 1920, 1080));
    OvMakeVideoPageTest typing(*page);
    typing.setFolder(dir.path());
    ASSERT_TRUE(typing.startRecord());
    freeUnits = 200;
    page->IsDiskAvailable();
    EXPECT_TRUE(page->isRecording());
    freeUnits = 199;
    const auto boxes = boxesDuring([&] { page->IsDiskAvailable(); });
    EXPECT_FALSE(page->isRecording());
    EXPECT_TRUE(mentions(boxes, QStringLiteral("磁盘空间不够200M，已停止录制。")));
}

TEST_F(PageTest, SavedSettingsFollowTheControls)
{
    OvMakeVideoPageTest typing(*page);
    page->kindBox()->setCurrentIndex(OvMakeVideoPage::Record);
    typing.setName(QStringLiteral("  夜场 "));
    typing.setRegion(1);
    typing.width(QStringLiteral("1280"));
    page->saveSettings();
    const auto saved = OvVideoRecordManager::instance()->recordParam();
    EXPECT_EQ(saved->name, QStringLiteral("夜场"));
    EXPECT_EQ(saved->recordRegion, 1);
    EXPECT_EQ(saved->recordType, 1);
    EXPECT_EQ(saved->fps, 3);
    EXPECT_EQ(saved->audioBitrate, 1);
}

} // namespace MakeVideoCases

namespace MakeVideoCases {

TEST_F(PageTest, ARecordingWithThePlayerCoreGivesAnH264Mp4OfItsLength)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
        GTEST_SKIP() << "no ffprobe";
    OvMakeVideoPage::setPlayerSource(nullptr);
    placeClip(openProgram(QStringLiteral("real")), OvPointRectGeometry::rectAt(0, 0, 1920, 1080));
    OvMakeVideoPageTest typing(*page);
    typing.setFolder(dir.path());
    typing.setName(QStringLiteral("recorded"));
    page->kindBox()->setCurrentIndex(OvMakeVideoPage::Record);
    ASSERT_TRUE(typing.startRecord());
    OvTest::turnEventsFor(5000);
    ASSERT_TRUE(page->isRecording()) << "the core took the encode";
    typing.stop();
    const QString file = dir.filePath(QStringLiteral("recorded.mp4"));
    ASSERT_TRUE(OvTest::turnEventsUntil([&file] { return QFileInfo(file).size() > 0; }, 10000));
    QStringList read;
    OvTest::turnEventsUntil([&] { return (read = probed(file)).size() >= 2; }, 10000);
    EXPECT_TRUE(read.contains(QStringLiteral("codec_name=h264"))) << read.join(' ').toStdString();
    // The sound (AAC) is only written while the mixer has an open output
    // stream, which this program does not open.
    const QStringList duration = read.filter(QStringLiteral("duration="));
    ASSERT_FALSE(duration.isEmpty());
    EXPECT_NEAR(duration.first().mid(9).toDouble(), 5.0, 0.5) << read.join(' ').toStdString();
}

} // namespace MakeVideoCases

namespace MakeVideoCases {

// With OV_SCREENSHOT_DIR set, the page of each kind is saved there for a
// person to look at; the check is that a push shows its address row and a
// recording its folder row.
TEST_F(PageTest, ThePageShowsTheRowsOfEachKind)
{
    const QString folder = qEnvironmentVariable("OV_SCREENSHOT_DIR");
    page->resize(380, 760);
    page->show();
    for (int kind : {OvMakeVideoPage::Push, OvMakeVideoPage::Record}) {
        page->kindBox()->setCurrentIndex(kind);
        QApplication::processEvents();
        const QList<QLabel *> labels = page->findChildren<QLabel *>();
        const auto shows = [&labels](const QString &text) {
            for (QLabel *label : labels)
                if (label->text() == text && label->isVisible())
                    return true;
            return false;
        };
        EXPECT_EQ(shows(QStringLiteral("推流地址：")), kind == OvMakeVideoPage::Push);
        EXPECT_EQ(shows(QStringLiteral("存储路径：")), kind == OvMakeVideoPage::Record);
        EXPECT_EQ(shows(QStringLiteral("质量：")), kind == OvMakeVideoPage::Record);
        if (!folder.isEmpty())
            page->grab().save(QDir(folder).filePath(QStringLiteral("makevideo_kind%1_zh.png").arg(kind)));
    }
}

} // namespace MakeVideoCases
