// The warp and blend manager: tuples, merge sizes, the data it hands to
// render rectangles, its geometry, the image-maker tables and their
// look-ups from other threads, and the tuples an output takes from its record.
#include "DisplayTestRect.h"

#include "datapack/OvDataPack.h"
#include "displays/OvDeforMergeManager.h"
#include "displays/OvDeforMergePage.h"
#include "displays/OvDeforMergeStreams.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvRenderImageMaker.h"
#include "displays/OvScreenItem.h"
#include "msgbus/OvMsgEngine.h"
#include "shell/st_MonitorInfoStru.h"
#include "singleton/Instance.h"
#include "support/OvCoreCanvas.h"
#include "warpblend/CColorAdjust.h"
#include "warpblend/CImageProjectionWarp.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

const auto axis = &OvTest::canvasRect;
const QString warpAbc = QStringLiteral("AAAD6QAAAAE1JEHCAAAAA2FiYw==");

QString mergeOf(int width, int height, const QByteArray &block = QByteArray("abc"))
{
    const CColorAdjust merge(block.size(), reinterpret_cast<const uint8_t *>(block.constData()), width, height);
    return OvDeforMergeStreams::writeMerge(&merge, QSize(width, height));
}

void expectRect(const PointRect &r, double left, double top, double right, double bottom, double eps = 1e-3)
{
    EXPECT_NEAR(r.pt[0].x, left, eps);
    EXPECT_NEAR(r.pt[0].y, top, eps);
    EXPECT_NEAR(r.pt[1].x, right, eps);
    EXPECT_NEAR(r.pt[1].y, top, eps);
    EXPECT_NEAR(r.pt[2].x, left, eps);
    EXPECT_NEAR(r.pt[2].y, bottom, eps);
    EXPECT_NEAR(r.pt[3].x, right, eps);
    EXPECT_NEAR(r.pt[3].y, bottom, eps);
}

struct CountingPage : OvDeforMergePage
{
    explicit CountingPage(int *gone) : gone(gone) {}
    ~CountingPage() override { ++*gone; }
    int *gone;
};

struct NamedMaker : OvRenderImageMaker
{
    void answerImageRequest(IOrvaneFile *, void *, void *) override { ++answered; }
    std::atomic<int> answered{0};
};

struct ManagerTest : ::testing::Test
{
    OvDeforMergeManager manager;
    OvMonitorItem output{QStringLiteral("{manager-output}")};
};

} // namespace

TEST_F(ManagerTest, AnOutputWithoutATupleGetsNothing)
{
    MEMORY_IMAGE_INFO warp{7, 8, nullptr, 9, 10};
    MEMORY_IMAGE_INFO blend{1, 2, nullptr, 3, 4};
    const PointRect source = axis(0, 0, 10, 10);
    PointRect target = axis(1, 2, 3, 4);
    manager.getDeforMergeData(&output, &warp, &source, &target, &blend);
    EXPECT_EQ(warp.width, 9);
    EXPECT_EQ(blend.height, 4);
    expectRect(target, 1, 2, 4, 6);
    EXPECT_TRUE(manager.getDeforStream(&output).isEmpty());
    EXPECT_TRUE(manager.getMergeStream(&output).isEmpty());
    EXPECT_EQ(manager.getMergeSize(&output), QSize(1920, 1080));
    DisplayTestRect rect;
    manager.updateMonitorDstRect(&output);
    manager.updateMonitorDeforMergeView(&output, &rect);
    EXPECT_TRUE(rect.warpTargets.isEmpty());
    EXPECT_TRUE(rect.deforMerge.isEmpty());
}

