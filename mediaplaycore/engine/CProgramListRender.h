#pragma once
// The engine root: creates every scene object, keeps the ones it composes in
// lists that belong to the render thread, and keeps their layer order. Calls
// from other threads reach the lists only through the task queue, which the
// render thread drains at the start of each frame.
#include "engine/CPerformFunction.h"
#include "engine/CRenderFrame.h"
#include "engine/CThread.h"
#include "engine/OvFrameClockCorrector.h"
#include "engine/OvFrameLabelCache.h"
#include "engine/OvFramePacer.h"
#include "engine/OvKeptFrame.h"
#include "engine/OvLoopTiming.h"
#include "engine/OvRenderStatistics.h"
#include "interfaces/IFileRender.h"
#include "interfaces/IOrvaneAudioMixer.h"
#include "interfaces/IOrvaneEffectInstance.h"
#include "interfaces/IOrvaneFrame.h"
#include "interfaces/IOrvaneOutput.h"
#include "interfaces/IOrvanePlaylist.h"
#include "interfaces/IOrvaneProgram.h"
#include "interfaces/IOrvaneRenderDebug.h"
#include "interfaces/IOrvaneRenderTarget.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class CAudioMixer;
class CProgramRender;
class CRenderItem;
class CRenderTarget;
class CRenderFrame;
class OvCaptureWriter;
class OvPreviewFeeder;
class CRenderTargetCapture;
class OvMediaFileLink;
struct IVideoPlayerCallback;

class CProgramListRender : public CThread {
public:
    // Render-item lists, in drawing-pass order.
    enum ItemList {
        LIST_FILE_TO_WINDOW = 0,
        LIST_CANVAS_TO_REAL = 1,
        LIST_FRAME_TO_CANVAS = 2,
        LIST_FRAME_TO_WINDOW = 3,
        LIST_PROGRAM_TO_CANVAS = 4,
        LIST_DEBUG = 5,
        ITEM_LIST_COUNT = 6,
    };

    CProgramListRender();
    ~CProgramListRender() override;

    void SetCallback(IVideoPlayerCallback* callback);
    void SetStopFlag(bool stop) { m_stop.store(stop); }
    bool IsRunning() const { return m_running.load(); }
    uint32_t RenderThreadId() const { return m_renderThreadId.load(); }
    bool OnRenderThread() const;

    // The calling thread becomes the render thread and the engine runs with
    // the given renderer. The render loop uses it when it starts; tests use it
    // to step frames themselves.
    bool AttachRenderThread(std::shared_ptr<IVideoRender> renderer);
    // The engine stops running; queued calls are dropped and waiting callers released.
    void DetachRenderThread();
    std::shared_ptr<IVideoRender> Renderer() const { return m_renderer; }

    // Scene objects.
    HRESULT CreateProgram(IOrvaneProgram** ppProgram);
    HRESULT RemoveProgram(IOrvaneProgram* program);
    HRESULT ProgramSetLayer(IOrvaneProgram* program, int32_t destIndex);
    HRESULT ProgramGetLayer(IOrvaneProgram* program, int32_t* destIndex);
    HRESULT CreateFile(IOrvaneFile** ppFile);
    HRESULT RemoveFile(IOrvaneFile* file);
    HRESULT CreatePlayList(IOrvanePlaylist** ppPlayList);
    HRESULT RemovePlayList(IOrvanePlaylist* playList);
    HRESULT CreateRenderItem(IOrvaneRenderItem** ppItem);
    HRESULT RemoveRenderItem(IOrvaneRenderItem* item);
    HRESULT CreateRenderTarget(IOrvaneRenderTarget** ppTarget);
    HRESULT RemoveRenderTarget(IOrvaneRenderTarget* target);
    // As RemoveRenderTarget, never waiting: S_OK when the removal was taken,
    // and then done is called once, on the render thread (or the thread
    // that drops the queue), when nothing is presented to the target any
    // more. A window's owner destroys the window only then.
    HRESULT RemoveRenderTargetAsync(IOrvaneRenderTarget* target, std::function<void()> done);
    HRESULT CreateFrame(IOrvaneFrame** ppFrame);
    HRESULT RemoveFrame(IOrvaneFrame* frame);
    HRESULT CreateRenderDebug(IOrvaneRenderDebug** ppDebug);
    HRESULT RemoveRenderDebug(IOrvaneRenderDebug* debug);
    HRESULT CreateEffectInstance(const wchar_t* name, IOrvaneEffectInstance** ppInstance);
    HRESULT RemoveEffectInstance(IOrvaneEffectInstance* instance);
    HRESULT CreateOutput2(IOrvaneOutput** ppOutput);
    HRESULT RemoveOutput2(IOrvaneOutput* output);
    HRESULT CreateNdiOutput(IOrvaneOutput** ppOutput);
    HRESULT RemoveNdiOutput(IOrvaneOutput* output);
    HRESULT CreateSpoutOutput(IOrvaneOutput** ppOutput);
    HRESULT RemoveSpoutOutput(IOrvaneOutput* output);
    HRESULT CreateOutput(wchar_t** address, wchar_t** url);
    HRESULT RemoveOutput(wchar_t** url);

