// A stage's cut and black on the real player core: programs on a stage drawn
// into a render window, switched through the cut controller. The notices the
// core sends from its render thread are joined by notices of the test at
// chosen times past the switch's start, set far in the future so that only
// the test's notices move the effects.
#include "StageTestSupport.h"

#include "OvHostProgramRegistry.h"
#include "OvHostStageRegistry.h"

#include "stage/OvAbstractRenderObject.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderCutController.h"
#include "stage/OvRenderRealTexture.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderWindow.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "stage/OvStageOutputSenders.h"
#include "stage/OvSwitchEffectLength.h"

#include "commands/OvStageControl.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "support/OvWaitUntil.h"

#include "interfaces/IOrvaneRenderTarget.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "safeobject/OvGuid.h"

#include <memory>

using namespace OvPointRectGeometry;

namespace {

constexpr int kCutWidth = 640;
constexpr int kCutHeight = 360;

// Push streams and NDI senders as the displays area would report them.
class RecordingSenders : public OvStageOutputSenders
{
public:
    QList<PushStream> pushStreams() const override { return streams; }
    QList<NdiSender> ndiSenders() const override { return ndi; }
    QList<PushStream> streams;
    QList<NdiSender> ndi;
};

// An output's own window as the displays make one: a core render target
// that is not a render window, drawn into by a view of the canvas per screen.
class OwnWindowTarget : public OvAbstractRenderObject
{
public:
    explicit OwnWindowTarget(IVideoPlayerCOM *player)
    {
        if (FAILED(player->CreateRenderTarget(&m_target)))
            m_target = nullptr;
        else
            m_target->SetSize(kCutWidth, kCutHeight);
        m_player = player;
    }
    ~OwnWindowTarget() override { releaseCore(); }
    IOrvaneRenderObject *renderObject() override { return m_target; }
    void releaseCore() override
    {
        if (!m_target)
            return;
        m_player->RemoveRenderTarget(m_target);
        m_target->Release();
        m_target = nullptr;
    }

private:
    IVideoPlayerCOM *m_player = nullptr;
    IOrvaneRenderTarget *m_target = nullptr;
};

struct StageCutTest : ::testing::Test
{
    void SetUp() override
    {
        player = StageTest::RealBinding::player();
        if (!player)
            GTEST_SKIP() << "no player core: " << qPrintable(StageTest::RealBinding::binding()->missingPlayerReason());
        manager = OvProgramManager::instance();
        manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
        stage = std::make_unique<OvStageItem>(createGuid(), QStringLiteral("Cut"));
        window = std::make_unique<OvRenderWindow>(nullptr);
        window->setName(QStringLiteral("Out"));
        window->resize(kCutWidth, kCutHeight);
        int64_t frame = 0, clock = 0;
        player->GetFrameTime(&frame);
        player->GetClockTime(&clock);
        expected = std::max(frame, clock) + 600000;
    }
    void TearDown() override
    {
        if (!player)
            return;
        for (OvProgramItem *program : stage->programsInStage())
            manager->removeProgram(program);
        window.reset();
        stage.reset();
    }
    OvProgramItem *program(const QString &name, int switchFlag, OvStageItem *on = nullptr)
    {
        OvProgramItem *made = manager->createProgram(OvProgramItem::makeProgramPack(createGuid(), name, {}));
        EXPECT_NE(made, nullptr);
        EXPECT_TRUE(made->createProgCoreObj(player));
        made->open(on ? on : stage.get(), true);
        OvCanvasItem *canvas = made->renderCanvas();
        st_RenderRectInfo shown;
        shown.owner = canvas;
        shown.source = canvas->coreTarget();
        shown.sourceKind = st_RenderRectInfo::SourceCanvasTarget;
        shown.destination = window.get();
        shown.coordinateSpace = st_RenderRectInfo::WindowSpace;
        shown.srcRect = rectAt(0, 0, kCutWidth, kCutHeight);
        shown.dstRect = rectAt(0, 0, kCutWidth, kCutHeight);
        shown.group = st_RenderRectInfo::GroupCanvasToWindow;
        direct[made] = OvRenderRectManager::instance()->addRenderRect(shown);
        made->setSwitchFlag(switchFlag);
        return made;
    }
    // A view of the program's canvas in an output's own window, as the
    // displays make one per screen.
    static OvRenderRectBase *ownWindowView(OvProgramItem *shown, OvAbstractRenderObject *output, bool visible)
    {
        return StageTest::showCanvasInWindow(shown->renderCanvas(), output, QSize(kCutWidth, kCutHeight), visible);
    }
    // The rectangle that draws the canvas's texture into the window, or null.
    OvRenderRectBase *textureRect(OvProgramItem *of) const
    {
        OvRenderRealTexture *texture = window->realTextureOf(of->renderCanvas()->coreTarget());
        if (!texture)
            return nullptr;
        IOrvaneRenderObject *source = texture->renderObject();
        const QList<OvRenderRectBase *> found = OvRenderRectManager::instance()->getRenderRectList(
            [&](OvRenderRectBase *rect) { return rect->info().source == source && rect->info().destination == window.get(); });
        return found.value(0);
    }
    // The alpha the controller gives the rectangle `elapsed` ms into the switch.
    float alphaAt(OvRenderRectBase *rect, qint64 elapsed)
    {
        SWITCH_EFFECT_STATE out;
        out.videoProperty.alpha = -1.0f;
        OvRenderCutController::instance()->notifyRenderObject(rect->renderItem(), 0, expected + elapsed, &out);
        return out.videoProperty.alpha;
    }
    // Ends every effect of the switch with a notice past all of them.
    void endEffects()
    {
        for (OvRenderRectBase *rect : OvRenderRectManager::instance()->getRenderRectList([](OvRenderRectBase *) { return true; })) {
            SWITCH_EFFECT_STATE out;
            OvRenderCutController::instance()->notifyRenderObject(rect->renderItem(), 0, expected + 100000, &out);
        }
    }

