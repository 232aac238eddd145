// The file's per-frame work on the render thread: keeping it in step with the
// time line that shows it, opening it when it is due, starting and pausing
// its renders and clocks, choosing the frame that is due and drawing it.
#include "playback/CFileRender.h"

#include "engine/CEffectInstance.h"
#include "engine/CRenderItem.h"
#include "interfaces/IOrvaneRenderItem.h"
#include "interfaces/IOrvaneRenderTarget.h"
#include "engine/OvEngineClock.h"
#include "engine/PlayerCoreLog.h"
#include "playback/NamedEffectParams.h"
#include "sources/CBaseInputSource.h"
#include "sources/CQueue.h"

#include <QString>
#include <algorithm>
#include <chrono>
#include <strings.h>
#include <limits>

namespace {
constexpr int64_t kLoadTimeoutMs = 5000;

// The play property of a file that no item shows.
PLAY_PROPERTY freeRunningProperty()
{
    PLAY_PROPERTY p{};
    p.playtime = 2147483647;
    return p;
}

} // namespace

// ---- the engine's per-frame calls ----------------------------------------------------------

HRESULT CFileRender::Update(IOrvaneRenderItem* item, int64_t time, int32_t, int32_t,
                            const RENDER_ITEM_PROPERTY* itemProperty, bool* redraw, int64_t, int32_t frameRate)
{
    if (!item && HeldByPlaylist()) {
        if (redraw)
            *redraw = false;
        return S_OK;
    }
    const auto startTick = std::chrono::steady_clock::now();
    bool redrawFlag = false;
    const bool first = m_updatedThisFrame.exchange(1) == 0;
    if (first)
        m_frameUploaded = false;
    int64_t itemTime = -1;
    bool advance = true;
    const int32_t kind = m_sourceKind.load();
    if (first) {
        if (!isLive() && !m_keepOpen) {
            advance = item != nullptr;
            itemTime = time;
        } else if (item) {
            if (m_audioEnabled.load() && m_audioRender.IsMuted())
                m_audioRender.SetMute(false);
            itemTime = time;
        } else {
            m_audioRender.SetMute(true);
        }
    } else if (kind != 0 && kind != SOURCE_KIND_LOCAL_FILE && kind != SOURCE_KIND_NETWORK_FILE) {
        if (item)
            itemTime = time;
    } else {
        advance = false;
    }

    takeUpOpen();
    // A seek that waited for the file to open ends with an open that failed.
    if (m_landingSeek && m_loadState.load() == FILE_LOAD_FAILED)
        landSeek();
    if (nothingPending() && m_bindingPending.load() && m_hasAudioOutput.load() && m_loadState.load() != FILE_LOAD_READY)
        applyAudioBinding();
    if (advance) {
        m_itemTimeNow = itemTime;
        if (isOpened() && nothingPending())
            recomputePosition(itemTime);
        const int64_t programValue = programClockValue(itemTime);
        if (item && itemProperty) {
            // Compared as it is kept: a speed below 1 is played at 1 and would
            // otherwise differ at every frame.
            if (!SamePlayProperty(withPlayableSpeed(itemProperty->playProperty), m_playProperty))
                applyPlayProperty(itemProperty->playProperty);
        } else if (!item) {
            storePlayProperty(freeRunningProperty());
        }
        m_videoRender.SetItem(item);
        if (nothingPending() && item && m_statisticsTaken.load())
            rebuildStatistics();
        // A file just opened starts (and finds its place) before it shows a
        // frame: a picture from before its place would flash up otherwise.
        if (nothingPending() && m_startRendersPending)
            startRenders(programValue);
        if (nothingPending() && isOpened() && !m_audioOnly.load() && !m_frameUploaded && uploadFrame(frameRate)) {
            m_frameUploaded = true;
            ++m_framesShown;
            redrawFlag = item != nullptr;
        }
        if (updateCore(programValue, item)) {
            recomputePosition(itemTime);
            if (!m_audioOnly.load() && uploadFrame(frameRate)) {
                m_frameUploaded = true;
                ++m_framesShown;
                redrawFlag = item != nullptr;
            }
        }
    }
    // An effect given new values is drawn again at once, a still picture's
    // too, which otherwise waits for a new frame that never comes.
    if (item && NamedEffectParams::retuned(dynamic_cast<CRenderItem*>(item))) {
        m_itemPasses[item].redo = true;
        m_redrawRequested = true;
    }
    if (m_redrawRequested || redrawFlag || hasAnimatedEffect(item)) {
        redrawFlag = true;
        m_redrawRequested = true;
    }
    if (redraw)
        *redraw = redrawFlag;
    noteWindowMax(&m_updateWindow, &m_maxUpdateTime,
                  int32_t(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - startTick)
                              .count()));
    return S_OK;
}

