#include "engine/CProgramRender.h"

#include "engine/CPlayStatusEvent.h"
#include "engine/CRenderDebug.h"
#include "engine/CRenderItem.h"
#include "engine/CRenderTarget.h"
#include "engine/OvEngineClock.h"
#include "engine/OvRefHold.h"
#include "engine/OvThreadId.h"
#include "engine/PlayerCoreLog.h"
#include "interfaces/IOrvaneFile.h"
#include "interfaces/IVideoPlayerCallback.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <strings.h>
#include <thread>

namespace {
// Calls that wait until every media of the program reports loaded.
bool isLoadHeldCall(const char* name)
{
    static const char* const held[] = {"CProgramRender::Play",     "CProgramRender::Pause",
                                       "CProgramRender::Stop",     "CProgramRender::PlayFile",
                                       "CProgramRender::PauseFile", "CProgramRender::StopFile"};
    return std::any_of(std::begin(held), std::end(held), [&](const char* n) { return strcasecmp(name, n) == 0; });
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
    m_itemsAsked.add(renderItem);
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
    m_itemsAsked.remove(renderItem);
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

// A file placed before its length was known (a time line saved while the
// clip was still being read) carries no play time: it lasts as long as its
// media does, and as long as the program while that is not known either;
// it would otherwise never come into its window and never play.
int64_t CProgramRender::windowLength(const PLAY_PROPERTY& play, IOrvaneMedia* file)
{
    if (play.playtime > 0)
        return play.playtime;
    int64_t duration = 0;
    if (file)
        file->GetDuration(&duration);
    return duration > 0 ? duration : std::numeric_limits<int64_t>::max();
}

bool CProgramRender::IsFileInWindow(IOrvaneMedia* file)
{
    if (!m_syncMode)
        return true;
    const int64_t c = m_clock->GetTime(false);
    for (CRenderItem* item : itemsOfMedia(file)) {
        PLAY_PROPERTY play{};
        item->GetPlayProperty(&play);
        if (play.offsettime - 3 <= c && c - play.offsettime < windowLength(play, file))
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
