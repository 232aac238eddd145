// Replacing placed files on the real player core: the new file comes right
// after the old one at its rectangle, at alpha 0 while the replacement
// fades; both rectangles start their cut with cut roles 1 and 2 while the
// old file plays on; without real mode the old file goes at once; a batch clones its
// second new file from the first (one core, one clone id) and ends with 1294
// and 1018; entries naming no layer make nothing.
#include "OvCommandsTestSupport.h"

#include "../../media/tests/CanvasReadBack.h"
#include "programs/tests/CoreStage.h"
#include "OvHostProgramRegistry.h"

#include "commands/ProgramFileBatchReplaceBegin.h"
#include "commands/ProgramFileBatchReplaceEnd.h"
#include "commands/ProgramFileReplaceBegin.h"
#include "commands/ProgramFileReplaceEnd.h"

#include "media/OvEntranceMeidaItem.h"
#include "media/OvFileMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaManager.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"
#include "programs/OvStages.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderCutController.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvVideoPlayerBinding.h"

#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "support/OvBusRecorder.h"
#include "support/OvRecordingStationNetwork.h"
#include "support/OvTestPaths.h"
#include "support/OvWaitUntil.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <utility>
#include <vector>

namespace ProgramFileReplaceCommandsTest {

using namespace CmdImpl::ProgramFile;

struct OneStage : OvStages
{
    OvStageItem *stage(const QString &guid) const override { return guid == OvStageItem::preeditGuid ? shown : nullptr; }
    OvStageItem *shown = nullptr;
};

struct ReplaceTest : MediaTest::CoreReadBackTest
{
    void SetUp() override
    {
        MediaTest::CoreReadBackTest::SetUp();
        if (!player)
            return;
        OvConfiger *settings = OvConfiger::instance();
        settings->setConfigValue(QStringLiteral("RealMode"), true);
        settings->setConfigValue(QStringLiteral("SwitchEffLen"), 500);
        settings->setConfigValue(QStringLiteral("RT_BatchReplacing"), false);
        manager = OvProgramManager::instance();
        manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
        stage = std::make_unique<ProgramTest::CoreStage>(player, 160, 90);
        stages.shown = stage.get();
        OvStages::install(&stages);
        red = std::make_unique<OvFileMediaItem>(MT_Video, createGuid(), colourClip(QStringLiteral("red.mp4"), "0xff0000", 4));
        green = std::make_unique<OvFileMediaItem>(MT_Video, createGuid(), colourClip(QStringLiteral("green.mp4"), "0x00ff00", 4));
        ASSERT_TRUE(red->initialize());
        ASSERT_TRUE(green->initialize());
        program = manager->createProgram(OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("edited"), {}));
        ASSERT_TRUE(program->createProgCoreObj(player));
        program->open(stage.get(), true);
        layer = program->addLayer(createGuid(), QStringLiteral("layer"), 0);
    }
    void TearDown() override
    {
        if (!player)
            return;
        OvStages::install(nullptr);
        manager->removeProgram(program);
        stage.reset();
        for (const char *key : {"RealMode", "SwitchEffLen", "RT_BatchReplacing"})
            OvConfiger::instance()->removeConfigValue(QString::fromLatin1(key));
        MediaTest::CoreReadBackTest::TearDown();
    }
    OvProgramFileItem *place(OvMediaItemBase *media, OvProgramFileItem *sharing = nullptr)
    {
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), media);
        record.position = OvPointRectGeometry::rectAt(0, 0, 160, 90);
        auto file = OvProgramFileKinds::makeFile(record, media, sharing ? sharing->renderCore() : nullptr);
        EXPECT_TRUE(program->addProgFile(layer.get(), file, true));
        return file.get();
    }
    OvProgramFileItem *replaceBegin(OvProgramFileItem *old)
    {
        auto begin = std::make_shared<ReplaceBegin>(createGuid(), old ? old->guid() : QString(), layer->guid(), green.get(),
                                                    program->guid(), OvPointRectGeometry::rectAt(0, 0, 80, 45), false,
                                                    nullptr, true, false);
        EXPECT_TRUE(OvCMD::executeCommand(begin).executed);
        return begin->result();
    }
    static bool gone(const QString &guid) { return !OvSafeObject::castGet<OvProgramFileItem>(guid); }

    OvProgramManager *manager = nullptr;
    std::unique_ptr<ProgramTest::CoreStage> stage;
    OneStage stages;
    std::unique_ptr<OvFileMediaItem> red, green;
    OvProgramItem *program = nullptr;
    OvProgramItem::LayerPtr layer;
};

