// The frame choice of the video render: which uploaded frame is on screen
// during one output frame, on the render thread.
#include "playback/CVideoRender.h"

#include "engine/CClock.h"
#include "engine/PlayerCoreLog.h"
#include "interfaces/PlayerTypes.h"
#include "sources/CQueue.h"

#include <algorithm>

namespace {
// Length of [pts, pts + duration) inside [from, to).
int64_t overlap(const VideoFrameSlot& slot, int64_t from, int64_t to)
{
    return std::max<int64_t>(0, std::min(slot.pts + slot.duration, to) - std::max(slot.pts, from));
}
}

void CVideoRender::showSlot(const VideoFrameSlot& slot, bool* newFrame)
{
    *m_current = slot;
    m_shownPts = slot.pts;
    *newFrame = true;
}

bool CVideoRender::UpdateFrame(int64_t now, const ItemTimingRecord& timing, int64_t loopTime, bool keep,
                               bool* newFrame, int64_t framePeriod)
{
    *newFrame = false;
    m_now = now;
    if (!m_started)
        return false;
    bool hold = false;
    bool force = false;
    if (m_clock && m_completed && !timing.engineKeepsPicture) {
        m_firstFramePending = 0;
        if (!timing.transition) {
            hold = true;
            force = IsDeviceName(m_name) || IsNdiName(m_name) || m_sourceKind == kLiveStream;
        }
    }
    ExecM2V(now, force);
    if (isTimed()) {
        bool recycled = false;
        {
            std::lock_guard<std::mutex> lock(m_renderMutex);
            if (m_renderQueue.size() > 1 && m_renderQueue.front()->pts + m_renderQueue.front()->duration < now) {
                m_freeQueue.push_back(m_renderQueue.front());
                m_renderQueue.pop_front();
                recycled = true;
            }
        }
        if (recycled)
            ExecM2V(now, force);
    }
    if (hold) {
        // A file holding its last frame keeps the picture it ended on.
        if (!m_holdLastFrame.load())
            m_current->texture = 0;
        return false;
    }
    RenderObjectId kept = m_current->texture;
    // Until a timed file's seek lands, nothing decoded before it is chosen:
    // the picture held at the seek stays, even once the file plays.
    const bool seekPending = isTimed() && m_decoderSeekPending.load() != 0;
    if (isTimed() && m_hold->held && (m_playState.load() != PS_PLAYING || seekPending))
        kept = m_hold->texture;
    else
        m_hold->held = 0;
    if (keep) {
        m_current->texture = kept;
        return false;
    }
    if (kept == 0 || m_firstFramePending.load() != 0) {
        VideoFrameSlot front;
        bool have = false;
        {
            std::lock_guard<std::mutex> lock(m_renderMutex);
            if ((have = !m_renderQueue.empty()))
                front = *m_renderQueue.front();
        }
        if (have) {
            if (isTimed())
                PlayerCoreLog::debugLog(
                    "VideoRender File=%s First  Frame, Now=%08lld, PTS=%08lld[%lld], LoopTime=%ld, CorrectTime=%lld",
                    m_nameText.c_str(), static_cast<long long>(now), static_cast<long long>(m_current->pts),
                    static_cast<long long>(m_current->duration), long(loopTime),
                    static_cast<long long>(m_clockCorrection));
            m_firstFramePending = 0;
            showSlot(front, newFrame);
        }
    } else if ((m_playState.load() == PS_PLAYING && !seekPending) || isLive()) {
        chooseNext(now, framePeriod, newFrame);
    }
    if (m_current->texture == 0 && kept != 0 && m_playState.load() != PS_PAUSING)
        m_current->texture = kept;
    if (!m_drawn && m_current->texture != 0)
        *newFrame = true;
    if (force)
        return false;
    std::lock_guard<std::mutex> lock(m_renderMutex);
    return !m_renderQueue.empty();
}

// A timed file shows, of the front two frames, the one that covers more of
// this output frame; the frame on screen keeps its place unless the next one
// covers at least 2 ms less than it, so that equal overlaps do not flicker.
bool CVideoRender::chooseNext(int64_t now, int64_t framePeriod, bool* newFrame)
{
    std::lock_guard<std::mutex> lock(m_renderMutex);
    if (m_renderQueue.empty())
        return false;
    VideoFrameSlot* a = m_renderQueue.front();
    if (m_renderQueue.size() >= 2) {
        VideoFrameSlot* b = m_renderQueue[1];
        bool chooseB = false;
        if (isLive()) {
            chooseB = b->pts == 0 || now >= b->pts;
        } else {
            const int64_t overlapA = overlap(*a, now, now + framePeriod);
            const int64_t overlapB = overlap(*b, now, now + framePeriod);
            if (overlapA == 0 && overlapB == 0)
                chooseB = now >= b->pts;
            else if (a->pts == m_current->pts)
                chooseB = overlapB > overlapA - 2;
            else
                chooseB = overlapB > overlapA;
        }
        if (chooseB) {
            showSlot(*b, newFrame);
            m_freeQueue.push_back(a);
            m_renderQueue.pop_front();
            return true;
        }
    } else if (m_slotCount == 1 && (isLive() || now > a->pts + a->duration)) {
        // The one slot is refilled while its texture stays on screen.
        showSlot(*a, newFrame);
        m_freeQueue.push_back(a);
        m_renderQueue.pop_front();
        return true;
    }
    if (a->pts == m_current->pts)
        return false;
    showSlot(*a, newFrame);
    return true;
}