    // Layer order.
    HRESULT SetProgToCanvasRenderItemLayer(IOrvaneRenderItem* item, int32_t index);
    HRESULT GetProgToCanvasRenderItemLayer(IOrvaneRenderItem* item, int32_t* index);
    HRESULT SetCanvasToWinRenderItemLayer(IOrvaneRenderItem* item, int32_t index);
    HRESULT GetCanvasToWinRenderItemLayer(IOrvaneRenderItem* item, int32_t* index);
    HRESULT SetRenderItemVisible(int32_t async, IOrvaneRenderItem** items, int32_t count,
                                 int32_t visible, int64_t dueTime);

    HRESULT Close();

    // Host notices (IVideoPlayerEx::SetHostNoticeMode): 0 every program item
    // on every frame, 1 only the items that asked and the items that changed.
    void SetHostNoticeMode(int32_t mode) { m_hostNoticeMode.store(mode); }
    int32_t HostNoticeMode() const { return m_hostNoticeMode.load(); }
    // The items asking for a notice on every frame (render thread).
    const std::vector<CRenderItem*>& EveryFrameItems() const { return m_everyFrameItems; }

    // Engine settings kept here for the parts that read them.
    void SetHardwareDecoding(int32_t mode) { m_hardwareDecoding.store(mode); }
    int32_t HardwareDecoding() const { return m_hardwareDecoding.load(); }
    IOrvaneAudioMixer* AudioMixerInterface() const;

    // Per-frame steps (render thread). RunFrameSteps runs them in order:
    // drain the task queue, take over changed settings, sort new render items,
    // run the programs' queues and frame updates and keep unused files running.
    bool RunFrameSteps(int64_t frameClock, int32_t frameDuration);
    bool DrainTasks();
    bool CollectChanges();
    void SortNewRenderItems();
    bool UpdatePrograms(int64_t frameClock, int32_t frameDuration);
    void ReleaseRendererObjects();
    // Reads a texture back as RGB (render thread) and hands it on: mode 0 to the
    // LED row sender (made on first use and kept), mode 1 to the preview
    // streams. False when nothing was read or nobody took it.
    bool ReadBackPicture(RenderObjectId texture, int32_t mode, int64_t timeMs);

    // Read access for the composition and for tests (render thread).
    const std::vector<IOrvaneRenderItem*>& RenderItems(ItemList list) const { return m_itemLists[list]; }
    const std::vector<IOrvaneProgram*>& Programs() const { return m_programs; }
    const std::vector<IFileRender*>& MediaList() const { return m_media; }
    const std::vector<IOrvaneRenderTarget*>& RenderTargets() const { return m_targets; }
    const std::vector<IOrvaneRenderDebug*>& RenderDebugs() const { return m_debugs; }
    const std::vector<IOrvaneEffectInstance*>& EffectInstances() const { return m_effects; }
    const std::vector<IOrvaneOutput*>& Outputs() const { return m_outputs; }
    size_t CaptureObjectCount() const { return m_captures.size(); }
    size_t PendingTaskCount() const { return m_tasks->pendingCount(); }

    // Longest wait for the render thread to leave an item's geometry callback.
    static constexpr int kCallbackWaitLimitMs = 2000;

