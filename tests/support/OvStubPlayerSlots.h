#pragma once
// The player object's slots for tests: every slot answers E_NOTIMPL until a
// test's subclass overrides it. Reference counting is the subclass's.
#include "interfaces/IVideoPlayerCOM.h"

// Parameter names are kept from the interface; most are unused here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace OvTest {

class StubPlayerSlots : public IVideoPlayerCOM
{
public:
public:
    HRESULT GetTypeInfoCount(UINT* pctinfo) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override { return E_NOTIMPL; }
    HRESULT SetVolume(int32_t lVolume) override { return E_NOTIMPL; }
    HRESULT Capture(IOrvaneRenderObject** objects, PointRect* rects, DWORD count, DWORD width, DWORD height, const wchar_t* path) override { return E_NOTIMPL; }
    HRESULT Close() override { return E_NOTIMPL; }
    HRESULT SetMessageWindow(HWND window) override { return E_NOTIMPL; }
    HRESULT OnWindowSizeChange() override { return E_NOTIMPL; }
    HRESULT GetAdapterCount(int32_t* count) override { return E_NOTIMPL; }
    HRESULT GetAdapterInfo(int32_t index, ADAPTER_INFO* info) override { return E_NOTIMPL; }
    HRESULT SetAdapter(int32_t adapter, int32_t window) override { return E_NOTIMPL; }
    HRESULT GetAdapter(int32_t* adapter) override { return E_NOTIMPL; }
    HRESULT SetDeviceCount(int32_t ignored) override { return E_NOTIMPL; }
    HRESULT SetAdapterForDevice(int32_t ignored, int32_t ignored2) override { return E_NOTIMPL; }
    HRESULT Reserved1() override { return E_NOTIMPL; }
    HRESULT SetHardwareDecoding(int32_t mode) override { return E_NOTIMPL; }
    HRESULT SetFPS(int32_t fps) override { return E_NOTIMPL; }
    HRESULT SetDropFrame(int32_t enable) override { return E_NOTIMPL; }
    HRESULT GetAntiAliasMax(int32_t* level) override { return E_NOTIMPL; }
    HRESULT SetAntiAlias(int32_t level) override { return E_NOTIMPL; }
    HRESULT GetAntiAlias(int32_t* level) override { return E_NOTIMPL; }
    HRESULT CreateFile(IOrvaneFile** ppFile) override { return E_NOTIMPL; }
    HRESULT RemoveFile(IOrvaneFile* pFile) override { return E_NOTIMPL; }
    HRESULT CreateProgram(IOrvaneProgram** ppPorgram) override { return E_NOTIMPL; }
    HRESULT RemoveProgram(IOrvaneProgram* pProgram) override { return E_NOTIMPL; }
    HRESULT ProgramSetLayer(IOrvaneProgram* pProgram, int32_t destIndex) override { return E_NOTIMPL; }
    HRESULT ProgramGetLayer(IOrvaneProgram* pProgram, int32_t* destIndex) override { return E_NOTIMPL; }
    HRESULT CreatePlayList(IOrvanePlaylist** ppPlayList) override { return E_NOTIMPL; }
    HRESULT RemovePlayList(IOrvanePlaylist* pPlayList) override { return E_NOTIMPL; }
    HRESULT CreateRenderItem(IOrvaneRenderItem** ppRenderItem) override { return E_NOTIMPL; }
    HRESULT RemoveRenderItem(IOrvaneRenderItem* pRenderItem) override { return E_NOTIMPL; }
    HRESULT CreateRenderTarget(IOrvaneRenderTarget** ppObject) override { return E_NOTIMPL; }
    HRESULT RemoveRenderTarget(IOrvaneRenderTarget* pObject) override { return E_NOTIMPL; }
    HRESULT CreateFrame(IOrvaneFrame** ppFrame) override { return E_NOTIMPL; }
    HRESULT RemoveFrame(IOrvaneFrame* pFrame) override { return E_NOTIMPL; }
    HRESULT RequestRefresh() override { return E_NOTIMPL; }
    HRESULT CreateOutput2(IOrvaneOutput** ppOutput) override { return E_NOTIMPL; }
    HRESULT RemoveOutput2(IOrvaneOutput* pOutput) override { return E_NOTIMPL; }
    HRESULT CreateOutput(wchar_t** address, wchar_t** url) override { return E_NOTIMPL; }
    HRESULT RemoveOutput(wchar_t** url) override { return E_NOTIMPL; }
    HRESULT CreateEffectInstance(const wchar_t* name, IOrvaneEffectInstance** instance) override { return E_NOTIMPL; }
    HRESULT RemoveEffectInstance(IOrvaneEffectInstance* instance) override { return E_NOTIMPL; }
    HRESULT SetClockMasterAddress(const char* address, int32_t port) override { return E_NOTIMPL; }
    HRESULT SetSyncRole(int32_t role) override { return E_NOTIMPL; }
    HRESULT SetClockRunMode(int32_t mode, const char* ip, int32_t port) override { return E_NOTIMPL; }
    HRESULT SetClockSource(int32_t source) override { return E_NOTIMPL; }
    HRESULT GetClockTime(int64_t* time) override { return E_NOTIMPL; }
    HRESULT GetFrameTime(int64_t* time) override { return E_NOTIMPL; }
    HRESULT GetNextFrameTime(uint16_t count, int64_t* time) override { return E_NOTIMPL; }
    HRESULT GetClockSynced(int32_t* synced) override { return E_NOTIMPL; }
    HRESULT Reserved2() override { return E_NOTIMPL; }
    HRESULT SetBakClock(int64_t baseTime) override { return E_NOTIMPL; }
    HRESULT GetBakClock(int64_t* baseTime) override { return E_NOTIMPL; }
    HRESULT SetClockSysManual(int32_t value) override { return E_NOTIMPL; }
    HRESULT SetCorrectClock(int32_t enable) override { return E_NOTIMPL; }
    HRESULT SetCoreWriteLog(int32_t enable) override { return E_NOTIMPL; }
    HRESULT FreezeRender() override { return E_NOTIMPL; }
    HRESULT UnfreezeRender() override { return E_NOTIMPL; }
    HRESULT StartEncode(int32_t type) override { return E_NOTIMPL; }
    HRESULT CancelEncode() override { return E_NOTIMPL; }
    HRESULT SetProgToCanvasRenderItemLayer(IOrvaneRenderItem* item, int32_t index) override { return E_NOTIMPL; }
    HRESULT GetProgToCanvasRenderItemLayer(IOrvaneRenderItem* item, int32_t* index) override { return E_NOTIMPL; }
    HRESULT GetAudioMixer(IOrvaneAudioMixer** mixer) override { return E_NOTIMPL; }
    HRESULT StartHibernation(uintptr_t a, uintptr_t b, uintptr_t c) override { return E_NOTIMPL; }
    HRESULT CancelHibernation(uintptr_t a, uintptr_t b, uintptr_t c) override { return E_NOTIMPL; }
    HRESULT SetCanvasToWinRenderItemLayer(IOrvaneRenderItem* item, int32_t index) override { return E_NOTIMPL; }
    HRESULT GetCanvasToWinRenderItemLayer(IOrvaneRenderItem* item, int32_t* index) override { return E_NOTIMPL; }
    HRESULT SetVerticalSync(int32_t enable) override { return E_NOTIMPL; }
    HRESULT SetRenderEngine(int32_t kind) override { return E_NOTIMPL; }
    HRESULT EnableDecode(int32_t enable) override { return E_NOTIMPL; }
    HRESULT EnableRender(int32_t enable) override { return E_NOTIMPL; }
    HRESULT GetEngineText(BSTR* text) override { return E_NOTIMPL; }
    HRESULT CreateNdiOutput(IOrvaneOutput** output) override { return E_NOTIMPL; }
    HRESULT RemoveNdiOutput(IOrvaneOutput* output) override { return E_NOTIMPL; }
    HRESULT SetOutputFrameRate(float fps) override { return E_NOTIMPL; }
    HRESULT SetEngineValue(int32_t value) override { return E_NOTIMPL; }
    HRESULT EnableThreeTexDrawYUV(int32_t enable) override { return E_NOTIMPL; }
    HRESULT SetAdaptFileFPS(int32_t enable) override { return E_NOTIMPL; }
    HRESULT CreateRenderDebug(IOrvaneRenderDebug** debug) override { return E_NOTIMPL; }
    HRESULT RemoveRenderDebug(IOrvaneRenderDebug* debug) override { return E_NOTIMPL; }
    HRESULT SetRenderItemVisible(int32_t async, IOrvaneRenderItem** items, int32_t count, int32_t visible, int64_t dueTime) override { return E_NOTIMPL; }
    HRESULT CreateSpoutOutput(IOrvaneOutput** output) override { return E_NOTIMPL; }
    HRESULT RemoveSpoutOutput(IOrvaneOutput* output) override { return E_NOTIMPL; }
    HRESULT SetPerformConnect(const char* address, int32_t port) override { return E_NOTIMPL; }
    HRESULT EnableSysMonitor(int32_t enable) override { return E_NOTIMPL; }
    HRESULT GetRenderFPS(int32_t* fps) override { return E_NOTIMPL; }
    HRESULT CaptureAsync(IOrvaneRenderObject** objects, PointRect* rects, DWORD count, DWORD width, DWORD height,
                         const wchar_t* path, std::function<void(HRESULT)> done) override { return E_NOTIMPL; }
    HRESULT RemoveRenderTargetAsync(IOrvaneRenderTarget* target, std::function<void()> done) override { return E_NOTIMPL; }
};

} // namespace OvTest

#pragma GCC diagnostic pop
