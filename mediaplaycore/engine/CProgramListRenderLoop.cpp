// The render thread "MainLoopRender" and one frame of the loop: pending
// changes, programs and media advanced to the frame clock, composition,
// outputs, present, pacing, the frame clock and the timing statistics.
#include "engine/CProgramListRender.h"

#include "engine/CEffectInstance.h"
#include "engine/CPlayStatusEvent.h"
#include "engine/CProgramRender.h"
#include "engine/CRenderDebug.h"
#include "engine/CRenderFrame.h"
#include "engine/CRenderItem.h"
#include "engine/CRenderTarget.h"
#include "engine/CRenderTargetCapture.h"
#include "engine/OvEngineClock.h"
#include "engine/OvProcessClock.h"
#include "engine/OvRendererFactory.h"
#include "engine/OvThreadId.h"
#include "engine/PTPClock.h"
#include "engine/PlayerCoreLog.h"
#include "interfaces/IVideoPlayerCallback.h"
#include "ovconfig/OvConfiger.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {
// Margin kept before the present for the present itself.
constexpr int32_t kPresentMargin = 4;
constexpr int64_t kNsPerMs = 1000000;
constexpr int64_t kPresentMarginNs = kPresentMargin * kNsPerMs;
constexpr int32_t kLateFrames = 2;
constexpr int64_t kIdleComposeMs = 1000;
constexpr int32_t kNetworkSyncedEvent = 20;

constexpr auto kCensusPeriod = std::chrono::seconds(10);

const char* censusFile()
{
    static const char* const file = std::getenv("OV_RENDER_CENSUS");
    return file && *file ? file : nullptr;
}

uint32_t loopDrawCount()
{
    const auto& count = OvRendererFactory::instance().drawCount;
    return count ? count() : 0;
}

} // namespace

// ---- starting --------------------------------------------------------------------------

void CProgramListRender::SetLoopTiming(std::shared_ptr<OvLoopTiming> timing)
{
    m_timing = timing ? std::move(timing) : std::make_shared<OvSystemLoopTiming>();
}

void CProgramListRender::reportStart(StartState state)
{
    {
        std::lock_guard<std::mutex> lock(m_startMutex);
        m_startState = state;
    }
    m_startSignal.notify_all();
}

int CProgramListRender::ThreadProc()
{
    OvSystemLoopTiming::PrepareThread();
    m_renderThreadId.store(OvCurrentThreadId());
    m_renderer->SetVerticalSync(m_verticalSync.load());
    const int32_t result = m_renderer->Init(static_cast<HWND>(m_window.load()), m_adapterIndex.load(),
                                            m_renderThreadId.load());
    if (result != 0 || m_stop.load()) {
        if (result != 0) {
            PlayerCoreLog::errorLog("显示引擎初始化失败，可能是显卡驱动没有安装最新版，请更新驱动试试\n错误码=%d", result);
        }
        if (result == 0)
            m_renderer->Uninit();  // started too late: its contexts are this thread's to free
        m_renderThreadId.store(0);
        reportStart(START_FAILED);
        return result;
    }
    PrepareRenderThread();
    m_pacer.Reset();
    m_running.store(true);
    reportStart(START_SUCCEEDED);
    while (!m_stop.load()) {
        if (m_writeClockLog.load() && !m_clockLogFile)
            openClockLog();
        if (m_networkSyncPending.load() && IsProcessClockSynced()) {
            CPlayStatusEvent::post(kNetworkSyncedEvent, STATUS_KIND_CLOCK, 0, 0);
            m_networkSyncPending.store(false);
            PlayerCoreLog::debugLog("PTP has Synced");
        }
        if (!RenderFrame())
            m_timing->Sleep(m_frameInterval);
    }
    closeClockLog();
    m_running.store(false);
    m_tasks->abandonPending();
    releaseRendererOnRenderThread();
    return 0;
}

// The renderer's objects and its GL contexts belong to this thread: a frame
// that ran after Close may have made fonts and textures again, and once the
// thread is gone no other thread can make its contexts current to free them.
// They go here, before the thread ends; what the owner releases later finds
// an empty renderer.
void CProgramListRender::releaseRendererOnRenderThread()
{
    closeNow();
    if (m_renderer)
        m_renderer->Uninit();
}

