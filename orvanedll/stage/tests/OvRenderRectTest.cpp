// Render rectangles and their registry, on render items of the real player
// core: ids, geometry, visibility and geometry messages, removal and
// liveness. (What the render item draws is read back in
// OvRenderRectReadBackTest.)
#include "StageTestSupport.h"

#include "stage/OvPointRectGeometry.h"
#include "stage/OvPointRectMapper.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"

#include "media/OvRenderRectOwner.h"

#include "interfaces/IOrvaneRenderItem.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvSafeObject.h"

#include <QCoreApplication>

#include <cstring>
#include <thread>
#include <vector>

using namespace OvPointRectGeometry;

namespace {

const auto *realBinding = ::testing::AddGlobalTestEnvironment(new StageTest::RealBinding);

// Keeps the ids of the rectangle messages in the order they arrive, with
// the rectangle each names.
class RectMessages : public QObject
{
public:
    RectMessages()
    {
        for (int id : {1277, 1278, 1451, 1452})
            OvMsgEngine::instance()->subscribe(this, id);
    }
    ~RectMessages() override { OvMsgEngine::instance()->removeReceiver(this); }
    QList<int> ids;

protected:
    void customEvent(QEvent *event) override { ids.append(int(event->type())); }
};

struct RenderRectTest : ::testing::Test
{
    void SetUp() override
    {
        if (!StageTest::RealBinding::player())
            GTEST_SKIP() << "no player core: " << qPrintable(StageTest::RealBinding::binding()->missingPlayerReason());
    }
    OvRenderRectManager *manager() { return OvRenderRectManager::instance(); }
    st_RenderRectInfo canvasInfo(const PointRect &destination)
    {
        st_RenderRectInfo info;
        info.owner = &owner;
        info.dstRect = destination;
        info.sourceWidth = 1280;
        info.sourceHeight = 720;
        return info;
    }
    OvRenderRectOwner owner;
};

bool same(const PointRect &a, const PointRect &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

TEST_F(RenderRectTest, IdsCountUpAndAreNeverReused)
{
    OvRenderRectBase *first = manager()->addRenderRect(canvasInfo(rectAt(0, 0, 10, 10)));
    const int firstId = first->id();
    EXPECT_GE(firstId, 1);
    for (int i = 0; i < 10; ++i)
        manager()->removeRenderRect(manager()->addRenderRect(canvasInfo(rectAt(0, 0, 10, 10))));
    OvRenderRectBase *later = manager()->addRenderRect(canvasInfo(rectAt(0, 0, 10, 10)));
    EXPECT_EQ(later->id(), firstId + 11);
    manager()->removeRenderRectByOwner(&owner);
    EXPECT_EQ(owner.renderCount(), 0);
}

TEST_F(RenderRectTest, RotationKeepsWholeDegreesAboutTheCentre)
{
    OvRenderRectBase *rect = manager()->addRenderRect(canvasInfo(rectAt(100, 100, 200, 100)));
    ASSERT_NE(rect->renderItem(), nullptr);
    const std::pair<float, float> cases[] = {{-30, 0}, {45.9f, 45}, {0.5f, 0}, {400, 400}, {30, 30}};
    for (const auto &c : cases) {
        rect->rotate(c.first, false);
        EXPECT_EQ(rect->angle(), c.second) << c.first;
    }
    const PointRect expected = [] {
        PointRect r = rectAt(100, 100, 200, 100);
        rotateAroundCenter(r, 0, 30);
        return r;
    }();
    for (int corner = 0; corner < 4; ++corner) {
        EXPECT_NEAR(rect->dstRect().pt[corner].x, expected.pt[corner].x, 1e-3);
        EXPECT_NEAR(rect->dstRect().pt[corner].y, expected.pt[corner].y, 1e-3);
    }
    manager()->removeRenderRect(rect);
}

TEST_F(RenderRectTest, ClippingWithStretchReadsWhatTheMarginsLeave)
{
    OvRenderRectBase *rect = manager()->addRenderRect(canvasInfo(rectAt(0, 0, 400, 300)));
    struct Case { float top, bottom, left, right; PointRect expected; };
    const Case cases[] = {
        {0, 0, 0, 0, PointRect{}},
        {10, 20, 30, 40, PointRect{{{30, 10}, {1880, 10}, {30, 1060}, {1880, 1060}}}},
        // Margins beyond the source are held to it: nothing turns inside out.
        {900, 900, 2000, 5, PointRect{{{1920, 900}, {1920, 900}, {1920, 900}, {1920, 900}}}},
        {-5, 0, 0, 0, PointRect{{{0, 0}, {1920, 0}, {0, 1080}, {1920, 1080}}}},
    };
    for (const Case &c : cases) {
        rect->clipRenderRectWithStretch(c.top, c.bottom, c.left, c.right, 1920, 1080);
        EXPECT_TRUE(same(rect->srcRect(), c.expected)) << c.top << "," << c.bottom << "," << c.left << "," << c.right;
        EXPECT_TRUE(same(rect->dstRect(), rectAt(0, 0, 400, 300))) << "the destination stays";
    }
    manager()->removeRenderRect(rect);
}

TEST_F(RenderRectTest, VisibilityAndGeometryMessages)
{
    RectMessages messages;
    OvRenderRectBase *rect = manager()->addRenderRect(canvasInfo(rectAt(0, 0, 40, 30)));
    rect->setVisible(true, true);             // no change: no message
    rect->setVisible(false, false);           // the flag and the message only
    rect->update(true);
    rect->setSilence(true);
    rect->update(true);
    rect->setVisible(true, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.ids, QList<int>({1452, 1451}));
    EXPECT_TRUE(rect->isVisible());
    manager()->removeRenderRect(rect);
}

TEST_F(RenderRectTest, RemovalTellsBeforeAndAfterAndEndsLiveness)
{
    RectMessages messages;
    OvRenderRectBase *rect = manager()->addRenderRect(canvasInfo(rectAt(0, 0, 40, 30)));
    const int id = rect->id();
    IOrvaneRenderItem *item = rect->renderItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(manager()->getRenderRectByRenderItem(item), rect);
    EXPECT_EQ(owner.getRenderRectAt(0), rect);
    EXPECT_TRUE(manager()->renderRectExisted(rect, id));
    EXPECT_FALSE(manager()->renderRectExisted(rect, id + 1)) << "another rectangle at the same address";

    manager()->removeRenderRect(rect);
    EXPECT_EQ(messages.ids, QList<int>({1277, 1278})) << "both at once";
    EXPECT_FALSE(manager()->renderRectExisted(rect, id));
    EXPECT_EQ(manager()->getRenderRectByRenderItem(item), nullptr);
    EXPECT_EQ(owner.renderCount(), 0);
    EXPECT_EQ(owner.getRenderRectAt(-1), nullptr);
}

TEST_F(RenderRectTest, RectanglesWithoutARenderItemAreKeptApart)
{
    // Without a player no rectangle gets a render item.
    OvVideoPlayerLoader::install(nullptr);
    OvRenderRectBase *a = manager()->addRenderRect(canvasInfo(rectAt(0, 0, 1, 1)));
    OvRenderRectBase *b = manager()->addRenderRect(canvasInfo(rectAt(0, 0, 2, 2)));
    OvVideoPlayerLoader::install(StageTest::RealBinding::binding());
    ASSERT_EQ(a->renderItem(), nullptr);
    ASSERT_EQ(b->renderItem(), nullptr);
    EXPECT_TRUE(manager()->renderRectExisted(a, a->id())) << "registering b released nothing";
    EXPECT_EQ(manager()->getRenderRectList([](OvRenderRectBase *) { return true; }).size(), 2);
    EXPECT_TRUE(manager()->getRenderRectList(nullptr).isEmpty());
    const int bId = b->id();
    manager()->removeRenderRect(a);
    EXPECT_TRUE(manager()->renderRectExisted(b, bId));
    manager()->removeRenderRect(b);
    EXPECT_EQ(owner.renderCount(), 0);
}

TEST_F(RenderRectTest, GroupsSelectRectangles)
{
    st_RenderRectInfo warp = canvasInfo(rectAt(0, 0, 1, 1));
    warp.group = 6;
    OvRenderRectBase *six = manager()->addRenderRect(warp);
    warp.group = 7;
    OvRenderRectBase *seven = manager()->addRenderRect(warp);
    EXPECT_EQ(manager()->getRenderRectListOfGroup(6), QList<OvRenderRectBase *>{six});
    EXPECT_EQ(manager()->getRenderRectListOfGroup(7), QList<OvRenderRectBase *>{seven});
    manager()->removeRenderRect([](OvRenderRectBase *rect) { return rect->info().group >= 6; });
    EXPECT_TRUE(manager()->getRenderRectListOfGroup(6).isEmpty());
}

// A batch makes the rectangles that one call per record makes: the same
// records, ids counting up in order, GUIDs of their own, the owners' lists in
// order, render items known to the registry (or, without a player, none),
// and removal with the owner. `prepare` sees each rectangle made, in order,
// before any of the batch is registered.
TEST_F(RenderRectTest, ABatchMakesWhatOneCallPerRecordMakes)
{
    for (const bool withPlayer : {true, false}) {
        if (!withPlayer)
            OvVideoPlayerLoader::install(nullptr);
        OvRenderRectOwner single, batched;
        std::vector<st_RenderRectInfo> records;
        for (int k = 0; k < 5; ++k) {
            st_RenderRectInfo info = canvasInfo(rectAt(k * 10, k * 5, 10 + k, 20));
            info.visible = k % 2 == 0;
            info.group = k;
            records.push_back(info);
        }
        QList<OvRenderRectBase *> one;
        for (st_RenderRectInfo info : records) {
            info.owner = &single;
            one << manager()->addRenderRect(info);
        }
        for (st_RenderRectInfo &info : records)
            info.owner = &batched;
        QList<int> prepared;
        const QList<OvRenderRectBase *> batch = manager()->addRenderRects(records, [&](int i, OvRenderRectBase *rect) {
            prepared << i;
            EXPECT_FALSE(manager()->renderRectExisted(rect, rect->id())) << "registered only once all are made";
            rect->setName(QStringLiteral("made %1").arg(i));
        });
        if (!withPlayer)
            OvVideoPlayerLoader::install(StageTest::RealBinding::binding());
        ASSERT_EQ(batch.size(), one.size());
        EXPECT_EQ(prepared, (QList<int>{0, 1, 2, 3, 4}));
        EXPECT_EQ(batched.getRenderRectList(nullptr), batch) << "the owner's list in order";
        EXPECT_EQ(single.getRenderRectList(nullptr), one);
        for (int k = 0; k < batch.size(); ++k) {
            OvRenderRectBase *rect = batch.at(k);
            SCOPED_TRACE(k);
            EXPECT_EQ(rect->id(), one.last()->id() + 1 + k) << "ids count up in the records' order";
            EXPECT_TRUE(manager()->renderRectExisted(rect, rect->id()));
            EXPECT_EQ(rect->name(), QStringLiteral("made %1").arg(k));
            EXPECT_EQ(rect->renderItem() != nullptr, withPlayer);
            if (rect->renderItem()) {
                EXPECT_EQ(manager()->getRenderRectByRenderItem(rect->renderItem()), rect);
            }
            EXPECT_FALSE(rect->safeId().isEmpty());
            EXPECT_NE(rect->safeId(), one.at(k)->safeId());
            EXPECT_EQ(OvSafeObject::castGet<OvRenderRectBase>(rect->safeId()), rect);
            EXPECT_TRUE(same(rect->dstRect(), one.at(k)->dstRect()));
            EXPECT_TRUE(same(rect->srcRect(), one.at(k)->srcRect()));
            EXPECT_EQ(rect->isVisible(), one.at(k)->isVisible());
            EXPECT_EQ(rect->info().group, one.at(k)->info().group);
            EXPECT_EQ(rect->info().sourceWidth, one.at(k)->info().sourceWidth);
            EXPECT_EQ(manager()->getRenderRectListOfGroup(k).size(), 2);
        }
        manager()->removeRenderRectByOwner(&batched);
        EXPECT_EQ(batched.renderCount(), 0);
        for (OvRenderRectBase *rect : one)
            EXPECT_TRUE(manager()->renderRectExisted(rect, rect->id())) << "only the owner's rectangles go";
        manager()->removeRenderRectByOwner(&single);
        EXPECT_TRUE(manager()->getRenderRectList([](OvRenderRectBase *) { return true; }).isEmpty());
    }
    EXPECT_TRUE(manager()->addRenderRects({}).isEmpty());
}

namespace {
// A view at half the canvas's scale, shifted by 10 units.
class HalfScale : public OvPointRectMapper
{
public:
    PointRect mapToView(const PointRect &canvas) const override
    {
        PointRect r = canvas;
        scale(r, 0.5f, 0.5f);
        translate(r, 10, 10);
        return r;
    }
    PointRect mapToCanvas(const PointRect &view) const override
    {
        PointRect r = view;
        translate(r, -10, -10);
        scale(r, 2, 2);
        return r;
    }
};
} // namespace

TEST_F(RenderRectTest, AWindowDelegateIsEditedInCanvasCoordinates)
{
    HalfScale mapper;
    st_RenderRectInfo info = canvasInfo(rectAt(10, 10, 50, 25));   // in the view
    info.mapper = &mapper;
    OvRenderRectBase *rect = manager()->addRenderRectDelegate(info);
    EXPECT_TRUE(same(rect->dstRect(), rectAt(0, 0, 100, 50))) << "the canvas copy";
    translate(rect->dstRect(), 100, 0);
    rect->update(false);
    EXPECT_TRUE(same(rect->OvRenderRectBase::dstRect(), rectAt(60, 10, 50, 25)));
    manager()->removeRenderRect(rect);
}

TEST_F(RenderRectTest, AResetAskedForOnAPlayerThreadRunsOnTheMainThread)
{
    OvRenderRectBase *rect = manager()->addRenderRect(canvasInfo(rectAt(0, 0, 40, 30)));
    const std::shared_ptr<OvRenderEffectorBase> fade = rect->switchEffector(RenderSwitchFadeInOut);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(rect->switchEffector(RenderSwitchCut)->type(), RenderSwitchCut);
    fade->addKeyframe(0, SWITCH_EFFECT_STATE());
    fade->addKeyframe(500, SWITCH_EFFECT_STATE());
    std::thread player([&] { fade->reset(); });
    player.join();
    EXPECT_EQ(fade->keyframeCount(), 2) << "not reset on the player thread";
    InvokerHelper::waitUntil(2000, [&] { return fade->keyframeCount() == 0; });
    EXPECT_EQ(fade->keyframeCount(), 0) << "reset on the main thread";

    // A reset still queued when its rectangle has gone finds no rectangle
    // (the effector outlives it here, as a shared one may).
    fade->addKeyframe(0, SWITCH_EFFECT_STATE());
    std::thread late([&] { fade->reset(); });
    late.join();
    manager()->removeRenderRect(rect);
    EXPECT_EQ(fade->rect(), nullptr);
    InvokerHelper::waitUntil(2000, [&] { return fade->keyframeCount() == 0; });
    EXPECT_EQ(fade->keyframeCount(), 0);
}

TEST_F(RenderRectTest, RestingLevelsSetBeforeAnySwitchAreTheFadesOwn)
{
    OvRenderRectBase *rect = manager()->addRenderRect(canvasInfo(rectAt(0, 0, 40, 30)));
    rect->resetEffectAlpha(0.5f);
    rect->resetEffectVolume(30);
    rect->resetEffectAlpha(0.25f);
    // The first asks from several threads at once see one pair.
    std::vector<std::shared_ptr<OvRenderEffectorBase>> seen(4);
    std::vector<std::thread> askers;
    for (size_t i = 0; i < seen.size(); ++i)
        askers.emplace_back([&, i] { seen[i] = rect->switchEffector(RenderSwitchFadeInOut); });
    for (std::thread &asker : askers)
        asker.join();
    const std::shared_ptr<OvRenderEffectorBase> fade = rect->switchEffector(RenderSwitchFadeInOut);
    for (const auto &one : seen)
        EXPECT_EQ(one, fade);
    EXPECT_FLOAT_EQ(fade->currentAlpha(), 0.25f);
    EXPECT_EQ(fade->currentVolume(), 30);
    const auto list = rect->effectorList();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(0)->type(), RenderSwitchCut);
    EXPECT_EQ(list.at(1), fade);
    // Once made, a new resting level goes straight to the fade.
    rect->resetEffectAlpha(0.75f);
    EXPECT_FLOAT_EQ(fade->currentAlpha(), 0.75f);
    manager()->removeRenderRect(rect);
    EXPECT_EQ(fade->rect(), nullptr);
}