TEST_F(ReplaceTest, AFadingReplacementCutsBothRectanglesAndTheOldFileGoesAtItsEnd)
{
    OvProgramFileItem *old = place(red.get());
    OvProgramFileItem *other = place(red.get());
    const QString oldGuid = old->guid();
    // The core steps the cuts while it draws the playing program.
    program->play(0);
    OvBusRecorder bus{1259, 1274, 1018};
    OvProgramFileItem *made = replaceBegin(old);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(layer->indexOfFile(made), layer->indexOfFile(old) + 1) << "right after the old file";
    EXPECT_LT(layer->indexOfFile(made), layer->indexOfFile(other));
    ASSERT_NE(made->renderRect(), nullptr);
    EXPECT_EQ(made->renderRect()->switchEffector(RenderSwitchFadeInOut)->currentAlpha(), 0.0f) << "shows nothing yet";
    EXPECT_TRUE(OvRenderCutController::instance()->isHeldUnseen(made->renderRect())) << "the core draws it unseen";
    EXPECT_EQ(bus.ids.count(1259), 1);

    const QString madeGuid = made->guid();
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<ReplaceEnd>(oldGuid, made, 0)).executed);
    EXPECT_EQ(int(made->renderRect()->info().switchFlag), 1);
    EXPECT_EQ(int(old->renderRect()->info().switchFlag), 2);
    EXPECT_FALSE(OvRenderCutController::instance()->isHeldUnseen(made->renderRect())) << "its fade started";
    EXPECT_TRUE(bus.ids.contains(1274));
    EXPECT_FALSE(gone(oldGuid)) << "the old file plays on until its cut is over";
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return bus.ids.contains(1018); }));
    ASSERT_FALSE(gone(madeGuid));
}

TEST_F(ReplaceTest, ANewFileHeldUnseenForAFadeShowsAtOnceWhenTheEndBringsNone)
{
    OvRenderCutController *cuts = OvRenderCutController::instance();
    OvProgramFileItem *old = place(red.get());
    program->play(0);
    OvProgramFileItem *made = replaceBegin(old);
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(cuts->isHeldUnseen(made->renderRect())) << "unseen until its fade";
    OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), false);
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<ReplaceEnd>(old->guid(), made, 0)).executed);
    EXPECT_FALSE(cuts->isHeldUnseen(made->renderRect()));
    EXPECT_EQ(made->renderRect()->switchEffector(RenderSwitchFadeInOut)->currentAlpha(), 1.0f);
}

TEST_F(ReplaceTest, WithoutRealModeOrASwitchLengthNothingFades)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("SwitchEffLen"), 0);
    OvProgramFileItem *old = place(red.get());
    OvProgramFileItem *made = replaceBegin(old);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->renderRect()->switchEffector(RenderSwitchFadeInOut)->currentAlpha(), 1.0f) << "shows at once";

    OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), false);
    const QString oldGuid = old->guid();
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<ReplaceEnd>(oldGuid, made, 0)).executed);
    EXPECT_TRUE(gone(oldGuid)) << "the old file goes at once";
    EXPECT_EQ(int(made->renderRect()->info().switchFlag), 0);

    OvProgramFileItem *placed = replaceBegin(nullptr);
    ASSERT_NE(placed, nullptr) << "without an old file the new one is placed at the carried rectangle";
}

// A media manager whose first media group is the test's.
struct GroupedMedia : OvMediaManager
{
    OvMediaGroup *groupOfType(int groupType) const override { return groupType == 1 ? group : nullptr; }
    OvMediaGroup *group = nullptr;
};