TEST_F(ManagerTest, OneTupleAnOutputAndItsMergeSize)
{
    manager.watchDeforMergeTuple(&output, warpAbc, mergeOf(1280, 800));
    EXPECT_EQ(manager.getMergeSize(&output), QSize(1280, 800));
    const std::weak_ptr<CImageWarp> first = manager.deforMergeTuple(&output).warp;
    ASSERT_FALSE(first.expired());
    EXPECT_EQ(manager.getDeforStream(&output), warpAbc);
    EXPECT_EQ(manager.getMergeStream(&output), mergeOf(1280, 800));

    // A second call replaces the tuple; a stream that fails leaves an empty
    // object and the older merge size.
    manager.watchDeforMergeTuple(&output, QString(), QStringLiteral("AAAD6A=="));
    EXPECT_TRUE(first.expired());
    const DeforMergeTuple tuple = manager.deforMergeTuple(&output);
    EXPECT_EQ(tuple.monitor, &output);
    EXPECT_FALSE(tuple.warp);
    EXPECT_FALSE(tuple.merge);
    EXPECT_TRUE(manager.hasTuple(&output));
    EXPECT_EQ(manager.getMergeSize(&output), QSize(1280, 800));
    // The text form never touches the record.
    EXPECT_TRUE(output.getInfo().deformation.isEmpty());

    manager.watchMergeSize(&output);
    EXPECT_EQ(manager.getMergeSize(&output), QSize(1920, 1080));
    manager.removeWatchData(&output);
    EXPECT_FALSE(manager.hasTuple(&output));
    EXPECT_EQ(manager.getMergeSize(&output), QSize(1920, 1080));
}

// Each output's tuple is told apart from the others' through every way a
// tuple comes and goes: made, replaced, removed, all cleared.
TEST_F(ManagerTest, EachOutputKeepsItsOwnTupleWhileOthersComeAndGo)
{
    OvMonitorItem second{QStringLiteral("{manager-second}")};
    EXPECT_FALSE(manager.hasTuple(&output));
    manager.watchDeforMergeTuple(&output, warpAbc, QString());
    EXPECT_TRUE(manager.hasTuple(&output));
    EXPECT_FALSE(manager.hasTuple(&second));
    manager.watchDeforMergeTuple(&second, warpAbc, QString());
    manager.watchDeforMergeTuple(&second, QString(), QString());
    EXPECT_TRUE(manager.hasTuple(&second)) << "replaced, not dropped";
    manager.removeWatchData(&output);
    EXPECT_FALSE(manager.hasTuple(&output));
    EXPECT_TRUE(manager.hasTuple(&second));
    manager.removeWatchData(&output);
    EXPECT_TRUE(manager.hasTuple(&second)) << "removing what is gone changes nothing";
    manager.removeWatchData(&second);
    EXPECT_FALSE(manager.hasTuple(&second));
    manager.watchDeforMergeTuple(&output, warpAbc, QString());
    manager.watchDeforMergeTuple(&second, warpAbc, QString());
    manager.clear();
    EXPECT_FALSE(manager.hasTuple(&output));
    EXPECT_FALSE(manager.hasTuple(&second));
    manager.watchDeforMergeTuple(&second, warpAbc, QString());
    EXPECT_TRUE(manager.hasTuple(&second)) << "after a clear";
    EXPECT_FALSE(manager.hasTuple(&output));
}

TEST_F(ManagerTest, AReplacedObjectLivesWhileSomeoneHoldsIt)
{
    manager.watchDeforMergeTuple(&output, warpAbc, mergeOf(64, 32));
    const DeforMergeTuple held = manager.deforMergeTuple(&output);
    const std::weak_ptr<CColorAdjust> merge = held.merge;
    manager.watchDeforMergeTuple(&output, QString(), QString());
    EXPECT_FALSE(merge.expired());
    EXPECT_EQ(held.merge->MapWidth(), 64);
    ASSERT_NE(held.merge->GetAlphaMap(), nullptr);
    EXPECT_EQ(uint8_t(held.merge->GetAlphaMap()[64 * 32 * 4 - 1]), 255);
}

TEST_F(ManagerTest, TheObjectFormWritesTheRecordsStreams)
{
    auto warp = std::make_shared<CImageProjectionWarp>(0, nullptr);
    warp->MovePoint(0, 0.1f, 0.1f);
    auto merge = std::make_shared<CColorAdjust>(0, nullptr, 640, 360);
    manager.watchDeforMergeTuple(&output, warp, merge);
    EXPECT_EQ(output.getInfo().deformation, OvDeforMergeStreams::writeWarp(warp.get()));
    EXPECT_EQ(output.getInfo().merge, OvDeforMergeStreams::writeMerge(merge.get(), QSize(640, 360)));
    EXPECT_EQ(manager.getMergeSize(&output), QSize(640, 360));
}

