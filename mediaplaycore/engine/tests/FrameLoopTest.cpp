// The frame loop on an injected clock: frame intervals, idle composition,
// refresh requests, late frames, presents, the statistics report, the beacon,
// freezing and starting on an adapter.
#include "FrameLoopTestSupport.h"

#include "engine/CVideoPlayerCOM.h"
#include "engine/CRenderItem.h"
#include "engine/OvEngineSwitches.h"
#include "engine/OvPointRectMath.h"
#include "engine/OvProcessClock.h"
#include "interfaces/OvPlayerClockSource.h"
#include "ovconfig/OvConfiger.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

TEST_F(FrameLoopFixture, FrameIntervalFollowsTheOutputRate)
{
    const struct {
        float rate;
        int32_t interval;
    } table[] = {{60.0f, 17}, {50.0f, 20}, {25.0f, 40}, {0.5f, 17}, {30.0f, 33}};
    for (const auto& row : table) {
        engine->SetOutputFrameRate(row.rate);
        frames(1);
        EXPECT_EQ(engine->FrameInterval(), row.interval) << row.rate;
    }
}

TEST_F(FrameLoopFixture, IdleEngineComposesOncePerSecondOfFrameClock)
{
    window();
    frames(3);  // the new target is taken over and drawn once
    const int32_t composedBefore = engine->ComposedFrames();
    const int presentsBefore = renderer->count("Present");
    std::vector<int64_t> composeClocks;
    int32_t seen = composedBefore;
    const int64_t start = timing->nowMs();
    std::vector<int64_t> idleSteps;
    bool previousIdle = false;
    while (timing->nowMs() - start < 5000) {
        const int64_t previousEnd = engine->FrameEndTime();
        frames(1);
        const bool idle = engine->ComposedFrames() == seen;
        if (!idle) {
            seen = engine->ComposedFrames();
            composeClocks.push_back(engine->LastComposedClock());
        } else if (previousIdle) {
            idleSteps.push_back(engine->FrameEndTime() - previousEnd);
        }
        previousIdle = idle;
    }
    ASSERT_GE(composeClocks.size(), 4u);
    ASSERT_LE(composeClocks.size(), 5u);
    for (size_t i = 1; i < composeClocks.size(); ++i) {
        EXPECT_GT(composeClocks[i] - composeClocks[i - 1], 1000);
        EXPECT_LE(composeClocks[i] - composeClocks[i - 1], 1000 + engine->FrameInterval());
    }
    // A renderer whose presents do not keep the picture composes every idle redraw.
    EXPECT_EQ(engine->ReplayedFrames(), 0);
    // Sync role -1: only the composed frames are presented.
    EXPECT_EQ(renderer->count("Present") - presentsBefore, static_cast<int>(composeClocks.size()));
    // Idle frames pace themselves by the wait after present: one period apart.
    ASSERT_FALSE(idleSteps.empty());
    for (int64_t step : idleSteps)
        ASSERT_NEAR(static_cast<double>(step), 1e9 / 60, 1.0);
}

TEST_F(FrameLoopFixture, RefreshRequestForcesTheNextComposition)
{
    window();
    frames(5);
    const int32_t composed = engine->ComposedFrames();
    frames(3);
    EXPECT_EQ(engine->ComposedFrames(), composed);
    engine->RequestRefresh();
    frames(1);
    EXPECT_EQ(engine->ComposedFrames(), composed + 1);
    frames(1);
    EXPECT_EQ(engine->ComposedFrames(), composed + 1);
}

TEST_F(FrameLoopFixture, AdaptOffComposesAndPresentsEveryFrame)
{
    window();
    engine->SetAdaptFileFPS(0);
    frames(2);
    const int presents = renderer->count("Present");
    frames(10);
    EXPECT_EQ(renderer->count("Present") - presents, 10);
}

TEST_F(FrameLoopFixture, SyncRolePresentsWithoutComposing)
{
    window();
    frames(5);
    engine->SetSyncRole(0);
    const int32_t composed = engine->ComposedFrames();
    const int presents = renderer->count("Present");
    frames(5);
    EXPECT_EQ(engine->ComposedFrames(), composed);
    EXPECT_EQ(renderer->count("Present") - presents, 5);
}