    // ---- render thread and frame loop --------------------------------------------------
    // Creates the renderer for the render kind and starts "MainLoopRender";
    // waits until the renderer reported success or failure.
    HRESULT SetAdapter(int32_t adapter, int32_t window);
    HRESULT GetAdapter(int32_t* adapter);
    HRESULT GetAdapterCount(int32_t* count);
    HRESULT GetAdapterInfo(int32_t index, ADAPTER_INFO* info);
    // The clock and sleeps the loop uses (tests inject their own).
    void SetLoopTiming(std::shared_ptr<OvLoopTiming> timing);
    OvLoopTiming* LoopTiming() const { return m_timing.get(); }
    // Loads the built-in pictures and prepares the transparent picture, as the
    // render thread does before it starts running.
    void PrepareRenderThread();
    // Starts the audio mixer when the playback parts are registered (render thread).
    void StartAudioMixer();
    // One frame of the loop; false when nothing could run (no renderer or adapter).
    bool RenderFrame();
    void UpdateFrameClock(int64_t frameEnd);
    void ReleaseAllRendererObjects();

    // ---- settings (any thread) ----------------------------------------------------------
    HRESULT SetFPS(int32_t fps);
    HRESULT SetOutputFrameRate(float fps);
    HRESULT SetDropFrame(int32_t enable);
    HRESULT SetVerticalSync(int32_t enable);
    HRESULT SetAdaptFileFPS(int32_t enable);
    HRESULT SetCoreWriteLog(int32_t enable);
    HRESULT SetPerformConnect(const char* address, int32_t port);
    HRESULT EnableSysMonitor(int32_t enable);
    HRESULT SetSyncRole(int32_t role);
    HRESULT SetCorrectClock(int32_t enable);
    HRESULT RequestRefresh();
    HRESULT GetRenderFPS(int32_t* fps);
    HRESULT SetRenderEngine(int32_t kind);
    HRESULT SetEngineValue(int32_t value);
    int32_t EngineValue() const { return m_engineValue.load(); }
    HRESULT EnableDecode(int32_t enable);
    HRESULT EnableRender(int32_t enable);
    HRESULT EnableThreeTexDrawYUV(int32_t enable);
    HRESULT GetAntiAliasMax(int32_t* level);
    HRESULT SetAntiAlias(int32_t level);
    HRESULT GetAntiAlias(int32_t* level);
    HRESULT GetEngineText(std::wstring* text);
    HRESULT FreezeRender();
    HRESULT UnfreezeRender();
    HRESULT StartHibernation();
    HRESULT CancelHibernation();
    HRESULT SetClockRunMode(int32_t mode, const char* address, int32_t port);
    HRESULT SetBakClock(int64_t baseTime);
    HRESULT GetBakClock(int64_t* baseTime);
    HRESULT GetNextFrameTime(uint16_t count, int64_t* time);
    HRESULT Capture(IOrvaneRenderObject** objects, const PointRect* rects, uint32_t count, uint32_t width,
                    uint32_t height, const wchar_t* path);
    // As Capture, without waiting: S_OK when the request was taken, and then
    // done is called once, on another thread, with S_OK when the picture was
    // written or E_FAIL when it was not.
    HRESULT CaptureAsync(IOrvaneRenderObject** objects, const PointRect* rects, uint32_t count, uint32_t width,
                         uint32_t height, const wchar_t* path, std::function<void(HRESULT)> done);
    HRESULT StartEncode(int32_t mode);
    HRESULT CancelEncode();

    // ---- loop state, for the composition and for tests ------------------------------------
    int32_t FrameInterval() const { return m_frameInterval; }
    int64_t FrameClock() const { return m_frameClock; }
    int64_t FrameEnd() const { return m_frameEnd; }
    // The frame end on the pacing clock (nanoseconds).
    int64_t FrameEndTime() const { return m_frameEndTime; }
    int32_t LateCountdown() const { return m_lateCountdown; }
    int64_t LastComposedClock() const { return m_lastComposedClock; }
    int32_t ComposedFrames() const { return m_composedFrames; }
    // Idle redraws that presented the kept pictures instead of composing.
    int32_t ReplayedFrames() const { return m_replayedFrames; }
    int32_t SleepBeforePresent() const { return m_sleepBeforePresent; }
    float OutputFrameRate() const { return m_outputFrameRate.load(); }
    int32_t SyncRole() const { return m_syncRole.load(); }
    bool Frozen() const { return (m_freezeState.load() & kFrozen) != 0; }
    bool Thawing() const { return (m_freezeState.load() & kThawing) != 0; }
    bool Encoding() const { return m_encoding.load(); }
    int32_t EncodeMode() const { return m_encodeMode.load(); }
    OvRenderStatistics& Statistics() { return m_statistics; }
    OvFrameClockCorrector& ClockCorrector() { return m_clockCorrector; }
    RenderObjectId BuiltInPicture(int32_t resource) const;
    RenderObjectId TextTexture() const { return m_textTexture; }
    const std::string& WindowInfoText() const { return m_windowInfoText; }
    const std::string& TargetListText() const { return m_targetListText; }
    // Where the clock log of this process goes (under the log folder).
    static std::string ClockLogPath(uint32_t stamp);

