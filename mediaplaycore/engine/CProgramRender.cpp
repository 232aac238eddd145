#include "engine/CProgramRender.h"

#include "engine/CPlayStatusEvent.h"
#include "engine/CRenderDebug.h"
#include "engine/CRenderItem.h"
#include "engine/CRenderTarget.h"
#include "engine/IAskedStateOwner.h"
#include "engine/OvEngineClock.h"
#include "engine/OvRefHold.h"
#include "engine/OvThreadId.h"
#include "engine/PlayerCoreLog.h"
#include "interfaces/IOrvaneFile.h"
#include "interfaces/IVideoPlayerCallback.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <strings.h>
#include <limits>
#include <thread>

namespace {
constexpr int64_t kEndless = std::numeric_limits<int64_t>::max();

// Calls that wait until every media of the program reports loaded.
bool isLoadHeldCall(const char* name)
{
    static const char* const held[] = {"CProgramRender::Play",     "CProgramRender::Pause",
                                       "CProgramRender::Stop",     "CProgramRender::PlayFile",
                                       "CProgramRender::PauseFile", "CProgramRender::StopFile"};
    return std::any_of(std::begin(held), std::end(held), [&](const char* n) { return strcasecmp(name, n) == 0; });
}

// Notes the state asked of each listed file as the call is made: the call may
// be held until the program's files have loaded.
void askOfFiles(const std::vector<IOrvaneMedia*>& files, int32_t state)
{
    for (IOrvaneMedia* file : files)
        if (auto* owner = dynamic_cast<IAskedStateOwner*>(file))
            owner->AskedState().askState(state);
}

std::vector<IOrvaneMedia*> copyMediaList(int32_t count, IOrvaneMedia** files)
{
    std::vector<IOrvaneMedia*> list;
    if (files && count > 0)
        list.assign(files, files + count);
    return list;
}

std::vector<CRenderItem*> renderItemsOf(IOrvaneRenderItem** items, int32_t count)
{
    std::vector<CRenderItem*> list;
    for (int32_t i = 0; items && i < count; ++i)
        if (auto* item = dynamic_cast<CRenderItem*>(items[i]))
            list.push_back(item);
    return list;
}

bool rectsOverlap(const PointRect& a, const PointRect& b)
{
    auto bounds = [](const PointRect& r, double* x0, double* y0, double* x1, double* y1) {
        *x0 = *x1 = r.pt[0].x;
        *y0 = *y1 = r.pt[0].y;
        for (const DPOINT& p : r.pt) {
            *x0 = std::min(*x0, p.x);
            *x1 = std::max(*x1, p.x);
            *y0 = std::min(*y0, p.y);
            *y1 = std::max(*y1, p.y);
        }
    };
    double ax0, ay0, ax1, ay1, bx0, by0, bx1, by1;
    bounds(a, &ax0, &ay0, &ax1, &ay1);
    bounds(b, &bx0, &by0, &bx1, &by1);
    return ax0 < bx1 && bx0 < ax1 && ay0 < by1 && by0 < ay1;
}
} // namespace

CProgramRender::CProgramRender() : CBaseObject(L"ProgrameRender"), m_clock(std::make_unique<CClock>()) {}

CProgramRender::~CProgramRender()
{
    abandonPending();
    for (CRenderItem* item : m_items)
        item->Release();
    m_items.clear();
}

HRESULT CProgramRender::QueryInterface(REFIID, void** ppv)
{
    if (ppv)
        *ppv = nullptr;
    return E_NOINTERFACE;
}

bool CProgramRender::onRenderThread() const
{
    return OvCurrentThreadId() == m_renderThreadId.load();
}

HRESULT CProgramRender::dispatch(const char* name, int64_t dueTime, bool wait, std::function<HRESULT()> op)
{
    if (onRenderThread())
        return op();
    if (wait)
        return callAndWait(std::move(op), name, dueTime);
    postCall(std::move(op), name, dueTime);
    return S_OK;
}

void CProgramRender::setState(int32_t state, bool post)
{
    m_state.store(state);
    if (post)
        CPlayStatusEvent::post(state, STATUS_KIND_PROGRAM, static_cast<int64_t>(reinterpret_cast<intptr_t>(this)));
}

IOrvaneMedia* CProgramRender::mediaOf(CRenderItem* item)
{
    item->Update();  // a media call always sees the item's newest properties
    return dynamic_cast<IOrvaneMedia*>(item->Committed().source);
}