bool CFileRender::uploadFrame(int64_t framePeriod)
{
    const int32_t state = m_playState.load();
    if (state == PS_OPEN_FAILED || state == PS_BUFFERING)
        return false;
    ItemTimingRecord timing;
    timing.start = m_playProperty.offsettime;
    timing.transition = m_inTransition;
    bool fresh = false;
    const int64_t period = framePeriod > 0 ? framePeriod : 16;
    int64_t media = mediaClockValue();
    // A pass of a time cut that has just run out shows its last frame until
    // the loop's seek is made: never a frame from past the cut.
    if (m_loopBySeeking && !isLive() && m_segmentEnd - m_segmentStart > period)
        media = std::min(media, m_segmentEnd - period);
    m_videoRender.UpdateFrame(media, timing, m_loopBase, false, &fresh, period);
    // Range play of mode 1 wants a picture as soon as there is one: rather
    // than wait for the decoder here (every output would stall), the file
    // asks to be drawn again and takes the frame at the next one.
    if (!fresh && m_rangePlayActive.load() && m_rangePlayMode == 1 && state == PS_PLAYING && !m_playComplete
        && m_openKind != FILE_OPEN_PICTURE && m_videoRender.CurrentFrame().texture == 0)
        m_redrawRequested = true;
    if (fresh) {
        m_frameInterval.store(m_videoRender.GetLastDuration());
        for (auto& entry : m_itemPasses)
            entry.second.redo = true;
        if (m_videoRender.GetWidth() > 0) {
            setVideoSize(m_videoRender.GetWidth(), m_videoRender.GetHeight());
        }
    }
    return fresh;
}

bool CFileRender::autoOpenDue(int64_t c, IOrvaneRenderItem* item)
{
    const PLAY_PROPERTY& p = m_playProperty;
    const int64_t length = playLength(p);
    const int64_t end = length > kForever - p.offsettime ? kForever : p.offsettime + length;
    const int32_t kind = m_openKind;
    const bool streamOrDevice = kind == FILE_OPEN_DEVICE || kind == FILE_OPEN_MEMORY_IMAGE
        || kind == FILE_OPEN_SCREEN_CAPTURE || (kind == FILE_OPEN_MEDIA && !IsSync());
    if (streamOrDevice) {
        if (m_keepOpen)
            return true;
        // A length that only the open can tell (a count of passes over a
        // stream not yet opened) opens at once, as for local files: waiting
        // for it would never open the stream.
        if (m_itemTimeNow == -1)
            return length <= 0 || (p.offsettime <= c && c < end);
        return m_windowCheck && m_windowCheck(m_windowOwner, static_cast<IOrvaneMedia*>(this));
    }
    if (!item)
        return false;
    if (m_itemTimeNow >= 0)
        return p.offsettime - kOpenLeadMs <= c && c < end;
    return length <= 0 || (p.offsettime <= c && c < end);
}

bool CFileRender::updateCore(int64_t c, IOrvaneRenderItem* item)
{
    if (!nothingPending())
        return false;
    const PLAY_PROPERTY p = effectiveProperty();
    bool openedHere = false;
    if (!m_hasSource.load() && m_openKind != FILE_OPEN_NONE && m_loadState.load() == FILE_LOAD_READY) {
        if (!autoOpenDue(c, item))
            return false;
        openHelper(nullptr);
        // A source opened ahead is taken on this thread: the file starts,
        // and shows its first frame, in this frame.
        openedHere = isOpened() && nothingPending();
        if (!openedHere)
            return false;
    }
    if (m_startRendersPending)
        startRenders(c);
    if (!isOpened())
        return false;

    bool audioFinished = false, videoFinished = false;
    finishedStreams(c, &audioFinished, &videoFinished);
    if ((audioFinished && m_hasAudioOutput.load() && m_audioRender.GetEndCode() != 0)
        || (videoFinished && m_hasVideoOutput.load() && m_videoRender.GetEndError() != 0)) {
        qCWarning(lcPlayerCore, "File %s: a stream ended with an error; the file is closed as failed",
                  qPrintable(QString::fromStdWString(Name())));
        closeHelper(nullptr, true);
        return false;
    }
    m_loaded = readyCheck(audioFinished, videoFinished);
    if (m_loaded && m_reopenState.load() == 1)
        restoreAfterReopen();
    const int64_t openTime = m_openTime.load();
    if (!m_loadTimedOut && !m_loaded && openTime != 0 && GetEngineClock() - openTime > kLoadTimeoutMs) {
        qCWarning(lcPlayerCore, "File %s: no data within %lld ms of opening; it is treated as loaded",
                  qPrintable(QString::fromStdWString(Name())), static_cast<long long>(kLoadTimeoutMs));
        m_loadTimedOut = true;
    }
    const bool bothFinished = audioFinished && videoFinished;
    measureTrueDuration(p, audioFinished, videoFinished);

    const int32_t state = m_playState.load();
    const bool playing = state == PS_PLAYING || state == PS_BUFFERING;
    if (playing && !m_playComplete && completionDue(p, c, bothFinished)) {
        complete(c);
        return false;
    }
    if (m_expectedState.load() == PS_PLAYING && state != PS_SEEKING && state != PS_PAUSING && state != PS_PLAYING
        && state != PS_STOPING && p.offsettime > 0 && c >= p.offsettime)
        playExecution(c, GetEngineClock());
    if (bufferingStep(c, audioFinished, videoFinished))
        return false;
    int restarted = 0;
    if (IsSeekable())
        restarted = loopStep(p, c, bothFinished);
    if (restarted < 0)
        return false;
    applySpeed();
    return restarted > 0 || openedHere;
}

