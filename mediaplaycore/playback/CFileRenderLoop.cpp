// The file's play decisions once it is open: when a pass of the media ends
// and the next begins, when the play is complete, when a stream or network
// file waits for data, the play speed, range play and the effects that want
// the item drawn every frame.
#include "playback/CFileRender.h"

#include "engine/CEffectInstance.h"
#include "engine/CRenderItem.h"
#include "engine/OvEngineClock.h"
#include "engine/PlayerCoreLog.h"
#include "sources/CBaseInputSource.h"

#include <QString>
#include <algorithm>
#include <cwctype>

namespace {

constexpr int64_t kRenderLagMs = 1000;
constexpr int64_t kBufferedEnoughBytes = 512000;

// Effects that animate by themselves on a still picture.
bool isSelfAnimatedEffect(const std::wstring& name)
{
    static const wchar_t* const kNames[] = {L"Wave", L"Screen_blink", L"Roll", L"ScrollText", L"Scale_shake",
                                            L"Horse_race_lamp"};
    return std::any_of(std::begin(kNames), std::end(kNames), [&](const wchar_t* n) { return name == n; });
}

bool isPresentationName(const std::wstring& name)
{
    std::wstring lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](wchar_t ch) { return wchar_t(std::towlower(ch)); });
    if (lower.find(L".pptx") != std::wstring::npos)
        return true;
    const size_t at = lower.find(L".ppt", 1);
    return at != std::wstring::npos;
}

} // namespace

PLAY_PROPERTY CFileRender::effectiveProperty() const
{
    PLAY_PROPERTY p = m_playProperty;
    // In range play one update plays the segment, whatever the item says.
    if (m_rangePlayActive.load()) {
        p.starttime = m_segmentStart;
        p.endtime = m_segmentEnd;
    }
    return p;
}

bool CFileRender::partialTimeCut(const PLAY_PROPERTY& p) const
{
    return p.enableTimeCut && p.endtime - p.starttime != m_duration.load();
}

void CFileRender::measureTrueDuration(const PLAY_PROPERTY& p, bool audioFinished, bool videoFinished)
{
    if (!(audioFinished && videoFinished) || m_trueDuration != -1)
        return;
    const int64_t audio = m_hasAudioOutput.load() ? m_audioRender.GetLatestEnd() : 0;
    const int64_t video = m_hasVideoOutput.load() ? m_videoRender.GetKnownEnd() : 0;
    const int64_t measured = std::max(audio, video);
    if (measured <= 0)
        return;
    m_trueDuration = measured;
    qCInfo(lcPlayerCore, "FileRender  File=%s TrueDuration=%08lld, Video=%08lld, Audio=%08lld",
           qPrintable(QString::fromStdWString(Name())), static_cast<long long>(measured),
           static_cast<long long>(video), static_cast<long long>(audio));
    if (p.enableTimeCut) {
        m_segmentStart = p.starttime;
        m_segmentEnd = p.endtime;
        return;
    }
    const int64_t length = playLength(p);
    const int64_t h = std::min(std::max<int64_t>(m_duration.load(), 0), m_trueDuration);
    m_segmentStart = 0;
    m_segmentEnd = length > 0 && length < h ? length : h;
}

bool CFileRender::completionDue(const PLAY_PROPERTY& p, int64_t c, bool bothFinished) const
{
    if (p.playMode != 1 && p.playMode != 2)
        return false;
    const int64_t length = playLength(p);
    const bool reached = c >= (length > INT64_MAX - p.offsettime ? INT64_MAX : p.offsettime + length);
    if (isLive())
        return reached;
    const bool programDriven = m_itemTimeNow >= 0;
    if (p.playMode == 1) {
        const int64_t duration = m_duration.load();
        if (!programDriven && !partialTimeCut(p) && duration > 0 && length > 0 && length % duration == 0)
            return bothFinished && m_loopIndex >= length / duration - 1;
        return reached;
    }
    if (programDriven || partialTimeCut(p))
        return reached;
    return bothFinished && m_loopIndex >= p.playCount - 1;
}

