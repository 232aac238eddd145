// Where the file stands on its time line: whether it is live, the length of
// one pass, the current position and duration reported to the host, the
// media and program clocks and the segment the position falls in.
#include "playback/CFileRender.h"

#include "engine/CRenderItem.h"
#include "sources/CBaseInputSource.h"

#include <algorithm>
#include <strings.h>

bool CFileRender::isLive() const
{
    const int32_t kind = m_sourceKind.load();
    return kind == SOURCE_KIND_LIVE || kind == SOURCE_KIND_LIVE_STREAM;
}

int64_t CFileRender::playLength(const PLAY_PROPERTY& p) const
{
    int64_t longest = m_duration.load();
    if (m_hasAudioOutput.load())
        longest = std::max(longest, m_audioRender.GetLatestEnd());
    if (m_hasVideoOutput.load())
        longest = std::max(longest, m_videoRender.GetLastDuration() > 0 ? m_videoRender.GetKnownEnd() : int64_t(0));
    const int64_t base = m_trueDuration > 0 ? m_trueDuration : longest;
    switch (p.playMode) {
    case 1:
        return p.playtime == -1 ? base : p.playtime;
    case 2:
        return p.enableTimeCut ? (p.endtime - p.starttime) * p.playCount : base * p.playCount;
    default:
        return kForever - std::max<int64_t>(p.offsettime, 0);
    }
}

HRESULT CFileRender::GetPlayLength(int64_t* ms)
{
    if (!ms)
        return E_POINTER;
    *ms = playLength(m_playProperty);
    return S_OK;
}

void CFileRender::recomputePosition(int64_t itemTime)
{
    const PLAY_PROPERTY& p = m_playProperty;
    const int64_t length = playLength(p);
    if (itemTime < 0 && m_playState.load() <= PS_OPENED)
        m_elapsed = 0;
    else if (m_playComplete && p.playMode != 0)
        m_elapsed = p.offsettime + length;
    else if (itemTime >= 0)
        m_elapsed = itemTime - p.offsettime;
    else
        m_elapsed = m_programClock.GetTime(false);
    const int64_t end = length > kForever - p.offsettime ? kForever : p.offsettime + length;
    const int64_t position = std::min(m_elapsed, end);

    // What GetCurrentPosition hands out: for a seekable media file the
    // position of the picture (or the sound) really played.
    int64_t shown = position;
    const int32_t kind = m_sourceKind.load();
    if ((kind == SOURCE_KIND_LOCAL_FILE || kind == SOURCE_KIND_NETWORK_FILE) && m_openKind != FILE_OPEN_PICTURE
        && m_previewMode.load() == 0) {
        shown = m_audioOnly.load() ? m_audioRender.AudioPosition() : m_videoRender.GetCurrentPts();
        if (p.enableTimeCut)
            shown -= p.starttime;
        if (p.playMode != 0)
            shown += m_loopBase;
    } else if (p.playMode == 0) {
        shown = position - m_loopBase;
    }
    m_position.store(std::max<int64_t>(shown, 0));
    if (itemTime < 0)
        m_durationAnswer.store(p.playMode != 0 ? (m_trueDuration > 0 ? m_trueDuration : m_duration.load()) : 0);
    else
        m_durationAnswer.store(length);
}

HRESULT CFileRender::GetCurrentPosition(int64_t* position)
{
    if (!position)
        return E_POINTER;
    if (!isOpened())
        return E_FAIL;
    *position = m_position.load();
    return S_OK;
}

HRESULT CFileRender::GetDuration(int64_t* duration)
{
    if (!duration)
        return E_POINTER;
    if (!isOpened())
        return E_FAIL;
    const int64_t answer = m_durationAnswer.load();
    *duration = answer < 0 ? m_duration.load() : answer;
    return S_OK;
}

int64_t CFileRender::mediaClockValue() const
{
    if (isLive())
        return const_cast<CClock&>(m_mediaClock).GetTime(false);
    return m_elapsed - m_loopBase + m_segmentStart;
}

int64_t CFileRender::programClockValue(int64_t itemTime)
{
    return itemTime == -1 ? m_programClock.GetTime(false) : itemTime;
}

int64_t CFileRender::endOf(int64_t offset, int64_t length)
{
    return length > kForever - offset ? kForever : offset + length;
}

void CFileRender::recomputeSegment()
{
    const PLAY_PROPERTY& p = m_playProperty;
    if (p.enableTimeCut) {
        m_segmentStart = p.starttime;
        m_segmentEnd = p.endtime;
        return;
    }
    const int64_t duration = std::max<int64_t>(m_duration.load(), 0);
    const int64_t m = m_trueDuration > 0 ? std::min(duration, m_trueDuration) : duration;
    m_segmentStart = 0;
    m_segmentEnd = p.playtime > 0 && p.playtime < m ? p.playtime : m;
}
