// Composing and screenshots from the make-video page: the produce-video
// dialog's encode output and its settings, the offline encode rule, the
// length of a pre-plan chain, the core's progress and end, the rebinding
// when the stage loses a canvas, the refusals before a compose that drives
// the live stage, and a screenshot of the record frame with the player core.
#include "MakeVideoTestSupport.h"

#include "features/record/OvPrePlanChainLength.h"
#include "features/record/OvProduceVideoDlg.h"

#include "library/OvMediaLibraryManager.h"
#include "media/OvOfficeMedia.h"
#include "programs/OvProgramOfficeFileItem.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "project/OvProjectParts.h"

#include "command/OvStationNetwork.h"
#include "datapack/OvDataPack.h"

#include <QAbstractButton>
#include <algorithm>
#include <QImage>
#include <QImageReader>

namespace MakeVideoCases {

// A station network that knows one peer.
class OnePeerNetwork : public OvCMD::OvStationNetwork
{
public:
    bool hasCore() const override { return true; }
    int localRole() const override { return 1; }
    int peerCount(int) const override { return 1; }
    bool peerCommandsAccepted() const override { return true; }
    void sendCommandToPeers(int, int, const OvDataPack &) override {}
};

struct ComposeTest : PageTest
{
    void SetUp() override
    {
        PageTest::SetUp();
        if (IsSkipped())
            return;
        library = std::make_unique<OvMediaLibraryManager>();
        library->makeDefaultGroups(false);
        group = new OvMediaGroup(createGuid(), QStringLiteral("演出"), 8);
        library->root()->addChild(group, -1, false);
    }
    void TearDown() override
    {
        PageTest::TearDown();
        library.reset();
    }
    // A pre-plan whose one program holds "file" records of these values.
    OvPrePlanMediaItem *prePlan(const QList<QVariantMap> &files)
    {
        OvDataPack program = OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("p"), {createGuid()});
        for (const QVariantMap &values : files) {
            OvDataPack file;
            file.setName(QStringLiteral("file"));
            for (auto value = values.cbegin(); value != values.cend(); ++value)
                file.setValue(value.key(), value.value());
            program.children().first().appendChild(file);
        }
        return OvPrePlanMediaItem::makeFromProgramPacks(createGuid(), {program}, QStringLiteral("pp"), 0, 0, group,
                                                        false);
    }
    static QVariantMap file(int endMode, int playMode, qint64 playtime, int playCount = 1, const QString &next = {})
    {
        return {{QStringLiteral("endMode"), endMode},      {QStringLiteral("playMode"), playMode},
                {QStringLiteral("playtime"), playtime},    {QStringLiteral("playCount"), playCount},
                {QStringLiteral("nextPlayResourceId"), next}};
    }
    // Runs a compose of the chosen kind; `inside` runs while the
    // produce-video dialog is open, then its Cancel closes it.
    void compose(int kind, const std::function<void(OvProduceVideoDlg *)> &inside, bool confirm = true)
    {
        page->kindBox()->setCurrentIndex(kind);
        OvMakeVideoPageTest typing(*page);
        typing.setFolder(dir.path());
        typing.setName(QStringLiteral("made"));
        OvDialogAutoAnswer answers;
        answers.clickButton(confirm ? QStringLiteral("确认") : QStringLiteral("取消"));
        answers.run([this, &inside](QWidget *dialog) {
            auto *body = dialog->findChild<OvProduceVideoDlg *>();
            ASSERT_TRUE(body);
            inside(body);
            // Cancel, which reads "关闭" once the work has ended.
            for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
                if (OvFrameDialog::standardButton(button) == OvFrameDialog::Cancel && button->isVisible()) {
                    closeText = button->text();
                    button->click();
                    break;
                }
        });
        answers.setTimeout(30000);
        typing.startCompose();
        EXPECT_EQ(answers.timedOut(), 0);
    }
    QStringList callNames() const
    {
        QStringList names;
        for (const QString &call : player.calls)
            names.append(call.section(QLatin1Char('('), 0, 0));
        return names;
    }
    static bool recordingFlag() { return OvConfiger::instance()->getConfigBool(QStringLiteral("RT_VideoRecording")); }