IFileRender* CProgramRender::fileRenderOf(CRenderItem* item)
{
    return dynamic_cast<IFileRender*>(item->Committed().source);
}

std::vector<CRenderItem*> CProgramRender::itemsOfMedia(IOrvaneMedia* media) const
{
    std::vector<CRenderItem*> found;
    for (CRenderItem* item : m_items)
        if (media && dynamic_cast<IOrvaneMedia*>(item->Committed().source) == media)
            found.push_back(item);
    return found;
}

void CProgramRender::SetFileWindowCheck(void* owner, FileWindowCheckFn check)
{
    m_fileWindowOwner = owner;
    m_fileWindowCheck = check;
}

bool CProgramRender::isHeld(const char* name)
{
    if (m_seeking)
        return true;
    return isLoadHeldCall(name) && !areItemsLoaded();
}

// ---- item list --------------------------------------------------------------------------

HRESULT CProgramRender::SetName(const wchar_t* name)
{
    m_name = name ? name : L"";
    return S_OK;
}

HRESULT CProgramRender::AddRenderItem(IOrvaneRenderItem* item)
{
    auto* renderItem = dynamic_cast<CRenderItem*>(item);
    if (!renderItem)
        return E_FAIL;
    m_loadedAnswerReady.store(false);
    if (onRenderThread())
        return addItemNow(renderItem);
    renderItem->SetInProgram(true);
    post([this, held = OvHoldRef(renderItem)] { addItemNow(held.get()); }, "CProgramRender::AddRenderItem", 0,
         false);
    return S_OK;
}

HRESULT CProgramRender::addItemNow(CRenderItem* item)
{
    item->SetInProgram(true);
    if (IOrvaneMedia* media = mediaOf(item)) {
        if (dynamic_cast<IOrvaneFile*>(media)) {
            if (auto* gate = dynamic_cast<IFileWindowGate*>(media))
                gate->SetFileWindowCheck(m_fileWindowOwner, m_fileWindowCheck);
            if (IFileRender* file = fileRenderOf(item)) {
                file->SetDecodeEnabled(m_decodeEnabled);
                file->SetRenderEnabled(m_renderEnabled);
            }
            if (m_syncMode) {
                if (m_state.load() == PS_PLAYING)
                    media->Play(0);
                else
                    media->Pause(0);
            }
        }
    }
    item->AddRef();
    m_items.push_back(item);
    return S_OK;
}

HRESULT CProgramRender::DeleteRenderItem(IOrvaneRenderItem* item)
{
    auto* renderItem = dynamic_cast<CRenderItem*>(item);
    if (!renderItem)
        return E_FAIL;
    m_loadedAnswerReady.store(false);
    if (onRenderThread())
        return deleteItemNow(renderItem);
    post([this, held = OvHoldRef(renderItem)] { deleteItemNow(held.get()); }, "CProgramRender::DeleteRenderItem",
         0, false);
    renderItem->SetInProgram(false);
    waitForCallbackEnd(renderItem);
    return S_OK;
}

void CProgramRender::waitForCallbackEnd(CRenderItem* item)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCallbackWaitLimitMs);
    while (item->CallbackActive()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            qCWarning(lcPlayerCore, "gave up waiting %d ms for the geometry callback of item %p to end",
                      kCallbackWaitLimitMs, static_cast<void*>(item));
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

HRESULT CProgramRender::deleteItemNow(CRenderItem* item)
{
    auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it == m_items.end())
        return S_OK;
    m_items.erase(it);
    // Taken out on the render thread too, it is no longer asked about as a
    // program's item.
    item->SetInProgram(false);
    item->Release();
    return S_OK;
}

HRESULT CProgramRender::SetRenderItemLayer(IOrvaneRenderItem* item, int32_t destIndex)
{
    auto* renderItem = dynamic_cast<CRenderItem*>(item);
    if (onRenderThread())
        return setItemLayerNow(renderItem, destIndex);
    post([this, held = OvHoldRef(renderItem), destIndex] { setItemLayerNow(held.get(), destIndex); },
         "CProgramRender::SetRenderItemLayer", 0, false);
    return S_OK;
}

HRESULT CProgramRender::setItemLayerNow(CRenderItem* item, int32_t destIndex)
{
    const int32_t count = static_cast<int32_t>(m_items.size());
    if (destIndex < 0 || destIndex > count - 1)
        return E_FAIL;
    auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it == m_items.end())
        return S_OK;
    m_items.erase(it);
    m_items.insert(m_items.begin() + destIndex, item);
    return S_OK;
}