void CFileRender::complete(int64_t c)
{
    if (m_playComplete)
        return;
    m_playComplete = true;
    m_videoRender.SetCompleted(true);
    pauseExecution(c, 0);
    qCInfo(lcPlayerCore, "File %s: play complete", qPrintable(QString::fromStdWString(Name())));
    setPlayState(PS_PLAY_COMPLETE);
    const PLAY_PROPERTY& p = m_playProperty;
    if (m_decodeEnabled.load()) {
        const bool programDriven = m_itemTimeNow >= 0;
        const bool closes = programDriven && !m_rangePlayActive.load()
            && (!isLive() || (!m_keepOpen && !(m_windowCheck && m_windowCheck(m_windowOwner, static_cast<IOrvaneMedia*>(this)))));
        if (closes) {
            Close();
            m_closeRequested.store(0);
        } else if (!programDriven && isLive() && m_hasAudioOutput.load()) {
            // Silent until a seek to 0 starts it again.
            m_savedVolume = m_audioRender.GetVolume();
            m_audioRender.SetVolume(0);
        }
    }
    const int64_t segment = m_segmentEnd - m_segmentStart;
    if (p.playMode == 2)
        m_loopIndex = p.playCount;
    else if (p.playMode == 1 && segment > 0)
        m_loopIndex = int32_t(p.playtime / segment);
}

// A file opened after its place on the time line, with a time cut, or for a
// seek into it, seeks there at once; answers whether the file moved on (it
// seeks, completed or closes) rather than waiting at its start.
bool CFileRender::seekAfterOpen()
{
    m_openSeekDue = false;
    const int64_t sought = m_openSeekTarget.exchange(-1);
    const PLAY_PROPERTY& p = m_playProperty;
    int64_t position = -1;
    if (m_itemTimeNow >= 0) {
        // The program's time has the last word: it may have run on during the open.
        if (p.enableTimeCut || p.offsettime < m_itemTimeNow)
            position = m_itemTimeNow;
    } else if (sought >= 0) {
        position = sought;
    } else if (p.enableTimeCut) {
        position = programClockValue(m_itemTimeNow);
    }
    if (position < 0) {
        landSeek();  // the program's time keeps the file at its start
        return false;
    }
    qCDebug(lcPlayerCore, "File %s: opened, seeking to %lld", qPrintable(QString::fromStdWString(Name())),
            static_cast<long long>(position));
    const int32_t generation = ++m_seekGeneration;
    seekHelper(position, generation, 0);
    return m_playState.load() != PS_OPENED || m_loadState.load() != FILE_LOAD_OPENED;
}

// The file thread's marks are read only once its open is done: its last
// step, the pending count's decrement, publishes them.
void CFileRender::takeUpOpen()
{
    if (!nothingPending())
        return;
    if (m_segmentDue) {
        m_segmentDue = false;
        recomputeSegment();
    }
    if (m_propertyHintDue) {
        m_propertyHintDue = false;
        hintSourceOfProperty();
    }
}