    IVideoPlayerCOM *player = nullptr;
    OvProgramManager *manager = nullptr;
    std::unique_ptr<OvStageItem> stage;
    std::unique_ptr<OvRenderWindow> window;
    QMap<OvProgramItem *, OvRenderRectBase *> direct;
    qint64 expected = 0;
};

} // namespace

TEST_F(StageCutTest, FadeLengthsFollowTheCutsInAndOutLengths)
{
    struct Case
    {
        qint64 cutIn, cutOut;
        qint64 inTotal;    // the incoming fade with the controller's margin
        qint64 outTotal;   // the outgoing route's, or 0 when it takes no route
    };
    const Case cases[] = {{800, 2000, 1000, 0}, {1000, 300, 1200, 500}, {0, 0, 201, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.cutIn).arg(c.cutOut).toStdString());
        OvProgramItem *leaving = program(QStringLiteral("leaving"), st_RenderRectInfo::SwitchOut);
        OvProgramItem *coming = program(QStringLiteral("coming"), st_RenderRectInfo::SwitchIn);
        const QString leavingId = leaving->safeId();
        bool done = false;
        ASSERT_TRUE(stage->cut(c.cutIn, c.cutOut, expected, true, [&] { done = true; }));
        EXPECT_EQ(coming->switchFlag(), 0) << "the incoming mark is taken at once";
        EXPECT_FALSE(direct[coming]->isVisible()) << "the incoming canvas draws through its texture";
        OvRenderRectBase *in = textureRect(coming);
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(in->info().switchFlag, st_RenderRectInfo::SwitchIn);
        EXPECT_NEAR(alphaAt(in, c.inTotal / 2), 0.5f, 0.01f);
        OvRenderRectBase *out = textureRect(leaving);
        if (c.outTotal == 0) {
            EXPECT_EQ(out, nullptr) << "equal lengths route no outgoing canvas";
        } else {
            ASSERT_NE(out, nullptr);
            EXPECT_EQ(out->info().switchFlag, st_RenderRectInfo::SwitchOut);
            EXPECT_NEAR(alphaAt(out, c.outTotal / 2), 0.5f, 0.01f);
            EXPECT_NEAR(alphaAt(in, c.outTotal), float(c.outTotal) / float(c.inTotal), 0.01f);
        }
        EXPECT_FALSE(done);
        endEffects();
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return done; }, 10000));
        EXPECT_EQ(OvSafeObject::castGet<OvProgramItem>(leavingId), nullptr) << "the outgoing program is removed";
        EXPECT_FALSE(manager->programs().contains(leaving));
        EXPECT_EQ(window->realTextureOf(coming->renderCanvas()->coreTarget()), nullptr);
        EXPECT_TRUE(direct[coming]->isVisible()) << "the incoming canvas is drawn directly again";
        EXPECT_EQ(stage->programsInStage(), QList<OvProgramItem *>{coming});
        manager->removeProgram(coming);
        direct.clear();
    }
}

