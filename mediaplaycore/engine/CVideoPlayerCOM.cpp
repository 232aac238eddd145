#include "engine/CVideoPlayerCOM.h"

#include "engine/CProgramListRender.h"
#include "engine/OvEngineClock.h"
#include "engine/OvLargeBufferPolicy.h"
#include "engine/OvMediaRenderFactory.h"
#include "engine/OvProcessClock.h"
#include "engine/PTPClock.h"
#include "engine/PlayerCoreLog.h"

#include <SDL.h>

extern "C" {
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include <chrono>
#include <mutex>

namespace {
std::mutex g_instanceLock;
CVideoPlayerCOM* g_instance = nullptr;  // cleared when the object is destroyed

void setUpMediaLibraries()
{
    // Process-wide, so set once here where the core starts, not by whatever opens a file.
    OvLargeBufferPolicy::apply();
    // Repeated-line skipping and level prefixes off, as the player logs them itself.
    av_log_set_flags(av_log_get_flags() & ~(AV_LOG_SKIP_REPEATED | AV_LOG_PRINT_LEVEL));
    // Capture inputs (video4linux2, ALSA) and network protocols for stream sources.
    avdevice_register_all();
    avformat_network_init();
    SDL_SetHint("SDL_WINDOWS_DISABLE_THREAD_NAMING", "0");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        qCWarning(lcPlayerCore, "SDL events could not be initialised: %s", SDL_GetError());
    // Without a sound device the engine still plays pictures; the audio output says why it has no sound.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        qCWarning(lcPlayerCore, "SDL audio could not be initialised: %s", SDL_GetError());
    SDL_EventState(SDL_SYSWMEVENT, SDL_IGNORE);
    SDL_EventState(SDL_USEREVENT, SDL_IGNORE);
}
} // namespace

IVideoPlayerCOM* CVideoPlayerCOM::Instance()
{
    std::lock_guard<std::mutex> lock(g_instanceLock);
    if (g_instance)
        return g_instance;
    CVideoPlayerCOM* object = CreateObject();
    g_instance = object;  // keeps the creator's reference
    return object;
}

CVideoPlayerCOM* CVideoPlayerCOM::CreateObject()
{
    auto* object = new CVideoPlayerCOM();
    object->m_refCount.store(1);  // held up during final construction
    const HRESULT hr = object->finalConstruct();
    object->m_refCount.store(0);
    if (FAILED(hr)) {
        delete object;
        return nullptr;
    }
    IVideoPlayerCOM* queried = nullptr;
    if (FAILED(object->QueryInterface(IID_IVideoPlayerCOM, reinterpret_cast<void**>(&queried)))) {
        delete object;
        return nullptr;
    }
    return object;
}

CVideoPlayerCOM::CVideoPlayerCOM() = default;

CVideoPlayerCOM::~CVideoPlayerCOM()
{
    {
        std::lock_guard<std::mutex> lock(g_instanceLock);
        if (g_instance == this)
            g_instance = nullptr;
    }
    m_engine.reset();
    PlayerCoreLog::setCallback(nullptr);
    if (m_clocksCreated)
        DestroyProcessClocks();
}

HRESULT CVideoPlayerCOM::finalConstruct()
{
    setUpMediaLibraries();
    CreateProcessClocks();
    m_clocksCreated = true;
    m_engine = std::make_unique<CProgramListRender>();
    m_engine->SetStopFlag(false);
    m_engine->SetCallback(this);
    applyHostNoticeMode();
    if (const auto& create = OvMediaRenderFactory::instance().createSystemVolume)
        m_systemVolume = create();
    return S_OK;
}

// ---- IUnknown ---------------------------------------------------------------------------

HRESULT CVideoPlayerCOM::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (riid == IID_IVideoPlayerCOM || riid == IID_IDispatch || riid == IID_IUnknown)
        *ppv = static_cast<IVideoPlayerCOM*>(this);
    else if (riid == IID_IVideoPlayerEx)
        *ppv = static_cast<IVideoPlayerEx*>(this);
    else if (riid == IID_IConnectionPointContainer)
        *ppv = static_cast<IConnectionPointContainer*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG CVideoPlayerCOM::AddRef()
{
    return static_cast<ULONG>(++m_refCount);
}

ULONG CVideoPlayerCOM::Release()
{
    const int32_t now = --m_refCount;
    if (now == 0) {
        delete this;
        return 0;
    }
    return now < 0 ? 0u : static_cast<ULONG>(now);
}

HRESULT CVideoPlayerCOM::EnumConnectionPoints(IEnumConnectionPoints** ppEnum)
{
    if (ppEnum)
        *ppEnum = nullptr;
    return E_NOTIMPL;
}

HRESULT CVideoPlayerCOM::FindConnectionPoint(REFIID, IConnectionPoint** ppCP)
{
    if (ppCP)
        *ppCP = nullptr;
    return CONNECT_E_NOCONNECTION;
}

// ---- callback relay ---------------------------------------------------------------------

HRESULT CVideoPlayerCOM::SetCallback(IVideoPlayerCallback* callback)
{
    m_hostCallback.store(callback);
    applyHostNoticeMode();
    return S_OK;
}

HRESULT CVideoPlayerCOM::SetHostNoticeMode(int32_t mode)
{
    if (mode != 0 && mode != 1)
        return E_INVALIDARG;
    m_hostNoticeMode.store(mode);
    applyHostNoticeMode();
    return S_OK;
}

// Without a host nobody answers the engine's notices, so the engine asks
// only what it must (the items that asked and changed ones), as in mode 1.
void CVideoPlayerCOM::applyHostNoticeMode()
{
    if (m_engine)
        m_engine->SetHostNoticeMode(m_hostNoticeMode.load() == 1 || !m_hostCallback.load() ? 1 : 0);
}

void CVideoPlayerCOM::OnRenderObjectNotify(IOrvaneRenderItem* item, int32_t reserved, int64_t engineClock,
                                           void* geometry)
{
    if (IVideoPlayerCallback* host = m_hostCallback.load())
        host->OnRenderObjectNotify(item, reserved, engineClock, geometry);
}

void CVideoPlayerCOM::OnPlayStatusEvent(const PLAY_STATUS_EVENT* event)
{
    if (IVideoPlayerCallback* host = m_hostCallback.load())
        host->OnPlayStatusEvent(event);
}

void CVideoPlayerCOM::OnFileImageRequest(IOrvaneFile* file, void* timeRecord, void* sample)
{
    if (IVideoPlayerCallback* host = m_hostCallback.load())
        host->OnFileImageRequest(file, timeRecord, sample);
}

void CVideoPlayerCOM::OnLog(int32_t level, const wchar_t* text)
{
    if (IVideoPlayerCallback* host = m_hostCallback.load())
        host->OnLog(level, text);
}

// ---- slots acting on the object itself -------------------------------------------------

HRESULT CVideoPlayerCOM::SetVolume(int32_t lVolume)
{
    // The speakers' volume of the machine's sound mixer; a mixer that is
    // missing or refuses is reported, not passed off as done.
    if (!m_systemVolume || !m_systemVolume(0, lVolume)) {
        qCWarning(lcPlayerCore, "SetVolume(%d): the system volume could not be set", lVolume);
        return E_FAIL;
    }
    return S_OK;
}

HRESULT CVideoPlayerCOM::SetMessageWindow(HWND window)
{
    m_messageWindow = window;
    return S_OK;
}

HRESULT CVideoPlayerCOM::OnWindowSizeChange() { return S_OK; }
HRESULT CVideoPlayerCOM::SetDeviceCount(int32_t) { return S_OK; }
HRESULT CVideoPlayerCOM::SetAdapterForDevice(int32_t, int32_t) { return S_OK; }
HRESULT CVideoPlayerCOM::Reserved1() { return S_OK; }
HRESULT CVideoPlayerCOM::Reserved2() { return S_OK; }

HRESULT CVideoPlayerCOM::SetHardwareDecoding(int32_t mode)
{
    m_engine->SetHardwareDecoding(mode);
    return S_OK;
}

HRESULT CVideoPlayerCOM::GetAudioMixer(IOrvaneAudioMixer** mixer)
{
    if (!mixer)
        return E_FAIL;
    *mixer = m_engine->AudioMixerInterface();
    return S_OK;
}

// ---- scene objects: forwarded to the engine root ---------------------------------------------

HRESULT CVideoPlayerCOM::Close() { return m_engine->Close(); }
HRESULT CVideoPlayerCOM::CreateFile(IOrvaneFile** p) { return m_engine->CreateFile(p); }
HRESULT CVideoPlayerCOM::RemoveFile(IOrvaneFile* p) { return m_engine->RemoveFile(p); }
HRESULT CVideoPlayerCOM::CreateProgram(IOrvaneProgram** p) { return m_engine->CreateProgram(p); }
HRESULT CVideoPlayerCOM::RemoveProgram(IOrvaneProgram* p) { return m_engine->RemoveProgram(p); }
HRESULT CVideoPlayerCOM::ProgramSetLayer(IOrvaneProgram* p, int32_t i) { return m_engine->ProgramSetLayer(p, i); }
HRESULT CVideoPlayerCOM::ProgramGetLayer(IOrvaneProgram* p, int32_t* i) { return m_engine->ProgramGetLayer(p, i); }
HRESULT CVideoPlayerCOM::CreatePlayList(IOrvanePlaylist** p) { return m_engine->CreatePlayList(p); }
HRESULT CVideoPlayerCOM::RemovePlayList(IOrvanePlaylist* p) { return m_engine->RemovePlayList(p); }
HRESULT CVideoPlayerCOM::CreateRenderItem(IOrvaneRenderItem** p) { return m_engine->CreateRenderItem(p); }
HRESULT CVideoPlayerCOM::RemoveRenderItem(IOrvaneRenderItem* p) { return m_engine->RemoveRenderItem(p); }
HRESULT CVideoPlayerCOM::CreateRenderTarget(IOrvaneRenderTarget** p) { return m_engine->CreateRenderTarget(p); }
HRESULT CVideoPlayerCOM::RemoveRenderTarget(IOrvaneRenderTarget* p) { return m_engine->RemoveRenderTarget(p); }
HRESULT CVideoPlayerCOM::CreateFrame(IOrvaneFrame** p) { return m_engine->CreateFrame(p); }
HRESULT CVideoPlayerCOM::RemoveFrame(IOrvaneFrame* p) { return m_engine->RemoveFrame(p); }
HRESULT CVideoPlayerCOM::CreateOutput2(IOrvaneOutput** p) { return m_engine->CreateOutput2(p); }
HRESULT CVideoPlayerCOM::RemoveOutput2(IOrvaneOutput* p) { return m_engine->RemoveOutput2(p); }
HRESULT CVideoPlayerCOM::CreateOutput(wchar_t** a, wchar_t** u) { return m_engine->CreateOutput(a, u); }
HRESULT CVideoPlayerCOM::RemoveOutput(wchar_t** u) { return m_engine->RemoveOutput(u); }
HRESULT CVideoPlayerCOM::CreateEffectInstance(const wchar_t* n, IOrvaneEffectInstance** p) { return m_engine->CreateEffectInstance(n, p); }
HRESULT CVideoPlayerCOM::RemoveEffectInstance(IOrvaneEffectInstance* p) { return m_engine->RemoveEffectInstance(p); }
HRESULT CVideoPlayerCOM::SetProgToCanvasRenderItemLayer(IOrvaneRenderItem* p, int32_t i) { return m_engine->SetProgToCanvasRenderItemLayer(p, i); }
HRESULT CVideoPlayerCOM::GetProgToCanvasRenderItemLayer(IOrvaneRenderItem* p, int32_t* i) { return m_engine->GetProgToCanvasRenderItemLayer(p, i); }
HRESULT CVideoPlayerCOM::SetCanvasToWinRenderItemLayer(IOrvaneRenderItem* p, int32_t i) { return m_engine->SetCanvasToWinRenderItemLayer(p, i); }
HRESULT CVideoPlayerCOM::GetCanvasToWinRenderItemLayer(IOrvaneRenderItem* p, int32_t* i) { return m_engine->GetCanvasToWinRenderItemLayer(p, i); }
HRESULT CVideoPlayerCOM::CreateNdiOutput(IOrvaneOutput** p) { return m_engine->CreateNdiOutput(p); }
HRESULT CVideoPlayerCOM::RemoveNdiOutput(IOrvaneOutput* p) { return m_engine->RemoveNdiOutput(p); }
HRESULT CVideoPlayerCOM::CreateSpoutOutput(IOrvaneOutput** p) { return m_engine->CreateSpoutOutput(p); }
HRESULT CVideoPlayerCOM::RemoveSpoutOutput(IOrvaneOutput* p) { return m_engine->RemoveSpoutOutput(p); }
HRESULT CVideoPlayerCOM::CreateRenderDebug(IOrvaneRenderDebug** p) { return m_engine->CreateRenderDebug(p); }
HRESULT CVideoPlayerCOM::RemoveRenderDebug(IOrvaneRenderDebug* p) { return m_engine->RemoveRenderDebug(p); }
HRESULT CVideoPlayerCOM::SetRenderItemVisible(int32_t a, IOrvaneRenderItem** items, int32_t n, int32_t v, int64_t t)
{
    return m_engine->SetRenderItemVisible(a, items, n, v, t);
}

// ---- engine settings, adapters, clocks and encoding ---------------------------------------

HRESULT CVideoPlayerCOM::Capture(IOrvaneRenderObject** objects, PointRect* rects, DWORD count, DWORD width,
                                 DWORD height, const wchar_t* path)
{
    return m_engine->Capture(objects, rects, count, width, height, path) < 0 ? E_FAIL : S_OK;
}

HRESULT CVideoPlayerCOM::CaptureAsync(IOrvaneRenderObject** objects, PointRect* rects, DWORD count, DWORD width,
                                      DWORD height, const wchar_t* path, std::function<void(HRESULT)> done)
{
    return m_engine->CaptureAsync(objects, rects, count, width, height, path, std::move(done));
}

HRESULT CVideoPlayerCOM::RemoveRenderTargetAsync(IOrvaneRenderTarget* target, std::function<void()> done)
{
    return m_engine->RemoveRenderTargetAsync(target, std::move(done));
}

HRESULT CVideoPlayerCOM::GetAdapterCount(int32_t* count) { return m_engine->GetAdapterCount(count); }
HRESULT CVideoPlayerCOM::GetAdapterInfo(int32_t index, ADAPTER_INFO* info) { return m_engine->GetAdapterInfo(index, info); }
HRESULT CVideoPlayerCOM::SetAdapter(int32_t adapter, int32_t window) { return m_engine->SetAdapter(adapter, window); }
HRESULT CVideoPlayerCOM::GetAdapter(int32_t* adapter) { return m_engine->GetAdapter(adapter); }
HRESULT CVideoPlayerCOM::SetFPS(int32_t fps) { return m_engine->SetFPS(fps); }
HRESULT CVideoPlayerCOM::SetDropFrame(int32_t enable) { return m_engine->SetDropFrame(enable) < 0 ? E_FAIL : S_OK; }
HRESULT CVideoPlayerCOM::GetAntiAliasMax(int32_t* level) { return m_engine->GetAntiAliasMax(level); }
HRESULT CVideoPlayerCOM::SetAntiAlias(int32_t level) { return m_engine->SetAntiAlias(level); }
HRESULT CVideoPlayerCOM::GetAntiAlias(int32_t* level) { return m_engine->GetAntiAlias(level); }
HRESULT CVideoPlayerCOM::RequestRefresh() { return m_engine->RequestRefresh(); }
HRESULT CVideoPlayerCOM::SetSyncRole(int32_t role) { return m_engine->SetSyncRole(role); }
HRESULT CVideoPlayerCOM::SetClockRunMode(int32_t mode, const char* ip, int32_t port) { return m_engine->SetClockRunMode(mode, ip, port); }
HRESULT CVideoPlayerCOM::GetNextFrameTime(uint16_t count, int64_t* time) { return m_engine->GetNextFrameTime(count, time); }
HRESULT CVideoPlayerCOM::SetBakClock(int64_t baseTime) { return m_engine->SetBakClock(baseTime); }
HRESULT CVideoPlayerCOM::GetBakClock(int64_t* baseTime) { return m_engine->GetBakClock(baseTime); }
HRESULT CVideoPlayerCOM::SetCorrectClock(int32_t enable) { return m_engine->SetCorrectClock(enable); }
HRESULT CVideoPlayerCOM::SetCoreWriteLog(int32_t enable) { return m_engine->SetCoreWriteLog(enable); }
HRESULT CVideoPlayerCOM::FreezeRender() { return m_engine->FreezeRender(); }
HRESULT CVideoPlayerCOM::UnfreezeRender() { return m_engine->UnfreezeRender(); }
HRESULT CVideoPlayerCOM::StartEncode(int32_t type) { return m_engine->StartEncode(type); }
HRESULT CVideoPlayerCOM::CancelEncode() { return m_engine->CancelEncode(); }
HRESULT CVideoPlayerCOM::SetVerticalSync(int32_t enable) { return m_engine->SetVerticalSync(enable); }
HRESULT CVideoPlayerCOM::SetRenderEngine(int32_t kind) { return m_engine->SetRenderEngine(kind); }
HRESULT CVideoPlayerCOM::EnableDecode(int32_t enable) { return m_engine->EnableDecode(enable); }
HRESULT CVideoPlayerCOM::EnableRender(int32_t enable) { return m_engine->EnableRender(enable); }
HRESULT CVideoPlayerCOM::SetOutputFrameRate(float fps) { return m_engine->SetOutputFrameRate(fps); }
HRESULT CVideoPlayerCOM::EnableThreeTexDrawYUV(int32_t enable) { return m_engine->EnableThreeTexDrawYUV(enable); }
HRESULT CVideoPlayerCOM::SetAdaptFileFPS(int32_t enable) { return m_engine->SetAdaptFileFPS(enable); }
HRESULT CVideoPlayerCOM::SetPerformConnect(const char* address, int32_t port) { return m_engine->SetPerformConnect(address, port); }
HRESULT CVideoPlayerCOM::EnableSysMonitor(int32_t enable) { return m_engine->EnableSysMonitor(enable); }
HRESULT CVideoPlayerCOM::GetRenderFPS(int32_t* fps) { return m_engine->GetRenderFPS(fps); }
HRESULT CVideoPlayerCOM::SetEngineValue(int32_t value) { return m_engine->SetEngineValue(value); }
HRESULT CVideoPlayerCOM::StartHibernation(uintptr_t, uintptr_t, uintptr_t) { return m_engine->StartHibernation(); }
HRESULT CVideoPlayerCOM::CancelHibernation(uintptr_t, uintptr_t, uintptr_t) { return m_engine->CancelHibernation(); }

HRESULT CVideoPlayerCOM::GetEngineText(BSTR* text)
{
    if (!text)
        return E_FAIL;
    std::wstring report;
    m_engine->GetEngineText(&report);
    *text = SysAllocString(report.c_str());
    return S_OK;
}

// ---- process clocks ---------------------------------------------------------------------------

HRESULT CVideoPlayerCOM::SetClockMasterAddress(const char* address, int32_t port)
{
    if (PTPClock* clock = GetNetworkClock())
        clock->SetMasterAddress(address ? address : "", port & 0xffff);
    return S_OK;
}

HRESULT CVideoPlayerCOM::SetClockSource(int32_t source)
{
    SetProcessClockSource(source);
    return S_OK;
}

HRESULT CVideoPlayerCOM::GetClockTime(int64_t* time)
{
    if (!time)
        return E_FAIL;
    *time = ReadProcessClock(nullptr);
    return S_OK;
}

HRESULT CVideoPlayerCOM::GetFrameTime(int64_t* time)
{
    if (!time)
        return E_FAIL;
    *time = GetEngineClock();
    return S_OK;
}

HRESULT CVideoPlayerCOM::GetClockSynced(int32_t* synced)
{
    if (!synced)
        return E_FAIL;
    PTPClock* clock = GetNetworkClock();
    *synced = clock && clock->IsSynced() ? 1 : 0;
    return S_OK;
}

HRESULT CVideoPlayerCOM::SetClockSysManual(int32_t value)
{
    if (PTPClock* clock = GetNetworkClock())
        clock->SetManualOffset(value);
    return S_OK;
}
