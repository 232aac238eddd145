// Moving a file to another position: host seeks (only the newest of a burst
// runs), the seek to 0 of Stop, seeks that open or close the file around its
// window on the time line, and the forced synchronisation by which a backup
// machine follows its master.
#include "playback/CFileRender.h"

#include "engine/OvEngineClock.h"
#include "engine/OvProcessClock.h"
#include "engine/PlayerCoreLog.h"
#include "sources/CBaseInputSource.h"

#include <algorithm>
#include <cstdlib>


HRESULT CFileRender::Seek(int64_t position, int64_t execTime)
{
    if (isFailed())
        return E_FAIL;
    if (!isLive()) {
        m_loadedFresh.store(false);
        const int32_t generation = ++m_seekGeneration;
        m_asked.askSeek(position, generation);
        return seekHelper(position, generation, execTime);
    }
    if (!onRenderThread())
        return postToRenderThread("CFileRender::Seek", execTime,
                                  [this, position, execTime] { seekLive(position, execTime); });
    seekLive(position, execTime);
    return S_OK;
}

HRESULT CFileRender::seekHelper(int64_t position, int32_t generation, int64_t execTime)
{
    if (isFailed())
        return E_FAIL;
    if (isLive())
        return S_OK;
    if (!onRenderThread()) {
        if (!m_attached.load()) {
            m_asked.seekTakenUp(generation);  // refused: nothing is on its way
            return S_FALSE;
        }
        post([this, position, generation, execTime] { seekHelper(position, generation, execTime); },
             "CFileRender::SeekHelper", execTime, false);
        return S_OK;
    }
    takeUpOpen();
    // Seeks overtaken by newer ones are dropped.
    if (generation != m_seekGeneration.load())
        return S_OK;
    if (m_playState.load() == PS_SEEKING) {
        // The newest seek waits for the running one (the queue holds it
        // until then) rather than being lost.
        post([this, position, generation, execTime] { seekHelper(position, generation, execTime); },
             "CFileRender::SeekHelper", execTime, false);
        return S_OK;
    }
    m_correctionTime = execTime;
    m_loopPending = false;
    m_seekPosition = position;
    const int64_t length = playLength(m_playProperty);
    if (position < m_playProperty.offsettime + length) {
        m_loopIndex = 0;
        m_loopBase = 0;
    }
    seekRule(position, execTime);
    // A seek under way still shows the frame from before it: its target
    // stays asked until the renders found the new position, so a host that
    // hands the file's state to another core takes the target, not that frame.
    // A seek that first opens the file waits for the open as well.
    if (m_playState.load() == PS_SEEKING || m_openSeekTarget.load() >= 0)
        m_landingSeek = generation;
    else
        m_asked.seekTakenUp(generation);
    return S_OK;
}

void CFileRender::seekLive(int64_t position, int64_t execTime)
{
    m_correctionTime = execTime;
    m_playComplete = false;
    m_videoRender.SetCompleted(false);
    const PLAY_PROPERTY& p = m_playProperty;
    if (m_decodeEnabled.load() && m_itemTimeNow >= 0 && m_windowCheck
        && (position < p.offsettime || position >= p.offsettime + std::max<int64_t>(p.playtime, 0))) {
        if (!m_windowCheck(m_windowOwner, static_cast<IOrvaneMedia*>(this))) {
            if (isOpened() && !m_keepOpen) {
                Close();
                m_closeRequested.store(0);
            }
            return;
        }
        if (!isOpened())
            openForSeek(-1);
    }
    if (position != 0) {
        m_programClock.SetStartPosition(position);
        m_programClock.Seek(position, execTime);
    } else {
        if (m_hasAudioOutput.load() && m_savedVolume >= 0) {
            m_audioRender.SetVolume(m_savedVolume);
            m_savedVolume = -1;
        }
        resetRenderParams(false, true);
        if (m_playState.load() == PS_PLAY_COMPLETE)
            setPlayState(PS_PAUSED, true);
    }
    const int32_t state = m_playState.load();
    const int32_t expected = m_expectedState.load();
    setPlayState(PS_SEEK_COMPLETE);
    if (state == PS_PLAYING || expected == PS_PLAYING) {
        m_programClock.Start(0);
        setPlayState(PS_PLAYING);
    } else {
        m_programClock.Pause(0);
        setPlayState(PS_PAUSED);
    }
}