TEST_F(StageCutTest, BlackHidesTheCanvasesAndTheWayBackShowsThem)
{
    OvProgramItem *shown = program(QStringLiteral("shown"), st_RenderRectInfo::SwitchNone);
    OvConfiger::instance()->setConfigValue(QStringLiteral("SwitchEffLen"), 400);
    for (bool toBlack : {true, false}) {
        SCOPED_TRACE(toBlack);
        bool done = false;
        ASSERT_TRUE(stage->black(toBlack, expected, [&] { done = true; }));
        OvRenderRectBase *whole = textureRect(shown);
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(whole->info().switchFlag, toBlack ? st_RenderRectInfo::SwitchOut : st_RenderRectInfo::SwitchIn);
        EXPECT_NEAR(alphaAt(whole, 300), 0.5f, 0.01f) << "the stored length, with the margin";
        endEffects();
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return done; }, 10000));
        EXPECT_EQ(direct[shown]->isVisible(), !toBlack);
        EXPECT_EQ(window->realTextureOf(shown->renderCanvas()->coreTarget()), nullptr);
    }
    {
        // A replacement's override: the black switch is a cut, ended by the
        // first notice at its start.
        OvSwitchEffectLength noFade(0);
        bool done = false;
        stage->black(true, expected, [&] { done = true; });
        OvRenderRectBase *whole = textureRect(shown);
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(whole->switchEffector(RenderSwitchFadeInOut)->keyframeCount(), 0);
        alphaAt(whole, 0);
        EXPECT_TRUE(OvTest::turnEventsUntil([&] { return done; }, 10000));
    }
    EXPECT_EQ(OvSwitchEffectLength::current(), 400) << "the override is gone, the setting untouched";
    EXPECT_EQ(OvConfiger::instance()->getConfigInt(QStringLiteral("SwitchEffLen")), 400);
    OvConfiger::instance()->removeConfigValue(QStringLiteral("SwitchEffLen"));
}

// The outputs' own windows have no window texture to fade: their views of
// the canvas are hidden once the black-out has faded, so the windows show
// their black ground even for a paused frame drawn again, and shown as it
// turns back. The core never draws this view (its target has no window), so
// it sends no notices: the switch ends all the same, and a view hidden for
// another reason stays hidden.
TEST_F(StageCutTest, BlackHidesTheViewsInTheOutputsOwnWindowsAndTheWayBackShowsThem)
{
    OvProgramItem *shown = program(QStringLiteral("on air"), st_RenderRectInfo::SwitchNone);
    OwnWindowTarget output(player);
    ASSERT_NE(output.renderObject(), nullptr);
    OvRenderRectBase *view = ownWindowView(shown, &output, true);
    OvRenderRectBase *closed = ownWindowView(shown, &output, false);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(closed, nullptr);
    ASSERT_TRUE(view->isVisible());

    OvConfiger::instance()->setConfigValue(QStringLiteral("SwitchEffLen"), 400);
    for (bool toBlack : {true, false}) {
        SCOPED_TRACE(toBlack);
        bool done = false;
        ASSERT_TRUE(stage->black(toBlack, expected, [&] { done = true; }));
        // Only the window texture's rectangle is drawn: the switch ends.
        OvRenderRectBase *whole = textureRect(shown);
        ASSERT_NE(whole, nullptr);
        alphaAt(whole, 100000);
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return done; }, 10000)) << "no wait for the views";
        EXPECT_EQ(view->isVisible(), !toBlack);
        EXPECT_FALSE(closed->isVisible()) << "hidden before, hidden after";
        EXPECT_FALSE(OvRenderCutController::instance()->hasEffects()) << "nothing left to hold the next switch";
    }
    OvConfiger::instance()->removeConfigValue(QStringLiteral("SwitchEffLen"));
    OvRenderRectManager::instance()->removeRenderRect(view);
    OvRenderRectManager::instance()->removeRenderRect(closed);
}

// The outputs' own windows are what the audience sees: a view there of an
// incoming program's canvas is made hidden while the program waits for its
// cut, and shows as the cut starts, not once the editor's windows have faded
// it in (the clip would be a cut's length along by then). It is not faded,
// so the switch ends without a notice of it.
TEST_F(StageCutTest, ACutShowsTheIncomingProgramInTheOutputsOwnWindowsAsItStarts)
{
    OvProgramItem *leaving = program(QStringLiteral("on air"), st_RenderRectInfo::SwitchOut);
    OvProgramItem *coming = program(QStringLiteral("cue"), st_RenderRectInfo::SwitchIn);
    OwnWindowTarget output(player);
    ASSERT_NE(output.renderObject(), nullptr);
    OvRenderRectBase *onAir = ownWindowView(leaving, &output, true);
    OvRenderRectBase *cue = ownWindowView(coming, &output, false);
    ASSERT_NE(onAir, nullptr);
    ASSERT_NE(cue, nullptr);
    const int cueId = cue->id();

    bool done = false;
    ASSERT_TRUE(stage->cut(1000, 1000, expected, true, [&] { done = true; }));
    EXPECT_TRUE(cue->isVisible()) << "the incoming program is on the output from the cut's start";
    EXPECT_TRUE(onAir->isVisible()) << "the outgoing one stays until the cut ends";
    EXPECT_FALSE(done);
    endEffects();
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return done; }, 10000)) << "no wait for the views";
    ASSERT_TRUE(OvRenderRectManager::instance()->renderRectExisted(cue, cueId));
    EXPECT_TRUE(cue->isVisible());
    EXPECT_FALSE(OvRenderCutController::instance()->hasEffects());
    OvRenderRectManager::instance()->removeRenderRect(cue);
}

