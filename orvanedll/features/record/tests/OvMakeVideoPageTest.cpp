// The make-video page on the real stage with the player core: the clamps
// of its fields, the region it records, the lengths and disk checks before
// a start, the output names, and the outputs a push and a recording set up
// and release.
#include "features/record/OvMakeVideoPage.h"
#include "features/record/OvVideoRecordManager.h"

#include "ui/programeditor/OvProgramEditWidget.h"

#include "../../../stage/tests/StageTestSupport.h"

#include "OvHostStageRegistry.h"

#include "media/E_MediaType.h"
#include "media/OvFileMediaItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvPlacedClip.h"
#include "support/OvWaitUntil.h"
#include "support/RecordingPlayer.h"

#include "dialogs/OvFrameDialog.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

// Reaches the page's fields as the operator's typing would.
class OvMakeVideoPageTest
{
public:
    explicit OvMakeVideoPageTest(OvMakeVideoPage &page) : p(page) {}
    QString typed(QLineEdit *OvMakeVideoPage::*field, const QString &text)
    {
        QLineEdit *edit = p.*field;
        edit->setText(text);
        emit edit->editingFinished();
        return edit->text();
    }
    QString width(const QString &text) { return typed(&OvMakeVideoPage::customWidth, text); }
    QString height(const QString &text) { return typed(&OvMakeVideoPage::customHeight, text); }
    QString bitrate(const QString &text) { return typed(&OvMakeVideoPage::videoBitrate, text); }
    QString regionWidth(const QString &text) { return typed(&OvMakeVideoPage::regionWidth, text); }
    QTime length(const QTime &time)
    {
        p.length->setTime(time);
        return p.length->time();
    }
    void setName(const QString &text) { p.name->setText(text); }
    QString name() const { return p.name->text(); }
    void setFolder(const QString &text) { p.folder->setText(text); }
    void setTypedLength(const QTime &time)
    {
        p.lengthMode->setCurrentIndex(1);
        p.length->setTime(time);
    }
    void setRegion(int index) { p.region->setCurrentIndex(index); }
    void setRtmp(const QString &text) { p.rtmp->setText(text); }
    bool startRecord() { return p.startRecord() && (p.markStarted(1), true); }
    bool startPush() { return p.startPush() && (p.markStarted(0), true); }
    void stop() { p.stopRecord(); }

private:
    OvMakeVideoPage &p;
};