void CProgramListRender::PrepareRenderThread()
{
    StartAudioMixer();
    loadBuiltInPictures();
    prepareTransparentPicture();
}

// ---- one frame -------------------------------------------------------------------------

int64_t CProgramListRender::readClock()
{
    int64_t jump = 0;
    const int64_t t = m_timing->ProcessClock(&jump);
    if (jump != 0)
        m_clockJump = jump;
    return t;
}

// The frame takes item changes (its programs' items with their calls, then
// the lists') under one collecting mark, begun at the first change it would
// take: a freeze that comes meanwhile waits until the frame has taken them
// all, and one that came before it holds them all.
bool CProgramListRender::collectFrameChanges()
{
    enum { kUndecided, kTaking, kHeld } items = kUndecided;
    const std::function<bool()> mayTakeItems = [&] {
        if (items == kUndecided)
            items = beginItemCollect() ? kTaking : kHeld;
        return items == kTaking;
    };
    const std::vector<IOrvaneProgram*> programs(m_programs);
    const std::vector<IFileRender*> media(m_media);
    bool changed = runQueuedCalls(programs, media, mayTakeItems);
    for (IOrvaneOutput* output : m_outputs)
        if (auto* data = dynamic_cast<CCriticalData*>(output))
            changed = data->Update() || changed;
    changed = DrainTasks() || changed;
    // Programs and files the list's calls just made run the calls queued on
    // them in this frame too: an opening makes a program, its items and
    // their files and opens them at once, and leaving those calls to the
    // next frame put a frame between a cue's call and its files opening
    // (and another before its programs could say they had loaded).
    changed = runQueuedCalls(addedSince(m_programs, programs), addedSince(m_media, media), mayTakeItems) || changed;
    if (mayTakeItems()) {
        changed = collectItemChanges() || changed;
        m_freezeState.fetch_and(static_cast<uint8_t>(~(kThawing | kCollecting)));
    }
    changed = collectObjectChanges() || changed;
    return changed;
}

bool CProgramListRender::runQueuedCalls(const std::vector<IOrvaneProgram*>& programs,
                                        const std::vector<IFileRender*>& media,
                                        const std::function<bool()>& mayTakeItems)
{
    bool changed = false;
    for (IOrvaneProgram* p : programs) {
        bool queued = false;
        static_cast<CProgramRender*>(p)->RunQueuedCalls(&queued, mayTakeItems);
        changed = changed || queued;
    }
    for (IFileRender* file : media) {
        bool hadCalls = false;
        file->ProcessCalls(&hadCalls);
        changed = changed || hadCalls;
    }
    return changed;
}

template <typename T>
std::vector<T*> CProgramListRender::addedSince(const std::vector<T*>& now, const std::vector<T*>& before)
{
    std::vector<T*> added;
    for (T* entry : now)
        if (std::find(before.begin(), before.end(), entry) == before.end())
            added.push_back(entry);
    return added;
}

bool CProgramListRender::beginItemCollect()
{
    uint8_t state = m_freezeState.load();
    do {
        if ((state & kFrozen) != 0)
            return false;
    } while (!m_freezeState.compare_exchange_weak(state, static_cast<uint8_t>(state | kCollecting)));
    return true;
}

void CProgramListRender::applyClockJump()
{
    if (m_clockJump == 0)
        return;
    for (IOrvaneProgram* p : m_programs)
        static_cast<CProgramRender*>(p)->FixBakClock(m_clockJump);
    for (IFileRender* media : m_media)
        media->FixBakClock(m_clockJump);
    m_clockJump = 0;
}