TEST_F(FrameLoopFixture, LateFrameSkipsTheEarlyWakeUpForTwoFrames)
{
    window();
    engine->SetAdaptFileFPS(0);
    // Without vertical sync a long present is the frame's own overrun (with it,
    // the wait for the blank belongs to the display).
    engine->SetVerticalSync(0);
    renderer->presentCost = 4;
    frames(5);
    // On time: the loop sleeps until 4 ms before the frame end, then presents.
    EXPECT_EQ(engine->SleepBeforePresent(), engine->FrameInterval() - 4);
    EXPECT_EQ(engine->LateCountdown(), 0);
    renderer->presentCost = engine->FrameInterval();  // this frame overruns by 13 ms
    frames(1);
    EXPECT_EQ(engine->LateCountdown(), 2);
    renderer->presentCost = 4;
    std::vector<int32_t> sleeps;
    for (int i = 0; i < 4; ++i) {
        frames(1);
        sleeps.push_back(engine->SleepBeforePresent());
    }
    EXPECT_EQ(sleeps[0], 0);
    EXPECT_EQ(sleeps[1], 0);
    EXPECT_GT(sleeps[2], 0);
}

TEST_F(FrameLoopFixture, FrameClockFollowsTheFrameEnd)
{
    frames(3);
    EXPECT_EQ(engine->FrameClock(), engine->FrameEnd());
    EXPECT_EQ(GetEngineClock(), engine->FrameClock());
    EXPECT_EQ(engine->FrameEnd(), timing->nowMs());
}

TEST_F(FrameLoopFixture, EngineTextIsTheReportBuiltAfterThePreviousRead)
{
    std::wstring text;
    ASSERT_EQ(engine->GetEngineText(&text), S_OK);
    EXPECT_TRUE(text.empty());
    frames(1);
    ASSERT_EQ(engine->GetEngineText(&text), S_OK);
    const QString report = QString::fromStdWString(text);
    EXPECT_TRUE(report.startsWith(QStringLiteral("RenderClock     = %1\r\n").arg(engine->FrameClock()))) << qPrintable(report);
    for (const char* line : {"GlobalFPS       = ", "RTotalTime/s    = ", "CorrectFPS      = 60.00\r\n",
                             "自适应文件帧率[开启]\r\n", "多联机角色[单机]\r\n", "渲染引擎[Direct3D]\r\n",
                             "节目数量[0]\r\n"})
        EXPECT_TRUE(report.contains(QString::fromUtf8(line))) << line;
    // Without a new request the text stays as it was.
    std::wstring again;
    engine->GetEngineText(&again);
    EXPECT_EQ(again, text);
}

TEST_F(FrameLoopFixture, BeaconSendsTheFrameEndToLoopback)
{
    const int listener = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t size = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    engine->SetPerformConnect("127.0.0.1", ntohs(address.sin_port));
    engine->EnableSysMonitor(1);
    frames(1);
    pollfd fd{listener, POLLIN, 0};
    ASSERT_EQ(::poll(&fd, 1, 2000), 1);
    uint8_t bytes[16];
    ASSERT_EQ(::recv(listener, bytes, sizeof bytes, 0), 8);
    int64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | bytes[i];
    EXPECT_EQ(value, engine->FrameEnd());
    ::close(listener);
}

TEST_F(FrameLoopFixture, FrozenEngineHoldsItemChangesUntilThawed)
{
    EXPECT_EQ(engine->UnfreezeRender(), E_FAIL);
    ASSERT_EQ(engine->FreezeRender(), S_OK);
    EXPECT_EQ(engine->FreezeRender(), E_FAIL);
    IOrvaneRenderItem* item = nullptr;
    ASSERT_EQ(engine->CreateRenderItem(&item), S_OK);
    frames(1);
    item->SetName(L"held");
    frames(2);
    EXPECT_TRUE(static_cast<CRenderItem*>(item)->Committed().name.empty());
    ASSERT_EQ(engine->UnfreezeRender(), S_OK);
    EXPECT_TRUE(engine->Thawing());
    frames(1);
    EXPECT_FALSE(engine->Thawing());
    EXPECT_EQ(static_cast<CRenderItem*>(item)->Committed().name, L"held");
    item->Release();
}