namespace MakeVideoCases {

const auto *realBinding = ::testing::AddGlobalTestEnvironment(new StageTest::RealBinding);

OvStageItem *makeStage(const QString &id, const QString &name)
{
    return OvCreateStage(&id, &name);
}

// An encode output that notes every setting, in order.
class NotingOutput final : public IOrvaneOutput
{
public:
    explicit NotingOutput(QStringList *calls, HRESULT startResult) : calls(calls), startResult(startResult) {}
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override
    {
        const ULONG left = --refs;
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT QueryInterface(REFIID, void **) override { return E_NOINTERFACE; }
    HRESULT SetVideoInput(IOrvaneRenderObject **, const PointRect *, const PointRect *, int32_t count) override
    {
        return note(QStringLiteral("SetVideoInput(%1)").arg(count));
    }
    HRESULT SetAudioInput(IOrvaneMedia *) override { return note(QStringLiteral("SetAudioInput")); }
    HRESULT SetReferFile(IOrvaneMedia *media) override { return note(QStringLiteral("SetReferFile(%1)").arg(media ? 1 : 0)); }
    HRESULT SetEncodeDuration(int32_t ms) override { return note(QStringLiteral("SetEncodeDuration(%1)").arg(ms)); }
    HRESULT SetVideoEncodeParam(int32_t codec, int32_t w, int32_t h, double fps, int32_t rate) override
    {
        return note(QStringLiteral("SetVideoEncodeParam(%1,%2,%3,%4,%5)").arg(codec).arg(w).arg(h).arg(fps).arg(rate));
    }
    HRESULT SetVideoEncodeParamEx(int32_t codec, int32_t w, int32_t h, double fps, int32_t rate, int32_t quality) override
    {
        return note(QStringLiteral("SetVideoEncodeParamEx(%1,%2,%3,%4,%5,%6)").arg(codec).arg(w).arg(h).arg(fps).arg(rate).arg(quality));
    }
    HRESULT SetAudioEncodeParam(int32_t unused, int32_t channels, int32_t bits, int32_t rate, int32_t bitRate) override
    {
        return note(QStringLiteral("SetAudioEncodeParam(%1,%2,%3,%4,%5)").arg(unused).arg(channels).arg(bits).arg(rate).arg(bitRate));
    }
    HRESULT SetAudioEncodeCodec(int32_t codec) override { return note(QStringLiteral("SetAudioEncodeCodec(%1)").arg(codec)); }
    HRESULT SetMuxFormat(const wchar_t *format) override
    {
        return note(QStringLiteral("SetMuxFormat(%1)").arg(QString::fromWCharArray(format)));
    }
    HRESULT SetOutputUrl(const wchar_t *url) override
    {
        return note(QStringLiteral("SetOutputUrl(%1)").arg(QString::fromWCharArray(url)));
    }
    HRESULT GetListenUrl(const wchar_t *, BSTR *) override { return E_NOTIMPL; }
    HRESULT SetAudioCaptureDeviceIndex(int32_t index) override
    {
        return note(QStringLiteral("SetAudioCaptureDeviceIndex(%1)").arg(index));
    }
    HRESULT SetListenMode(int32_t) override { return S_OK; }
    HRESULT Start() override { return note(QStringLiteral("Start")), startResult; }
    HRESULT Stop() override { return note(QStringLiteral("Stop")); }

private:
    HRESULT note(const QString &call)
    {
        calls->append(call);
        return S_OK;
    }
    QStringList *calls;
    HRESULT startResult;
    std::atomic<ULONG> refs{1};
};

// The player object the page's outputs come from, noting the encode calls.
class EncodePlayer : public MediaTest::RecordingPlayer
{
public:
    HRESULT CreateOutput2(IOrvaneOutput **output) override
    {
        calls.append(QStringLiteral("CreateOutput2"));
        if (refuseOutputs)
            return E_FAIL;
        *output = new NotingOutput(&calls, startResult);
        return S_OK;
    }
    HRESULT RemoveOutput2(IOrvaneOutput *) override { return calls.append(QStringLiteral("RemoveOutput2")), S_OK; }
    HRESULT StartEncode(int32_t mode) override
    {
        return calls.append(QStringLiteral("StartEncode(%1)").arg(mode)), encodeResult;
    }
    HRESULT CancelEncode() override { return calls.append(QStringLiteral("CancelEncode")), S_OK; }
    QStringList calls;
    HRESULT startResult = S_OK;
    bool refuseOutputs = false;
    std::atomic<HRESULT> encodeResult{S_OK};
};

// The running marks of the program editor's badge, as (kind, active).
class BadgeListener : public QObject
{
public:
    BadgeListener() { OvMsgEngine::instance()->subscribe(this, OvMakeVideoPage::RecordRunning); }
    ~BadgeListener() override { OvMsgEngine::instance()->removeReceiver(this); }
    QList<std::pair<int, bool>> marks;

protected:
    void customEvent(QEvent *event) override
    {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        if (const auto *mark = any ? any->valueAs<std::pair<int, bool>>() : nullptr)
            marks.append(*mark);
    }
};

struct PageTest : ::testing::Test
{
    void SetUp() override
    {
        if (!StageTest::RealBinding::player())
            GTEST_SKIP() << "no player core";
        OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), true);
        OvSetStageRegistry(new OvHostStageRegistry(makeStage));
        panel = std::make_unique<OvProgramEditWidget>();
        panel->resize(1024, 600);
        real = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
        ASSERT_TRUE(real);
        OvStageManager::instance()->setCurrentStage(real);
        panel->createRecordFrame4Stage(real);
        ASSERT_TRUE(real->recordFrame());
        OvMakeVideoPage::setFreeSpaceProbe([this](const QString &) { return freeUnits * OvMakeVideoPage::diskUnit; });
        OvMakeVideoPage::setPlayerSource([this] { return &player; });
        OvVideoRecordManager::instance()->recordParam()->path = dir.path();
        page = std::make_unique<OvMakeVideoPage>();
    }
    void TearDown() override
    {
        page.reset();
        OvMakeVideoPage::setFreeSpaceProbe(nullptr);
        OvMakeVideoPage::setPlayerSource(nullptr);
        programs.clear();
        media.reset();
        if (OvStageManager::instance())
            OvStageManager::instance()->setImplementation({});
        panel.reset();
    }
    OvProgramItem *openProgram(const QString &name)
    {
        auto program = std::make_unique<OvProgramItem>(createGuid(), name);
        program->setFromPreplan(createGuid(), 1);
        EXPECT_TRUE(program->createProgCoreObj(StageTest::RealBinding::player()));
        program->open(real, true);
        program->addLayer(createGuid(), QStringLiteral("layer"), 0);
        programs.push_back(std::move(program));
        OvProgramManager::instance()->showProgramCanvas(programs.back().get());
        return programs.back().get();
    }
    OvProgramFileItem *placeClip(OvProgramItem *program, const PointRect &at, qint64 playtime = 10000, bool main = false)
    {
        return OvTest::placeClip(program, at, media, dir.path(), [playtime, main](st_ProgramFileInfoStru &record) {
            record.playMode = 1;
            record.playtime = playtime;
            record.mainfile = main;
        });
    }
    // The title and texts of every box shown while `action` runs, each
    // closed with its first button.
    QList<QStringList> boxesDuring(const std::function<void()> &action, int expected = 1)
    {
        QList<QStringList> seen;
        OvDialogAutoAnswer answers;
        for (int i = 0; i < expected; ++i)
            answers.run([&seen](QWidget *dialog) {
                QStringList texts{dialog->windowTitle()};
                for (QLabel *label : dialog->findChildren<QLabel *>())
                    if (!label->text().isEmpty())
                        texts.append(label->text());
                seen.append(texts);
                dialog->close();
            });
        action();
        return seen;
    }
    static bool mentions(const QList<QStringList> &boxes, const QString &text)
    {
        for (const QStringList &box : boxes)
            if (box.join(QLatin1Char('\n')).contains(text))
                return true;
        return false;
    }

    QTemporaryDir dir;
    std::unique_ptr<OvFileMediaItem> media;
    std::vector<std::unique_ptr<OvProgramItem>> programs;
    std::unique_ptr<OvProgramEditWidget> panel;
    OvStageItem *real = nullptr;
    EncodePlayer player;
    qint64 freeUnits = 100000;
    std::unique_ptr<OvMakeVideoPage> page;
};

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
        QStringLiteral("SetVideoEncodeParam(0,1920,1080,30,0)"),
        QStringLiteral("SetAudioCaptureDeviceIndex(-1)"),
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

// What ffprobe reads of a file: "codec_name=…" lines and "duration=…".
QStringList probed(const QString &file)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "stream=codec_name:format=duration", "-of",
                                            "default=noprint_wrappers=1", file});
    if (!probe.waitForFinished(30000))
        probe.kill();
    return QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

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