    // ---- composition passes (render thread) -------------------------------------------------
    void PrepareTargets();
    void Compose();
    // Composes, and keeps what the composition drew into for the idle
    // redraws after it.
    void composeAndKeep();
    // The targets as the composition draws into them.
    OvKeptFrame::Surfaces composedSurfaces() const;
    // Whether presenting the kept pictures shows what composing now would.
    bool keptFrameShowsTheSame() const;
    void DrawCanvasToReal(int32_t destinationKind);
    void DrawItemsOntoCanvas(CRenderTarget* canvas, const PointRect& visible, bool allowReal);
    void DrawProgramsOntoTarget(CRenderTarget* target, const PointRect* region, bool flag);
    void DrawWindowPass();
    void aimAtWindow(CRenderTarget* window);
    // The item that draws a real texture over the whole of the window, opaque
    // and without its alpha (a cut or fade at full opacity), or null: every
    // pixel of such a window is drawn over, so it is not cleared first.
    CRenderItem* textureCoveringWindow(CRenderTarget* window) const;
    void DrawFramesOntoCanvas(int32_t stage, int32_t order, CRenderTarget* canvas);
    // Indexes the frames shown on canvases and windows, with the state each
    // is drawn with, unless nothing they read has changed since the last
    // composition (OvFrameDrawChanges) and the frame lists are the same:
    // an idle redraw of a wall of thousands of frames keeps the index.
    void indexFrames();
    // Groups the frames shown on canvases by canvas: every view of a canvas
    // draws that canvas's frames, so a wall of many views must not walk
    // every frame of every canvas once per view.
    void indexCanvasFrames();
    // The frames shown on windows with their drawing stage: seven passes
    // would otherwise each read every frame.
    void indexWindowFrames();
    // Groups m_windowFrames by frame model and order.
    void groupWindowFramesByPass();
    // With the frame lists and the targets as they were, reads again only
    // the frames whose item or frame changed since they were indexed; false
    // when one came or went or moved to another canvas or window, which
    // the whole index must be made again for.
    bool refreshChangedFrames();
    // When the frame lists are the indexed ones with items taken out, drops
    // those items' entries and keeps the others' (their places renumbered);
    // false, changing nothing, when an item came or moved.
    bool dropLeftFrames();
    void dropLeftCanvasFrames();
    void dropLeftWindowFrames();
    void DrawFramesOntoWindows(int32_t stage, int32_t order);
    // Runs the item's effect chain over work texture 0 (W x H); returns the final picture.
    RenderObjectId RunEffectChain(CRenderItem* item, int32_t width, int32_t height);
    void FeedOutputs();
    RenderObjectId outputTexture(IOrvaneOutput* output, int32_t width, int32_t height);
    void releaseOutputTexture(IOrvaneOutput* output);
    void releaseOutputTextures();
    int64_t outputPictureTime(IOrvaneMedia* reference) const;
    // Pictures of the windows marked for the preview streams.
    void FeedMobileCapture();
    int32_t RenderDisplayWindow();