TEST_F(ReplaceTest, AnEntranceTileReplacesAFileByARealItemOfItsKind)
{
    // No fades: nothing is left held for an end this test does not run.
    OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), false);
    OvMediaGroup media(createGuid(), QStringLiteral("media"), 1), entrances(createGuid(), QStringLiteral("tiles"), 16);
    GroupedMedia library;
    library.group = &media;
    OvMediaManager *const previous = OvMediaManager::isInstalled() ? OvMediaManager::instance() : nullptr;
    OvMediaManager::install(&library);
    std::vector<std::unique_ptr<OvMediaItemBase>> made;
    const QString clip = green->path();
    st_EntryMeidaInfo info;
    info.name = QStringLiteral("video tile");
    info.targetType = MT_Video;
    OvMediaItemBase *tile = library.createEntranceItem(
        info, &entrances, createGuid(), [&made, clip](const QString &id, OvMediaGroup *group) -> OvMediaItemBase * {
            made.push_back(std::make_unique<OvFileMediaItem>(MT_Video, id, clip));
            if (!static_cast<OvFileMediaItem *>(made.back().get())->initialize())
                return nullptr;
            group->addChild(made.back().get(), -1, false);
            return made.back().get();
        });
    const std::unique_ptr<OvMediaItemBase> tileOwner(tile);
    // The program goes before the items its files show, however the test
    // ends.
    struct ProgramGone
    {
        ReplaceTest *test;
        OvMediaManager *previous;
        ~ProgramGone()
        {
            test->manager->removeProgram(test->program);
            test->program = nullptr;
            OvMediaManager::install(previous);
        }
    } programGone{this, previous};
    ASSERT_NE(tile, nullptr);

    OvProgramFileItem *old = place(red.get());
    auto begin = std::make_shared<ReplaceBegin>(createGuid(), old->guid(), layer->guid(), tile, program->guid(),
                                                OvPointRectGeometry::rectAt(0, 0, 80, 45), false, nullptr, true, false);
    ASSERT_TRUE(OvCMD::executeCommand(begin).executed);
    OvProgramFileItem *placed = begin->result();
    ASSERT_NE(placed, nullptr) << "the tile is turned into an item, not refused";
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(placed->record().resourceid, made.front()->safeId());
    EXPECT_EQ(made.front()->parent(), &media) << "made in the first media group";
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<ReplaceEnd>(old->guid(), placed, 0)).executed);

    // The batch form does the same.
    OvProgramFileItem *second = place(red.get());
    st_ProgramFileReplaceStru entry;
    entry.fileID = second->guid();
    entry.newID = createGuid();
    entry.layerID = layer->guid();
    entry.prRect = OvPointRectGeometry::rectAt(0, 0, 80, 45);
    auto batch = std::make_shared<BatchReplaceBegin>(QList<st_ProgramFileReplaceStru>{entry}, tile, false, true, false,
                                                     false, true);
    ASSERT_TRUE(OvCMD::executeCommand(batch).executed);
    ASSERT_EQ(batch->result().size(), 1);
    EXPECT_EQ(made.size(), 2u);
    EXPECT_EQ(batch->result().first()->record().resourceid, made.back()->safeId());
    // The end closes the batch the switch detector follows.
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<BatchReplaceEnd>(QStringList{entry.fileID},
                                                                        QStringList{entry.newID}, -1, true))
                    .executed);
}

TEST_F(ReplaceTest, TheManagersReplacementsRunAsCommandsThePeersFollow)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), false);
    OvRecordingStationNetwork network;
    const auto sentTypes = [&network] {
        QList<int> types;
        for (const auto &sent : network.sent)
            types.append(sent.typeId);
        return types;
    };
    OvProgramFileItem *one = place(red.get());
    OvProgramFileItem *made = manager->replaceProgramFile(one, green.get(), false, createGuid(), nullptr, 1, false);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(sentTypes(), (QList<int>{ReplaceBegin::typeId, 511, ReplaceEnd::typeId}));

    network.sent.clear();
    ASSERT_TRUE(manager->batchReplaceMedia({}, {made}, red.get(), 0, false));
    EXPECT_EQ(sentTypes(), (QList<int>{BatchReplaceBegin::typeId, 511, BatchReplaceEnd::typeId}))
        << "the new file plays or pauses on every station";
}