void CFileRender::openForSeek(int64_t position)
{
    // The open takes the position up once the file is open.
    m_openSeekTarget.store(position);
    if (m_playState.load() == PS_OPENING)
        return;
    m_closeRequested.store(0);
    openHelper(nullptr);
}

void CFileRender::seekRule(int64_t a, int64_t x)
{
    m_openSeekTarget.store(-1);
    const int64_t length = playLength(m_playProperty);
    const int64_t o = std::max<int64_t>(m_playProperty.offsettime, 0);
    const bool decoding = m_decodeEnabled.load();
    if (a >= 0 && a < o - kOpenLeadMs) {
        if (m_hasSource.load() && decoding) {
            Close();
            m_closeRequested.store(0);
        }
        return;
    }
    if (a < o) {
        if (!m_hasSource.load() && decoding) {
            openForSeek(a);
            return;
        }
        resetRenderParams(true, true);
        execSeek(0, a, x);
        return;
    }
    if (a >= o + length) {
        complete(a);
        return;
    }
    if (!m_hasSource.load() && decoding) {
        openForSeek(a);
        return;
    }
    const int64_t segment = m_segmentEnd - m_segmentStart;
    const int64_t t = std::min(a, o + length);
    int64_t mediaPosition = a;
    if (t >= o && segment > 0) {
        const int64_t r = (t - o) / segment;
        m_loopIndex = int32_t(r);
        m_loopBase = r >= 1 ? r * segment : 0;
        mediaPosition = (t - o) % segment;
    } else {
        m_loopIndex = 0;
        m_loopBase = 0;
        mediaPosition = t < o ? m_segmentStart : a;
    }
    execSeek(mediaPosition, a, x);
}

void CFileRender::execSeek(int64_t p, int64_t c, int64_t x)
{
    if (isLive())
        return;
    if (m_playProperty.enableTimeCut)
        p += m_playProperty.starttime;
    const int64_t at = x > 0 ? x : GetEngineClock();
    if (m_playComplete) {
        m_playComplete = false;
        m_videoRender.SetCompleted(false);
    } else if (m_forcedSync && isOpened()) {
        int64_t position = m_position.load();
        const int64_t now = GetEngineClock();
        if (at > now)
            position += at - now;
        if (std::llabs(position - c) < kSyncToleranceMs) {
            // Close enough to the master: only the clocks follow.
            m_mediaClock.Seek(p, at);
            m_programClock.Seek(c, at);
            return;
        }
    }
    const int32_t state = m_playState.load();
    if (state != PS_PAUSING && state != PS_PAUSED) {
        m_programClock.Pause(at);
        m_mediaClock.Pause(at);
    }
    m_mediaClock.Seek(p, at);
    m_programClock.Seek(c, at);
    if (m_decodeEnabled.load() && m_source) {
        if (m_hasVideoOutput.load()) {
            m_videoRender.Pause();
            m_videoRender.Seek(p);
        }
        if (m_hasAudioOutput.load()) {
            m_audioRender.Pause();
            m_audioRender.Seek(p);
        }
        m_source->Seek(p);
    }
    setPlayState(PS_SEEKING);
}

void CFileRender::resetRenderParams(bool seek, bool loopCount)
{
    m_videoRender.ResetParams(seek);
    m_audioRender.ResetParams(seek);
    if (!isLive()) {
        m_mediaClock.SetStartPosition(m_segmentStart);
        m_mediaClock.Stop(0);
    }
    if (loopCount) {
        m_programClock.SetStartPosition(0);
        m_loopBase = 0;
        m_loopIndex = 0;
    }
    if (isLive())
        m_programClock.Stop(0);
    m_renderCount = 0;
    m_seekPosition = 0;
}

