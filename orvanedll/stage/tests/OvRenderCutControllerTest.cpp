// The render cut controller on rectangles of the real player core, driven as
// the core drives it: notices from a player thread at 60 frames a second on a
// clock the test steps, completions on the main thread.
#include "RectOnCoreFixture.h"

#include "stage/OvRenderCutController.h"

#include "programs/OvSwitchDetector.h"
#include "support/OvLogCapture.h"
#include "support/OvWaitUntil.h"

#include <QThread>

#include <thread>

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

struct Notice
{
    qint64 time = 0;
    SWITCH_EFFECT_STATE out;
    bool answer = true;
};

// Notices for one render item from `from` to `to` ms, one a frame, on a
// thread of their own (the player's render thread in the product).
QList<Notice> noticesOnPlayerThread(IOrvaneRenderItem *item, qint64 from, qint64 to)
{
    QList<Notice> notices;
    std::thread player([&] {
        for (int frame = 0;; ++frame) {
            const qint64 time = from + qint64(frame * kFrameMs);
            if (time > to)
                break;
            Notice notice;
            notice.time = time;
            notice.out.videoProperty.alpha = -1.0f;   // untouched marker
            notice.out.volume = -1;
            notice.answer = OvRenderCutController::instance()->notifyRenderObject(item, 0, time, &notice.out);
            notices.append(notice);
        }
    });
    player.join();
    return notices;
}

struct CutControllerTest : StageTest::RectOnCoreTest
{
    void TearDown() override
    {
        // No batch of one test reaches the next.
        OvTest::turnEventsUntil([] { return !OvRenderCutController::instance()->hasEffects(); }, 5000);
        StageTest::RectOnCoreTest::TearDown();
    }
    OvRenderRectBase *another()
    {
        st_RenderRectInfo info;
        info.owner = &owner;
        info.dstRect = OvPointRectGeometry::rectAt(0, 0, 50, 50);
        return OvRenderRectManager::instance()->addRenderRect(info);
    }
    OvRenderCutController *controller = OvRenderCutController::instance();
};

} // namespace

TEST_F(CutControllerTest, AFadeFollowsThePlayerClockAndEndsWithItsMargin)
{
    ASSERT_NE(rect->renderItem(), nullptr);
    rect->info().switchFlag = st_RenderRectInfo::SwitchIn;
    int finished = 0, completions = 0;
    QThread *completedOn = nullptr;
    controller->addEffect(rect, 1000, [&] { ++finished; });
    ASSERT_TRUE(controller->setBaseTime(5000));
    controller->start([&] {
        ++completions;
        completedOn = QThread::currentThread();
    });
    EXPECT_TRUE(controller->hasEffects());
    EXPECT_FALSE(OvSwitchDetector::instance()->isIdle()) << "the detector sees the running cut";
    EXPECT_EQ(rect->switchEffector(RenderSwitchFadeInOut)->currentAlpha(), 0.0f) << "incoming rests at 0 at once";

    const QList<Notice> notices = noticesOnPlayerThread(rect->renderItem(), 4900, 6400);
    qint64 endedAt = -1;
    for (const Notice &notice : notices) {
        SCOPED_TRACE(notice.time);
        EXPECT_TRUE(notice.answer);
        if (endedAt >= 0) {
            EXPECT_EQ(notice.out.videoProperty.alpha, -1.0f) << "no task after its end";
            continue;
        }
        if (notice.time < 5000) {
            // The fade effector is the task's own: before the base nothing is written.
            EXPECT_EQ(notice.out.videoProperty.alpha, -1.0f);
            continue;
        }
        const float expected = std::min(1.0f, float(notice.time - 5000) / 1200.0f);
        EXPECT_NEAR(notice.out.videoProperty.alpha, expected, 1e-4);
        EXPECT_EQ(notice.out.volume, std::min(100, int(2.0f * 100.0f * float(notice.time - 5000) / 1200.0f)));
        if (notice.time >= 6200)
            endedAt = notice.time;
    }
    EXPECT_GE(endedAt, 6200);
    EXPECT_LT(endedAt, 6200 + kFrameMs);
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return completions > 0; }, 5000));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(completedOn, qApp->thread());
    EXPECT_FALSE(controller->hasEffects());
    EXPECT_EQ(controller->baseTime(), 0);
    EXPECT_EQ(rect->switchEffector(RenderSwitchFadeInOut)->keyframeCount(), 0) << "reset on the main thread";
    EXPECT_EQ(rect->switchEffector(RenderSwitchFadeInOut)->currentAlpha(), 1.0f) << "rests at its end level";
    EXPECT_FALSE(OvMsgEngine::instance()->isSubscribed(controller, OvRenderRectManager::MsgRemoved));
    QCoreApplication::processEvents();
    EXPECT_EQ(completions, 1) << "exactly once";
}

TEST_F(CutControllerTest, ANoticeAtTheMiddleGivesHalfTheAlpha)
{
    rect->info().switchFlag = st_RenderRectInfo::SwitchIn;
    controller->addEffect(rect, 1000, {});
    controller->setBaseTime(5000);
    bool done = false;
    controller->start([&] { done = true; });
    SWITCH_EFFECT_STATE out;
    EXPECT_TRUE(controller->notifyRenderObject(rect->renderItem(), 0, 5600, &out));
    EXPECT_FLOAT_EQ(out.videoProperty.alpha, 0.5f);
    EXPECT_TRUE(controller->notifyRenderObject(rect->renderItem(), 0, 6199, &out));
    EXPECT_TRUE(controller->hasEffects());
    EXPECT_TRUE(controller->notifyRenderObject(rect->renderItem(), 0, 6200, &out));
    EXPECT_FLOAT_EQ(out.videoProperty.alpha, 1.0f);
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return done; }, 5000));
}