TEST_F(ReplaceTest, ABatchClonesItsSecondFileFromTheFirstAndEndsWithTheMessages)
{
    OvProgramFileItem *first = place(red.get());
    OvProgramFileItem *second = place(red.get(), first);
    QList<st_ProgramFileReplaceStru> entries;
    for (OvProgramFileItem *old : {first, second}) {
        st_ProgramFileReplaceStru entry;
        entry.fileID = old->guid();
        entry.newID = createGuid();
        entry.layerID = layer->guid();
        entry.prRect = old->record().position;
        entries.append(entry);
    }
    OvBusRecorder bus{1293, 1294, 1018};
    auto begin = std::make_shared<BatchReplaceBegin>(entries, green.get(), false, true, false, false, true);
    ASSERT_TRUE(CommandsTest::runAsReceived(begin, {QStringLiteral("127.0.0.1"), 2, true}));
    auto *madeFirst = OvSafeObject::castGet<OvProgramFileItem>(entries[0].newID);
    auto *madeSecond = OvSafeObject::castGet<OvProgramFileItem>(entries[1].newID);
    ASSERT_TRUE(madeFirst && madeSecond) << "the peer made both under the sender's GUIDs";
    EXPECT_EQ(madeSecond->renderCore(), madeFirst->renderCore()) << "one core";
    EXPECT_EQ(madeSecond->cloneID(), madeFirst->cloneID());
    EXPECT_NE(madeFirst->cloneID(), QStringLiteral("{nullptr_guid}"));
    EXPECT_EQ(bus.ids, QList<int>{1293});

    const QString firstGuid = first->guid(), secondGuid = second->guid();
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<BatchReplaceEnd>(QStringList{firstGuid, secondGuid},
                                                                        QStringList{entries[0].newID, entries[1].newID},
                                                                        0, true))
                    .executed);
    EXPECT_TRUE(gone(firstGuid) && gone(secondGuid)) << "no cut: the old files go at once even in real mode";
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return bus.ids.contains(1018); })) << ::testing::PrintToString(bus.ids);
    EXPECT_EQ(bus.ids.mid(0, 3), (QList<int>{1293, 1294, 1018})) << "the end, then the program on output";

    // Entries whose layers are all unknown make nothing.
    bus.ids.clear();
    for (st_ProgramFileReplaceStru &entry : entries)
        entry.layerID = createGuid();
    auto none = std::make_shared<BatchReplaceBegin>(entries, green.get(), false, true, false, false, true);
    ASSERT_TRUE(OvCMD::executeCommand(none).executed);
    EXPECT_TRUE(none->result().isEmpty());
    EXPECT_EQ(bus.ids, (QList<int>{1293, 1294}));
}

} // namespace ProgramFileReplaceCommandsTest

namespace ProgramFileReplaceCommandsTest {

// A picture's grey levels with each 8x8 window's sum and sum of squares,
// counted once: a read is compared with every reference of the fade.
// Sums of whole numbers are exact, so the likeness below is the same
// number as when every window was summed again for every pair.
struct GreyWindows
{
    static constexpr int window = 8;

    explicit GreyWindows(const QImage &picture) : grey(picture.convertToFormat(QImage::Format_Grayscale8))
    {
        for (int top = 0; top + window <= grey.height(); top += window)
            for (int left = 0; left + window <= grey.width(); left += window) {
                int sum = 0, squares = 0;
                for (int row = top; row < top + window; ++row) {
                    const uchar *p = grey.constScanLine(row) + left;
                    for (int col = 0; col < window; ++col) {
                        sum += p[col];
                        squares += p[col] * p[col];
                    }
                }
                sums.push_back(sum);
                sumsOfSquares.push_back(squares);
            }
    }