void CFileRender::startRenders(int64_t c)
{
    takeUpOpen();
    m_startRendersPending = false;
    if (m_decodeEnabled.load() && m_source) {
        if (isLive()) {
            if (m_hasAudioOutput.load())
                m_audioRender.Play();
            if (m_hasVideoOutput.load())
                m_videoRender.Play();
        } else if (m_playState.load() != PS_PLAYING) {
            // Seekable files show their first frame and wait for Play.
            if (m_hasAudioOutput.load())
                m_audioRender.Pause();
            if (m_hasVideoOutput.load())
                m_videoRender.Pause();
        }
        m_source->Play();
    }
    if (m_openSeekDue && seekAfterOpen())
        return;  // the end of the seek applies the state asked for
    // A Play that came before the file opened starts it now; a Pause or Stop
    // leaves it paused at the start.
    const int32_t expected = m_expectedState.load();
    if (expected == PS_PLAYING && m_playState.load() != PS_PLAYING
        && (m_playProperty.offsettime <= 0 || c >= m_playProperty.offsettime))
        playExecution(c, GetEngineClock());
    else if ((expected == PS_PAUSED || expected == PS_STOPED) && m_playState.load() == PS_OPENED)
        pauseExecution(c, GetEngineClock());
}

HRESULT CFileRender::Draw(IOrvaneRenderItem* item, int64_t position, const RENDER_ITEM_PROPERTY* parentProperty,
                          IOrvaneRenderTarget* target)
{
    const int32_t load = m_loadState.load();
    if (load != FILE_LOAD_OPENED && load != FILE_LOAD_FAILED)
        return E_FAIL;
    auto* renderItem = dynamic_cast<CRenderItem*>(item);
    if (!nothingPending() || !renderItem)
        return S_FALSE;
    const RENDER_ITEM_PROPERTY& r = renderItem->Committed();
    if (m_audioOnly.load() && target && r.destination != dynamic_cast<IOrvaneRenderObject*>(target))
        return S_FALSE;
    // A time-line program draws at its own time: a file opened ahead of its
    // start shows nothing until then, so what lies below it shows through.
    if (position >= 0 && position < r.playProperty.offsettime)
        return S_FALSE;
    const auto startTick = std::chrono::steady_clock::now();
    ++m_renderCount;
    VideoDrawRecord record;
    renderItem->BuildDrawProperties(&record.properties);
    if (parentProperty)
        record.properties.videoProperty.alpha *= parentProperty->videoProperty.alpha;
    applyItemVolume(r.volume, parentProperty);
    VideoDrawInputs in;
    in.position = position >= 0 ? position - r.playProperty.offsettime
                                : m_elapsed - (m_playProperty.playMode == 0 ? m_loopBase : 0);
    in.visible = r.visible != 0;
    in.watermark = r.watermark != 0;
    in.item = renderItem;
    in.passes = &m_itemPasses[item];
    // The effect passes are kept between new frames; a still picture (a
    // paused or ended clip, a picture file) gets no new frame, so a changed
    // effect, or an effect added, switched or taken off, draws them again.
    if (effectsChangedFor(renderItem))
        in.passes->redo = true;
    in.loadState = load;
    m_videoRender.Draw(in, &record);
    if (m_videoRender.GetWidth() > 0) {
        setVideoSize(m_videoRender.GetWidth(), m_videoRender.GetHeight());
    }
    noteWindowMax(&m_drawWindow, &m_maxDrawTime,
                  int32_t(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - startTick)
                              .count()));
    return S_OK;
}

// The item's sound level (a switch fades it) stands for the file's own while
// it is set, scaled by the program's level when the file follows its
// program. It is taken over only when it changes: a level the file was given
// since (SetAudioVolume, the silence of a finished live source) holds until
// the next change, and -1 gives the file its own level back.
void CFileRender::applyItemVolume(int32_t itemVolume, const RENDER_ITEM_PROPERTY* parentProperty)
{
    if (!m_hasAudioOutput.load())
        return;
    int32_t volume = itemVolume < 0 ? -1 : itemVolume;
    if (parentProperty && m_programAudioChange != 0 && parentProperty->volume >= 0) {
        const int32_t own = volume >= 0 ? volume : m_audioVolume.load();
        volume = own >= 0 ? own * parentProperty->volume / 100 : -1;
    }
    if (volume == m_itemVolume)
        return;
    m_itemVolume = volume;
    const int32_t heard = volume >= 0 ? volume : m_audioVolume.load();
    if (heard >= 0)
        m_audioRender.SetVolume(heard);
}

int32_t CFileRender::EndFrame()
{
    m_redrawRequested = false;
    dropUnusedOpenedAhead();
    return m_updatedThisFrame.exchange(0);
}

