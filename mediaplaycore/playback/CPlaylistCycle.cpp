// The play list's frame on the render thread: Update keeps the current file
// running, prepares the next one and switches to it in the frame in which it
// is ready; Draw draws the current file (and the previous one under an
// entering effect); EndFrame starts the leaving effect and moves on when the
// current file has finished. Range play ends the list at a set length.
#include "playback/CPlaylist.h"

#include "engine/CRenderItem.h"
#include "playback/CFileRender.h"

#include <algorithm>

namespace {

PLAY_PROPERTY itemPlayProperty(IOrvaneRenderItem* item)
{
    PLAY_PROPERTY property{};
    if (auto* renderItem = dynamic_cast<CRenderItem*>(item))
        property = renderItem->Committed().playProperty;
    else
        item->GetPlayProperty(&property);
    return property;
}

} // namespace

// Member files run on their own clocks: the list is their time line, so the
// program's time is not handed on (it would put every later file past its end).
void CPlaylist::feed(int32_t position, IOrvaneRenderItem* item, int32_t seeking, int32_t enabled,
                     const RENDER_ITEM_PROPERTY* record, bool* redraw)
{
    if (!valid(position))
        return;
    RENDER_ITEM_PROPERTY copy = record ? *record : RENDER_ITEM_PROPERTY{};
    copy.playProperty = m_entries[size_t(position)].property;
    copy.playProperty.inPlaylist = 1;
    copy.playProperty.fSpeed = m_itemProperty.fSpeed;
    bool fileRedraw = false;
    CFileRender* file = m_entries[size_t(position)].file;
    // The current file stays on screen, on its last picture once it has
    // finished, while the list waits for the next one or runs its leaving
    // effect; it also lies under the next file's entering effect.
    file->SetInTransition(position == m_current && (m_switchPending || m_effect));
    file->Update(item, -1, seeking, enabled, &copy, &fileRedraw, m_frameTime, m_frameRate);
    if (redraw && fileRedraw)
        *redraw = true;
}

HRESULT CPlaylist::Update(IOrvaneRenderItem* item, int64_t time, int32_t seeking, int32_t enabled,
                          const RENDER_ITEM_PROPERTY* record, bool* redraw, int64_t frameTime, int32_t frameRate)
{
    bool redrawFlag = false;
    m_frameTime = frameTime;
    m_frameRate = frameRate;
    if (redraw)
        *redraw = false;
    if (!item)
        return S_OK;
    m_itemProperty = itemPlayProperty(item);
    if (m_entries.empty() || (time != -1 && time < m_itemProperty.offsettime) || status() == PS_CLOSED)
        return S_OK;

    if (status() != PS_PLAY_COMPLETE) {
        if (m_current == -1 && m_next == -1) {
            openFile(0);
            seekFile(0, 0);
            m_deferred = [this] { deliver(PS_OPENED, 0); };
        }
        const bool goOn = !m_switchPending || switchInNext(item, record, &redrawFlag);
        if (goOn && status() == PS_PLAYING) {
            applyRangeToCurrent();
            prepareNext(item, record);
        }
    }
    if (status() == PS_PLAY_COMPLETE) {
        if (m_endReached) {
            m_endReached = false;
            redrawFlag = true;
        }
        if (m_itemProperty.inPlaylist == 1 && valid(m_current)) {
            CFileRender* file = m_entries[size_t(m_current)].file;
            int32_t state = -1;
            file->GetPlayStatus(&state);
            if (state != PS_PAUSED)
                file->Pause(0);
            redrawFlag = true;
        }
    }
    closeUnnamedFiles();
    if (valid(m_current)) {
        m_drawnThisFrame = true;
        feed(m_current, item, seeking, enabled, record, &redrawFlag);
    }
    if (redraw)
        *redraw = redrawFlag;
    if (m_effect)
        m_effect->tick();
    return S_OK;
}