    // ---- statistics and test overlays (render thread) --------------------------------------------
    void DrawStatisticsOverlays();
    void DrawTestSignals(CRenderTarget* window);
    void DrawTestOverlays();
    void RenderRealThumbnails();
    void DrawTwoDigits(int32_t value, const PointRect& tens, const PointRect& units, bool warning);
    static uint8_t HeartbeatValue();

protected:
    int ThreadProc() override;

private:
    // A frame to draw, with its item's place and the state and texts it is
    // drawn with, read when the index was made; `window` only for frames
    // shown on windows.
    struct ShownFrame {
        CRenderFrame* frame;
        CRenderTarget* window;
        PointRect dest;
        FRAME_STATE state;
        std::shared_ptr<const std::vector<FRAME_TEXT_ELEMENT>> elements;
    };
    struct CaptureEntry {
        CRenderTargetCapture* capture;  // one reference
        IOrvaneOutput* output;          // not referenced: the caller holds it
    };

    // The name removals are posted under; the queue hands it back as it was
    // posted, so a pointer comparison tells a removal from any other call.
    static constexpr char kRemoveRenderItemCall[] = "CProgramListRender::RemoveRenderItem";
    // The name items are made under: making an item alone draws nothing new.
    static constexpr char kCreateRenderItemCall[] = "CProgramListRender::CreateRenderItem";
    static constexpr char kRemoveFileCall[] = "CProgramListRender::RemoveFile";
    static constexpr char kRemovePlayListCall[] = "CProgramListRender::RemovePlayList";
    // Calls that may run while the loop waits to present: they carry out a
    // file's or play list's last queued calls and take it out of the media
    // list, none of which presenting reads.
    static bool runsWhileWaitingToPresent(const char* name);
    // Sleeps until the deadline, running the calls above on the way, so that
    // closing many files holds nothing for a frame each.
    void sleepServingRemovals(int64_t deadline);
    // Runs op at once on the render thread; otherwise queues it and either
    // returns S_OK or waits for its result.
    HRESULT dispatch(const char* name, bool wait, std::function<HRESULT()> op, int64_t dueTime = 0);
    static bool fileWindowCheck(void* owner, IOrvaneMedia* file);

    HRESULT closeNow();
    void releaseRendererOnRenderThread();
    HRESULT removeOutputWithCapture(IOrvaneOutput* output);
    HRESULT moveInList(std::vector<IOrvaneRenderItem*>& list, IOrvaneRenderItem* item, int32_t index);
    static HRESULT positionInList(const std::vector<IOrvaneRenderItem*>& list, IOrvaneRenderItem* item,
                                  int32_t* index);
    template <class T>
    static bool eraseAndRelease(std::vector<T*>& list, T* object);
    template <class T>
    static void releaseAll(std::vector<T*>& list);
    // Appends an object the caller has already referenced to one of the
    // render thread's lists.
    template <class T>
    HRESULT appendOnRenderThread(std::vector<T*>& list, T* added, const char* operation);
    // Hands a created file or play list to the caller and keeps one
    // reference of the media list; anything else is released and refused.
    template <class T>
    HRESULT adoptMediaRender(T* created, T** out, const char* operation);
    HRESULT detachMediaRender(IFileRender* render);
    // On the render thread: the target out of the list, its renderer objects
    // released.
    HRESULT detachTarget(IOrvaneRenderTarget* target);
    using CaptureOutputFactory = std::function<IOrvaneOutput*(CRenderTargetCapture*)>;
    HRESULT createCaptureOutput(const CaptureOutputFactory& factory, const char* what, const char* operation,
                                IOrvaneOutput** ppOutput);


    // ---- loop internals -------------------------------------------------------------------
    enum StartState { START_IDLE, START_PENDING, START_SUCCEEDED, START_FAILED };
    // The largest label box (the size of the text texture labels were once
    // written into).
    static constexpr int32_t kTextTextureWidth = 720;
    static constexpr int32_t kTextTextureHeight = 300;
    static constexpr uint8_t kFrozen = 1;
    static constexpr uint8_t kThawing = 2;
    // The render thread is taking item changes; a freeze waits for it.
    static constexpr uint8_t kCollecting = 4;