HRESULT CProgramRender::GetRenderItemLayer(IOrvaneRenderItem* item, int32_t* destIndex)
{
    auto* renderItem = dynamic_cast<CRenderItem*>(item);
    return dispatch("CProgramRender::GetRenderItemLayer", 0, true,
                    [this, renderItem, destIndex] { return getItemLayerNow(renderItem, destIndex); });
}

HRESULT CProgramRender::getItemLayerNow(CRenderItem* item, int32_t* destIndex)
{
    auto it = std::find(m_items.begin(), m_items.end(), item);
    const bool found = item && it != m_items.end();
    if (destIndex)
        *destIndex = found ? static_cast<int32_t>(it - m_items.begin()) : -1;
    return found ? S_OK : E_FAIL;
}

// ---- play commands ----------------------------------------------------------------------

HRESULT CProgramRender::Play(int64_t execTime)
{
    qCDebug(lcPlayerCore, "CProgramRender::Play %p", static_cast<void*>(this));
    m_asked.askState(PS_PLAYING);
    return dispatch("CProgramRender::Play", execTime, false, [this, execTime] { return playNow(execTime); });
}

HRESULT CProgramRender::GetAskedState(int32_t* state, int64_t* position, int64_t* order)
{
    return m_asked.read(state, position, order);
}

HRESULT CProgramRender::playNow(int64_t t)
{
    for (CRenderItem* item : std::vector<CRenderItem*>(m_items))
        if (IOrvaneMedia* media = mediaOf(item))
            media->Play(t);
    m_clock->Start(t);
    setState(PS_PLAYING, true);
    m_reportedState.store(PS_PLAYING);
    return S_OK;
}

HRESULT CProgramRender::Pause(int64_t execTime)
{
    qCDebug(lcPlayerCore, "CProgramRender::Pause %p", static_cast<void*>(this));
    m_asked.askState(PS_PAUSED);
    return dispatch("CProgramRender::Pause", execTime, false, [this, execTime] { return pauseNow(execTime); });
}

HRESULT CProgramRender::pauseNow(int64_t t)
{
    for (CRenderItem* item : std::vector<CRenderItem*>(m_items))
        if (IOrvaneMedia* media = mediaOf(item))
            media->Pause(t);
    m_clock->Pause(t);
    setState(PS_PAUSED, true);
    m_reportedState.store(PS_PAUSED);
    return S_OK;
}

HRESULT CProgramRender::Stop(int64_t execTime)
{
    qCDebug(lcPlayerCore, "CProgramRender::Stop %p", static_cast<void*>(this));
    m_asked.askState(PS_STOPED);
    m_loadedAnswerReady.store(false);
    return dispatch("CProgramRender::Stop", execTime, false, [this, execTime] { return stopNow(execTime); });
}

HRESULT CProgramRender::stopNow(int64_t t)
{
    if (!m_items.empty() && m_syncMode) {
        // Time-line stop: reported as stopped once the seek back to 0 has finished.
        pauseNow(t);
        beginSeek(0, t);
        setState(PS_STOPING, false);
        m_reportedState.store(PS_STOPED);
        return S_OK;
    }
    for (CRenderItem* item : std::vector<CRenderItem*>(m_items))
        if (IOrvaneMedia* media = mediaOf(item))
            media->Stop(t);
    setState(PS_STOPED, true);
    m_reportedState.store(PS_PAUSED);
    m_clock->Pause(t);
    m_clock->Seek(0, t);
    return S_OK;
}

HRESULT CProgramRender::Seek(int64_t llPos, int64_t execTime)
{
    m_loadedAnswerReady.store(false);
    const int32_t sequence = ++m_seekSequence;
    return dispatch("CProgramRender::SeekHelper", execTime, false,
                    [this, llPos, sequence, execTime] { return seekHelper(llPos, sequence, execTime); });
}

void CProgramRender::beginSeek(int64_t llPos, int64_t t)
{
    const int32_t sequence = ++m_seekSequence;
    seekHelper(llPos, sequence, t);
}