// The next file is switched in when ready (true: the frame goes on as usual),
// fed while it prepares, or skipped when it cannot be opened.
bool CPlaylist::switchInNext(IOrvaneRenderItem* item, const RENDER_ITEM_PROPERTY* record, bool* redraw)
{
    const int32_t ready = checkNext();
    if (ready == 0) {
        if (status() < 0)
            setStatus(PS_OPENED);
        switchToFile(m_next);
        runDeferred();
        if (status() == PS_PLAYING) {
            startFile();
        } else if (valid(m_current)) {
            m_entries[size_t(m_current)].file->Pause(0);
            setStatus(PS_PAUSED);
            deliver(PS_PAUSED, 0);
        }
        return true;
    }
    if (ready == -2) {
        feed(m_next, item, 0, 1, record, redraw);
        m_entries[size_t(m_next)].file->EndFrame();
        return false;
    }
    // The next file failed to open: the one after it is tried instead.
    const int32_t failed = m_next;
    const int32_t following = nextIndex(m_itemProperty.loop != 0, failed);
    if (valid(following) && following != failed) {
        closeFile(failed);
        setNext(-1);
        openUnlessPrepared(following);
        seekFile(following, 0);
        return false;
    }
    int32_t state = -1;
    if (valid(m_current))
        m_entries[size_t(m_current)].file->GetPlayStatus(&state);
    if (!valid(m_current) || state == PS_PLAY_COMPLETE)
        completeList();
    return false;
}

void CPlaylist::applyRangeToCurrent()
{
    if (!m_range.active || m_range.reached || !valid(m_current) || m_entries[size_t(m_current)].rangeApplied)
        return;
    Entry& entry = m_entries[size_t(m_current)];
    const bool target = m_loopCount == m_range.targetLoop && m_current == m_range.targetPosition;
    entry.file->BeginRangePlay(m_range.mode, target ? m_range.targetOffset : entry.property.playtime);
    entry.rangeApplied = true;
}

// While the current file plays the next one is chosen, opened and primed.
void CPlaylist::prepareNext(IOrvaneRenderItem* item, const RENDER_ITEM_PROPERTY* record)
{
    if (m_next == -1) {
        const int32_t next = nextIndex(m_itemProperty.loop != 0, m_current);
        setNext(next);
        if (valid(next) && next != m_current && next != m_last)
            openFile(next);
    } else if (m_next != m_current && checkNext() == -2) {
        feed(m_next, item, 0, 1, record, nullptr);
        m_entries[size_t(m_next)].file->EndFrame();
    }
    if (valid(m_next) && m_next != m_current && m_next != m_last)
        checkNext();
}

HRESULT CPlaylist::Draw(IOrvaneRenderItem* item, int64_t time, const RENDER_ITEM_PROPERTY* record,
                        IOrvaneRenderTarget* target)
{
    auto* renderItem = dynamic_cast<CRenderItem*>(item);
    if (!renderItem)
        return S_FALSE;
    if (m_effect && m_effectIsEnter && valid(m_last) && m_drawPrevious)
        m_entries[size_t(m_last)].file->Draw(item, time, record, target);

    // The current file is drawn inside a neutral enclosing record that
    // carries the switch effect's fade and the program's own alpha and volume.
    RENDER_ITEM_PROPERTY enclosing;
    enclosing.videoProperty.alpha = record ? record->videoProperty.alpha : 1.0f;
    enclosing.volume = record ? record->volume : 100;
    if (valid(m_current))
        enclosing.playProperty = m_entries[size_t(m_current)].property;
    float fade = 1.0f;
    if (m_effect)
        m_effect->apply(renderItem, &fade);
    enclosing.videoProperty.alpha *= fade;
    HRESULT drawn = S_FALSE;
    if (valid(m_current) && m_drawnThisFrame)
        drawn = m_entries[size_t(m_current)].file->Draw(item, -1, &enclosing, target);
    if (m_effect)
        m_effect->remove(renderItem);
    return drawn;
}

