#pragma once
// A program: render items that play together on one program clock. Every state
// change happens on the render thread; calls from other threads are queued on
// the program's own queue and run at their execution time.
#include "engine/CBaseObject.h"
#include "engine/CClock.h"
#include "engine/CPerformFunction.h"
#include "engine/OvAskedPlayState.h"
#include "engine/OvProgramItemsAsked.h"
#include "interfaces/IFileRender.h"
#include "interfaces/IOrvaneAskedState.h"
#include "interfaces/IOrvaneProgram.h"

#include <atomic>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

class CRenderItem;
class CRenderTarget;
struct IVideoPlayerCallback;

class CProgramRender : public IOrvaneProgram,
                       public IOrvaneAskedState,
                       public CPerformFunction,
                       public CBaseObject {
public:
    CProgramRender();

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return AddRefObject(); }
    ULONG Release() override { return CBaseObject::Release(); }

    // IOrvaneProgram
    HRESULT SetName(const wchar_t* name) override;
    HRESULT AddRenderItem(IOrvaneRenderItem* item) override;
    HRESULT DeleteRenderItem(IOrvaneRenderItem* item) override;
    HRESULT SetRenderItemLayer(IOrvaneRenderItem* item, int32_t destIndex) override;
    HRESULT GetRenderItemLayer(IOrvaneRenderItem* item, int32_t* destIndex) override;
    HRESULT Play(int64_t execTime) override;
    HRESULT Pause(int64_t execTime) override;
    HRESULT Stop(int64_t execTime) override;
    HRESULT Seek(int64_t llPos, int64_t execTime) override;
    HRESULT Close() override;
    HRESULT GetDuration(int64_t* duration) override;
    HRESULT SetDuration(int64_t llDuration) override;
    HRESULT GetProgress(int64_t* progress) override;
    HRESULT SetAudioVolume(int32_t iVolum) override;
    HRESULT SetEnable(int32_t Enable) override;
    HRESULT SetLoop(int32_t loop) override;
    HRESULT SetSyncMode(int32_t Sync) override;
    HRESULT IsLoaded(int32_t* loaded) override;
    HRESULT PlayFile(int64_t execTime, int32_t withProgram, int32_t count, IOrvaneMedia** files) override;
    HRESULT PauseFile(int64_t execTime, int32_t withProgram, int32_t count, IOrvaneMedia** files) override;
    HRESULT StopFile(int64_t execTime, int32_t withProgram, int32_t count, IOrvaneMedia** files) override;
    HRESULT SeekFile(int64_t llPos, int64_t execTime, int32_t count, IOrvaneMedia** files) override;
    HRESULT SetRenderItemsEnable(int32_t Enable) override;
    HRESULT SyncPlayProgress(IOrvaneProgram* other) override;
    HRESULT PlayEx(int32_t async, IOrvaneRenderItem** items, int32_t count, int64_t execTime) override;
    HRESULT PauseEx(int32_t async, IOrvaneRenderItem** items, int32_t count, int64_t execTime) override;
    HRESULT CloseEx(int64_t unused) override;

    // IOrvaneAskedState: the program's own Play, Pause and Stop (and the
    // file calls made with the program).
    HRESULT GetAskedState(int32_t* state, int64_t* position, int64_t* order) override;

    // Engine side, set at creation.
    void SetRenderThreadId(uint32_t id) { m_renderThreadId.store(id); }
    void SetRenderer(std::shared_ptr<IVideoRender> renderer) { m_renderer = std::move(renderer); }
    void SetCallback(IVideoPlayerCallback* callback) { m_callback = callback; }
    void SetFileWindowCheck(void* owner, FileWindowCheckFn check);

    // Engine side, render thread only.
    // Runs the queued calls, then lets each item with a change take it over
    // when mayCommit() (asked at the first such item) allows it.
    void RunQueuedCalls(bool* changed, const std::function<bool()>& mayCommit);
    void UpdateFrame(bool* changed, int64_t frameClock, int32_t frameDuration);
    void DrawItems(CRenderTarget* target, const PointRect* area, bool drawTextures,
                   const RENDER_ITEM_PROPERTY* parentProperties);
    void EndFrame();
    bool ContainsFile(IOrvaneMedia* file) const;
    // Adds the media every item of the program shows to `shown`.
    void CollectShownMedia(std::unordered_set<IOrvaneMedia*>* shown) const;
    bool IsFileInWindow(IOrvaneMedia* file);
    static int64_t windowLength(const PLAY_PROPERTY& play, IOrvaneMedia* file);
    void FixBakClock(int64_t baseTime);
    void EnableDecode(bool enable);
    void EnableRender(bool enable);
    void StartEncode(int32_t mode, int64_t duration);
    void CancelEncode();
    void ReleaseDeviceResources();

    bool isHeld(const char* name) override;

    int32_t State() const { return m_state.load(); }
    bool IsSeeking() const { return m_seeking; }
    size_t ItemCount() const { return m_items.size(); }
    int64_t ClockTime() { return m_clock->GetTime(false); }

    // Waits for the render thread to leave an item's geometry callback.
    static constexpr int kCallbackWaitLimitMs = 2000;