bool CProgramListRender::advanceWindowFiles(int64_t frameClock, int32_t interval)
{
    bool changed = false;
    // Walked by place, not copied: an item a file's update adds is left for
    // the next frame, and one it takes away is not read after it went.
    const std::vector<IOrvaneRenderItem*>& items = m_itemLists[LIST_FILE_TO_WINDOW];
    const size_t count = items.size();
    for (size_t k = 0; k < count && k < items.size(); ++k) {
        auto* item = static_cast<CRenderItem*>(items[k]);
        if (auto* file = dynamic_cast<IFileRender*>(item->Committed().source)) {
            bool redraw = false;
            file->Update(item, -1, 0, 1, &item->Committed(), &redraw, frameClock, interval);
            changed = changed || redraw;
        }
    }
    return advanceUnusedFiles(frameClock, interval) || changed;
}

void CProgramListRender::collectShownFiles()
{
    m_programShownMedia.clear();
    m_windowShownFiles.clear();
    for (IOrvaneProgram* p : m_programs)
        static_cast<CProgramRender*>(p)->CollectShownMedia(&m_programShownMedia);
    for (IOrvaneRenderItem* item : m_itemLists[LIST_FILE_TO_WINDOW])
        if (auto* file = dynamic_cast<IFileRender*>(static_cast<CRenderItem*>(item)->Committed().source))
            m_windowShownFiles.insert(file);
}

bool CProgramListRender::advanceUnusedFiles(int64_t frameClock, int32_t interval)
{
    // Files that no program and no window item shows still advance, so their
    // clocks run on. What is shown is gathered once: asking every program and
    // item for every file costs a wall of thousands of items millions of
    // casts a frame.
    if (m_media.empty())
        return false;
    collectShownFiles();
    bool changed = false;
    for (IFileRender* media : std::vector<IFileRender*>(m_media)) {
        auto* asMedia = dynamic_cast<IOrvaneMedia*>(media);
        const bool used = (asMedia && m_programShownMedia.count(asMedia) != 0) || m_windowShownFiles.count(media) != 0;
        if (used)
            continue;
        static const RENDER_ITEM_PROPERTY kNoItem;
        bool redraw = false;
        media->Update(nullptr, 0, 0, 0, &kNoItem, &redraw, frameClock, interval);
        changed = changed || redraw;
    }
    return changed;
}

void CProgramListRender::notifyHost(bool* changed)
{
    IVideoPlayerCallback* callback = m_callback.load();
    // Changes taken over from here on (a host's answer among them) are told
    // in the next frame's notices.
    std::vector<CRenderItem*> changedItems;
    changedItems.swap(m_changedItems);
    for (CRenderItem* item : changedItems)
        item->SetNoticePending(false);
    if (!callback)
        return;
    if (m_hostNoticeMode.load() == 1) {
        // A copy: a host answering a notice may ask for notices itself.
        const std::vector<CRenderItem*> asked = m_everyFrameItems;
        for (CRenderItem* item : asked)
            notifyItem(callback, item, changed);
        for (CRenderItem* item : changedItems)
            if (std::find(asked.begin(), asked.end(), item) == asked.end())
                notifyItem(callback, item, changed);
        return;
    }
    static const ItemList kNotified[] = {LIST_FILE_TO_WINDOW, LIST_CANVAS_TO_REAL, LIST_FRAME_TO_CANVAS,
                                         LIST_FRAME_TO_WINDOW, LIST_PROGRAM_TO_CANVAS};
    for (ItemList list : kNotified)
        for (IOrvaneRenderItem* i : std::vector<IOrvaneRenderItem*>(m_itemLists[list]))
            notifyItem(callback, static_cast<CRenderItem*>(i), changed);
}