    QImage grey;
    std::vector<int> sums;
    std::vector<int> sumsOfSquares;
};

// The structural likeness of two pictures of one size (grey levels, 8x8
// windows, the usual constants), 1 for the same picture.
double ssim(const GreyWindows &x, const GreyWindows &y)
{
    if (x.grey.size() != y.grey.size() || x.grey.isNull())
        return 0;
    constexpr double c1 = (0.01 * 255) * (0.01 * 255);
    constexpr double c2 = (0.03 * 255) * (0.03 * 255);
    constexpr int window = GreyWindows::window;
    double sum = 0;
    size_t windows = 0;
    for (int top = 0; top + window <= x.grey.height(); top += window) {
        for (int left = 0; left + window <= x.grey.width(); left += window, ++windows) {
            int products = 0;
            for (int row = top; row < top + window; ++row) {
                const uchar *p = x.grey.constScanLine(row) + left;
                const uchar *q = y.grey.constScanLine(row) + left;
                for (int col = 0; col < window; ++col)
                    products += p[col] * q[col];
            }
            const double n = window * window;
            const double mx = x.sums[windows] / n, my = y.sums[windows] / n;
            const double vx = x.sumsOfSquares[windows] / n - mx * mx, vy = y.sumsOfSquares[windows] / n - my * my;
            const double cxy = products / n - mx * my;
            sum += ((2 * mx * my + c1) * (2 * cxy + c2)) / ((mx * mx + my * my + c1) * (vx + vy + c2));
        }
    }
    return windows ? sum / double(windows) : 0;
}

double ssim(const QImage &a, const QImage &b)
{
    return ssim(GreyWindows(a), GreyWindows(b));
}

double meanGrey(const QImage &picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    for (int row = 0; row < grey.height(); ++row)
        for (int col = 0; col < grey.width(); ++col)
            sum += grey.constScanLine(row)[col];
    return grey.isNull() ? 0 : sum / (grey.width() * grey.height());
}

// ffmpeg's fade between two of its frames at a share of the way: the same
// linear mix of the two, pixel by pixel.
QImage mixOf(const QImage &from, const QImage &to, double share)
{
    const QImage a = from.convertToFormat(QImage::Format_RGB32);
    const QImage b = to.convertToFormat(QImage::Format_RGB32);
    QImage mixed(a.size(), QImage::Format_RGB32);
    for (int row = 0; row < a.height(); ++row) {
        const QRgb *p = reinterpret_cast<const QRgb *>(a.constScanLine(row));
        const QRgb *q = reinterpret_cast<const QRgb *>(b.constScanLine(row));
        QRgb *out = reinterpret_cast<QRgb *>(mixed.scanLine(row));
        for (int col = 0; col < a.width(); ++col) {
            auto mix = [share](int x, int y) { return qBound(0, int(x + share * (y - x) + 0.5), 255); };
            out[col] = qRgb(mix(qRed(p[col]), qRed(q[col])), mix(qGreen(p[col]), qGreen(q[col])),
                            mix(qBlue(p[col]), qBlue(q[col])));
        }
    }
    return mixed;
}

// The best likeness of the picture among the references, and which it was.
std::pair<double, int> bestMatch(const QImage &picture, const std::vector<GreyWindows> &references)
{
    const GreyWindows read(picture);
    std::pair<double, int> best{-1, -1};
    for (int i = 0; i < int(references.size()); ++i) {
        const double likeness = ssim(read, references.at(size_t(i)));
        if (likeness > best.first)
            best = {likeness, i};
    }
    return best;
}

// The fade runs where the core reports each drawn render object to the cut
// controller, through the program's own player binding: the test runs in a
// process of its own that has one (the suite's other player has none).
// The canvas the fade is read on: large enough that the core's and ffmpeg's
// scaling of the full-HD pictures barely differ.
constexpr int kFadeWidth = 640;
constexpr int kFadeHeight = 360;

void crossFadeOnTheBoundCore()
{
    InvokerHelper::initOnLoad();
    OvConfiger *settings = OvConfiger::instance();
    settings->setConfigValue(QStringLiteral("RealMode"), true);
    settings->setConfigValue(QStringLiteral("SwitchEffLen"), 500);
    settings->setConfigValue(QStringLiteral("RT_BatchReplacing"), false);
    // Left for the process's end, as the program leaves its binding.
    auto *binding = new OvVideoPlayerBinding(OvTest::playerCoreLibraryPath());
    IVideoPlayerCOM *player = binding->player();
    ASSERT_NE(player, nullptr) << qPrintable(binding->missingPlayerReason());
    OvVideoPlayerLoader::install(binding);
    OvProgramManager *manager = OvProgramManager::instance();
    manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
    ProgramTest::CoreStage stage(player, kFadeWidth, kFadeHeight);
    OneStage stages;
    stages.shown = &stage;
    OvStages::install(&stages);
    QTemporaryDir dir;

    // Two still full-HD pictures as clips, so that every frame of the fade
    // is a mix of the same two pictures. x264's fastest preset: the core and
    // ffmpeg's reference decode the same files, and the slower presets cost
    // seconds of encoding for nothing either side reads.
    const QString bars = MediaTest::ffmpegMake(dir.filePath(QStringLiteral("bars.mp4")),
                                               {"-f", "lavfi", "-i", "smptehdbars=s=1920x1080:r=25:d=4", "-c:v",
                                                "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
    const QString pattern = MediaTest::ffmpegMake(dir.filePath(QStringLiteral("pattern.mp4")),
                                                  {"-f", "lavfi", "-i", "rgbtestsrc=s=1920x1080:r=25:d=4", "-c:v",
                                                   "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
    ASSERT_FALSE(bars.isEmpty() || pattern.isEmpty()) << "ffmpeg failed";
    // ffmpeg's own 700 ms fade of the same clips from the same frame, at the
    // canvas size: its frames are the references.
    ASSERT_FALSE(MediaTest::ffmpegMake(dir.filePath(QStringLiteral("fade%03d.png")),
                                       {"-i", bars, "-i", pattern, "-filter_complex",
                                        "[0:v][1:v]xfade=transition=fade:duration=0.7:offset=1,scale=640:360:flags=bilinear",
                                        "-frames:v", "50"})
                     .isEmpty());
    QList<QImage> fade;
    for (int frame = 25; frame <= 45; ++frame)
        fade << QImage(dir.filePath(QStringLiteral("fade%1.png").arg(frame, 3, 10, QLatin1Char('0'))));
    ASSERT_FALSE(fade.contains(QImage())) << "the reference frames";
    const QImage before = fade.first();
    const QImage after = fade.last();
    // The core steps its fade at its own frame rate: ffmpeg's fade is also
    // sampled between its 25 frames a second (its mix is linear).
    std::vector<GreyWindows> fine;
    for (int i = 0; i + 1 < fade.size(); ++i)
        for (double share : {0.0, 0.25, 0.5, 0.75})
            fine.emplace_back(share == 0.0 ? fade.at(i) : mixOf(fade.at(i), fade.at(i + 1), share));
    fine.emplace_back(after);

    OvFileMediaItem oldMedia(MT_Video, createGuid(), bars);
    OvFileMediaItem newMedia(MT_Video, createGuid(), pattern);
    ASSERT_TRUE(oldMedia.initialize() && newMedia.initialize());
    OvProgramItem *program = manager->createProgram(OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("edited"), {}));
    ASSERT_TRUE(program->createProgCoreObj(player));
    program->open(&stage, true);
    auto layer = program->addLayer(createGuid(), QStringLiteral("layer"), 0);
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), &oldMedia);
    record.position = OvPointRectGeometry::rectAt(0, 0, kFadeWidth, kFadeHeight);
    auto placed = OvProgramFileKinds::makeFile(record, &oldMedia, nullptr);
    ASSERT_TRUE(program->addProgFile(layer.get(), placed, true));
    const QString oldGuid = placed->guid();
    placed.reset();
    program->play(0);
    const QString shot = dir.filePath(QStringLiteral("shot.png"));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return ssim(stage.readBack(shot), before) > 0.97; }))
        << "the old clip shows";

    auto begin = std::make_shared<ReplaceBegin>(createGuid(), oldGuid, layer->guid(), &newMedia, program->guid(),
                                                OvPointRectGeometry::rectAt(0, 0, kFadeWidth, kFadeHeight), false, nullptr, true, false);
    ASSERT_TRUE(OvCMD::executeCommand(begin).executed);
    ASSERT_NE(begin->result(), nullptr);
    QList<QImage> shown;
    QElapsedTimer clock;
    clock.start();
    // The new clip loads under the old one, unseen, before the fade begins.
    while (clock.elapsed() < 300) {
        QCoreApplication::processEvents();
        shown << stage.readBack(shot);
    }
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<ReplaceEnd>(oldGuid, begin->result(), 0)).executed);
    const qint64 fadeFrom = clock.elapsed();
    qint64 fadeTo = -1;
    while (clock.elapsed() < 5000 && (fadeTo < 0 || clock.elapsed() < fadeTo + 200)) {
        QCoreApplication::processEvents();
        shown << stage.readBack(shot);
        if (fadeTo < 0 && ssim(shown.last(), after) > 0.98)
            fadeTo = clock.elapsed();
    }
    ASSERT_GT(ssim(shown.last(), after), 0.97) << "the new clip shows at the end";

    const double darkest = std::min(meanGrey(before), meanGrey(after)) * 0.8;
    int mixed = 0;
    int lastPlace = 0;
    QImage previousMix;
    for (int i = 0; i < shown.size(); ++i) {
        const QImage &picture = shown.at(i);
        ASSERT_FALSE(picture.isNull()) << "read " << i;
        EXPECT_GT(meanGrey(picture), darkest) << "no black at read " << i;
        const std::pair<double, int> match = bestMatch(picture, fine);
        EXPECT_GE(match.first, 0.97) << "read " << i << " is like ffmpeg's fade at " << match.second / 4.0;
        // Neighbouring quarter steps of the table differ by less than the
        // read-back's own noise near the fade's ends, so the best match may
        // swing by one step there; the fade going back would move further.
        EXPECT_GE(match.second, lastPlace - 1) << "the fade never goes back, read " << i;
        lastPlace = std::max(lastPlace, match.second);
        // A mix of the two: the fade shows; no two reads of it are alike.
        if (ssim(picture, shown.first()) < 0.995 && ssim(picture, shown.last()) < 0.995) {
            ++mixed;
            if (!previousMix.isNull()) {
                EXPECT_LT(ssim(picture, previousMix), 0.9999) << "read " << i << " repeats the frame before";
            }
            previousMix = picture;
        }
    }
    std::printf("fade of %lld ms seen in %d of %d reads\n", (long long)(fadeTo - fadeFrom), mixed, int(shown.size()));
    // A cut without a fade shows no mix at all; a read-back of the full-HD
    // stage is slow on a loaded machine, so two reads inside the fade pass.
    EXPECT_GE(mixed, 2) << "the fade was seen in several frames";
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return ReplaceTest::gone(oldGuid); })) << "the old file goes after its fade";
    program->close();
    manager->removeProgram(program);
    manager->setRegistry(nullptr);
    OvStages::install(nullptr);
    OvVideoPlayerLoader::install(nullptr);
}

} // namespace ProgramFileReplaceCommandsTest

TEST(ReplaceFade, DISABLED_OnTheBoundCore)
{
    if (!qEnvironmentVariableIsSet("OV_REPLACE_FADE_PROCESS"))
        GTEST_SKIP() << "started only as a process of its own";
    ProgramFileReplaceCommandsTest::crossFadeOnTheBoundCore();
}

TEST(ReplaceFade, AFullHdReplacementCrossFadesLikeFfmpegsFadeWithNoBlackAndNoRepeatedFrame)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OV_REPLACE_FADE_PROCESS"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=ReplaceFade.DISABLED_OnTheBoundCore"),
                   QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(process.waitForFinished(120000));
    const QString said = QString::fromUtf8(process.readAll());
    EXPECT_EQ(process.exitCode(), 0) << said.right(6000).toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("[  PASSED  ] 1 test"))) << said.right(6000).toStdString();
}
