// Render items in the engine's draw lists: making and removing them, their
// place and visibility in the lists, and the changes callers made between
// frames, collected and sorted in on the render thread.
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
#include "engine/OvFrameDrawChanges.h"
#include "engine/OvRefHold.h"
#include "engine/PlayerCoreLog.h"
#include "interfaces/IVideoPlayerCallback.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {
// Below this many leaving items each is found and erased on its own; from
// it on one pass over the lists is cheaper.
constexpr size_t kLeavingItemsForOnePass = 4;

} // namespace

// ---- render items -----------------------------------------------------------------------

HRESULT CProgramListRender::CreateRenderItem(IOrvaneRenderItem** ppItem)
{
    if (!m_running.load() || !ppItem)
        return E_FAIL;
    auto* item = new CRenderItem(m_renderer);
    // The hand-over outlives the engine: an item written after the engine
    // closed finds it shut and keeps nothing.
    const std::shared_ptr<WrittenItems> handOver = m_written;
    item->SetNoticeRequest([this, handOver](CRenderItem* asking, bool on) {
        // A closed engine has no queue left, nor items to ask about.
        if (!handOver->open.load() || !m_running.load())
            return;
        dispatch("CRenderItem::SetHostNotices", false, [this, held = OvHoldRef(asking), on] {
            setEveryFrame(held.get(), on);
            return S_OK;
        });
    });
    item->SetChangeSink([this](CRenderItem* changed) {
        noteChanged(changed);
        noteToSort(changed);
    });
    item->SetDirtySink([handOver](CRenderItem* written) {
        std::lock_guard<std::mutex> lock(handOver->lock);
        if (!handOver->open.load())
            return;
        written->AddRef();
        handOver->items.push_back(written);
    });
    item->AddRef();
    *ppItem = item;
    IOrvaneRenderItem* added = item;
    return dispatch(kCreateRenderItemCall, false, [this, added, item] {
        item->SetEngineHeld(true);
        m_heldItems.insert(added);
        m_itemLists[LIST_FILE_TO_WINDOW].push_back(added);
        item->SetInFirstList(true);
        noteToSort(item);
        // Only an item whose record a program already took over may draw.
        const RENDER_ITEM_PROPERTY& r = item->Committed();
        if (r.source && r.destination)
            m_callsChangedPicture = true;
        return S_OK;
    });
}

HRESULT CProgramListRender::RemoveRenderItem(IOrvaneRenderItem* item)
{
    if (!m_running.load() || !item)
        return E_FAIL;
    if (OnRenderThread()) {
        const HRESULT left = leaveLists(item);
        settleLeavingItems();
        return left;
    }
    m_tasks->post([this, item] { leaveLists(item); }, kRemoveRenderItemCall, 0, false);
    auto* renderItem = dynamic_cast<CRenderItem*>(item);
    if (!renderItem)
        return S_OK;
    renderItem->SetInProgram(false);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCallbackWaitLimitMs);
    while (renderItem->CallbackActive()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            qCWarning(lcPlayerCore, "RemoveRenderItem gave up after %d ms waiting for the geometry callback of %p",
                      kCallbackWaitLimitMs, static_cast<void*>(renderItem));
            return OV_E_TIMEOUT;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return S_OK;
}

// ---- layers -----------------------------------------------------------------------------

HRESULT CProgramListRender::moveInList(std::vector<IOrvaneRenderItem*>& list, IOrvaneRenderItem* item, int32_t index)
{
    const int32_t count = static_cast<int32_t>(list.size());
    if (index < 0 || index > count - 1)
        return E_FAIL;
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end())
        return S_OK;
    list.erase(it);
    list.insert(list.begin() + index, item);
    return S_OK;
}

HRESULT CProgramListRender::positionInList(const std::vector<IOrvaneRenderItem*>& list, IOrvaneRenderItem* item,
                                           int32_t* index)
{
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) {
        *index = -1;
        return E_FAIL;
    }
    *index = static_cast<int32_t>(it - list.begin());
    return S_OK;
}

HRESULT CProgramListRender::SetProgToCanvasRenderItemLayer(IOrvaneRenderItem* item, int32_t index)
{
    if (!m_running.load() || !item)
        return E_FAIL;
    return dispatch("CProgramListRender::SetProgToCanvasRenderItemLayer", false,
                    [this, item, index] { return moveInList(m_itemLists[LIST_PROGRAM_TO_CANVAS], item, index); });
}

HRESULT CProgramListRender::GetProgToCanvasRenderItemLayer(IOrvaneRenderItem* item, int32_t* index)
{
    if (!m_running.load() || !item || !index)
        return E_FAIL;
    return dispatch("CProgramListRender::GetProgToCanvasRenderItemLayer", true,
                    [this, item, index] { return positionInList(m_itemLists[LIST_PROGRAM_TO_CANVAS], item, index); });
}