void CProgramListRender::notifyItem(IVideoPlayerCallback* callback, CRenderItem* item, bool* changed)
{
    const RENDER_ITEM_PROPERTY& r = item->Committed();
    if (!r.source || !r.destination)
        return;
    // The flag goes up before the program membership is read: a host thread
    // that takes the item out of its program and then waits for the flag to
    // fall either sees it up or is seen here, never neither.
    item->SetCallbackActive(true);
    if (item->InProgram()) {
        DrawProperties record{};
        record.videoProperty = r.videoProperty;
        record.sourceRect = r.sourceRect;
        record.destRect = r.destRect;
        record.volume = r.volume;
        const DrawProperties before = record;
        callback->OnRenderObjectNotify(item, -1, GetEngineClock(), &record);
        const bool moved = std::memcmp(&before.sourceRect, &record.sourceRect, sizeof(PointRect)) != 0
            || std::memcmp(&before.destRect, &record.destRect, sizeof(PointRect)) != 0;
        const bool adjusted = std::memcmp(&before.videoProperty, &record.videoProperty, sizeof(VIDEO_PROPERTY)) != 0;
        const bool louder = record.volume != before.volume;
        if (moved || adjusted || louder) {
            if (louder)
                item->SetVolume(record.volume);
            if (moved || adjusted) {
                item->SetSource(r.source, &record.sourceRect, r.destination, &record.destRect);
                item->SetVideoProperty(&record.videoProperty);
            }
            // A new sound level alone changes no picture.
            const bool updated = item->Update();
            *changed = (updated && (moved || adjusted)) || *changed;
            // The host's own answer is not told back to it.
            if (item->NoticePending() && !m_changedItems.empty() && m_changedItems.back() == item) {
                m_changedItems.pop_back();
                item->SetNoticePending(false);
            }
        }
    }
    item->SetCallbackActive(false);
}

void CProgramListRender::endFrameObjects()
{
    for (IFileRender* media : m_media)
        media->EndFrame();
    for (IOrvaneRenderItem* i : m_itemLists[LIST_FILE_TO_WINDOW])
        if (auto* file = dynamic_cast<IFileRender*>(static_cast<CRenderItem*>(i)->Committed().source))
            file->EndFrame();
    for (IOrvaneProgram* p : m_programs)
        static_cast<CProgramRender*>(p)->EndFrame();
}

void CProgramListRender::applyFrameRate()
{
    const float rate = m_outputFrameRate.load();
    if (static_cast<float>(m_appliedFrameRate) == rate)
        return;
    m_appliedFrameRate = static_cast<int32_t>(rate);
    m_frameInterval = m_appliedFrameRate > 0
        ? static_cast<int32_t>(std::floor(1000.0 / m_appliedFrameRate + 0.5))
        : 17;
    m_pacer.SetRate(rate, int64_t(m_frameInterval) * kNsPerMs);
}

// ---- pacing ------------------------------------------------------------------------------

bool CProgramListRender::dueWithinAFrame(int64_t r) const
{
    // A frame is never due further ahead than one period and the margin (the
    // previous frame ended up to a margin early); anything more is not waited for.
    return r <= m_pacer.PeriodNs() + kPresentMarginNs + 1;
}

int64_t CProgramListRender::sleepBeforePresent()
{
    if (!m_pacer.IsAnchored())
        return 0;
    const int64_t wake = m_pacer.Deadline() - kPresentMarginNs;
    const int64_t r = m_pacer.Deadline() - m_timing->PacingClock();
    if (r <= kPresentMarginNs || !dueWithinAFrame(r))
        return 0;
    m_sleepBeforePresent = static_cast<int32_t>((r - kPresentMarginNs + kNsPerMs / 2) / kNsPerMs);
    sleepServingRemovals(wake);
    return std::max<int64_t>(m_timing->PacingClock() - wake, 0);
}

void CProgramListRender::padToDeadline()
{
    if (!m_pacer.IsAnchored())
        return;
    const int64_t deadline = m_pacer.Deadline();
    const int64_t r = deadline - m_timing->PacingClock();
    if (r > 0 && dueWithinAFrame(r))
        sleepServingRemovals(deadline);
}

bool CProgramListRender::runsWhileWaitingToPresent(const char* name)
{
    return name == kRemoveFileCall || name == kRemovePlayListCall;
}

void CProgramListRender::sleepServingRemovals(int64_t deadline)
{
    while (m_timing->SleepUntilOrNudged(deadline))
        m_tasks->processCallsWhile(runsWhileWaitingToPresent);
}