HRESULT CProgramRender::seekHelper(int64_t llPos, int32_t sequence, int64_t t)
{
    if (sequence != m_seekSequence.load())
        return S_OK;  // overtaken by a newer seek
    m_completionArmed = true;
    m_clock->Pause(t);
    m_clock->Seek(llPos, t);
    PlayerCoreLog::debugLog("***********Program Seek Start, Program = %p", static_cast<void*>(this));
    if (m_items.empty()) {
        PlayerCoreLog::debugLog("***********Program Seek Finished, Program = %p", static_cast<void*>(this));
        setState(PS_SEEK_COMPLETE, true);
        return S_OK;
    }
    setState(PS_SEEKING, true);
    for (CRenderItem* item : std::vector<CRenderItem*>(m_items))
        if (IOrvaneMedia* media = mediaOf(item))
            media->Seek(llPos, t);
    m_seeking = true;
    return S_OK;
}

HRESULT CProgramRender::SeekFile(int64_t llPos, int64_t execTime, int32_t count, IOrvaneMedia** files)
{
    m_loadedAnswerReady.store(false);
    const int32_t sequence = ++m_seekSequence;
    std::vector<IOrvaneMedia*> list = copyMediaList(count, files);
    return dispatch("CProgramRender::SeekFileHelper", execTime, false, [this, llPos, sequence, execTime, list] {
        return seekFileHelper(llPos, sequence, execTime, list);
    });
}

HRESULT CProgramRender::seekFileHelper(int64_t llPos, int32_t sequence, int64_t t,
                                       const std::vector<IOrvaneMedia*>& files)
{
    if (sequence != m_seekSequence.load())
        return S_OK;
    m_completionArmed = true;
    m_clock->Pause(t);
    m_clock->Seek(llPos, t);
    PlayerCoreLog::debugLog("***********Program Seek Start, Program = %p", static_cast<void*>(this));
    if (m_items.empty()) {
        PlayerCoreLog::debugLog("***********Program Seek Finished, Program = %p", static_cast<void*>(this));
        setState(PS_SEEK_COMPLETE, true);
        return S_OK;
    }
    setState(PS_SEEKING, true);
    for (IOrvaneMedia* file : files)
        for (CRenderItem* item : itemsOfMedia(file))
            if (IOrvaneMedia* media = mediaOf(item))
                media->Seek(llPos, t);
    m_seeking = true;
    return S_OK;
}

HRESULT CProgramRender::Close()
{
    qCDebug(lcPlayerCore, "CProgramRender::Close %p", static_cast<void*>(this));
    m_loadedAnswerReady.store(false);
    return dispatch("CProgramRender::Close", 0, true, [this] { return closeNow(); });
}

HRESULT CProgramRender::CloseEx(int64_t)
{
    qCDebug(lcPlayerCore, "CProgramRender::CloseEx %p", static_cast<void*>(this));
    m_loadedAnswerReady.store(false);
    return dispatch("CProgramRender::CloseEx", 0, true, [this] { return closeNow(); });
}

HRESULT CProgramRender::closeNow()
{
    std::vector<CRenderItem*> items;
    items.swap(m_items);
    for (CRenderItem* item : items)
        item->Release();
    return S_OK;
}

void CProgramRender::forEachItemMedia(const std::vector<IOrvaneMedia*>& files,
                                      const std::function<void(IOrvaneMedia*)>& act)
{
    for (IOrvaneMedia* file : files)
        for (CRenderItem* item : itemsOfMedia(file))
            if (IOrvaneMedia* media = mediaOf(item))
                act(media);
}

HRESULT CProgramRender::PlayFile(int64_t execTime, int32_t withProgram, int32_t count, IOrvaneMedia** files)
{
    std::vector<IOrvaneMedia*> list = copyMediaList(count, files);
    // Only the files listed act: the program's own ask (that of every file
    // it holds) stays as it was.
    askOfFiles(list, PS_PLAYING);
    return dispatch("CProgramRender::PlayFile", execTime, false,
                    [this, execTime, withProgram, list] { return playFileNow(execTime, withProgram, list); });
}

HRESULT CProgramRender::playFileNow(int64_t t, int32_t withProgram, const std::vector<IOrvaneMedia*>& files)
{
    forEachItemMedia(files, [t](IOrvaneMedia* media) { media->Play(t); });
    if (withProgram) {
        m_clock->Start(t);
        setState(PS_PLAYING, true);
        m_reportedState.store(PS_PLAYING);
    }
    return S_OK;
}

HRESULT CProgramRender::PauseFile(int64_t execTime, int32_t withProgram, int32_t count, IOrvaneMedia** files)
{
    std::vector<IOrvaneMedia*> list = copyMediaList(count, files);
    // Only the files listed act: the program's own ask (that of every file
    // it holds) stays as it was.
    askOfFiles(list, PS_PAUSED);
    return dispatch("CProgramRender::PauseFile", execTime, false,
                    [this, execTime, withProgram, list] { return pauseFileNow(execTime, withProgram, list); });
}