HRESULT CProgramListRender::SetCanvasToWinRenderItemLayer(IOrvaneRenderItem* item, int32_t index)
{
    if (!m_running.load() || !item)
        return E_FAIL;
    return dispatch("CProgramListRender::SetCanvasToWinRenderItemLayer", false,
                    [this, item, index] { return moveInList(m_itemLists[LIST_CANVAS_TO_REAL], item, index); });
}

HRESULT CProgramListRender::GetCanvasToWinRenderItemLayer(IOrvaneRenderItem* item, int32_t* index)
{
    if (!m_running.load() || !item || !index)
        return E_FAIL;
    return dispatch("CProgramListRender::GetCanvasToWinRenderItemLayer", true,
                    [this, item, index] { return positionInList(m_itemLists[LIST_CANVAS_TO_REAL], item, index); });
}

HRESULT CProgramListRender::SetRenderItemVisible(int32_t async, IOrvaneRenderItem** items, int32_t count,
                                                 int32_t visible, int64_t dueTime)
{
    if (!items || count <= 0)
        return S_OK;
    std::vector<IOrvaneRenderItem*> copy(items, items + count);
    if (OnRenderThread()) {
        for (IOrvaneRenderItem* item : copy)
            if (item)
                item->SetVisible(visible);
        return S_OK;
    }
    if (!async && !m_running.load())
        return E_FAIL;
    auto task = [held = OvHoldRefs(copy), visible] {
        for (const auto& item : held)
            if (item)
                item->SetVisible(visible);
        return S_OK;
    };
    if (async) {
        m_tasks->post([task] { task(); }, "CProgramListRender::SetRenderItemVisible", dueTime, false);
        return S_OK;
    }
    const HRESULT hr = m_tasks->callAndWait(task, "CProgramListRender::SetRenderItemVisible", dueTime);
    return FAILED(hr) ? hr : S_OK;
}

bool CProgramListRender::CollectChanges()
{
    bool changed = collectItemChanges();
    return collectObjectChanges() || changed;
}

bool CProgramListRender::collectItemChanges()
{
    // Only items written since the last frame are looked at: a wall of
    // thousands of unchanged items costs nothing here.
    std::vector<CRenderItem*> written;
    {
        std::lock_guard<std::mutex> lock(m_written->lock);
        written.swap(m_written->items);
    }
    bool changed = false;
    for (CRenderItem* item : written) {
        // Taken first: a write that ends during the update queues it again.
        item->TakenFromDirtyQueue();
        if (item->EngineHeld())
            changed = item->Update() || changed;
        item->Release();
    }
    return changed;
}

void CProgramListRender::releaseDirtyItems(bool shut)
{
    std::vector<CRenderItem*> written;
    {
        std::lock_guard<std::mutex> lock(m_written->lock);
        if (shut)
            m_written->open.store(false);
        written.swap(m_written->items);
    }
    for (CRenderItem* item : written) {
        item->TakenFromDirtyQueue();
        item->Release();
    }
}

HRESULT CProgramListRender::leaveLists(IOrvaneRenderItem* item)
{
    // The pointer is only looked up until the engine is found to hold it: the
    // caller may have let go of an item the engine no longer holds.
    if (m_heldItems.erase(item) == 0)
        return E_FAIL;
    static_cast<CRenderItem*>(item)->SetEngineHeld(false);
    m_leavingItems.push_back(item);
    return S_OK;
}

void CProgramListRender::settleLeavingItems()
{
    if (m_leavingItems.empty())
        return;
    std::vector<IOrvaneRenderItem*> leaving;
    leaving.swap(m_leavingItems);
    if (leaving.size() < kLeavingItemsForOnePass) {
        for (IOrvaneRenderItem* item : leaving)
            for (auto& list : m_itemLists) {
                const auto found = std::find(list.begin(), list.end(), item);
                if (found != list.end()) {
                    list.erase(found);
                    break;
                }
            }
    } else {
        // Only leaving items are no longer held while a list has them.
        const auto left = [](IOrvaneRenderItem* item) { return !static_cast<CRenderItem*>(item)->EngineHeld(); };
        for (auto& list : m_itemLists)
            list.erase(std::remove_if(list.begin(), list.end(), left), list.end());
    }
    const auto unheld = [](CRenderItem* item) { return !item->EngineHeld(); };
    m_toSort.erase(std::remove_if(m_toSort.begin(), m_toSort.end(), unheld), m_toSort.end());
    m_everyFrameItems.erase(std::remove_if(m_everyFrameItems.begin(), m_everyFrameItems.end(), unheld),
                            m_everyFrameItems.end());
    const auto unnoticed = std::remove_if(m_changedItems.begin(), m_changedItems.end(), unheld);
    for (auto it = unnoticed; it != m_changedItems.end(); ++it)
        (*it)->SetNoticePending(false);
    m_changedItems.erase(unnoticed, m_changedItems.end());
    for (IOrvaneRenderItem* item : leaving)
        item->Release();
}