// A program the frame's own calls make runs the calls already queued on it
// in that frame: an opening makes a program and asks whether it loaded in
// one go, and the answer comes with the next frame, not the one after.
TEST_F(FrameLoopFixture, AProgramMadeInAFrameRunsItsQueuedCallsInThatFrame)
{
    IOrvaneProgram* program = nullptr;
    int32_t asked = -1, answered = -1;
    // From another thread, as the application calls: both calls are queued.
    std::thread([&] {
        ASSERT_EQ(engine->CreateProgram(&program), S_OK);
        program->IsLoaded(&asked);
    }).join();
    ASSERT_TRUE(program);
    frames(1);
    std::thread([&] { program->IsLoaded(&answered); }).join();
    EXPECT_EQ(asked, 0) << "not answered before a frame ran";
    EXPECT_EQ(answered, 1) << "a program without items has loaded, answered in its first frame";
    EXPECT_EQ(engine->RemoveProgram(program), S_OK);
    program->Release();
}

// A batch frozen before the frame loop has taken the last thaw is held whole
// too, together with the thawed batch, until its own thaw.
TEST_F(FrameLoopFixture, FreezeWhileThawingHoldsBothBatches)
{
    IOrvaneRenderItem* first = nullptr;
    IOrvaneRenderItem* second = nullptr;
    ASSERT_EQ(engine->CreateRenderItem(&first), S_OK);
    ASSERT_EQ(engine->CreateRenderItem(&second), S_OK);
    frames(1);
    ASSERT_EQ(engine->FreezeRender(), S_OK);
    first->SetName(L"one");
    ASSERT_EQ(engine->UnfreezeRender(), S_OK);
    ASSERT_TRUE(engine->Thawing());
    ASSERT_EQ(engine->FreezeRender(), S_OK);
    EXPECT_TRUE(engine->Frozen());
    EXPECT_EQ(engine->FreezeRender(), E_FAIL);  // the freeze does not nest
    second->SetName(L"two");
    frames(2);
    EXPECT_TRUE(static_cast<CRenderItem*>(first)->Committed().name.empty());
    EXPECT_TRUE(static_cast<CRenderItem*>(second)->Committed().name.empty());
    ASSERT_EQ(engine->UnfreezeRender(), S_OK);
    frames(1);
    EXPECT_FALSE(engine->Thawing());
    EXPECT_EQ(static_cast<CRenderItem*>(first)->Committed().name, L"one");
    EXPECT_EQ(static_cast<CRenderItem*>(second)->Committed().name, L"two");
    first->Release();
    second->Release();
}

TEST_F(FrameLoopFixture, NextFrameTimeIsTheMiddleOfAFrameInterval)
{
    engine->SetOutputFrameRate(50);
    engine->UpdateFrameClock(500000);
    const int64_t b = engine->FrameClock();
    int64_t t = 0;
    ASSERT_EQ(engine->GetNextFrameTime(0, &t), S_OK);
    EXPECT_EQ(t, b + 10);
    ASSERT_EQ(engine->GetNextFrameTime(2, &t), S_OK);
    EXPECT_EQ(t, b + 50);
    SetEngineClock(b + 10);
    ASSERT_EQ(engine->GetNextFrameTime(0, &t), S_OK);
    EXPECT_EQ(t, b + 30);
    // Rates below 1 count as 1 frame per second.
    SetEngineClock(b);
    engine->SetOutputFrameRate(0.5f);
    ASSERT_EQ(engine->GetNextFrameTime(0, &t), S_OK);
    EXPECT_EQ(t, b + 500);
}

TEST_F(FrameLoopFixture, BackupBaseTimeAndCorrectionSwitches)
{
    engine->SetSyncRole(0);
    EXPECT_EQ(engine->SetBakClock(123), E_FAIL);
    engine->SetSyncRole(1);
    EXPECT_EQ(engine->SetBakClock(123000), S_OK);
    int64_t base = 0;
    EXPECT_EQ(engine->GetBakClock(&base), S_OK);
    EXPECT_EQ(base, 123000);
}

TEST(FrameLoopClockLog, GoesUnderTheLogFolder)
{
    const QString path = QString::fromStdString(CProgramListRender::ClockLogPath(42));
    EXPECT_TRUE(path.endsWith(QStringLiteral("/orvane_42.log")));
    EXPECT_TRUE(path.startsWith(OvConfiger::instance()->getDefaultMsgLogPath()));
}

// ---- starting on an adapter (real render thread) -------------------------------------------