// The update's part of a seek: once both renders found their new position,
// the file goes back to what the host asked for.
void CFileRender::seekingCompletes(int64_t c)
{
    if (m_decodeEnabled.load() && !m_playComplete
        && ((m_hasAudioOutput.load() && !m_audioRender.IsSeekDone())
            || (m_hasVideoOutput.load() && !m_videoRender.IsSeekSettled())))
        return;
    landSeek();
    setPlayState(PS_SEEK_COMPLETE);
    const PLAY_PROPERTY& p = m_playProperty;
    const int64_t length = playLength(p);
    const int64_t end = length > INT64_MAX - p.offsettime ? INT64_MAX : p.offsettime + length;
    if (c < p.offsettime - kOpenLeadMs) {
        setPlayState(PS_OPENED);
        return;
    }
    if (c >= end) {
        if (m_expectedState.load() == PS_PLAYING)
            complete(c);
        return;
    }
    if (m_loopPending) {
        m_loopPending = false;
        m_loopBase += m_trueDuration >= 1 ? m_trueDuration : m_duration.load();
        ++m_loopIndex;
    }
    switch (m_expectedState.load()) {
    case PS_STOPED:
        setPlayState(PS_STOPED);
        m_expectedState.store(PS_PAUSED);
        break;
    case PS_PLAYING:
        playExecution(c, m_correctionTime);
        break;
    default:
        pauseExecution(c, m_correctionTime);
        break;
    }
}

void CFileRender::landSeek()
{
    if (m_landingSeek) {
        m_asked.seekTakenUp(m_landingSeek);
        m_landingSeek = 0;
    }
}

void CFileRender::stopOnRenderThread(int64_t execTime)
{
    m_expectedState.store(PS_STOPED);
    if (!isOpened())
        return;
    setPlayState(IsSeekable() ? PS_STOPING : PS_PAUSED);
    m_correctionTime = execTime;
    resetRenderParams(false, true);
    execSeek(0, 0, execTime);
}

bool CFileRender::IsSeekDone()
{
    const int32_t state = m_playState.load();
    if (state == PS_CLOSING || state == PS_CLOSED)
        return true;
    if (!nothingPending())
        return false;
    if (!m_playComplete && !isLive()
        && ((m_hasAudioOutput.load() && !m_audioRender.IsSeekDone())
            || (m_hasVideoOutput.load() && !m_videoRender.IsSeekSettled())))
        return false;
    return true;
}

HRESULT CFileRender::GetSyncInfo(int64_t* clock, int64_t* position, int32_t* state)
{
    if (!clock || !position || !state)
        return E_POINTER;
    int64_t now = GetEngineClock();
    int64_t at = m_position.load();
    const int32_t playState = m_playState.load();
    const int32_t kind = m_openKind.load();
    if ((kind == FILE_OPEN_MEDIA || kind == FILE_OPEN_SEQUENCE) && !m_audioOnly.load() && m_inPlaylist.load()
        && playState == PS_PLAY_COMPLETE) {
        const int64_t interval = m_frameInterval.load();
        const int64_t back = interval > 100 ? interval : 100;
        // Clamped at 0: a master just past its start must not send a negative position.
        now = std::max<int64_t>(now - back, 0);
        at = std::max<int64_t>(at - back, 0);
        *state = PS_PLAYING;
    } else {
        const bool paused = playState == PS_OPENED || playState == PS_PAUSING || playState == PS_PAUSED
            || playState == PS_STOPING || playState == PS_STOPED;
        *state = paused ? PS_PAUSED : PS_PLAYING;
    }
    *clock = now;
    *position = at;
    return S_OK;
}

HRESULT CFileRender::SetForceSyncInfo(int64_t clock, int64_t position, int32_t state)
{
    if (!onRenderThread())
        return postToRenderThread("CFileRender::SetForceSyncInfo", 0,
                                  [this, clock, position, state] { forceSync(clock, position, state); });
    forceSync(clock, position, state);
    return S_OK;
}

void CFileRender::forceSync(int64_t clock, int64_t position, int32_t state)
{
    const bool synced = m_syncedClock ? m_syncedClock() : IsProcessClockSynced();
    if (!synced || !nothingPending() || isFailed())
        return;
    m_expectedState.store(state);
    m_forcedSync = m_playState.load() == PS_PLAYING && state == PS_PLAYING;
    Seek(std::max<int64_t>(position, 0), clock);
    m_forcedSync = false;
}

HRESULT CFileRender::SetRefcount(int32_t)
{
    if (!onRenderThread())
        return postToRenderThread("CFileRender::SetRefcount", 0, [this] { resetRenderParams(false, false); });
    resetRenderParams(false, false);
    return S_OK;
}

HRESULT CFileRender::FixBakClock(int64_t jump)
{
    // The engine clock jumped with the network clock: the file's clocks keep
    // their positions rather than jumping with it.
    m_mediaClock.Shift(jump);
    m_programClock.Shift(jump);
    return S_OK;
}