void CProgramListRender::noteChanged(CRenderItem* item)
{
    // Only items the lists hold are kept, and each once: their references
    // keep them alive until the notices of the frame.
    if (m_hostNoticeMode.load() != 1 || !item->EngineHeld() || item->NoticePending())
        return;
    item->SetNoticePending(true);
    m_changedItems.push_back(item);
}

bool CProgramListRender::inNotifiedList(IOrvaneRenderItem* item) const
{
    for (int list = 0; list < ITEM_LIST_COUNT; ++list)
        if (list != LIST_DEBUG && std::find(m_itemLists[list].begin(), m_itemLists[list].end(), item) != m_itemLists[list].end())
            return true;
    return false;
}

void CProgramListRender::setEveryFrame(CRenderItem* item, bool on)
{
    const auto found = std::find(m_everyFrameItems.begin(), m_everyFrameItems.end(), item);
    if (!on) {
        if (found != m_everyFrameItems.end())
            m_everyFrameItems.erase(found);
        return;
    }
    // Only items the engine holds are kept: their lists' references keep them alive.
    if (found == m_everyFrameItems.end() && inNotifiedList(item))
        m_everyFrameItems.push_back(item);
}

bool CProgramListRender::collectObjectChanges()
{
    bool changed = false;
    for (IOrvaneRenderTarget* target : m_targets)
        changed = static_cast<CRenderTarget*>(target)->Update() || changed;
    for (IOrvaneRenderDebug* debug : m_debugs)
        changed = static_cast<CRenderDebug*>(debug)->Update() || changed;
    for (IOrvaneEffectInstance* e : m_effects) {
        auto* effect = static_cast<CEffectInstance*>(e);
        effect->ClearChanged();
        changed = effect->Update() || changed;
    }
    for (const CaptureEntry& entry : m_captures)
        changed = entry.capture->Update() || changed;
    return changed;
}

void CProgramListRender::noteToSort(CRenderItem* item)
{
    if (item->EngineHeld() && item->InFirstList())
        m_toSort.push_back(item);
}

CProgramListRender::ItemList CProgramListRender::listFor(CRenderItem* item)
{
    const RENDER_ITEM_PROPERTY& r = item->Committed();
    if (!r.source || !r.destination)
        return LIST_FILE_TO_WINDOW;
    auto* sourceTarget = dynamic_cast<CRenderTarget*>(r.source);
    auto* destTarget = dynamic_cast<CRenderTarget*>(r.destination);
    const int32_t destKind = destTarget ? destTarget->BindKind() : TARGET_UNBOUND;
    if (sourceTarget && sourceTarget->BindKind() == TARGET_CANVAS && destTarget
        && (destKind == TARGET_WINDOW || destKind == TARGET_KIND5 || destKind == TARGET_REAL_TEXTURE))
        return LIST_CANVAS_TO_REAL;
    if (dynamic_cast<CRenderFrame*>(r.source) && destTarget && destKind == TARGET_CANVAS)
        return LIST_FRAME_TO_CANVAS;
    if (dynamic_cast<CRenderFrame*>(r.source) && destTarget && destKind == TARGET_WINDOW)
        return LIST_FRAME_TO_WINDOW;
    if (dynamic_cast<CProgramRender*>(r.source))
        return LIST_PROGRAM_TO_CANVAS;
    if (dynamic_cast<CRenderDebug*>(r.source))
        return LIST_DEBUG;
    return LIST_FILE_TO_WINDOW;
}

void CProgramListRender::SortNewRenderItems()
{
    // An item of the first list moves only when it is new, its record
    // changed or a target's binding changed (which any item may follow):
    // unless one of those moves, the list is left unread.
    const uint64_t targets = OvFrameDrawChanges::targetCount();
    bool moves = targets != m_sortedTargets;
    m_sortedTargets = targets;
    for (CRenderItem* item : m_toSort)
        moves = moves || (item->InFirstList() && listFor(item) != LIST_FILE_TO_WINDOW);
    m_toSort.clear();
    if (!moves)
        return;
    auto& fresh = m_itemLists[LIST_FILE_TO_WINDOW];
    std::vector<IOrvaneRenderItem*> staying;
    for (IOrvaneRenderItem* i : fresh) {
        auto* item = static_cast<CRenderItem*>(i);
        const ItemList target = listFor(item);
        if (target == LIST_FILE_TO_WINDOW) {
            staying.push_back(i);
        } else {
            item->SetInFirstList(false);
            m_itemLists[target].push_back(i);
        }
    }
    fresh.swap(staying);
}