HRESULT CProgramRender::pauseFileNow(int64_t t, int32_t withProgram, const std::vector<IOrvaneMedia*>& files)
{
    forEachItemMedia(files, [t](IOrvaneMedia* media) { media->Pause(t); });
    if (withProgram) {
        m_clock->Pause(t);
        setState(PS_PAUSED, true);
        m_reportedState.store(PS_PAUSED);
    }
    return S_OK;
}

HRESULT CProgramRender::StopFile(int64_t execTime, int32_t withProgram, int32_t count, IOrvaneMedia** files)
{
    m_loadedAnswerReady.store(false);
    std::vector<IOrvaneMedia*> list = copyMediaList(count, files);
    // Only the files listed act: the program's own ask (that of every file
    // it holds) stays as it was.
    askOfFiles(list, PS_STOPED);
    return dispatch("CProgramRender::StopFile", execTime, false,
                    [this, execTime, withProgram, list] { return stopFileNow(execTime, withProgram, list); });
}

HRESULT CProgramRender::stopFileNow(int64_t t, int32_t withProgram, const std::vector<IOrvaneMedia*>& files)
{
    if (withProgram) {
        m_clock->Pause(t);
        m_clock->Seek(0, t);
        setState(PS_STOPED, true);
        m_reportedState.store(PS_PAUSED);
    }
    forEachItemMedia(files, [t](IOrvaneMedia* media) { media->Stop(t); });
    return S_OK;
}

HRESULT CProgramRender::PlayEx(int32_t async, IOrvaneRenderItem** items, int32_t count, int64_t execTime)
{
    auto run = [this, held = OvHoldRefs(renderItemsOf(items, count)), execTime] {
        return playExNow(true, held, execTime);
    };
    return dispatch("CProgramRender::PlayEx", execTime, async == 0, run);
}

HRESULT CProgramRender::PauseEx(int32_t async, IOrvaneRenderItem** items, int32_t count, int64_t execTime)
{
    auto run = [this, held = OvHoldRefs(renderItemsOf(items, count)), execTime] {
        return playExNow(false, held, execTime);
    };
    return dispatch("CProgramRender::PauseEx", execTime, async == 0, run);
}

HRESULT CProgramRender::playExNow(bool play, const std::vector<std::shared_ptr<CRenderItem>>& items, int64_t t)
{
    for (const auto& item : items)
        item->SetVisible(1);
    return play ? playNow(t) : pauseNow(t);
}

// ---- settings ---------------------------------------------------------------------------

HRESULT CProgramRender::GetDuration(int64_t* duration)
{
    if (duration)
        *duration = m_duration.load();
    return S_OK;
}

HRESULT CProgramRender::SetDuration(int64_t llDuration)
{
    qCDebug(lcPlayerCore, "CProgramRender::SetDuration llDuration[%lld]", static_cast<long long>(llDuration));
    m_duration.store(llDuration);
    m_durationFixed.store(true);
    return S_OK;
}

HRESULT CProgramRender::GetProgress(int64_t* progress)
{
    if (progress)
        *progress = m_progress.load();
    return S_OK;
}

HRESULT CProgramRender::SetAudioVolume(int32_t iVolum)
{
    return dispatch("CProgramRender::SetAudioVolume", 0, false, [this, iVolum] { return setVolumeNow(iVolum); });
}

HRESULT CProgramRender::setVolumeNow(int32_t volume)
{
    m_volume = volume;
    for (CRenderItem* item : m_items)
        if (IFileRender* file = fileRenderOf(item))
            file->SetAudioVolume(volume);
    return S_OK;
}

HRESULT CProgramRender::SetEnable(int32_t Enable)
{
    return dispatch("CProgramRender::SetEnable", 0, true, [this, Enable] { return setEnableNow(Enable); });
}

HRESULT CProgramRender::setEnableNow(int32_t enable)
{
    m_enabled = enable != 0;
    for (CRenderItem* item : m_items)
        if (IFileRender* file = fileRenderOf(item)) {
            file->EnableAudio(m_enabled);
            file->EnableVideo(m_enabled);
        }
    return S_OK;
}

HRESULT CProgramRender::SetLoop(int32_t loop)
{
    m_loopFlag.store(loop);
    return S_OK;
}