    int64_t readClock();
    bool collectFrameChanges();
    // Runs the calls queued on the programs and files, as a frame does.
    bool runQueuedCalls(const std::vector<IOrvaneProgram*>& programs, const std::vector<IFileRender*>& media,
                        const std::function<bool()>& mayTakeItems);
    // The entries of `now` that `before` does not hold, in their order.
    template <typename T>
    static std::vector<T*> addedSince(const std::vector<T*>& now, const std::vector<T*>& before);
    // Marks the item changes as being taken, unless the render is frozen.
    bool beginItemCollect();
    bool advanceWindowFiles(int64_t frameClock, int32_t interval);
    bool advanceUnusedFiles(int64_t frameClock, int32_t interval);
    // Fills m_programShownMedia and m_windowShownFiles from the programs'
    // items and the first list.
    void collectShownFiles();
    bool collectItemChanges();
    bool collectObjectChanges();
    void notifyHost(bool* changed);
    void notifyItem(IVideoPlayerCallback* callback, CRenderItem* item, bool* changed);
    // Render thread: the item asks (or stops asking) for a notice on every frame.
    void setEveryFrame(CRenderItem* item, bool on);
    // Render thread: an item took a change over (for the notices of mode 1).
    void noteChanged(CRenderItem* item);
    // Render thread: a new or changed item of the first list is sorted again.
    void noteToSort(CRenderItem* item);
    // The list an item's committed record belongs in.
    static ItemList listFor(CRenderItem* item);
    // Gives back the queue's references; `shut`: for good, as the engine goes.
    void releaseDirtyItems(bool shut);
    // Render thread: the item leaves the engine's lists and notices at the
    // next settle (still before any other call or frame step sees them);
    // E_FAIL when the engine does not hold it.
    HRESULT leaveLists(IOrvaneRenderItem* item);
    // Render thread: takes the leaving items out of the lists and the notice
    // lists, then gives back the lists' references.
    void settleLeavingItems();
    bool inNotifiedList(IOrvaneRenderItem* item) const;
    void applyClockJump();
    void endFrameObjects();
    void applyFrameRate();
    bool dueWithinAFrame(int64_t r) const;
    // Sleeps until the margin before the frame is due; returns how much later
    // than asked the system woke the thread.
    int64_t sleepBeforePresent();
    void padToDeadline();
    void nextDeadline(int64_t readyAt, bool offlineEncoding);
    void sendBeacon();
    void writeClockLogLine();
    void openClockLog();
    void closeClockLog();
    void clockLog(const std::string& line);
    void writeRenderStatistics();
    // OV_RENDER_CENSUS=<file>: every ten seconds of frames, what the engine
    // and its renderer hold (objects, textures and their bytes) is appended
    // to the file, to tell over a long run which of them grow.
    void writeCensusWhenDue();
    void deviceLostLoop();
    void reportStart(StartState state);
    void loadBuiltInPictures();
    void prepareTransparentPicture();
    void releaseOverlayResources();
    void encodeProgressStep();
    void endEncoding(bool sendEvent);
    HRESULT startEncodeNow(int32_t mode);
    HRESULT cancelEncodeNow();
    HRESULT setVerticalSyncNow(int32_t enable);
    void serveCaptureRequests();
    void feedTargetCaptures(bool stepped);
    void drawCanvasItem(CRenderItem* item, CRenderTarget* destination, int32_t destinationKind);
    void drawFrameOnWindow(const ShownFrame& shown);
    void drawFrameBorder(const FRAME_PROPERTY& property, const PointRect& dest);
    void drawFrameHandles(const PointRect& dest, int32_t flags, int32_t activeHandle, float rotation);
    void drawFrameTexts(const std::vector<FRAME_TEXT_ELEMENT>& elements, const PointRect& dest, bool twoD);
    void drawBuiltIn(int32_t resource, const PointRect& dest, const char* technique = "TextureColor_2D_Tech");
    RenderObjectId fontOfHeight(int32_t height);
    void setTargetAsRenderTarget(CRenderTarget* target);
    void windowSize(CRenderTarget* target, int32_t* width, int32_t* height) const;

    std::shared_ptr<OvLoopTiming> m_timing;
    std::mutex m_startMutex;
    std::condition_variable m_startSignal;
    StartState m_startState = START_IDLE;
    bool m_started = false;
    std::atomic<int32_t> m_adapterCount{0};
    std::atomic<int32_t> m_adapterIndex{0};
    std::atomic<int32_t> m_window{0};
    std::atomic<int32_t> m_renderKind{0};
    std::atomic<int32_t> m_engineValue{0};

    std::atomic<int32_t> m_verticalSync{1};
    std::atomic<int32_t> m_beaconEnabled{0};
    mutable std::mutex m_beaconLock;
    std::string m_beaconAddress = "127.0.0.1";
    uint16_t m_beaconPort = 65432;
    int m_beaconSocket = -1;