void CProgramListRender::nextDeadline(int64_t readyAt, bool offlineEncoding)
{
    if (!m_pacer.IsAnchored() || offlineEncoding) {
        // Offline encoding runs as fast as it can; pacing starts afresh after it.
        m_pacer.Anchor(m_frameEndTime);
        return;
    }
    const int64_t deadline = m_pacer.Deadline();
    // Late: the frame came to present the margin or more after it was due, or
    // it was shown only when the next frame was due.
    if (readyAt - deadline >= kPresentMarginNs || m_frameEndTime - deadline >= m_pacer.PeriodNs()) {
        // Wake-ups before present pause for two frames and the frames that
        // follow are due one period after each other from this one.
        m_lateCountdown = kLateFrames;
        m_pacer.Anchor(m_frameEndTime);
        return;
    }
    // A frame that ended well before it was due (its present neither waited
    // nor was held) leaves its slot to the next frame.
    if (deadline - m_frameEndTime > kPresentMarginNs)
        return;
    m_pacer.Advance();
}

bool CProgramListRender::RenderFrame()
{
    if (!m_renderer || m_adapterIndex.load() >= std::max<int32_t>(m_adapterCount.load(), 0)
        || m_adapterCount.load() <= 0)
        return false;
    if (!m_timing)
        SetLoopTiming(nullptr);
    const uint32_t drawsAtStart = loopDrawCount();
    const bool offlineEncoding = m_encoding.load() && m_encodeMode.load() == ENCODE_TYPE_OFFLINE;

    bool changed = collectFrameChanges();
    SortNewRenderItems();
    applyClockJump();
    PrepareTargets();

    const int64_t startBegin = readClock();
    for (IOrvaneProgram* p : std::vector<IOrvaneProgram*>(m_programs)) {
        bool updated = false;
        static_cast<CProgramRender*>(p)->UpdateFrame(&updated, m_frameClock, m_frameInterval);
        changed = changed || updated;
    }
    changed = advanceWindowFiles(m_frameClock, m_frameInterval) || changed;
    const int32_t startTime = static_cast<int32_t>(readClock() - startBegin);
    notifyHost(&changed);

    const bool compose = (m_adaptFileRate.load() == 0 || m_refreshRequested.load()
                          || m_frameClock - m_lastComposedClock > kIdleComposeMs || changed)
        && !offlineEncoding;
    // An idle redraw that would draw the same pictures presents the kept ones.
    const bool idleRedraw = compose && !changed && m_adaptFileRate.load() != 0 && !m_refreshRequested.load();
    int32_t renderTime = 0;
    if (idleRedraw && keptFrameShowsTheSame()) {
        m_lastComposedClock = m_frameClock;
        ++m_replayedFrames;
    } else if (compose) {
        const int64_t renderBegin = readClock();
        composeAndKeep();
        renderTime = static_cast<int32_t>(readClock() - renderBegin);
        m_lastComposedClock = m_frameClock;
        m_refreshRequested.store(false);
        ++m_composedFrames;
    }
    FeedOutputs();
    serveCaptureRequests();
    endFrameObjects();
    FeedMobileCapture();

    // When the frame was ready on the pacing clock: its present called, or
    // the frame done when nothing waits for a blank. A wake-up the system
    // gave late is not the frame's own lateness and is taken off.
    int64_t readyAt = 0;
    const int64_t presentStart = readClock();
    bool presented = false;
    m_sleepBeforePresent = 0;
    if ((compose || m_syncRole.load() != -1) && !offlineEncoding) {
        presented = true;
        if (m_statistics.CountPresent(m_timing->WallClock()))
            for (IFileRender* media : m_media)
                media->UpdateRenderRate();
        const int64_t overslept = m_lateCountdown == 0 ? sleepBeforePresent() : 0;
        if (m_lateCountdown > 0)
            --m_lateCountdown;
        const int64_t presentCall = m_timing->PacingClock() - overslept;
        const int32_t windows = RenderDisplayWindow();
        // A frame that waited for the blank was ready when it called present:
        // the wait belongs to the display, not to the frame.
        const bool waitedForBlank = windows > 0 && m_verticalSync.load() != 0;
        readyAt = waitedForBlank ? presentCall : m_timing->PacingClock() - overslept;
        if (windows == 0)
            m_timing->Sleep(kPresentMargin);
    } else {
        readyAt = m_timing->PacingClock();
    }
    m_presentDuration = static_cast<int32_t>(readClock() - presentStart);
    applyFrameRate();

    // Without a vertical blank to wait for, the loop itself holds the frame
    // until it is due.
    if ((!presented || m_verticalSync.load() == 0) && !offlineEncoding)
        padToDeadline();
    const int64_t frameEnd = readClock();
    m_frameEndTime = m_timing->PacingClock();
    m_frameEnd = frameEnd;
    sendBeacon();
    writeCensusWhenDue();
    m_totalPeriod = static_cast<int32_t>(frameEnd - m_previousFrameEnd);
    nextDeadline(readyAt, offlineEncoding);
    UpdateFrameClock(frameEnd);
    const int32_t clockStep = static_cast<int32_t>(m_frameClock - m_previousFrameClock);
    const bool hadPreviousFrame = m_previousFrameEnd != 0;
    m_previousFrameClock = m_frameClock;
    m_previousFrameEnd = frameEnd;
    // The first frame has no period: it would only draw a spike into the graphs.
    if (hadPreviousFrame)
        m_statistics.AppendHistory(m_totalPeriod, clockStep);
    writeClockLogLine();

    OvRenderStatistics::FrameTimes times;
    times.totalPeriod = m_totalPeriod;
    times.presentDuration = m_presentDuration;
    times.startTime = startTime;
    times.renderTime = renderTime;
    times.sleepBeforePresent = m_sleepBeforePresent;
    times.drawCount = loopDrawCount() - drawsAtStart;
    m_statistics.NoteFrame(times, m_timing->WallClock());
    if (m_statisticsRequested.load())
        writeRenderStatistics();
    return true;
}

