// The play property the file's item hands down each frame (offset, length,
// speed, loop), applied to the file and followed for live sources, and the
// play and pause executions the property and host calls ask for, held back
// while the file opens or seeks.
#include "playback/CFileRender.h"

#include "engine/CRenderItem.h"
#include "interfaces/IOrvaneRenderItem.h"
#include "interfaces/IOrvaneRenderTarget.h"
#include "engine/OvEngineClock.h"
#include "engine/PlayerCoreLog.h"
#include "sources/CBaseInputSource.h"
#include "sources/CQueue.h"

#include <QString>
#include <algorithm>
#include <cstring>
#include <strings.h>

PLAY_PROPERTY CFileRender::withPlayableSpeed(const PLAY_PROPERTY& property)
{
    PLAY_PROPERTY p = property;
    if (!(p.fSpeed >= 1.0f))
        p.fSpeed = 1.0f;
    return p;
}

void CFileRender::applyPlayProperty(const PLAY_PROPERTY& property)
{
    const PLAY_PROPERTY next = withPlayableSpeed(property);
    const PLAY_PROPERTY old = m_playProperty;
    if (next.fSpeed != old.fSpeed)
        m_speedChanged = true;
    m_inPlaylist.store(next.inPlaylist == 1);
    m_videoRender.SetHoldLastFrame(next.inPlaylist == 1);
    if (!nothingPending()) {
        storePlayProperty(next);
        return;
    }
    const int64_t c = programClockValue(m_itemTimeNow);
    const int64_t oldLength = playLength(old);
    const int64_t newLength = playLength(next);
    if (old.playMode == 0 && next.playMode != 0 && (newLength < 1 || c >= endOf(next.offsettime, newLength))) {
        // A mode with an end that the time line has already passed.
        storePlayProperty(next);
        hintSourceOfProperty();
        if (newLength >= 1)
            complete(c);
        return;
    }
    const int64_t oldSegmentStart = m_segmentStart, oldSegmentEnd = m_segmentEnd;
    storePlayProperty(next);
    hintSourceOfProperty();
    // The segment follows every new property, also when the play mode
    // changes, so that a time cut given with the first property counts.
    recomputeSegment();
    if (m_openKind == FILE_OPEN_PICTURE)
        setDuration(newLength);
    if (newLength > oldLength && m_playComplete) {
        // More to play than what was complete.
        m_playComplete = false;
        m_videoRender.SetCompleted(false);
        if (m_itemTimeNow == -1 && !isLive()) {
            const int32_t state = m_playState.load();
            if (state != PS_PAUSED && state != PS_PAUSING)
                playExecution(c, GetEngineClock());
            return;
        }
    }
    if (isLive()) {
        followLiveProperty(newLength);
        return;
    }
    if (old.playMode == next.playMode && m_hasSource.load()
        && resyncNeeded(old, oldLength, oldSegmentStart, oldSegmentEnd)) {
        const int64_t at = m_itemTimeNow == -1 && next.playMode == 0 ? 0 : c;
        m_correctionTime = m_programClock.TimeOfPosition(c);
        qCDebug(lcPlayerCore, "File %s: the play property moved it; seeking to %lld",
                qPrintable(QString::fromStdWString(Name())), static_cast<long long>(at));
        ++m_seekGeneration;
        seekRule(at, m_correctionTime);
    }
}

void CFileRender::storePlayProperty(const PLAY_PROPERTY& property)
{
    m_playProperty = property;
    m_passLength.store(property.playtime);
}

void CFileRender::hintSourceOfProperty()
{
    if (m_decodeEnabled.load() && m_source)
        m_source->SetPlayProperty(&m_playProperty);
    if (IsSeekable())
        m_loopBySeeking = partialTimeCut(m_playProperty) || m_previewMode.load() != 0;
}

bool CFileRender::resyncNeeded(const PLAY_PROPERTY& old, int64_t oldLength, int64_t oldSegmentStart,
                               int64_t oldSegmentEnd) const
{
    const PLAY_PROPERTY& next = m_playProperty;
    const bool programDriven = m_itemTimeNow >= 0;
    if (!programDriven && !next.enableTimeCut && !old.enableTimeCut)
        return false;
    const int64_t v = programDriven ? m_itemTimeNow : m_position.load();
    const bool inOldPlay = old.offsettime <= v && v <= endOf(old.offsettime, oldLength);
    if (inOldPlay) {
        if (next.offsettime != old.offsettime || m_segmentStart != oldSegmentStart)
            return true;
        if (m_segmentEnd != oldSegmentEnd) {
            // A new end only matters to a picture that lies past one of the two ends.
            if (!programDriven && m_loopIndex >= 1)
                return true;
            const int64_t passTime = v - old.offsettime - m_loopBase;
            if (passTime >= oldSegmentEnd - oldSegmentStart || passTime >= m_segmentEnd - m_segmentStart)
                return true;
        }
    }
    if (!programDriven)
        return false;
    auto inWindow = [v](const PLAY_PROPERTY& p, int64_t length) {
        return p.offsettime - kOpenLeadMs <= v && v < endOf(p.offsettime, length);
    };
    return !inWindow(old, oldLength) && inWindow(next, playLength(next));
}