bool CFileRender::renderLagging(bool audioFinished, bool videoFinished)
{
    if (!m_source || m_source->IsEndOfStream())
        return false;
    if (m_hasAudioOutput.load() && !audioFinished && m_audioRender.GetAudioLag() > kRenderLagMs)
        return true;
    return m_hasVideoOutput.load() && !videoFinished && m_videoRender.GetClockDrift() > kRenderLagMs;
}

bool CFileRender::bufferingStep(int64_t, bool audioFinished, bool videoFinished)
{
    const int32_t kind = m_sourceKind.load();
    if ((kind != SOURCE_KIND_LIVE_STREAM && kind != SOURCE_KIND_NETWORK_FILE) || Name().find(L"NDI:") != std::wstring::npos)
        return false;
    const int32_t state = m_playState.load();
    const bool picture = m_openKind == FILE_OPEN_PICTURE;
    if (state == PS_BUFFERING) {
        if (m_playComplete || picture || !m_decodeEnabled.load() || !m_source) {
            // leave at once
        } else {
            int32_t videoBytes = -1, audioBytes = -1;
            m_source->GetBufferedBytes(&videoBytes, &audioBytes);
            bool leave = false;
            if (m_hasAudioOutput.load()) {
                if (audioFinished)
                    leave = true;
                else if (!m_audioRender.HasQueuedAudio())
                    return true;
            }
            if (!leave && m_hasVideoOutput.load()) {
                if (videoFinished)
                    leave = true;
                else if (!m_videoRender.HasFrames(false))
                    return true;
            }
            m_bufferedBytes.store(int64_t(std::max(videoBytes, 0)) + std::max(audioBytes, 0));
            // Once the input has ended nothing more will come: what is queued is all there is.
            if (!leave && m_bufferedBytes.load() < kBufferedEnoughBytes && !m_source->IsBufferReady()
                && !m_source->IsEndOfStream())
                return true;
        }
        const int64_t c = programClockValue(m_itemTimeNow);
        if (m_expectedState.load() == PS_PLAYING)
            playExecution(c, GetEngineClock());
        else
            pauseExecution(c, GetEngineClock());
        return false;
    }
    if (state == PS_SEEKING || state == PS_PAUSING || state != PS_PLAYING || m_playComplete || picture)
        return false;
    if (!renderLagging(audioFinished, videoFinished))
        return false;
    const int64_t now = GetEngineClock();
    if (m_hasAudioOutput.load())
        m_audioRender.Pause();
    if (m_hasVideoOutput.load())
        m_videoRender.Pause();
    m_mediaClock.Pause(now);
    if (isLive())
        m_programClock.Pause(now);
    qCInfo(lcPlayerCore, "File %s: waiting for data", qPrintable(QString::fromStdWString(Name())));
    setPlayState(PS_BUFFERING);
    return true;
}