private:
    ~CProgramRender() override;

    bool onRenderThread() const;
    // Runs op at once on the render thread, else queues it under name.
    HRESULT dispatch(const char* name, int64_t dueTime, bool wait, std::function<HRESULT()> op);
    void setState(int32_t state, bool post);
    static IOrvaneMedia* mediaOf(CRenderItem* item);
    static IFileRender* fileRenderOf(CRenderItem* item);
    bool areItemsLoaded();
    std::vector<CRenderItem*> itemsOfMedia(IOrvaneMedia* media) const;
    // Runs `act` on the media of every item that shows one of `files`.
    void forEachItemMedia(const std::vector<IOrvaneMedia*>& files, const std::function<void(IOrvaneMedia*)>& act);

    HRESULT addItemNow(CRenderItem* item);
    HRESULT deleteItemNow(CRenderItem* item);
    HRESULT setItemLayerNow(CRenderItem* item, int32_t destIndex);
    HRESULT getItemLayerNow(CRenderItem* item, int32_t* destIndex);
    // Render thread: runs a play call of the program asked with number `ask`
    // (of the engine's count of asks), which the files it acts on note.
    HRESULT carrying(int64_t ask, const std::function<HRESULT()>& call);
    void noteCarried(IOrvaneMedia* media);
    HRESULT playNow(int64_t t);
    HRESULT pauseNow(int64_t t);
    HRESULT stopNow(int64_t t);
    HRESULT closeNow();
    HRESULT playFileNow(int64_t t, int32_t withProgram, const std::vector<IOrvaneMedia*>& files);
    HRESULT pauseFileNow(int64_t t, int32_t withProgram, const std::vector<IOrvaneMedia*>& files);
    HRESULT stopFileNow(int64_t t, int32_t withProgram, const std::vector<IOrvaneMedia*>& files);
    // PlayFile, PauseFile and StopFile: the files listed take the state asked
    // and `now` runs on the render thread under `name`.
    using FileCommandNow = HRESULT (CProgramRender::*)(int64_t, int32_t, const std::vector<IOrvaneMedia*>&);
    HRESULT dispatchFileCommand(const char* name, int32_t state, int64_t execTime, int32_t withProgram,
                                int32_t count, IOrvaneMedia** files, FileCommandNow now);
    HRESULT seekHelper(int64_t llPos, int32_t sequence, int64_t t);
    HRESULT seekFileHelper(int64_t llPos, int32_t sequence, int64_t t, const std::vector<IOrvaneMedia*>& files);
    void beginSeek(int64_t llPos, int64_t t);
    HRESULT setEnableNow(int32_t enable);
    HRESULT setVolumeNow(int32_t volume);
    HRESULT itemsVisibleNow(int32_t enable);
    HRESULT syncProgressNow(IOrvaneProgram* other);
    HRESULT playExNow(bool play, const std::vector<std::shared_ptr<CRenderItem>>& items, int64_t t);
    HRESULT isLoadedNow(int32_t* loaded);
    void checkSeekFinished();
    void checkCompletion();
    void updateDuration();
    void offerGeometry(CRenderItem* item, bool* changed);
    // The host's look at a file item's draw properties for this frame (the
    // levels of a running switch); applied only when it changed them.
    void offerFileProperties(CRenderItem* item, bool* changed);
    void waitForCallbackEnd(CRenderItem* item);

    std::vector<CRenderItem*> m_items;
    std::unique_ptr<CClock> m_clock;
    std::shared_ptr<IVideoRender> m_renderer;
    int32_t m_volume = 100;
    std::wstring m_name;
    bool m_enabled = false;
    bool m_seeking = false;
    bool m_syncMode = false;
    std::atomic<int32_t> m_loopFlag{0};
    bool m_encoding = false;
    std::atomic<int32_t> m_state{0};
    std::atomic<int32_t> m_reportedState{0};
    OvAskedPlayState m_asked;
    bool m_completionArmed = true;
    std::atomic<int64_t> m_duration{0};
    std::atomic<bool> m_durationFixed{false};
    std::atomic<int64_t> m_progress{0};
    std::atomic<int32_t> m_seekSequence{0};
    std::atomic<uint32_t> m_renderThreadId{0};
    IVideoPlayerCallback* m_callback = nullptr;
    void* m_fileWindowOwner = nullptr;
    FileWindowCheckFn m_fileWindowCheck = nullptr;
    std::atomic<bool> m_loadedAnswerReady{false};
    std::atomic<int32_t> m_loadedAnswer{1};
    // The items as the calls asked for them, ahead of the render thread's
    // list: what a loaded answer given before the next frame looks at.
    OvProgramItemsAsked m_itemsAsked;
    // Render thread: an asked "not loaded" is asked again once this frame
    // updated the items (a file whose first frame came in that update).
    bool m_loadedAskedAgain = false;
    int64_t m_carriedAsk = 0;  // render thread: the ask of the play call running
    bool m_decodeEnabled = true;
    bool m_renderEnabled = true;
};