    std::unique_ptr<OvMediaLibraryManager> library;
    OvMediaGroup *group = nullptr;
    QString closeText;
};

TEST_F(ComposeTest, AProgramComposeEncodesOfflineForItsLengthAndEndsWithTheCore)
{
    placeClip(openProgram(QStringLiteral("compose")), OvPointRectGeometry::rectAt(0, 0, 1920, 1080), 10000, true);
    bool runningBefore = false, flagWhileEncoding = false, rebound = false;
    int progressShown = 0;
    QString tipAtEnd;
    compose(OvMakeVideoPage::ComposeProgram, [&](OvProduceVideoDlg *body) {
        runningBefore = body->isRunningView();
        ASSERT_TRUE(OvTest::turnEventsUntil([this] { return player.calls.contains(QStringLiteral("StartEncode(1)")); },
                                            10000));
        flagWhileEncoding = recordingFlag();
        const int inputs = player.calls.filter(QStringLiteral("SetVideoInput")).size();
        OvMsgEngine::instance()->sendSignal(OvProduceVideoDlg::CanvasRemoved, false);
        rebound = player.calls.filter(QStringLiteral("SetVideoInput")).size() != inputs;
        OvMsgEngine::instance()->sendMessage(OvProduceVideoDlg::EncodeProgress, 40.0f, false);
        progressShown = body->progress();
        OvMsgEngine::instance()->sendSignal(OvProduceVideoDlg::EncodeDone, false);
        tipAtEnd = body->isRunningView() ? QString() : body->tipText();
    });
    EXPECT_TRUE(runningBefore);
    EXPECT_TRUE(flagWhileEncoding) << "the remote control rests while the program is composed";
    EXPECT_FALSE(rebound) << "a program compose keeps its input";
    EXPECT_EQ(progressShown, 40);
    EXPECT_EQ(tipAtEnd, QStringLiteral("合成完成"));
    EXPECT_EQ(closeText, QStringLiteral("关闭")) << "an ended compose has nothing to cancel";
    EXPECT_FALSE(recordingFlag());
    const QStringList expected{"CreateOutput2",    "SetVideoInput",        "SetReferFile",
                               "SetEncodeDuration", "SetAudioCaptureDeviceIndex", "SetAudioEncodeCodec",
                               "SetVideoEncodeParamEx", "SetAudioEncodeParam", "SetOutputUrl",
                               "SetMuxFormat",     "StartEncode",          "CancelEncode",
                               "RemoveOutput2"};
    EXPECT_EQ(callNames(), expected) << player.calls.join(' ').toStdString();
    EXPECT_TRUE(player.calls.contains(QStringLiteral("SetEncodeDuration(10000)")));
    EXPECT_TRUE(player.calls.contains(QStringLiteral("SetOutputUrl(%1)").arg(dir.filePath(QStringLiteral("made.mp4")))));
    EXPECT_TRUE(player.calls.contains(QStringLiteral("SetMuxFormat(mp4)")));
}

TEST_F(ComposeTest, OnlyAProgramComposeOfSafeMediaEncodesOffline)
{
    OvProgramItem *program = openProgram(QStringLiteral("modes"));
    placeClip(program, OvPointRectGeometry::rectAt(0, 0, 1920, 1080));
    EXPECT_TRUE(OvMakeVideoPage::mayEncodeOffline(program)) << "a video plays at any speed";
    EXPECT_FALSE(OvMakeVideoPage::mayEncodeOffline(nullptr));
    OvMakeVideoPageTest typing(*page);
    typing.setFolder(dir.path());
    const struct
    {
        int kind;
        int mode;
    } kinds[] = {{OvMakeVideoPage::ComposeProgram, 1}, {OvMakeVideoPage::ComposeChain, 0},
                 {OvMakeVideoPage::Record, 0}, {OvMakeVideoPage::Screenshot, 0}};
    for (const auto &chosen : kinds) {
        page->kindBox()->setCurrentIndex(chosen.kind);
        page->buildRecordParam();
        EXPECT_EQ(page->runRecord().encodeMode, chosen.mode) << chosen.kind;
    }
    // A web page runs in real time: the program composes as it plays.
    OvTest::placeClip(program, OvPointRectGeometry::rectAt(0, 0, 100, 100), media, dir.path(),
                      [](st_ProgramFileInfoStru &record) { record.type = MT_Browser; });
    EXPECT_FALSE(OvMakeVideoPage::mayEncodeOffline(program));
    page->kindBox()->setCurrentIndex(OvMakeVideoPage::ComposeProgram);
    page->buildRecordParam();
    EXPECT_EQ(page->runRecord().encodeMode, 0);
}