HRESULT CProgramRender::SetSyncMode(int32_t Sync)
{
    return dispatch("CProgramRender::SetSyncMode", 0, false, [this, Sync] {
        m_syncMode = Sync != 0;
        return S_OK;
    });
}

HRESULT CProgramRender::SetRenderItemsEnable(int32_t Enable)
{
    return dispatch("CProgramRender::SetRenderItemsEnable", 0, true, [this, Enable] { return itemsVisibleNow(Enable); });
}

HRESULT CProgramRender::itemsVisibleNow(int32_t enable)
{
    for (CRenderItem* item : m_items)
        item->SetVisible(enable);
    return S_OK;
}

HRESULT CProgramRender::SyncPlayProgress(IOrvaneProgram* other)
{
    return dispatch("CProgramRender::SyncPlayProgress", 0, true, [this, other] { return syncProgressNow(other); });
}

HRESULT CProgramRender::syncProgressNow(IOrvaneProgram* other)
{
    const int64_t p = std::min(m_duration.load(), m_clock->GetTime(false));
    if (auto* target = dynamic_cast<CProgramRender*>(other))
        target->m_clock->Seek(p, 0);
    return S_OK;
}

// ---- loading ----------------------------------------------------------------------------

bool CProgramRender::areItemsLoaded()
{
    for (CRenderItem* item : m_items) {
        IOrvaneMedia* media = dynamic_cast<IOrvaneMedia*>(item->Committed().source);
        if (!media)
            continue;
        int32_t loaded = 0;
        media->IsLoaded(&loaded);
        if (!loaded)
            return false;
    }
    return true;
}

HRESULT CProgramRender::IsLoaded(int32_t* loaded)
{
    if (onRenderThread())
        return isLoadedNow(loaded);
    if (!loaded)
        return E_POINTER;
    *loaded = 0;
    if (m_loadedAnswerReady.load()) {
        *loaded = m_loadedAnswer.load() > 0 ? 1 : 0;
        m_loadedAnswerReady.store(false);
    } else if (m_loadedAnswer.load() != 0) {
        m_loadedAnswer.store(0);
        post([this] { isLoadedNow(nullptr); }, "CProgramRender::IsLoaded", 0, false);
    }
    return S_OK;
}

HRESULT CProgramRender::isLoadedNow(int32_t* loaded)
{
    const bool all = areItemsLoaded();
    m_loadedAnswer.store(all ? 1 : -1);
    if (loaded)
        *loaded = all ? 1 : 0;
    m_loadedAnswerReady.store(true);
    return S_OK;
}

// ---- render-thread operations -----------------------------------------------------------

void CProgramRender::RunQueuedCalls(bool* changed, const std::function<bool()>& mayCommit)
{
    bool any = hasPending();
    processCalls();
    for (CRenderItem* item : std::vector<CRenderItem*>(m_items)) {
        if (item->IsChanged() && mayCommit() && item->Update())
            any = true;
        if (IFileRender* file = fileRenderOf(item)) {
            bool hadCalls = false;
            file->ProcessCalls(&hadCalls);
            any = any || hadCalls;
        }
    }
    if (changed)
        *changed = any;
}

void CProgramRender::checkSeekFinished()
{
    if (!m_seeking)
        return;
    const int64_t c = m_clock->GetTime(false);
    for (CRenderItem* item : m_items) {
        IFileRender* file = fileRenderOf(item);
        if (!file)
            continue;
        PLAY_PROPERTY play{};
        item->GetPlayProperty(&play);
        const bool outside = c < play.offsettime && c > play.offsettime + play.playtime;
        if (outside)
            continue;
        if (file->IsSeekable() && !file->IsSeekDone())
            return;
    }
    m_seeking = false;
    PlayerCoreLog::debugLog("***********Program Seek Finished, Program = %p", static_cast<void*>(this));
    setState(PS_SEEK_COMPLETE, true);
    if (m_reportedState.load() == PS_STOPED) {
        setState(PS_STOPED, true);
        m_reportedState.store(PS_PAUSED);
    }
}

