#pragma once
// The player object: the one object through which the main library drives the
// player core. It owns the engine root and relays every engine callback to the
// host's callback, which may be set or changed at any time.
#include "comlite/IConnectionPointContainer.h"
#include "comlite/OvDispatchImpl.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "interfaces/IVideoPlayerCallback.h"
#include "interfaces/IVideoPlayerEx.h"

#include <atomic>
#include <functional>
#include <memory>

class CProgramListRender;

class CVideoPlayerCOM final : public OvDispatchImpl<IVideoPlayerCOM>,
                              public IConnectionPointContainer,
                              public IVideoPlayerCallback,
                              public IVideoPlayerEx {
public:
    // The process-wide object, created on the first call; null when it cannot be.
    static IVideoPlayerCOM* Instance();
    // Creates a separate object with one reference (tests use it to start fresh).
    static CVideoPlayerCOM* CreateObject();

    // IUnknown (shared by all parts)
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;

    // IConnectionPointContainer: no connection points.
    HRESULT EnumConnectionPoints(IEnumConnectionPoints** ppEnum) override;
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override;

    // IVideoPlayerEx
    HRESULT SetCallback(IVideoPlayerCallback* callback) override;
    HRESULT SetHostNoticeMode(int32_t mode) override;

    // IVideoPlayerCallback relay
    void OnRenderObjectNotify(IOrvaneRenderItem* item, int32_t reserved, int64_t engineClock, void* geometry) override;
    void OnPlayStatusEvent(const PLAY_STATUS_EVENT* event) override;
    void OnFileImageRequest(IOrvaneFile* file, void* timeRecord, void* sample) override;
    void OnLog(int32_t level, const wchar_t* text) override;

    // IVideoPlayerCOM
    HRESULT SetVolume(int32_t lVolume) override;
    HRESULT Capture(IOrvaneRenderObject** objects, PointRect* rects, DWORD count, DWORD width, DWORD height,
                    const wchar_t* path) override;
    HRESULT Close() override;
    HRESULT SetMessageWindow(HWND window) override;
    HRESULT OnWindowSizeChange() override;
    HRESULT GetAdapterCount(int32_t* count) override;
    HRESULT GetAdapterInfo(int32_t index, ADAPTER_INFO* info) override;
    HRESULT SetAdapter(int32_t adapter, int32_t window) override;
    HRESULT GetAdapter(int32_t* adapter) override;
    HRESULT SetDeviceCount(int32_t) override;
    HRESULT SetAdapterForDevice(int32_t, int32_t) override;
    HRESULT Reserved1() override;
    HRESULT SetHardwareDecoding(int32_t mode) override;
    HRESULT SetFPS(int32_t fps) override;
    HRESULT SetDropFrame(int32_t enable) override;
    HRESULT GetAntiAliasMax(int32_t* level) override;
    HRESULT SetAntiAlias(int32_t level) override;
    HRESULT GetAntiAlias(int32_t* level) override;
    HRESULT CreateFile(IOrvaneFile** ppFile) override;
    HRESULT RemoveFile(IOrvaneFile* pFile) override;
    HRESULT CreateProgram(IOrvaneProgram** ppPorgram) override;
    HRESULT RemoveProgram(IOrvaneProgram* pProgram) override;
    HRESULT ProgramSetLayer(IOrvaneProgram* pProgram, int32_t destIndex) override;
    HRESULT ProgramGetLayer(IOrvaneProgram* pProgram, int32_t* destIndex) override;
    HRESULT CreatePlayList(IOrvanePlaylist** ppPlayList) override;
    HRESULT RemovePlayList(IOrvanePlaylist* pPlayList) override;
    HRESULT CreateRenderItem(IOrvaneRenderItem** ppRenderItem) override;
    HRESULT RemoveRenderItem(IOrvaneRenderItem* pRenderItem) override;
    HRESULT CreateRenderTarget(IOrvaneRenderTarget** ppObject) override;
    HRESULT RemoveRenderTarget(IOrvaneRenderTarget* pObject) override;
    HRESULT CreateFrame(IOrvaneFrame** ppFrame) override;
    HRESULT RemoveFrame(IOrvaneFrame* pFrame) override;
    HRESULT RequestRefresh() override;
    HRESULT CreateOutput2(IOrvaneOutput** ppOutput) override;
    HRESULT RemoveOutput2(IOrvaneOutput* pOutput) override;
    HRESULT CreateOutput(wchar_t** address, wchar_t** url) override;
    HRESULT RemoveOutput(wchar_t** url) override;
    HRESULT CreateEffectInstance(const wchar_t* name, IOrvaneEffectInstance** instance) override;
    HRESULT RemoveEffectInstance(IOrvaneEffectInstance* instance) override;
    HRESULT SetClockMasterAddress(const char* address, int32_t port) override;
    HRESULT SetSyncRole(int32_t role) override;
    HRESULT SetClockRunMode(int32_t mode, const char* ip, int32_t port) override;
    HRESULT SetClockSource(int32_t source) override;
    HRESULT GetClockTime(int64_t* time) override;
    HRESULT GetFrameTime(int64_t* time) override;
    HRESULT GetNextFrameTime(uint16_t count, int64_t* time) override;
    HRESULT GetClockSynced(int32_t* synced) override;
    HRESULT Reserved2() override;
    HRESULT SetBakClock(int64_t baseTime) override;
    HRESULT GetBakClock(int64_t* baseTime) override;
    HRESULT SetClockSysManual(int32_t value) override;
    HRESULT SetCorrectClock(int32_t enable) override;
    HRESULT SetCoreWriteLog(int32_t enable) override;
    HRESULT FreezeRender() override;
    HRESULT UnfreezeRender() override;
    HRESULT StartEncode(int32_t type) override;
    HRESULT CancelEncode() override;
    HRESULT SetProgToCanvasRenderItemLayer(IOrvaneRenderItem* item, int32_t index) override;
    HRESULT GetProgToCanvasRenderItemLayer(IOrvaneRenderItem* item, int32_t* index) override;
    HRESULT GetAudioMixer(IOrvaneAudioMixer** mixer) override;
    HRESULT StartHibernation(uintptr_t, uintptr_t, uintptr_t) override;
    HRESULT CancelHibernation(uintptr_t, uintptr_t, uintptr_t) override;
    HRESULT SetCanvasToWinRenderItemLayer(IOrvaneRenderItem* item, int32_t index) override;
    HRESULT GetCanvasToWinRenderItemLayer(IOrvaneRenderItem* item, int32_t* index) override;
    HRESULT SetVerticalSync(int32_t enable) override;
    HRESULT SetRenderEngine(int32_t kind) override;
    HRESULT EnableDecode(int32_t enable) override;
    HRESULT EnableRender(int32_t enable) override;
    HRESULT GetEngineText(BSTR* text) override;
    HRESULT CreateNdiOutput(IOrvaneOutput** output) override;
    HRESULT RemoveNdiOutput(IOrvaneOutput* output) override;
    HRESULT SetOutputFrameRate(float fps) override;
    HRESULT SetEngineValue(int32_t value) override;
    HRESULT EnableThreeTexDrawYUV(int32_t enable) override;
    HRESULT SetAdaptFileFPS(int32_t enable) override;
    HRESULT CreateRenderDebug(IOrvaneRenderDebug** debug) override;
    HRESULT RemoveRenderDebug(IOrvaneRenderDebug* debug) override;
    HRESULT SetRenderItemVisible(int32_t async, IOrvaneRenderItem** items, int32_t count, int32_t visible,
                                 int64_t dueTime) override;
    HRESULT CreateSpoutOutput(IOrvaneOutput** output) override;
    HRESULT RemoveSpoutOutput(IOrvaneOutput* output) override;
    HRESULT SetPerformConnect(const char* address, int32_t port) override;
    HRESULT EnableSysMonitor(int32_t enable) override;
    HRESULT GetRenderFPS(int32_t* fps) override;
    HRESULT CaptureAsync(IOrvaneRenderObject** objects, PointRect* rects, DWORD count, DWORD width, DWORD height,
                         const wchar_t* path, std::function<void(HRESULT)> done) override;
    HRESULT RemoveRenderTargetAsync(IOrvaneRenderTarget* target, std::function<void()> done) override;

    // The engine root, for the render loop and tests.
    CProgramListRender* Engine() const { return m_engine.get(); }
    IVideoPlayerCallback* HostCallback() const { return m_hostCallback.load(); }
    HWND MessageWindow() const { return m_messageWindow; }

private:
    void applyHostNoticeMode();
    CVideoPlayerCOM();
    ~CVideoPlayerCOM();
    HRESULT finalConstruct();

    std::atomic<int32_t> m_refCount{0};
    HWND m_messageWindow = 0;
    std::atomic<IVideoPlayerCallback*> m_hostCallback{nullptr};
    std::atomic<int32_t> m_hostNoticeMode{0};
    std::unique_ptr<CProgramListRender> m_engine;
    // The machine's sound-mixer volume (line kind, percent) -> success; empty
    // when the playback parts are not part of this build.
    std::function<bool(int32_t, int32_t)> m_systemVolume;
    bool m_clocksCreated = false;
};