TEST_F(ComposeTest, TheChainLengthSumsEachHandOverAndEndsOnAPrePlanWithoutOne)
{
    OvPrePlanMediaItem *last = prePlan({file(0, 1, 4000), file(0, 1, 9000)});
    OvPrePlanMediaItem *repeated = prePlan({file(2, 2, 2000, 3)});
    // "Next in the group" goes from `repeated` to the one after it.
    group->removeChild(last, false);
    group->addChild(last, group->indexOfChild(repeated) + 1, false);
    OvPrePlanMediaItem *first = prePlan({file(0, 1, 700), file(3, 0, 5000, 1, repeated->guid())});
    ASSERT_TRUE(first && repeated && last);
    EXPECT_EQ(OvPrePlanChainLength::from(first), 5000 + 3 * 2000 + 4000);
    EXPECT_EQ(OvPrePlanChainLength::from(last), 4000) << "a pre-plan without a follow-up counts once";
    EXPECT_EQ(OvPrePlanChainLength::from(nullptr), 0);
    OvPrePlanMediaItem *loop = prePlan({file(3, 1, 1500)});
    loop->programPack().children().first().children().first().setValue(QStringLiteral("nextPlayResourceId"),
                                                                          loop->guid());
    EXPECT_EQ(OvPrePlanChainLength::from(loop), 1500) << "a chain that returns is counted to its return";

    library->setRealPrePlan(first);
    EXPECT_EQ(page->preplanChainDuration(), 15000);
    placeClip(openProgram(QStringLiteral("chain")), OvPointRectGeometry::rectAt(0, 0, 1920, 1080));
    bool rebound = false;
    compose(OvMakeVideoPage::ComposeChain, [&](OvProduceVideoDlg *) {
        ASSERT_TRUE(OvTest::turnEventsUntil([this] { return player.calls.contains(QStringLiteral("StartEncode(0)")); },
                                            10000));
        EXPECT_FALSE(recordingFlag()) << "a chain compose leaves the remote control listening";
        const int inputs = player.calls.filter(QStringLiteral("SetVideoInput")).size();
        OvMsgEngine::instance()->sendSignal(OvProduceVideoDlg::CanvasRemoved, false);
        rebound = player.calls.filter(QStringLiteral("SetVideoInput")).size() == inputs + 1;
    });
    EXPECT_TRUE(player.calls.contains(QStringLiteral("SetEncodeDuration(15000)"))) << player.calls.join(' ').toStdString();
    EXPECT_TRUE(rebound) << "the chain's output follows the stage's canvases";
}

TEST_F(ComposeTest, AComposeAsksFirstAndIsRefusedWhilePeerStationsFollow)
{
    placeClip(openProgram(QStringLiteral("asked")), OvPointRectGeometry::rectAt(0, 0, 1920, 1080));
    page->kindBox()->setCurrentIndex(OvMakeVideoPage::ComposeProgram);
    OvMakeVideoPageTest typing(*page);
    typing.setFolder(dir.path());
    QList<QStringList> boxes = boxesDuring([&] { typing.startCompose(); });
    EXPECT_TRUE(mentions(boxes, QStringLiteral("实时画布将停止"))) << "the question says the live output stops";
    EXPECT_TRUE(player.calls.isEmpty()) << "declined: nothing starts";

    OnePeerNetwork peers;
    OvCMD::OvStationNetwork *before = OvCMD::OvStationNetwork::install(&peers);
    boxes = boxesDuring([&] { typing.startCompose(); });
    OvCMD::OvStationNetwork::install(before);
    EXPECT_TRUE(mentions(boxes, QStringLiteral("已连接其他站点"))) << boxes.value(0).join(' ').toStdString();
    EXPECT_TRUE(player.calls.isEmpty());
}