int CFileRender::loopStep(const PLAY_PROPERTY& p, int64_t c, bool bothFinished)
{
    const int32_t state = m_playState.load();
    const int64_t segment = m_segmentEnd - m_segmentStart;
    if (m_loopBySeeking && state == PS_PLAYING) {
        const int64_t e = std::max<int64_t>(p.offsettime, 0);
        const int64_t length = playLength(p);
        const int64_t q = std::min(length > INT64_MAX - e ? INT64_MAX : length + e, c);
        int64_t j = 0;
        int64_t candidate = 0;
        if (q >= e && segment >= 1) {
            j = (q - e) / segment;
            if (!p.enableTimeCut && !bothFinished && j > m_loopIndex)
                --j;
            candidate = j >= 1 ? segment * j : 0;
        }
        if (j != m_loopIndex) {
            // A free-running file that loops for ever starts its own clock
            // again at 0, so its pass count starts again too.
            const bool restartsClock = m_itemTimeNow == -1 && p.playMode == 0;
            m_loopIndex = restartsClock ? 0 : int32_t(j);
            m_loopBase = restartsClock ? 0 : candidate;
            setPlayState(PS_LOOPED);
            resetRenderParams(true, false);
            m_correctionTime = m_programClock.TimeOfPosition(c);
            execSeek(0, restartsClock ? 0 : c, m_correctionTime);
            return -1;
        }
    } else if (!m_loopBySeeking && bothFinished && state == PS_PLAYING && !m_playComplete) {
        // The pass ended: the next one starts where this one ended on the
        // program clock. Our sources do not loop by themselves, so the file
        // seeks them back to the start of the segment.
        const int64_t passEnd = m_loopBase + (m_trueDuration >= 1 ? m_trueDuration : m_duration.load());
        const int64_t at = m_itemTimeNow == -1 ? passEnd : c;
        if (m_itemTimeNow == -1)
            qCInfo(lcPlayerCore, "FileRender  File=%s ResetParam, Current: %lld, expect: %lld, diff: %lld",
                   qPrintable(QString::fromStdWString(Name())), static_cast<long long>(c),
                   static_cast<long long>(passEnd), static_cast<long long>(c - passEnd));
        m_correctionTime = m_programClock.TimeOfPosition(at);
        setPlayState(PS_LOOPED);
        resetRenderParams(true, false);
        m_loopPending = true;
        execSeek(0, at, m_correctionTime);
        return 1;
    }
    if (state == PS_PAUSED) {
        pausedCompletion(p);
    } else if (state == PS_SEEKING) {
        seekingCompletes(c);
        // The frame sought is chosen in this very frame rather than the next.
        if (m_playState.load() != PS_SEEKING)
            return 1;
    }
    return 0;
}

// A play-list entry paused on its last frame with less than a pass left is done.
void CFileRender::pausedCompletion(const PLAY_PROPERTY& p)
{
    if (m_openKind != FILE_OPEN_MEDIA || m_audioOnly.load() || p.playMode == 0 || p.inPlaylist != 1 || m_playComplete
        || !m_videoRender.IsEnded())
        return;
    if (playLength(p) - m_elapsed < m_segmentEnd - m_segmentStart)
        complete(programClockValue(m_itemTimeNow));
}

void CFileRender::applySpeed()
{
    if (!m_speedChanged)
        return;
    m_speedChanged = false;
    const float speed = m_playProperty.fSpeed;
    m_mediaClock.SetRate(speed);
    m_programClock.SetRate(speed);
    m_audioRender.SetSpeed(speed);
}

bool CFileRender::hasAnimatedEffect(IOrvaneRenderItem* item) const
{
    auto* renderItem = dynamic_cast<CRenderItem*>(item);
    if (!renderItem)
        return false;
    const int32_t kind = m_openKind;
    const bool stillPicture = kind == FILE_OPEN_PICTURE
        || ((kind == FILE_OPEN_MEMORY_IMAGE || kind == FILE_OPEN_MAP_IMAGE) && isPresentationName(Name()));
    if (!stillPicture || m_playState.load() == PS_PAUSED)
        return false;
    for (const CRenderItem::EffectEntry& entry : renderItem->CommittedEffects()) {
        auto* effect = dynamic_cast<CEffectInstance*>(entry.effect);
        if (entry.enabled && effect && isSelfAnimatedEffect(effect->Committed().name))
            return true;
    }
    return false;
}

HRESULT CFileRender::BeginRangePlay(int32_t mode, int64_t length)
{
    const PLAY_PROPERTY& p = m_playProperty;
    m_rangePlayMode = mode;
    m_rangePlayActive.store(true);
    if (p.enableTimeCut)
        length = p.endtime - p.starttime;
    if (p.playMode == 1)
        length = std::min(length, p.playtime);
    m_audioRender.SetDropLate(false);
    if (IsSeekable())
        m_audioRender.SetPlayWindow(p.starttime, p.starttime + length);
    return S_OK;
}

HRESULT CFileRender::EndRangePlay()
{
    m_rangePlayActive.store(false);
    if (IsSeekable())
        m_audioRender.SetDropLate(true);
    return S_OK;
}