// ---- frame clock ------------------------------------------------------------------------

void CProgramListRender::UpdateFrameClock(int64_t frameEnd)
{
    OvFrameClockCorrector::Input input;
    input.frameEnd = frameEnd;
    input.outputFrameRate = m_outputFrameRate.load();
    input.syncRole = m_syncRole.load();
    input.correctClock = m_correctClock.load();
    input.verticalSync = m_verticalSync.load() != 0;
    input.lateCountdownRunning = m_lateCountdown > 0;
    input.hostCallbackSet = m_callback.load() != nullptr;
    m_frameClock = m_clockCorrector.Update(input);
    if (m_encoding.load())
        encodeProgressStep();
    m_publishedFrameClock.store(m_frameClock);
    if (!(m_encoding.load() && m_encodeMode.load() == ENCODE_TYPE_OFFLINE))
        SetEngineClock(m_frameClock);
}

// ---- present ----------------------------------------------------------------------------

int32_t CProgramListRender::RenderDisplayWindow()
{
    int32_t presented = 0;
    m_windowInfoText.clear();
    m_targetListText.clear();
    for (IOrvaneRenderTarget* t : std::vector<IOrvaneRenderTarget*>(m_targets)) {
        auto* target = static_cast<CRenderTarget*>(t);
        const RENDER_TARGET_SETTINGS& s = target->Committed();
        const bool isWindow = target->BindKind() == TARGET_WINDOW;
        if (isWindow && target->TargetTexture()) {
            char line[512];
            std::snprintf(line, sizeof line, "\r\n%-15s = %s:%x\r\n", "WinName:hWnd",
                          QString::fromStdWString(s.name).toUtf8().constData(), static_cast<unsigned>(s.window));
            m_windowInfoText += line;
            std::snprintf(line, sizeof line, "%-15s = %d:%d:%d\r\n", "OvIR:OvFS:VIS", s.preventCrash ? 1 : 0,
                          s.syncTimestamp ? 1 : 0, s.visible ? 1 : 0);
            m_windowInfoText += line;
            std::snprintf(line, sizeof line, "%-15s = %d:%d:%d:%d\r\n", "ROW:COL:W:H", s.spliceRow, s.spliceColumn,
                          s.width, s.height);
            m_windowInfoText += line;
            DrawTestSignals(target);
            const int32_t result = m_renderer->Present(target->TargetTexture());
            if (result == PRESENT_OK) {
                ++presented;
            } else if (result == PRESENT_FAILED) {
                deviceLostLoop();
                return 0;
            }
            continue;
        }
        const char* label = nullptr;
        int32_t w = s.width, h = s.height;
        if (target->BindKind() == TARGET_REAL_TEXTURE && target->TargetTexture())
            label = "真实纹理";
        else if (isWindow)
            label = "窗口对象";
        else if (target->BindKind() == TARGET_CANVAS)
            label = "画布对象";
        if (label) {
            char line[512];
            std::snprintf(line, sizeof line, "%s %s:%d:%d\r\n", label,
                          QString::fromStdWString(s.name).toUtf8().constData(), w, h);
            m_targetListText += line;
        }
    }
    return presented;
}

