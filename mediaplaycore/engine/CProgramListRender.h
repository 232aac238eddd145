#pragma once
// The engine root: creates every scene object, keeps the ones it composes in
// lists that belong to the render thread, and keeps their layer order. Calls
// from other threads reach the lists only through the task queue, which the
// render thread drains at the start of each frame.
#include "engine/CPerformFunction.h"
#include "engine/CThread.h"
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
#include <memory>
#include <vector>

class CAudioMixer;
class CProgramRender;
class CRenderItem;
class CRenderTargetCapture;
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

protected:
    int ThreadProc() override;

private:
    struct CaptureEntry {
        CRenderTargetCapture* capture;  // one reference
        IOrvaneOutput* output;          // not referenced: the caller holds it
    };

    // Runs op at once on the render thread; otherwise queues it and either
    // returns S_OK or waits for its result.
    HRESULT dispatch(const char* name, bool wait, std::function<HRESULT()> op, int64_t dueTime = 0);
    static bool fileWindowCheck(void* owner, IOrvaneMedia* file);

    HRESULT closeNow();
    HRESULT removeOutputWithCapture(IOrvaneOutput* output);
    HRESULT moveInList(std::vector<IOrvaneRenderItem*>& list, IOrvaneRenderItem* item, int32_t index);
    static HRESULT positionInList(const std::vector<IOrvaneRenderItem*>& list, IOrvaneRenderItem* item,
                                  int32_t* index);
    template <class T>
    static bool eraseAndRelease(std::vector<T*>& list, T* object);
    template <class T>
    static void releaseAll(std::vector<T*>& list);

    std::unique_ptr<CPerformFunction> m_tasks;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};
    std::atomic<uint32_t> m_renderThreadId{0};
    std::atomic<IVideoPlayerCallback*> m_callback{nullptr};
    std::atomic<int32_t> m_hardwareDecoding{0};
    std::shared_ptr<IVideoRender> m_renderer;
    CAudioMixer* m_audioMixer = nullptr;
    RenderObjectId m_audioPicture = 0;
    RenderObjectId m_watermarkPicture = 0;
    RenderObjectId m_failurePicture = 0;

    std::array<std::vector<IOrvaneRenderItem*>, ITEM_LIST_COUNT> m_itemLists;
    std::vector<IOrvaneRenderDebug*> m_debugs;
    std::vector<IOrvaneRenderTarget*> m_targets;
    std::vector<IOrvaneOutput*> m_outputs;
    std::vector<IOrvaneEffectInstance*> m_effects;
    std::vector<IOrvaneProgram*> m_programs;
    std::vector<IFileRender*> m_media;
    std::vector<CaptureEntry> m_captures;
};