TEST_F(ManagerTest, DataForRenderRectangles)
{
    auto warp = std::make_shared<CImageProjectionWarp>(0, nullptr);
    warp->MovePoint(0, -0.25f, 0.0f);   // the whole picture is 1.25 outputs wide
    warp->MovePoint(2, -0.25f, 1.0f);
    manager.watchDeforMergeTuple(&output, warp, std::make_shared<CColorAdjust>(0, nullptr, 32, 16));
    MEMORY_IMAGE_INFO warpPicture{};
    MEMORY_IMAGE_INFO blendPicture{};
    const PointRect source = axis(100, 50, 400, 300);
    PointRect target{};
    manager.getDeforMergeData(&output, &warpPicture, &source, &target, &blendPicture);
    EXPECT_EQ(warpPicture.data, reinterpret_cast<const uint8_t *>(warp->GetWarpMap()));
    EXPECT_EQ(warpPicture.width, 257);
    EXPECT_EQ(warpPicture.height, 257);
    EXPECT_EQ(warpPicture.dataSize, 257 * 257 * 8);
    expectRect(target, 0, 50, 500, 350);
    EXPECT_EQ(blendPicture.width, 32);
    EXPECT_EQ(blendPicture.height, 16);
    EXPECT_EQ(blendPicture.dataSize, 32 * 16 * 4);

    // The output's rectangles of kind 4 get the target of their own place.
    DisplayTestRect shown, other(2);
    shown.dstRect() = axis(0, 0, 800, 600);
    output.addRenderRect(&shown);
    output.addRenderRect(&other);
    manager.updateMonitorDstRect(&output);
    ASSERT_EQ(shown.warpTargets.size(), 1);
    expectRect(shown.warpTargets.first(), -200, 0, 800, 600);
    EXPECT_TRUE(other.warpTargets.isEmpty());
    manager.updateMonitorDeforMergeView(&output, &shown);
    EXPECT_EQ(shown.deforMerge, QList<bool>{true});
    EXPECT_EQ(shown.warpTargets.size(), 2);
}

TEST(DeforMergeGeometry, TargetRectangles)
{
    expectRect(OvDeforMergeManager::adapteDstRect(0.25f, 0, 0.5f, 1, axis(100, 50, 400, 300)), -100, 50, 700, 350);
    expectRect(OvDeforMergeManager::adapteDstRect(0, 0, 1, 1, axis(3, 4, 5, 6)), 3, 4, 8, 10);
}

TEST(DeforMergeGeometry, DefaultRectanglesOfAnArea)
{
    QVector<PointRect> wide = OvDeforMergeManager::adaptePointRectWithSacale(1920, 1080);
    ASSERT_EQ(wide.size(), 2);
    expectRect(wide[0], 4.2, 0, 1915.8, 1080, 1e-2);
    expectRect(wide[1], 4.2 + 159.3, 90, 1915.8 - 159.3, 990, 1e-2);
    QVector<PointRect> tall = OvDeforMergeManager::adaptePointRectWithSacale(1080, 1920);
    expectRect(tall[0], 0, 654.92, 1080, 1265.08, 1e-2);
    expectRect(tall[1], 90, 654.92 + 50.85, 990, 1265.08 - 50.85, 1e-2);
}

TEST(DeforMergeGeometry, CanvasPointsInBlendMapPixels)
{
    const PointRect rect = axis(0, 0, 400, 300);
    const std::pair<QPoint, QPoint> cases[] = {
        {QPoint(0, 0), QPoint(0, 0)}, {QPoint(400, 300), QPoint(1920, 1080)}, {QPoint(-10, 0), QPoint(-48, 0)},
        {QPoint(200, 150), QPoint(960, 540)}, {QPoint(1, 1), QPoint(4, 3)}};
    for (const auto &[point, expected] : cases)
        EXPECT_EQ(OvDeforMergeManager::adapteMergePoint(rect, 1920, 1080, point), expected) << point.x();
}