void CProgramListRender::deviceLostLoop()
{
    PlayerCoreLog::debugLog("RenderDisplayWindow: RenderPresent call Failed!");
    m_keptFrame.drop();
    for (IFileRender* media : m_media)
        media->OnDeviceLost();
    for (IOrvaneProgram* p : m_programs)
        static_cast<CProgramRender*>(p)->ReleaseDeviceResources();
    releaseOutputTextures();
    while (!m_stop.load()) {
        m_frameClock = m_frameEnd = readClock();
        UpdateFrameClock(m_frameEnd);
        collectFrameChanges();
        const int32_t state = m_renderer->TestDevice();
        if (state == DEVICE_READY || state == DEVICE_RESETTABLE) {
            PlayerCoreLog::debugLog("RenderDisplayWindow: TestCooperativeLevel DLT_DEVICENOTRESET");
            if (m_renderer->ResetDevice()) {
                PlayerCoreLog::debugLog("RenderDisplayWindow: ResetDevice Succeed");
                for (IFileRender* media : m_media)
                    media->OnDeviceReset();
                return;
            }
            m_timing->Sleep(1);
        } else if (state == DEVICE_LOST) {
            PlayerCoreLog::debugLog("RenderDisplayWindow: TestCooperativeLevel DLT_DEVICELOST");
            m_timing->Sleep(1);
        } else {
            // No device: wait a little rather than spin while the device comes back.
            m_timing->Sleep(1);
        }
    }
}

// ---- beacon ----------------------------------------------------------------------------

void CProgramListRender::sendBeacon()
{
    if (m_beaconEnabled.load() == 0)
        return;
    std::string address;
    uint16_t port;
    {
        std::lock_guard<std::mutex> lock(m_beaconLock);
        address = m_beaconAddress;
        port = m_beaconPort;
    }
    if (m_beaconSocket < 0)
        m_beaconSocket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_beaconSocket < 0)
        return;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1)
        return;
    uint8_t bytes[8];
    const uint64_t value = static_cast<uint64_t>(m_frameEnd);
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    ::sendto(m_beaconSocket, bytes, sizeof bytes, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
}

void CProgramListRender::writeCensusWhenDue()
{
    // Without the census asked for, a frame pays only this test.
    const char* file = censusFile();
    if (!file)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastCensus < kCensusPeriod)
        return;
    m_lastCensus = now;
    size_t items = 0;
    for (const auto& list : m_itemLists)
        items += list.size();
    uint64_t textures = 0;
    uint64_t textureBytes = 0;
    const bool counted = m_renderer->TextureTotals(&textures, &textureBytes);
    FILE* out = std::fopen(file, "a");
    if (!out)
        return;
    std::fprintf(out,
                 "%lld targets=%zu outputs=%zu media=%zu programs=%zu effects=%zu items=%zu "
                 "output-textures=%zu canvas-frames=%zu textures=%lld texture-kB=%lld\n",
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count()),
                 m_targets.size(), m_outputs.size(), m_media.size(), m_programs.size(), m_effects.size(), items,
                 m_outputTextures.size(), m_canvasFrames.size(), counted ? static_cast<long long>(textures) : -1LL,
                 counted ? static_cast<long long>(textureBytes / 1024) : -1LL);
    std::fclose(out);
}