TEST_F(StageCutTest, ACutRestartsOnlyStoppedOrFailedStreamsAndChangedNdiSenders)
{
    RecordingSenders senders;
    int restarted[4] = {};
    int rebound[4] = {};
    int applied[2] = {};
    auto stream = [&](int kind, bool enabled, bool known, bool running, bool failed, int slot) {
        OvStageOutputSenders::PushStream s;
        s.kind = kind;
        s.enabled = enabled;
        s.outputKnown = known;
        s.running = running;
        s.failed = failed;
        s.startPush = [&restarted, slot] { ++restarted[slot]; };
        s.rebindInputs = [&rebound, slot] { ++rebound[slot]; };
        return s;
    };
    senders.streams = {stream(0, false, true, false, false, 0), stream(1, true, false, true, false, 1),
                       stream(2, true, false, true, true, 2), stream(1, false, false, false, false, 3)};
    senders.ndi = {{QByteArray("a"), QByteArray("a"), [&] { ++applied[0]; }},
                   {QByteArray("b"), QByteArray("old"), [&] { ++applied[1]; }}};
    OvStageOutputSenders::install(&senders);
    program(QStringLiteral("coming"), st_RenderRectInfo::SwitchIn);
    bool done = false;
    stage->cut(500, 500, expected, true, [&] { done = true; });
    endEffects();
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return done; }, 10000));
    OvStageOutputSenders::install(nullptr);
    // At the start and again at the completion.
    EXPECT_EQ(restarted[0], 2) << "the output's stream was not running";
    EXPECT_EQ(restarted[1], 0) << "a running stream is left to its viewers";
    EXPECT_EQ(restarted[2], 2) << "a failed stream starts again";
    EXPECT_EQ(restarted[3], 0) << "a stream switched off stays off";
    EXPECT_EQ(rebound[1], 2) << "a running stream takes the pictures of what now shows";
    EXPECT_EQ(rebound[0] + rebound[2] + rebound[3], 0) << "a restart feeds a stream itself; one off takes none";
    EXPECT_EQ(applied[0], 0);
    EXPECT_EQ(applied[1], 2);
}

TEST_F(StageCutTest, TheBlackScreenCommandsSeamBlacksTheRealStageOnTheCoresOwnFrames)
{
    OvSetStageRegistry(new OvHostStageRegistry([](const QString &id, const QString &name) {
        return OvCreateStage(&id, &name);
    }));
    OvStageItem *real = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
    ASSERT_NE(real, nullptr);
    OvProgramItem *shown = program(QStringLiteral("on air"), st_RenderRectInfo::SwitchNone, real);
    OvSwitchEffectLength cut(0);
    bool done = false;
    OvStageControl::instance()->black(OvStageItem::realOutputGuid, true, 0, [&] { done = true; });
    // Nobody but the player core's render thread steps the switch here.
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return done; }, 20000)) << "the black-out completes";
    EXPECT_FALSE(direct[shown]->isVisible());
    EXPECT_TRUE(OvStageControl::instance()->hasStage(OvStageItem::realOutputGuid));
    manager->removeProgram(shown);
    OvStageManager::instance()->setImplementation({});
    EXPECT_FALSE(OvStageControl::instance()->hasStage(OvStageItem::realOutputGuid));
}

// The player asks about the cut's rectangles on its own frames: the
// controller asks it to, nothing else changes them, and no notice is given
// by hand. The cut ends on the core's notices, not on the wait limit.
TEST_F(StageCutTest, TheCoresOwnNoticesDriveACutToItsEnd)
{
    program(QStringLiteral("leaving"), st_RenderRectInfo::SwitchOut);
    OvProgramItem *coming = program(QStringLiteral("coming"), st_RenderRectInfo::SwitchIn);
    int64_t frame = 0, clock = 0;
    player->GetFrameTime(&frame);
    player->GetClockTime(&clock);
    // Later than the notices of the new rectangles' first frames.
    const qint64 base = std::max(frame, clock) + 500;
    bool done = false;
    ASSERT_TRUE(stage->cut(400, 400, base, true, [&] { done = true; }));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return done; }, 20000));
    EXPECT_GE(OvRenderCutController::instance()->lastEffectEnd(), base + 400)
        << "the effects ended on notices at the core's frame times";
    EXPECT_FALSE(OvRenderCutController::instance()->hasEffects());
    EXPECT_EQ(stage->programsInStage(), QList<OvProgramItem *>{coming});
}