void CProgramRender::checkCompletion()
{
    bool complete;
    if (m_syncMode) {
        complete = m_clock->GetTime(false) >= m_duration.load();
    } else {
        complete = !m_items.empty();
        for (CRenderItem* item : m_items) {
            IOrvaneMedia* media = dynamic_cast<IOrvaneMedia*>(item->Committed().source);
            if (!media)
                continue;
            PLAY_PROPERTY play{};
            item->GetPlayProperty(&play);
            int32_t status = 0;
            media->GetPlayStatus(&status);
            if (play.playMode == 0 || status != PS_PLAY_COMPLETE) {
                complete = false;
                break;
            }
        }
    }
    if (!complete || !m_completionArmed)
        return;
    m_completionArmed = false;
    setState(PS_PLAY_COMPLETE, true);
    PlayerCoreLog::debugLog("***********Program Play Complete, Program = %p", static_cast<void*>(this));
    if (m_syncMode)
        pauseNow(0);
}

void CProgramRender::updateDuration()
{
    if (m_durationFixed.load())
        return;
    int64_t longest = 0;
    int64_t previous = 0;
    for (CRenderItem* item : m_items) {
        PLAY_PROPERTY play{};
        item->GetPlayProperty(&play);
        if (play.playMode == 0) {
            longest = kEndless;
            break;
        }
        IOrvaneMedia* media = dynamic_cast<IOrvaneMedia*>(item->Committed().source);
        int64_t length = previous;
        if (play.playtime >= 0) {
            length = play.playtime;
        } else if (media) {
            length = 0;
            media->GetDuration(&length);
        }
        previous = length;
        longest = std::max(longest, length);
    }
    m_duration.store(longest);
}

void CProgramRender::UpdateFrame(bool* changed, int64_t frameClock, int32_t frameDuration)
{
    bool any = false;
    checkSeekFinished();
    checkCompletion();
    m_progress.store(std::min(m_clock->GetTime(false), m_duration.load()));
    updateDuration();
    for (CRenderItem* item : std::vector<CRenderItem*>(m_items)) {
        IOrvaneRenderObject* source = item->Committed().source;
        if (IFileRender* file = dynamic_cast<IFileRender*>(source)) {
            bool redraw = false;
            offerFileProperties(item, &any);
            file->Update(item, m_syncMode ? m_clock->GetTime(false) : -1, m_seeking ? 1 : 0, m_enabled ? 1 : 0,
                         &item->Committed(), &redraw, frameClock, frameDuration);
            any = any || redraw;
        } else if (auto* target = dynamic_cast<CRenderTarget*>(source)) {
            if (target->BindKind() == TARGET_REAL_TEXTURE)
                offerGeometry(item, &any);
        }
    }
    if (changed)
        *changed = any;
}

void CProgramRender::offerFileProperties(CRenderItem* item, bool* changed)
{
    if (!m_callback || !item->InProgram())
        return;
    DrawProperties request{};
    request.videoProperty = item->Committed().videoProperty;
    request.sourceRect = item->Committed().sourceRect;
    request.destRect = item->Committed().destRect;
    request.volume = item->Committed().volume;
    item->SetCallbackActive(true);
    m_callback->OnRenderObjectNotify(item, 0, GetEngineClock(), &request);
    const bool adjusted =
        std::memcmp(&item->Committed().videoProperty, &request.videoProperty, sizeof(VIDEO_PROPERTY)) != 0;
    // A new sound level alone changes no picture: the file takes it as it draws.
    const bool louder = request.volume != item->Committed().volume;
    if (adjusted)
        item->SetVideoProperty(&request.videoProperty);
    if (louder)
        item->SetVolume(request.volume);
    if (adjusted || louder)
        item->Update();
    if (adjusted)
        *changed = true;
    item->SetCallbackActive(false);
}

void CProgramRender::offerGeometry(CRenderItem* item, bool* changed)
{
    DrawProperties request{};
    request.videoProperty = item->Committed().videoProperty;
    request.sourceRect = item->Committed().sourceRect;
    request.destRect = item->Committed().destRect;
    request.volume = item->Committed().volume;
    const DrawProperties before = request;
    item->SetCallbackActive(true);
    if (item->InProgram() && m_callback)
        m_callback->OnRenderObjectNotify(item, 0, GetEngineClock(), &request);
    const bool rectsChanged = std::memcmp(&before.sourceRect, &request.sourceRect, sizeof(PointRect)) != 0
        || std::memcmp(&before.destRect, &request.destRect, sizeof(PointRect)) != 0;
    const bool propertyChanged = std::memcmp(&before.videoProperty, &request.videoProperty, sizeof(VIDEO_PROPERTY)) != 0;
    if (rectsChanged || propertyChanged) {
        const RENDER_ITEM_PROPERTY& r = item->Committed();
        item->SetSource(r.source, &request.sourceRect, r.destination, &request.destRect);
        item->SetVideoProperty(&request.videoProperty);
        *changed = true;
    }
    if (request.volume != before.volume)
        item->SetVolume(request.volume);
    item->Update();
    item->SetCallbackActive(false);
}