TEST(FrameLoopStart, SecondSetAdapterFailsAndAnIndexOutOfRangeStartsOnAdapterZero)
{
    auto renderer = std::make_shared<DetailRecordingRender>();
    ScopedRendererFactory factory(2, renderer);
    auto engine = std::make_unique<CProgramListRender>();
    ASSERT_EQ(engine->SetAdapter(5, 0), S_OK);
    EXPECT_TRUE(engine->IsRunning());
    int32_t adapter = -1;
    EXPECT_EQ(engine->GetAdapter(&adapter), S_OK);
    EXPECT_EQ(adapter, 0);
    EXPECT_EQ(engine->SetAdapter(0, 0), E_FAIL);
    // Calls from this thread reach the render thread through the task queue.
    IOrvaneProgram* program = nullptr;
    ASSERT_EQ(engine->CreateProgram(&program), S_OK);
    int32_t layer = -1;
    EXPECT_EQ(engine->ProgramGetLayer(program, &layer), S_OK);
    EXPECT_EQ(layer, 0);
    program->Release();
    engine.reset();
    EXPECT_GE(renderer->count("Init"), 1);
}

TEST(FrameLoopStart, RendererInitFailureIsReportedAndSetAdapterFails)
{
    auto renderer = std::make_shared<DetailRecordingRender>();
    renderer->initResult = 12000;
    ScopedRendererFactory factory(1, renderer);
    RecordingCallback callback;
    auto engine = std::make_unique<CProgramListRender>();
    engine->SetCallback(&callback);
    EXPECT_EQ(engine->SetAdapter(0, 0), E_FAIL);
    EXPECT_FALSE(engine->IsRunning());
    EXPECT_GE(callback.logs.load(), 1);
}

TEST(FrameLoopStart, NoAdapterOrUnknownRenderKindStartsNothing)
{
    {
        ScopedRendererFactory factory(0, std::make_shared<DetailRecordingRender>());
        CProgramListRender engine;
        EXPECT_EQ(engine.SetAdapter(0, 0), E_FAIL);
    }
    ScopedRendererFactory factory(1, std::make_shared<DetailRecordingRender>());
    CProgramListRender engine;
    engine.SetRenderEngine(7);
    EXPECT_EQ(engine.SetAdapter(0, 0), E_FAIL);
    EXPECT_FALSE(engine.IsRunning());
}

TEST(FrameLoopStart, PlayerObjectSlotsReachTheLoop)
{
    auto renderer = std::make_shared<DetailRecordingRender>();
    ScopedRendererFactory factory(1, renderer);
    CVideoPlayerCOM* player = CVideoPlayerCOM::CreateObject();  // one reference
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->SetFPS(50), S_OK);
    EXPECT_EQ(player->SetAdapter(0, 0), S_OK);
    int64_t clock = 0;
    EXPECT_EQ(player->GetClockTime(&clock), S_OK);
    EXPECT_GT(clock, 1600000000000LL);  // milliseconds since 1970
    int32_t synced = -1;
    EXPECT_EQ(player->GetClockSynced(&synced), S_OK);
    EXPECT_EQ(synced, 0);  // standalone before a run mode
    BSTR text = nullptr;
    EXPECT_EQ(player->GetEngineText(&text), S_OK);
    SysFreeString(text);
    EXPECT_EQ(player->SetVerticalSync(0), S_OK);
    EXPECT_EQ(player->SetDropFrame(1), S_OK);
    EXPECT_TRUE(OvEngineSwitches::DropFrame());
    player->SetDropFrame(0);
    player->Release();
}

TEST_F(FrameLoopFixture, FailedPresentWaitsForTheDeviceAndResetsIt)
{
    window();
    engine->SetAdaptFileFPS(0);
    frames(2);
    renderer->presentResults = {PRESENT_FAILED};
    renderer->deviceStates = {DEVICE_LOST, DEVICE_LOST, DEVICE_RESETTABLE};
    const int resetsBefore = renderer->count("ResetDevice");
    frames(1);
    EXPECT_EQ(renderer->count("ResetDevice") - resetsBefore, 1);
    EXPECT_TRUE(renderer->deviceStates.empty());
    frames(1);  // back to normal
    EXPECT_EQ(renderer->count("TestDevice"), 3);
}

TEST_F(FrameLoopFixture, WindowOfSizeZeroFollowsItsClientSize)
{
    window();
    frames(1);
    ASSERT_FALSE(renderer->displaySizes.empty());
    EXPECT_EQ(renderer->displaySizes.front(), std::make_pair(1920, 1080));
}