void CFileRender::followLiveProperty(int64_t length)
{
    setDuration(length);
    if (m_itemTimeNow < 0 || !m_windowCheck || !m_decodeEnabled.load())
        return;
    if (m_windowCheck(m_windowOwner, static_cast<IOrvaneMedia*>(this))) {
        if (!isOpened() && m_loadState.load() != FILE_LOAD_OPENING) {
            m_closeRequested.store(0);
            openHelper(nullptr);
        }
    } else if (isOpened() && !m_keepOpen) {
        Close();
        m_closeRequested.store(0);
    }
}

void CFileRender::playExecution(int64_t c, int64_t x)
{
    const PLAY_PROPERTY& p = m_playProperty;
    if (!m_decodeEnabled.load()) {
        setPlayState(PS_PLAYING);
        m_programClock.Start(x);
        m_mediaClock.Start(x);
        return;
    }
    const bool opening = m_playState.load() == PS_OPENING;
    if (p.offsettime > 0 && p.offsettime - kOpenLeadMs <= c && c < p.offsettime) {
        if (!m_hasSource.load() && !opening)
            openHelper(nullptr);
        return;
    }
    if (!m_hasSource.load()) {
        if (p.offsettime <= c && c < p.offsettime + std::max<int64_t>(p.playtime, 0) && !opening)
            openHelper(nullptr);
        return;
    }
    setPlayState(PS_PLAYING);
    if (m_hasAudioOutput.load())
        m_audioRender.Play();
    if (m_hasVideoOutput.load())
        m_videoRender.Play();
    m_programClock.Start(x);
    m_mediaClock.Start(x);
    if (m_source)
        m_source->Play();
}

void CFileRender::pauseExecution(int64_t c, int64_t x)
{
    const PLAY_PROPERTY& p = m_playProperty;
    if (!m_decodeEnabled.load()) {
        setPlayState(PS_PAUSED);
        m_programClock.Pause(x);
        m_mediaClock.Pause(x);
        return;
    }
    const bool outside = c < p.offsettime - kOpenLeadMs || c >= p.offsettime + std::max<int64_t>(p.playtime, 0)
        || (p.offsettime <= 0 && c < p.offsettime);
    if (m_hasSource.load() || outside) {
        setPlayState(PS_PAUSED);
        m_programClock.Pause(x);
        if (!isLive()) {
            m_mediaClock.Pause(x);
            if (m_hasAudioOutput.load())
                m_audioRender.Pause();
            if (m_hasVideoOutput.load())
                m_videoRender.Pause();
        }
        if (m_source)
            m_source->Play();  // keeps decoding ahead while paused
        return;
    }
    if (m_playState.load() != PS_OPENING)
        openHelper(nullptr);
}

void CFileRender::playOnRenderThread(int64_t execTime)
{
    m_expectedState.store(PS_PLAYING);
    // A seek under way goes on to the state asked for once it lands; playing
    // before then would run the clocks from the old position and show the
    // picture of before the seek.
    if (isOpened() && nothingPending() && !m_startRendersPending && m_playState.load() != PS_SEEKING)
        playExecution(programClockValue(m_itemTimeNow), execTime);
}

void CFileRender::pauseOnRenderThread(int64_t execTime)
{
    m_expectedState.store(PS_PAUSED);
    if (isOpened() && nothingPending() && !m_startRendersPending && m_playState.load() != PS_SEEKING)
        pauseExecution(programClockValue(m_itemTimeNow), execTime);
}

bool CFileRender::isHeld(const char* name)
{
    const bool held = holdsCall(name);
    m_callsHeld.store(held);
    return held;
}

bool CFileRender::holdsCall(const char* name)
{
    if (m_closeRequested.load())
        return false;
    if (!nothingPending() || m_playState.load() == PS_SEEKING)
        return true;
    if (strcasecmp(name, "CFileRender::Play") != 0 && strcasecmp(name, "CFileRender::Pause") != 0
        && strcasecmp(name, "CFileRender::Stop") != 0)
        return false;
    const int32_t load = m_loadState.load();
    if (load == FILE_LOAD_CLOSED || load == FILE_LOAD_FAILED || m_loadTimedOut || !m_attached.load())
        return false;
    // Before the open the call only records the state the file is to take,
    // which the start of the renders applies; holding it would also hold an
    // open queued behind it, and the file would never open.
    if (!isOpened())
        return false;
    if (m_startRendersPending)
        return true;
    if (!IsSeekable())
        return false;
    if (m_audioOnly.load())
        return !m_audioRender.HasQueuedAudio() && !m_audioRender.IsEndOfStream();
    // A picture's one frame leaves the decode queue once shown and stays:
    // waiting for frames then would hold every later call of the file.
    return m_hasVideoOutput.load() && !m_videoRender.HasFrames(false) && !m_videoRender.IsEnded()
           && !m_videoRender.HoldsPicture();
}