    int64_t m_frameClock = 0;
    int64_t m_previousFrameClock = 0;
    int64_t m_frameEnd = 0;
    int64_t m_previousFrameEnd = 0;
    int64_t m_frameEndTime = 0;
    OvFramePacer m_pacer;
    int32_t m_lateCountdown = 0;
    int32_t m_presentDuration = 0;
    int32_t m_totalPeriod = 0;
    int32_t m_sleepBeforePresent = 0;
    int64_t m_clockJump = 0;
    int32_t m_appliedFrameRate = 0;
    std::atomic<float> m_outputFrameRate{60.0f};
    int32_t m_frameInterval = 16;
    std::atomic<bool> m_refreshRequested{false};
    std::atomic<int32_t> m_adaptFileRate{1};
    std::atomic<bool> m_correctClock{true};
    std::atomic<bool> m_writeClockLog{false};
    std::mutex m_clockLogLock;  // the host's SetBakClock writes from its own thread
    std::FILE* m_clockLogFile = nullptr;
    std::atomic<int64_t> m_publishedFrameClock{0};  // for GetNextFrameTime on other threads
    std::atomic<int32_t> m_syncRole{-1};
    std::atomic<uint8_t> m_freezeState{0};
    std::atomic<bool> m_networkSyncPending{false};
    int64_t m_lastComposedClock = 0;
    std::chrono::steady_clock::time_point m_lastCensus{};
    int32_t m_composedFrames = 0;
    int32_t m_replayedFrames = 0;
    OvKeptFrame m_keptFrame;
    // Set while composing when something drawn moves with time.
    bool m_composeMovesWithTime = false;
    OvFrameClockCorrector m_clockCorrector;
    OvRenderStatistics m_statistics;

    // Encoding.
    std::atomic<int32_t> m_encodeMode{0};
    std::atomic<bool> m_encoding{false};
    double m_encodeFrameRate = 25.0;
    int64_t m_encodeDuration = 0;
    int64_t m_encodeStartTime = 0;
    int64_t m_encodeFramesStepped = 0;  // frame-stepped encode: frames since the start
    std::shared_ptr<IOrvaneMedia> m_encodeReference;  // held while the encode runs

    // Statistics report.
    std::mutex m_statisticsTextLock;
    std::wstring m_statisticsText;
    std::atomic<bool> m_statisticsRequested{false};
    std::string m_windowInfoText;
    std::string m_targetListText;

    // Overlay resources.
    std::map<int32_t, RenderObjectId> m_builtIns;
    RenderObjectId m_textTexture = 0;
    RenderObjectId m_fontArial = 0;
    RenderObjectId m_fontCourier = 0;
    RenderObjectId m_fontConsolas = 0;
    std::map<int32_t, RenderObjectId> m_fontMap;
    OvFrameLabelCache m_labels;
    std::vector<ShownFrame> m_windowFrames;  // in list order
    // The places in m_windowFrames of the frames of each frame model and
    // order, in list order: each pass walks its own frames only.
    std::map<std::pair<int32_t, int32_t>, std::vector<uint32_t>> m_windowFramesByPass;
    // What the frame index was made from: the change count read before it,
    // and the frame lists of LIST_FRAME_TO_CANVAS and LIST_FRAME_TO_WINDOW.
    bool m_frameIndexMade = false;
    uint64_t m_frameIndexChanges = 0;
    std::vector<IOrvaneRenderItem*> m_indexedCanvasItems;
    std::vector<IOrvaneRenderItem*> m_indexedWindowItems;
    uint64_t m_frameIndexTargets = 0;
    // Each item of the two frame lists as the index read it: the change
    // counts of the item and its frame, and where its frame stands (the
    // canvas or window shown on, null when not shown, and the place in that
    // canvas's frames or in m_windowFrames).
    struct IndexedItem {
        uint64_t itemSerial = 0;
        uint64_t frameSerial = 0;
        IOrvaneRenderObject* shownOn = nullptr;
        uint32_t position = 0;
    };
    std::vector<IndexedItem> m_canvasItemPlaces;
    std::vector<IndexedItem> m_windowItemPlaces;
    template <class ShownOn, class Entry>
    bool refreshFrameList(ItemList list, std::vector<IndexedItem>& places, ShownOn shownOn, Entry entry,
                          bool* regroup);
    std::map<IOrvaneOutput*, int64_t> m_outputFeedTimes;
    // Each output's composition texture, kept from frame to frame until the
    // output's size changes.
    struct OutputTexture {
        RenderObjectId id = 0;
        int32_t width = 0;
        int32_t height = 0;
    };
    std::map<IOrvaneOutput*, OutputTexture> m_outputTextures;