void CProgramRender::DrawItems(CRenderTarget* target, const PointRect* area, bool drawTextures,
                               const RENDER_ITEM_PROPERTY* parentProperties)
{
    for (CRenderItem* item : m_items) {
        const RENDER_ITEM_PROPERTY& r = item->Committed();
        if (!r.visible || !r.source)
            continue;
        if (target && r.destination != static_cast<IOrvaneRenderObject*>(target))
            continue;
        if (area && !rectsOverlap(r.destRect, *area))
            continue;
        if (IFileRender* file = dynamic_cast<IFileRender*>(r.source)) {
            file->Draw(item, m_syncMode ? m_clock->GetTime(false) : -1, parentProperties, target);
            continue;
        }
        RenderObjectId texture = 0;
        auto* sourceTarget = dynamic_cast<CRenderTarget*>(r.source);
        if (drawTextures && sourceTarget && sourceTarget->BindKind() == TARGET_REAL_TEXTURE)
            texture = sourceTarget->TargetTexture();
        else if (auto* debug = dynamic_cast<CRenderDebug*>(r.source))
            texture = debug->Texture();
        else
            continue;
        if (!m_renderer)
            continue;
        DrawProperties properties{};
        properties.videoProperty = r.videoProperty;
        if (parentProperties)
            properties.videoProperty.alpha *= parentProperties->videoProperty.alpha;
        properties.sourceRect = r.sourceRect;
        properties.destRect = r.destRect;
        properties.alphaChannel = r.alphaChannel;
        properties.ycStretch = r.ycStretch;
        properties.ratioEnabled = r.ratioEnabled;
        properties.ratio = r.ratio;
        properties.barColor = r.barColor;
        DrawRequest request;
        request.properties = &properties;
        m_renderer->DrawTexture(texture, &r.sourceRect, &r.destRect, &request);
    }
}

void CProgramRender::EndFrame()
{
    for (CRenderItem* item : m_items)
        if (IFileRender* file = fileRenderOf(item))
            file->EndFrame();
}

bool CProgramRender::ContainsFile(IOrvaneMedia* file) const
{
    return !itemsOfMedia(file).empty();
}

void CProgramRender::CollectShownMedia(std::unordered_set<IOrvaneMedia*>* shown) const
{
    for (CRenderItem* item : m_items)
        if (auto* media = dynamic_cast<IOrvaneMedia*>(item->Committed().source))
            shown->insert(media);
}

bool CProgramRender::IsFileInWindow(IOrvaneMedia* file)
{
    if (!m_syncMode)
        return true;
    const int64_t c = m_clock->GetTime(false);
    for (CRenderItem* item : itemsOfMedia(file)) {
        PLAY_PROPERTY play{};
        item->GetPlayProperty(&play);
        if (play.offsettime - 3 <= c && c < play.offsettime + play.playtime)
            return true;
    }
    return false;
}

void CProgramRender::FixBakClock(int64_t baseTime)
{
    m_clock->Shift(baseTime);
    PlayerCoreLog::debugLog("CProgramRender::FixBakClock(%lld)(%lld)", static_cast<long long>(GetEngineClock()),
                            static_cast<long long>(baseTime));
}

void CProgramRender::EnableDecode(bool enable)
{
    m_decodeEnabled = enable;
    for (CRenderItem* item : m_items)
        if (IFileRender* file = fileRenderOf(item))
            file->SetDecodeEnabled(enable);
}

void CProgramRender::EnableRender(bool enable)
{
    m_renderEnabled = enable;
    for (CRenderItem* item : m_items)
        if (IFileRender* file = fileRenderOf(item))
            file->SetRenderEnabled(enable);
}

void CProgramRender::StartEncode(int32_t mode, int64_t duration)
{
    for (CRenderItem* item : m_items)
        if (IFileRender* file = fileRenderOf(item))
            file->BeginRangePlay(mode, duration);
    m_encoding = true;
}

void CProgramRender::CancelEncode()
{
    for (CRenderItem* item : m_items)
        if (IFileRender* file = fileRenderOf(item))
            file->EndRangePlay();
    m_encoding = false;
}

void CProgramRender::ReleaseDeviceResources()
{
    for (CRenderItem* item : m_items)
        item->ReleaseDeviceObjects();
}