TEST_F(CutControllerTest, ACutEndsAtTheFirstNoticeAtOrAfterTheBase)
{
    int finished = 0;
    bool done = false;
    controller->addEffect(rect, 0, [&] { ++finished; });
    controller->setBaseTime(3000);
    controller->start([&] { done = true; });
    EXPECT_EQ(rect->switchEffector(RenderSwitchFadeInOut)->keyframeCount(), 0) << "a cut builds no keyframes";
    SWITCH_EFFECT_STATE out;
    out.videoProperty.alpha = -1.0f;
    rect->resetEffectAlpha(0.75f);
    controller->notifyRenderObject(rect->renderItem(), 0, 2990, &out);
    EXPECT_FLOAT_EQ(out.videoProperty.alpha, 0.75f) << "before the base only the fader's resting level";
    QCoreApplication::processEvents();
    EXPECT_FALSE(done);
    controller->notifyRenderObject(rect->renderItem(), 0, 3001, &out);
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return done; }, 5000));
    EXPECT_EQ(finished, 1);
}

TEST_F(CutControllerTest, StartWithoutTasksCompletesInsideStart)
{
    bool done = false;
    controller->setBaseTime(100);
    controller->start([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(controller->hasEffects());
}

TEST_F(CutControllerTest, BaseTimeZeroTakesThePlayersNextFrame)
{
    int64_t before = 0;
    ASSERT_EQ(StageTest::RealBinding::player()->GetFrameTime(&before), S_OK);
    controller->addEffect(rect, 0, {});
    controller->setBaseTime(0);
    EXPECT_GE(controller->baseTime(), before);
    EXPECT_LT(controller->baseTime(), before + 1000);
    bool done = false;
    controller->start([&] { done = true; });
    SWITCH_EFFECT_STATE out;
    controller->notifyRenderObject(rect->renderItem(), 0, controller->baseTime(), &out);
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return done; }, 5000));
}

TEST_F(CutControllerTest, TheFirstRequestForARenderItemWins)
{
    int first = 0, second = 0;
    bool done = false;
    controller->addEffect(rect, 0, [&] { ++first; });
    controller->addEffect(rect, 500, [&] { ++second; });
    controller->setBaseTime(10);
    controller->start([&] { done = true; });
    SWITCH_EFFECT_STATE out;
    controller->notifyRenderObject(rect->renderItem(), 0, 10, &out);
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return done; }, 5000));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(CutControllerTest, ARectangleRemovedDuringItsFadeLetsTheBatchComplete)
{
    OvRenderRectBase *other = another();
    ASSERT_NE(other, nullptr);
    rect->info().switchFlag = st_RenderRectInfo::SwitchOut;
    other->info().switchFlag = st_RenderRectInfo::SwitchOut;
    int removedCallback = 0, keptCallback = 0;
    bool done = false;
    controller->addEffect(other, 1000, [&] { ++removedCallback; });
    controller->addEffect(rect, 100, [&] { ++keptCallback; });
    controller->setBaseTime(1000);
    controller->start([&] { done = true; });
    SWITCH_EFFECT_STATE out;
    controller->notifyRenderObject(other->renderItem(), 0, 1100, &out);
    OvRenderRectManager::instance()->removeRenderRect(other);
    controller->notifyRenderObject(rect->renderItem(), 0, 1300, &out);
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return done; }, 5000));
    EXPECT_EQ(removedCallback, 0) << "the callback of a removed rectangle does nothing";
    EXPECT_EQ(keptCallback, 1);
    EXPECT_FALSE(controller->hasEffects());
}

TEST_F(CutControllerTest, ASecondBatchKeepsTheFirstOnesCompletion)
{
    OvRenderRectBase *other = another();
    std::vector<int> order;
    controller->addEffect(rect, 1000, {});
    controller->setBaseTime(1000);
    controller->start([&] { order.push_back(1); });
    controller->addEffect(other, 0, {});
    controller->setBaseTime(1500);
    controller->start([&] { order.push_back(2); });
    SWITCH_EFFECT_STATE out;
    controller->notifyRenderObject(other->renderItem(), 0, 1500, &out);
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return order.size() == 1; }, 5000));
    EXPECT_EQ(order, std::vector<int>{2}) << "the cut ends first; the fade's batch still runs";
    EXPECT_TRUE(controller->hasEffects());
    controller->notifyRenderObject(rect->renderItem(), 0, 2200, &out);
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return order.size() == 2; }, 5000));
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    OvRenderRectManager::instance()->removeRenderRect(other);
}

TEST_F(CutControllerTest, ABatchTheCoreStopsSteppingCompletesAtTheLimitWithAWarning)
{
    OvTest::LogCapture log;
    controller->setWaitLimit(300);
    bool done = false;
    controller->addEffect(rect, 1000, {});
    controller->setBaseTime(1000);
    controller->start([&] { done = true; });
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return done; }, 10000));
    controller->setWaitLimit(OvRenderCutController::waitLimitMs);
    EXPECT_FALSE(controller->hasEffects());
    EXPECT_FALSE(log.linesContaining(QStringLiteral("ended by force")).isEmpty());
}