TEST_F(FrameLoopFixture, HostMayMoveAnItemInTheNotificationPass)
{
    CRenderTarget* screen = window();
    IOrvaneRenderTarget* realTarget = nullptr;
    ASSERT_EQ(engine->CreateRenderTarget(&realTarget), S_OK);
    realTarget->BindRealTexture();
    realTarget->SetSize(64, 64);
    held.push_back(realTarget);
    IOrvaneRenderItem* item = nullptr;
    ASSERT_EQ(engine->CreateRenderItem(&item), S_OK);
    held.push_back(item);
    const PointRect source = OvPointRectMath::Rectangle(0, 0, 64, 64);
    const PointRect dest = OvPointRectMath::Rectangle(0, 0, 100, 100);
    item->SetSource(realTarget, &source, screen, &dest);
    frames(2);
    callback.rewrite = [](DrawProperties* record) { record->destRect.pt[3].x = 200; };
    frames(1);
    callback.rewrite = nullptr;
    EXPECT_EQ(static_cast<CRenderItem*>(item)->Committed().destRect.pt[3].x, 200);
    EXPECT_FALSE(static_cast<CRenderItem*>(item)->CallbackActive());
    EXPECT_GT(callback.notifies.load(), 0);
}

TEST_F(FrameLoopFixture, HardClockFailureSwitchesToTheNetworkClockWithEvent19)
{
    CreateProcessClocks();
    callback.clear();
    SetProcessClockSource(0);
    EXPECT_EQ(ReadProcessClock(nullptr), -1);
    EXPECT_EQ(callback.codes(STATUS_KIND_CLOCK), std::vector<int32_t>{19});
    EXPECT_GT(ReadProcessClock(nullptr), 0);
    DestroyProcessClocks();
}

TEST_F(FrameLoopFixture, VerticalSyncChangeResetsTheDevice)
{
    const int resets = renderer->count("ResetDevice");
    EXPECT_EQ(engine->SetVerticalSync(0), S_OK);
    EXPECT_EQ(renderer->count("SetVerticalSync(0)"), 1);
    EXPECT_EQ(renderer->count("ResetDevice") - resets, 1);
    EXPECT_EQ(engine->SetVerticalSync(0), S_OK) << "the same value is only stored";
    EXPECT_EQ(renderer->count("ResetDevice") - resets, 1);
    renderer->deviceStates = std::vector<int32_t>(12, DEVICE_LOST);
    EXPECT_EQ(engine->SetVerticalSync(1), E_FAIL) << "still lost after ten tries";
    renderer->deviceStates = {DEVICE_NONE};
    EXPECT_EQ(engine->SetVerticalSync(0), S_OK);
}

TEST_F(FrameLoopFixture, PlayerClockSourceReadsTheProcessClock)
{
    CVideoPlayerCOM* player = CVideoPlayerCOM::CreateObject();  // one reference
    ASSERT_NE(player, nullptr);
    OvPlayerClockSource source(player);
    qint64 now = 0;
    EXPECT_TRUE(source.clockTime(&now));
    EXPECT_GT(now, 1600000000000LL);
    player->Release();
}