TEST_F(ComposeTest, TheProjectsCloseLetsTheRemoteControlListenAgain)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("RT_VideoRecording"), true);
    OvProjectParts::shared().clear(QStringLiteral("VideoRecord"));
    EXPECT_FALSE(recordingFlag());
}

TEST_F(ComposeTest, AScreenshotIsAJpegOfTheChosenSizeAndAFailedOneSaysSo)
{
    OvMakeVideoPage::setPlayerSource(nullptr);
    placeClip(openProgram(QStringLiteral("shot")), OvPointRectGeometry::rectAt(0, 0, 1920, 1080));
    page->fitRegionToContent();
    QList<int> seen;
    QString tip;
    OvMakeVideoPageTest typing(*page);
    typing.width(QStringLiteral("640"));
    typing.height(QStringLiteral("360"));
    for (QComboBox *box : page->findChildren<QComboBox *>())
        if (box->findText(QStringLiteral("1920*1080")) >= 0)
            box->setCurrentIndex(3);
    compose(OvMakeVideoPage::Screenshot, [&](OvProduceVideoDlg *body) {
        OvTest::turnEventsUntil([body] { return !body->isRunningView(); }, 20000);
        seen.append(body->progress());
        tip = body->tipText();
    });
    EXPECT_EQ(seen, QList<int>{100});
    EXPECT_EQ(tip, QStringLiteral("截图成功"));
    const QString picture = dir.filePath(QStringLiteral("made.jpg"));
    QImageReader reader(picture);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    EXPECT_EQ(reader.size(), QSize(640, 360));

    // A target the capture cannot write: a folder of that name is there.
    auto run = std::make_shared<st_MakeVideoParam>();
    run->recordType = OvMakeVideoPage::Screenshot;
    run->size = QStringLiteral("320*180");
    run->target = dir.filePath(QStringLiteral("taken.jpg"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.jpg")));
    run->recordFrame = real->recordFrame();
    OvProduceVideoDlg failing(run);
    failing.setFinishText(QStringLiteral("截图成功"));
    failing.setParam(nullptr);
    // The bar counts up by tens while the capture runs, and stops at 100.
    QList<int> counted;
    ASSERT_TRUE(OvTest::turnEventsUntil([&failing, &counted] {
        if (failing.isRunningView() && (counted.isEmpty() || counted.last() != failing.progress()))
            counted.append(failing.progress());
        return !failing.isRunningView();
    }, 20000));
    EXPECT_FALSE(counted.isEmpty());
    for (int i = 0; i < counted.size(); ++i)
        EXPECT_EQ(counted[i] % 10, 0) << counted[i];
    EXPECT_TRUE(std::is_sorted(counted.cbegin(), counted.cend()));
    EXPECT_LE(counted.last(), 100);
    // A capture that cannot be written is told as soon as the core knows,
    // often before the bar's first tick; when the bar did tick, it began at 10.
    const auto firstTick = std::find_if(counted.cbegin(), counted.cend(), [](int value) { return value > 0; });
    if (firstTick != counted.cend())
        EXPECT_EQ(*firstTick, 10) << "the first tick";
    EXPECT_EQ(failing.tipText(), QStringLiteral("截图失败!"));
    EXPECT_EQ(failing.progress(), 100);
}

} // namespace MakeVideoCases

namespace MakeVideoCases {

// A compose that cannot start ends with a text in the dialog instead of
// waiting on its running view, and leaves nothing encoding.
TEST_F(ComposeTest, AComposeWithoutALoadedProgramEndsWithAMessage)
{
    auto run = std::make_shared<st_MakeVideoParam>();
    run->recordType = OvMakeVideoPage::ComposeProgram;
    run->size = QStringLiteral("640*360");
    run->duration = 10000;
    run->target = dir.filePath(QStringLiteral("never.mp4"));
    run->recordFrame = real->recordFrame();
    {
        OvProduceVideoDlg body(run);
        body.setParam(nullptr);
        EXPECT_FALSE(body.isRunningView());
        EXPECT_EQ(body.tipText(), QStringLiteral("没有当前节目，无法合成。"));
        EXPECT_FALSE(body.isEncoding());
    }
    EXPECT_EQ(player.calls.mid(player.calls.size() - 2),
              (QStringList{QStringLiteral("CancelEncode"), QStringLiteral("RemoveOutput2")}));

    // A program without its core object never reports itself loaded.
    auto unloaded = std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("unloaded"));
    unloaded->setFromPreplan(createGuid(), 1);
    unloaded->open(real, true);
    OvProgramManager::instance()->showProgramCanvas(unloaded.get());
    if (OvProgramManager::instance()->currentCanvasProgram() != unloaded.get())
        GTEST_SKIP() << "a program without a core is not shown";
    player.calls.clear();
    OvProduceVideoDlg body(run);
    body.setParam(nullptr);
    EXPECT_TRUE(body.isRunningView());
    ASSERT_TRUE(OvTest::turnEventsUntil([&body] { return !body.isRunningView(); }, 10000));
    EXPECT_EQ(body.tipText(), QStringLiteral("节目未能在3秒内加载，合成已停止。"));
    EXPECT_FALSE(player.calls.join(' ').contains(QStringLiteral("StartEncode")));
    EXPECT_FALSE(body.isEncoding());
    EXPECT_FALSE(recordingFlag());
    OvProgramManager::instance()->showProgramCanvas(nullptr);
}

} // namespace MakeVideoCases