TEST_F(ManagerTest, ImageMakerTables)
{
    auto *file = reinterpret_cast<IOrvaneFile *>(0x1000);
    auto *other = reinterpret_cast<IOrvaneFile *>(0x2000);
    auto windowMaker = std::make_shared<NamedMaker>();
    auto outputMaker = std::make_shared<NamedMaker>();
    manager.watchWinRenderCore(file, windowMaker);
    manager.watchOutputRenderCore(file, outputMaker);
    manager.watchOutputRenderCore(other, outputMaker);
    EXPECT_EQ(manager.renderWinCoreMaker(file), windowMaker);
    EXPECT_EQ(manager.renderOutputCoreMaker(file), outputMaker);
    EXPECT_FALSE(manager.renderWinCoreMaker(other));
    manager.removeRenderCore(file);
    EXPECT_FALSE(manager.renderWinCoreMaker(file));
    EXPECT_EQ(manager.renderOutputCoreMaker(file), outputMaker);
    manager.removeRenderCore(file);
    EXPECT_FALSE(manager.renderOutputCoreMaker(file));
    EXPECT_EQ(manager.renderOutputCoreMaker(other), outputMaker);
}

TEST_F(ManagerTest, LookUpsFromSourceThreadsWhileTuplesChange)
{
    auto *file = reinterpret_cast<IOrvaneFile *>(0x1000);
    auto maker = std::make_shared<NamedMaker>();
    manager.watchWinRenderCore(file, maker);
    std::atomic<bool> stop{false};
    std::atomic<int> found{0};
    std::vector<std::thread> sources;
    for (int t = 0; t < 4; ++t)
        sources.emplace_back([&] {
            while (!stop) {
                if (auto m = manager.renderWinCoreMaker(file)) {
                    m->answerImageRequest(file, nullptr, nullptr);
                    ++found;
                }
                MEMORY_IMAGE_INFO warp{};
                manager.getDeforMergeData(&output, &warp, nullptr, nullptr, nullptr);
            }
        });
    const QString big = mergeOf(1920, 1080, QByteArray(2 << 20, 'x'));
    for (int round = 0; round < 20; ++round)
        manager.watchDeforMergeTuple(&output, warpAbc, round % 2 ? big : QString());
    // Every source thread has looked up at least once more after the swaps.
    const int seen = found;
    while (found < seen + 4)
        std::this_thread::yield();
    stop = true;
    for (std::thread &t : sources)
        t.join();
    EXPECT_EQ(maker->answered, found.load());
    EXPECT_TRUE(manager.hasTuple(&output));
}

TEST_F(ManagerTest, ClosingAProjectDeletesThePages)
{
    int gone = 0;
    manager.getPageMap().insert(&output, new CountingPage(&gone));
    manager.getPageMap().insert(nullptr, new CountingPage(&gone));
    OvMsgEngine::instance()->sendSignal(OvDeforMergeManager::projectClosingMessage, false);
    EXPECT_EQ(gone, 2);
    EXPECT_TRUE(manager.getPageMap().isEmpty());
    manager.watchDeforMergeTuple(&output, warpAbc, QString());
    manager.clear();
    EXPECT_FALSE(manager.hasTuple(&output));
}

TEST(DeforMergeRecord, AnOutputTakesItsWarpFromTheRecordAndLeavesItOnDeletion)
{
    OvDeforMergeManager *manager = Instance<OvDeforMergeManager>::instance();
    ASSERT_NE(manager, nullptr);
    st_MonitorInfoStru record;
    record.deformation = warpAbc;
    record.merge = mergeOf(800, 600);
    OvDataPack pack;
    record.toPack(pack);

    // As reopening does: the stored pack read into a new output's record.
    auto reopened = std::make_unique<OvScreenItem>(QStringLiteral("{reopened}"));
    DisplayTestRect rect;
    reopened->addRenderRect(&rect);
    st_MonitorInfoStru read;
    read.fromPack(pack);
    reopened->setInfo(read);
    EXPECT_TRUE(manager->hasTuple(reopened.get()));
    EXPECT_EQ(manager->getMergeSize(reopened.get()), QSize(800, 600));
    EXPECT_EQ(manager->getDeforStream(reopened.get()), warpAbc);
    EXPECT_EQ(rect.deforMerge.last(), true);

    // Records without streams take the tuple away again.
    reopened->setInfo(st_MonitorInfoStru());
    EXPECT_FALSE(manager->hasTuple(reopened.get()));
    reopened->setInfo(read);
    OvMonitorItem *gone = reopened.get();
    reopened.reset();
    EXPECT_FALSE(manager->hasTuple(gone));
}