namespace {

// Lets the frame loop on its own thread run `more` frames, however loaded
// the machine (within a generous bound).
void waitForLoopFrames(const std::atomic<int>& loopFrames, int more)
{
    const int seen = loopFrames.load();
    for (int wait = 0; wait < 20000 && loopFrames.load() < seen + more; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace

// Batches frozen back to back while a frame loop runs on its own thread: no
// frame takes part of a batch, whether the freeze comes while the last batch
// is still thawing or while the loop is taking item changes, for items of
// the engine's lists as for items of a program (which take their changes
// with the program's queued calls, before the lists do).
TEST_F(FrameLoopFixture, NoFrameTakesPartOfAFrozenBatch)
{
    constexpr int kItems = 8;
    constexpr int kBatches = 400;
    for (const bool inProgram : {false, true}) {
        SCOPED_TRACE(inProgram ? "items of a program" : "items of the lists");
        IOrvaneProgram* program = nullptr;
        if (inProgram) {
            ASSERT_EQ(engine->CreateProgram(&program), S_OK);
        }
        std::vector<IOrvaneRenderItem*> items(kItems, nullptr);
        for (IOrvaneRenderItem*& item : items) {
            ASSERT_EQ(engine->CreateRenderItem(&item), S_OK);
            if (program) {
                ASSERT_EQ(program->AddRenderItem(item), S_OK);
            }
        }
        frames(1);
        engine->DetachRenderThread();
        std::atomic<bool> stop{false};
        std::atomic<int> partial{0};
        std::atomic<int> loopFrames{0};
        std::thread loop([&] {
            engine->AttachRenderThread(renderer);
            while (!stop.load()) {
                if (!engine->RenderFrame())
                    break;
                const std::wstring first = static_cast<CRenderItem*>(items.front())->Committed().name;
                for (IOrvaneRenderItem* item : items)
                    if (static_cast<CRenderItem*>(item)->Committed().name != first)
                        ++partial;
                ++loopFrames;
            }
            engine->DetachRenderThread();
        });
        for (int batch = 1; batch <= kBatches; ++batch) {
            // A refused freeze leaves the batch unguarded; it is written all
            // the same, as a host does, and the frames tell whether that showed.
            const bool frozen = engine->FreezeRender() == S_OK;
            EXPECT_TRUE(frozen) << "batch " << batch;
            const std::wstring name = std::to_wstring(batch);
            for (IOrvaneRenderItem* item : items)
                item->SetName(name.c_str());
            if (frozen) {
                EXPECT_EQ(engine->UnfreezeRender(), S_OK);
            }
            // Some frames run between the batches.
            if (batch % 50 == 0)
                waitForLoopFrames(loopFrames, 2);
        }
        waitForLoopFrames(loopFrames, 3);
        stop.store(true);
        loop.join();
        engine->AttachRenderThread(renderer);
        EXPECT_EQ(partial.load(), 0);
        EXPECT_GT(loopFrames.load(), 0);
        for (IOrvaneRenderItem* item : items) {
            EXPECT_EQ(static_cast<CRenderItem*>(item)->Committed().name, std::to_wstring(kBatches));
            item->Release();
        }
        if (program)
            program->Release();
    }
}

// A host thread that freezes while it holds an item's write open, with the
// item queued for the frame loop, is not held up by the loop taking item
// changes: the loop leaves an item being written for a later frame instead
// of waiting for it, be it an item of the lists or of a program. Every
// freeze returns, and the last write is taken after its thaw.
TEST_F(FrameLoopFixture, FreezeWhileHoldingAnItemsWriteReturns)
{
    constexpr int kRounds = 300;
    for (const bool inProgram : {false, true}) {
        SCOPED_TRACE(inProgram ? "item of a program" : "item of the lists");
        IOrvaneProgram* program = nullptr;
        IOrvaneRenderItem* item = nullptr;
        ASSERT_EQ(engine->CreateRenderItem(&item), S_OK);
        if (inProgram) {
            ASSERT_EQ(engine->CreateProgram(&program), S_OK);
            ASSERT_EQ(program->AddRenderItem(item), S_OK);
        }
        auto* written = static_cast<CRenderItem*>(item);
        frames(1);
        engine->DetachRenderThread();
        std::atomic<bool> stop{false};
        std::atomic<int> loopFrames{0}, rounds{0}, refused{0};
        std::thread loop([&] {
            engine->AttachRenderThread(renderer);
            while (!stop.load() && engine->RenderFrame())
                ++loopFrames;
            engine->DetachRenderThread();
        });
        std::thread host([&] {
            for (int round = 1; round <= kRounds; ++round) {
                item->SetName(std::to_wstring(round).c_str());
                const bool writing = written->BeginWrite();
                const bool frozen = engine->FreezeRender() == S_OK;
                if (writing)
                    written->EndWrite();
                if (frozen)
                    engine->UnfreezeRender();
                refused += writing && frozen ? 0 : 1;
                ++rounds;
            }
        });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (rounds.load() < kRounds && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (rounds.load() < kRounds) {
            // A freeze that never returns leaves nothing to join: say so and end.
            std::fprintf(stderr, "FreezeRender did not return in round %d of %d (%s)\n", rounds.load() + 1, kRounds,
                         inProgram ? "item of a program" : "item of the lists");
            std::_Exit(EXIT_FAILURE);
        }
        host.join();
        waitForLoopFrames(loopFrames, 3);
        stop.store(true);
        loop.join();
        engine->AttachRenderThread(renderer);
        EXPECT_EQ(refused.load(), 0);
        EXPECT_EQ(written->Committed().name, std::to_wstring(kRounds));
        item->Release();
        if (program)
            program->Release();
    }
}