bool CFileRender::effectsChangedFor(CRenderItem* item)
{
    bool changed = item->ChangedForMedia();
    item->ClearChangedForMedia();
    for (const CRenderItem::EffectEntry& entry : item->CommittedEffects()) {
        auto* effect = dynamic_cast<CEffectInstance*>(entry.effect);
        changed = changed || (effect && effect->Changed());
    }
    return changed;
}

void CFileRender::releaseItemPasses()
{
    for (auto& entry : m_itemPasses)
        m_videoRender.ReleasePasses(&entry.second);
    m_itemPasses.clear();
}

bool CFileRender::VideoQueueReady() const
{
    CQueue* queue = m_source ? m_source->GetVideoQueue() : nullptr;
    CMediaSample* first = nullptr;
    CMediaSample* second = nullptr;
    if (m_videoRender.EndOfStreamTaken() || m_videoRender.IsEnded())
        return true;  // nothing more will come
    return queue && queue->Peek(&first, &second) && (second || first->endOfStream);
}

bool CFileRender::WaitForVideoQueue(int timeoutMs) const
{
    CQueue* queue = m_source ? m_source->GetVideoQueue() : nullptr;
    if (queue && !VideoQueueReady())
        queue->WaitForSamples(2, timeoutMs);
    return VideoQueueReady();
}

void CFileRender::finishedStreams(int64_t c, bool* audio, bool* video)
{
    const PLAY_PROPERTY& p = m_playProperty;
    const int64_t length = playLength(p);
    const int64_t end = length > kForever - p.offsettime ? kForever : p.offsettime + length;
    const bool decoding = m_decodeEnabled.load() && isOpened();
    *audio = decoding && !m_hasAudioOutput.load();
    if (!*audio && m_hasAudioOutput.load())
        *audio = isLive() ? c >= end
                          : m_audioRender.IsEndOfStream() && c - m_loopBase >= m_audioRender.GetLatestEnd();
    *video = decoding && !m_hasVideoOutput.load();
    if (!*video && m_hasVideoOutput.load())
        *video = (isLive() || m_openKind == FILE_OPEN_PICTURE) ? c >= end : m_videoRender.IsEnded();
}

bool CFileRender::readyCheck(bool audioFinished, bool videoFinished)
{
    const PLAY_PROPERTY& p = m_playProperty;
    if (m_itemTimeNow >= 0
        && (m_itemTimeNow < p.offsettime - kOpenLeadMs || m_itemTimeNow > p.offsettime + std::max<int64_t>(p.playtime, 0)))
        return true;
    const int32_t load = m_loadState.load();
    if (load == FILE_LOAD_CLOSED || load == FILE_LOAD_FAILED || (audioFinished && videoFinished) || m_loadTimedOut
        || !m_attached.load())
        return true;
    // Frames read ahead before the render thread started the file may yet
    // be replaced by the seek to its place that the start makes.
    if (!nothingPending() || !isOpened() || m_startRendersPending)
        return false;
    if (isLive())
        return true;
    if (m_audioOnly.load() && !audioFinished && !m_audioRender.HasQueuedAudio())
        return false;
    // A picture's one frame moves on from the decode queue and stays shown.
    if (m_hasVideoOutput.load() && !videoFinished && !m_videoRender.HasFrames(false)
        && !m_videoRender.HoldsPicture())
        return false;
    return true;
}

HRESULT CFileRender::IsLoaded(int32_t* loaded)
{
    if (!m_decodeEnabled.load()) {
        if (loaded)
            *loaded = 1;
        return S_OK;
    }
    if (onRenderThread()) {
        bool audio = false, video = false;
        finishedStreams(programClockValue(m_itemTimeNow), &audio, &video);
        const bool ready = readyCheck(audio, video);
        m_lastLoadedAnswer.store(ready ? 1 : -1);
        m_loadedFresh.store(true);
        if (loaded)
            *loaded = ready ? 1 : 0;
        return S_OK;
    }
    if (loaded)
        *loaded = 0;
    if (m_callsHeld.load())
        return S_FALSE;
    // A file alone answers loaded only once it is open, though it holds its
    // first picture opened ahead: a host may let go of the item showing it
    // on that answer (as the pre-plan cache does), and the open would never
    // be taken up. Only its program answers early, for the start it agrees.
    if (m_loadedFresh.exchange(false)) {
        if (loaded)
            *loaded = m_lastLoadedAnswer.load() > 0 ? 1 : 0;
        return S_OK;
    }
    // Ask the render thread, unless a refresh is already on its way.
    if (m_lastLoadedAnswer.exchange(0) != 0)
        postToRenderThread("CFileRender::IsLoaded", 0, [this] { IsLoaded(nullptr); });
    return S_OK;
}