int32_t CPlaylist::EndFrame()
{
    if (status() != PS_PLAY_COMPLETE && !m_switchPending && valid(m_current)) {
        startLeavingEffect();
        if (m_effect) {
            m_effect->resetTick();
            if (m_effectIsEnter && m_effect->finished())
                m_effect.reset();  // an ended leaving effect stays until the next file is prepared
        }
        int32_t state = -1;
        m_entries[size_t(m_current)].file->GetPlayStatus(&state);
        if (state == PS_PLAY_COMPLETE)
            currentFinished();
    }
    int32_t answer = 0;
    if (valid(m_current) && m_drawnThisFrame)
        answer = m_entries[size_t(m_current)].file->EndFrame();
    m_drawnThisFrame = false;
    return answer;
}

void CPlaylist::startLeavingEffect()
{
    const Entry& entry = m_entries[size_t(m_current)];
    const auto& leaving = entry.effects[kSwitchEffectOut];
    if (!leaving || m_effect)
        return;
    int64_t position = 0;
    if (entry.file->GetCurrentPosition(&position) != S_OK)
        return;
    if (lengthOf(entry) - position <= leaving->duration) {
        m_effect = makeEffectContext(effectHost(), *leaving, false);
        m_effectIsEnter = false;
    }
}

// The current file reported that it has played its share: on to the next.
void CPlaylist::currentFinished()
{
    Entry& entry = m_entries[size_t(m_current)];
    if (m_range.active && !m_range.reached) {
        if (entry.rangeApplied) {
            entry.file->EndRangePlay();
            entry.rangeApplied = false;
        }
        if (m_loopCount == m_range.targetLoop && m_current == m_range.targetPosition) {
            completeList();
            m_range.reached = true;
            return;
        }
    }
    if (m_current == static_cast<int32_t>(m_entries.size()) - 1) {
        if (!m_itemProperty.loop) {
            completeList();
            return;
        }
        ++m_loopCount;
        deliver(PS_LOOPED, keyAt(0));
    }
    if (m_next == -1) {
        const int32_t next = nextIndex(true, m_current);
        openFile(next);
        if (valid(next))
            seekFile(next, 0);
    } else {
        seekFile(m_next, 0);
    }
}

// ---- range play ----------------------------------------------------------------------------

HRESULT CPlaylist::BeginRangePlay(int32_t mode, int64_t length)
{
    int64_t total = 0;
    for (const Entry& entry : m_entries)
        total += std::max<int64_t>(entry.property.playtime, 0);
    if (m_entries.empty() || total <= 0) {
        logTagged("CPlaylist::BeginRangePlay", "refused: the entries' play times add up to %lld",
                  static_cast<long long>(total));
        return E_INVALIDARG;
    }
    RangePlay range;
    range.mode = mode;
    range.length = length;
    range.active = true;
    int64_t remaining = length;
    int32_t pass = 0;
    if (m_itemProperty.loop && remaining > total) {
        // Whole passes are counted at once rather than walked.
        pass = static_cast<int32_t>(std::min<int64_t>((remaining - 1) / total, INT32_MAX));
        remaining -= static_cast<int64_t>(pass) * total;
    }
    int64_t sum = 0;
    range.targetPosition = static_cast<int32_t>(m_entries.size()) - 1;
    range.targetOffset = std::max<int64_t>(m_entries.back().property.playtime, 0);
    range.targetLoop = pass;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const int64_t playtime = std::max<int64_t>(m_entries[i].property.playtime, 0);
        if (sum + playtime >= remaining) {
            range.targetPosition = static_cast<int32_t>(i);
            range.targetOffset = remaining - sum;
            break;
        }
        sum += playtime;
    }
    m_range = range;
    return S_OK;
}

HRESULT CPlaylist::EndRangePlay()
{
    for (Entry& entry : m_entries) {
        entry.rangeApplied = false;
        entry.file->EndRangePlay();
    }
    m_range = RangePlay{};
    return S_OK;
}