    struct CaptureRequest;
    std::vector<std::shared_ptr<CaptureRequest>> m_captureRequests;
    // The request for a capture (its objects referenced), or null when the
    // call is refused; queued, it is served at the next frame.
    std::shared_ptr<CaptureRequest> makeCaptureRequest(IOrvaneRenderObject** objects, const PointRect* rects,
                                                       uint32_t count, uint32_t width, uint32_t height,
                                                       const wchar_t* path) const;
    void queueCapture(std::shared_ptr<CaptureRequest> request);

    std::unique_ptr<CPerformFunction> m_tasks;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};
    std::atomic<uint32_t> m_renderThreadId{0};
    std::atomic<IVideoPlayerCallback*> m_callback{nullptr};
    std::atomic<int32_t> m_hostNoticeMode{0};
    // Render thread: items in a notified list that asked for every frame, and
    // the items whose settings changed in the frame being made (mode 1). The
    // lists' references keep them alive.
    std::vector<CRenderItem*> m_everyFrameItems;
    std::vector<CRenderItem*> m_changedItems;
    // Render thread: the first list's items made or changed since the last
    // sort, and the target change count that sort saw.
    std::vector<CRenderItem*> m_toSort;
    uint64_t m_sortedTargets = 0;
    // Render thread: a call of the drain running may have changed the picture.
    bool m_callsChangedPicture = false;
    // Items written since the render thread last looked, each once and
    // with a reference; any thread adds, the render thread takes them. Shut
    // when the engine closes.
    struct WrittenItems {
        std::mutex lock;
        std::vector<CRenderItem*> items;
        std::atomic<bool> open{true};
    };
    std::shared_ptr<WrittenItems> m_written = std::make_shared<WrittenItems>();
    std::atomic<int32_t> m_hardwareDecoding{0};
    std::shared_ptr<IVideoRender> m_renderer;
    // Created on the render thread when it starts; released with the engine.
    std::atomic<CAudioMixer*> m_audioMixer{nullptr};
    RenderObjectId m_audioPicture = 0;
    RenderObjectId m_watermarkPicture = 0;
    RenderObjectId m_failurePicture = 0;

    std::array<std::vector<IOrvaneRenderItem*>, ITEM_LIST_COUNT> m_itemLists;
    // Render thread: every item the lists hold, and the removed ones whose
    // places are still to be taken out. A run of removals then costs one pass
    // over the lists instead of a search and an erase each.
    std::unordered_set<IOrvaneRenderItem*> m_heldItems;
    std::vector<IOrvaneRenderItem*> m_leavingItems;
    // The visible frame items of LIST_FRAME_TO_CANVAS by destination, in list
    // order (render thread).
    std::unordered_map<IOrvaneRenderObject*, std::vector<ShownFrame>> m_canvasFrames;
    std::vector<IOrvaneRenderDebug*> m_debugs;
    std::vector<IOrvaneRenderTarget*> m_targets;
    std::vector<IOrvaneOutput*> m_outputs;
    // The preview streams, made on the first CreateOutput.
    std::unique_ptr<OvPreviewFeeder> m_preview;
    std::function<void(const uint8_t*, int32_t, int32_t)> m_ledRows;  // render thread
    std::vector<IOrvaneEffectInstance*> m_effects;
    std::vector<IOrvaneProgram*> m_programs;
    std::vector<IFileRender*> m_media;
    // Render thread, gathered afresh for each frame's unused files (kept to
    // keep their room): the media the programs' items show and the files the
    // first list's items show.
    std::unordered_set<IOrvaneMedia*> m_programShownMedia;
    std::unordered_set<IFileRender*> m_windowShownFiles;
    // Play lists make and drop their member files through it.
    std::shared_ptr<OvMediaFileLink> m_fileLink;
    std::vector<CaptureEntry> m_captures;
};