namespace MakeVideoCases {

TEST_F(ComposeTest, AComposeOfATenSecondProgramWithThePlayerCoreIsTenSecondsLong)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
        GTEST_SKIP() << "no ffprobe";
    OvMakeVideoPage::setPlayerSource(nullptr);
    placeClip(openProgram(QStringLiteral("ten")), OvPointRectGeometry::rectAt(0, 0, 1920, 1080), 10000, true);
    QString tip;
    compose(OvMakeVideoPage::ComposeProgram, [&](OvProduceVideoDlg *body) {
        OvTest::turnEventsUntil([body] { return !body->isRunningView(); }, 120000);
        tip = body->tipText();
    });
    EXPECT_EQ(tip, QStringLiteral("合成完成"));
    EXPECT_FALSE(recordingFlag());
    const QString file = dir.filePath(QStringLiteral("made.mp4"));
    QStringList read;
    OvTest::turnEventsUntil([&] { return (read = probed(file)).size() >= 2; }, 10000);
    EXPECT_TRUE(read.contains(QStringLiteral("codec_name=h264"))) << read.join(' ').toStdString();
    const QStringList duration = read.filter(QStringLiteral("duration="));
    ASSERT_FALSE(duration.isEmpty()) << read.join(' ').toStdString();
    EXPECT_NEAR(duration.first().mid(9).toDouble(), 10.0, 0.3) << read.join(' ').toStdString();
}

} // namespace MakeVideoCases

namespace MakeVideoCases {

// An office document that notes the pages it is turned to.
struct NotedDocument : OvOfficeMedia
{
    NotedDocument() : OvOfficeMedia(MT_Word, createGuid(), QStringLiteral("/docs/a.docx")) {}
    int pageCount() const override { return 10; }
    void updateFromPack(const OvDataPack &) override {}
    void setPage(int index) override { turned.append(index); }
    QList<int> turned;
};

TEST_F(ComposeTest, AComposeTurnsEachOfficeDocumentToThePageItsFileShows)
{
    OvProgramItem *program = openProgram(QStringLiteral("office"));
    placeClip(program, OvPointRectGeometry::rectAt(0, 0, 1920, 1080), 10000, true);
    NotedDocument document;
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), &document);
    record.position = OvPointRectGeometry::rectAt(0, 0, 640, 360);
    auto file = OvProgramFileKinds::makeFile(record, &document, nullptr);
    auto *office = dynamic_cast<OvProgramOfficeFileItem *>(file.get());
    ASSERT_TRUE(office);
    ASSERT_TRUE(program->addProgFile(program->getLayer(0), file, true));
    office->setCurrentPage(4);
    document.turned.clear();
    compose(OvMakeVideoPage::ComposeProgram, [this](OvProduceVideoDlg *) {
        OvTest::turnEventsUntil([this] { return player.calls.join(' ').contains(QStringLiteral("StartEncode")); }, 10000);
    });
    EXPECT_TRUE(document.turned.contains(3)) << "page number 4 is the page of index 3";
    // The files go before the document they show.
    program->clearContent(true, true);
}

} // namespace MakeVideoCases
