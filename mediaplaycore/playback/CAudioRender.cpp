#include "playback/CAudioRender.h"

#include "engine/CClock.h"
#include "engine/PlayerCoreLog.h"
#include "interfaces/PlayerTypes.h"
#include "playback/IAudioRenderOwner.h"
#include "sources/CQueue.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
}

namespace {
// The frame's own channel mask when it describes all its channels, else the
// default mask of its channel count.
uint64_t frameLayout(const AVFrame* frame)
{
    const AVChannelLayout& layout = frame->ch_layout;
    if (layout.order == AV_CHANNEL_ORDER_NATIVE && layout.u.mask != 0)
        return layout.u.mask;
    return AudioParams::DefaultLayout(layout.nb_channels);
}
} // namespace

CAudioRender::CAudioRender()
{
    reset();
}

CAudioRender::~CAudioRender()
{
    Close();
}

void CAudioRender::reset()
{
    m_owner = nullptr;
    m_queue = nullptr;
    m_mediaClock = nullptr;
    m_playState.store(PS_READY);
    m_windowStart.store(0);
    m_windowEnd.store(kUnbounded);
    m_source = AudioParams();
    m_target = AudioParams();
    m_seekPosition.store(0);
    m_audioPosition.store(0);
    m_latestEnd.store(0);
    m_frameStart.store(0);
    m_frameDuration.store(0);
    m_pendingStart = 0;
    m_dropLate.store(true);
    m_seeking.store(false);
    m_endOfStream.store(false);
    m_endCode.store(0);
    m_framesConverted.store(0);
    m_breaks.store(0);
    m_drops.store(0);
    m_nones.store(0);
    m_converter.Free();
    m_filled = 0;
    m_readPosition = 0;
    m_audioClock = std::nan("");
    m_deviceIndex.store(0);
}

void CAudioRender::recomputeStartAlignment()
{
    m_startAlignment.store(m_owner && m_owner->HasVideoStream() && m_owner->IsSync());
}

bool CAudioRender::Open(int32_t sampleFormat, int64_t channelLayout, int32_t channels, int32_t sampleRate)
{
    m_log.log("CAudioRender::Open");
    m_source.sampleFormat = sampleFormat;
    m_source.channelLayout = static_cast<uint64_t>(channelLayout);
    m_source.channels = channels;
    m_source.sampleRate = sampleRate;
    m_endOfStream.store(false);
    m_playState.store(PS_OPENED);
    recomputeStartAlignment();
    return true;
}

void CAudioRender::Play()
{
    m_log.log("CAudioRender::Play");
    m_playState.store(PS_PLAYING);
}

void CAudioRender::Pause()
{
    m_log.log("CAudioRender::Pause");
    m_playState.store(PS_PAUSED);
}

void CAudioRender::Seek(int64_t ms)
{
    m_log.log("CAudioRender::Seek llPos = %lld", static_cast<long long>(ms));
    m_seekPosition.store(ms);
    m_seeking.store(true);
    m_endOfStream.store(false);
}

void CAudioRender::ResetParams(bool seeking)
{
    m_log.log("CAudioRender::ResetParams Seek = %d, m_bEndOfStream = %d, m_bSeeking = %d", seeking ? 1 : 0,
              m_endOfStream.load() ? 1 : 0, m_seeking.load() ? 1 : 0);
    m_endOfStream.store(false);
    m_seeking.store(seeking);
}

void CAudioRender::Close()
{
    m_log.log("CAudioRender::Close");
    m_playState.store(PS_CLOSING);
    reset();
    m_playState.store(PS_CLOSING);
    m_endOfStream.store(true);
}

void CAudioRender::SetPlayWindow(int64_t startMs, int64_t endMs)
{
    m_windowStart.store(startMs);
    m_windowEnd.store(endMs < 0 ? kUnbounded : endMs);
}

bool CAudioRender::HasQueuedAudio() const
{
    return m_queue && m_queue->Count() > 0;
}

int64_t CAudioRender::readClock()
{
    return m_mediaClock ? m_mediaClock->GetTime(false) : -1;
}

int64_t CAudioRender::GetAudioLag()
{
    return m_mediaClock ? m_mediaClock->GetTime(false) - m_audioPosition.load() : 0;
}

bool CAudioRender::IsActive() const
{
    return (m_playState.load() == PS_PLAYING || m_seeking.load()) && !m_endOfStream.load();
}

bool CAudioRender::GetSourceFormat(int32_t* sampleFormat, int64_t* channelLayout, int32_t* channels,
                                   int32_t* sampleRate) const
{
    if (sampleFormat)
        *sampleFormat = m_source.sampleFormat;
    if (channelLayout)
        *channelLayout = static_cast<int64_t>(m_source.channelLayout);
    if (channels)
        *channels = m_source.channels;
    if (sampleRate)
        *sampleRate = m_source.sampleRate;
    return true;
}

void CAudioRender::SetTargetFormat(int32_t sampleFormat, int64_t channelLayout, int32_t channels, int32_t sampleRate)
{
    m_target.sampleFormat = sampleFormat;
    m_target.channelLayout = static_cast<uint64_t>(channelLayout);
    m_target.channels = channels;
    m_target.sampleRate = sampleRate;
}

void CAudioRender::SetDevice(const std::wstring& name, int32_t index)
{
    std::lock_guard<std::mutex> lock(m_textLock);
    m_deviceName = name;
    m_deviceIndex.store(index);
}

void CAudioRender::SetChannelMapText(const std::wstring& text)
{
    std::lock_guard<std::mutex> lock(m_textLock);
    m_channelMapText = text.substr(0, 255);
}

std::wstring CAudioRender::DeviceName() const
{
    std::lock_guard<std::mutex> lock(m_textLock);
    return m_deviceName;
}

std::wstring CAudioRender::ChannelMapText() const
{
    std::lock_guard<std::mutex> lock(m_textLock);
    return m_channelMapText;
}

// ---- filling --------------------------------------------------------------------------

void CAudioRender::emptyBuffer()
{
    m_filled = 0;
    m_readPosition = 0;
}

void CAudioRender::dropHeldFrame()
{
    m_filled = 0;
    m_remainingMs = 0;
}

uint32_t CAudioRender::bytesFor(int64_t ms) const
{
    const int64_t frameBytes = m_target.BytesPerFrame();
    if (ms <= 0 || frameBytes <= 0)
        return 0;
    const int64_t bytes = static_cast<int64_t>(m_target.BytesPerSecond()) * ms / 1000;
    return static_cast<uint32_t>(std::min<int64_t>(bytes / frameBytes * frameBytes, UINT32_MAX));
}

void CAudioRender::takeControlMarker(int64_t clock)
{
    m_audioPosition.store(m_seekPosition.load());
    m_seeking.store(false);
    m_audioClock = std::nan("");
    PlayerCoreLog::debugLog("AudioRender [%p] Get Seeked!, FileClock=%08lld", static_cast<void*>(this),
                            static_cast<long long>(clock));
    m_log.log("AudioRender Get Seeked!");
    recomputeStartAlignment();
}

void CAudioRender::takeEndMarker(int32_t endCode)
{
    m_endCode.store(endCode);
    m_log.log("AudioRender Get EndOfStream = %d!", endCode);
    if (m_seeking.load())
        return;  // the end of the input before a seek is of no interest
    m_seeking.store(false);
    m_endOfStream.store(true);
}

// One try at the queue per frame needed: the fill runs on a sound device's
// thread, where waiting for a late decoder would starve every other file of
// that device. A missing frame leaves the rest of this fill silent.
void CAudioRender::takeFrame(int64_t clock, bool* starved)
{
    emptyBuffer();
    while ((m_playState.load() == PS_PLAYING || m_seeking.load()) && !m_endOfStream.load()) {
        SamplePtr sample;
        if (!m_queue || !m_queue->TryPop(&sample)) {
            m_breaks.fetch_add(1);
            *starved = true;
            return;
        }
        if (sample->control) {
            takeControlMarker(clock);
        } else if (sample->endOfStream) {
            takeEndMarker(sample->endCode);
        } else if (AVFrame* frame = sample->frame(); frame && !m_seeking.load()) {
            m_filled = convertFrame(frame);
            m_framesConverted.fetch_add(1);
            return;
        }
    }
}

uint32_t CAudioRender::convertFrame(AVFrame* frame)
{
    const int32_t rate = frame->sample_rate;
    if (rate <= 0)
        return 0;
    AudioParams source;
    source.sampleRate = rate;
    source.channels = frame->ch_layout.nb_channels;
    source.channelLayout = frameLayout(frame);
    source.sampleFormat = frame->format;
    const uint32_t bytes = m_converter.Convert(frame->extended_data, frame->nb_samples, source, m_target, m_speed.load());

    const bool stamped = frame->pts != AV_NOPTS_VALUE;
    const double t = stamped ? static_cast<double>(frame->pts) / rate : 0.0;
    const int64_t start = stamped ? static_cast<int64_t>(t * 1000) : m_frameStart.load() + m_frameDuration.load();
    const int64_t duration = static_cast<int64_t>(frame->nb_samples) * 1000 / rate;
    m_frameStart.store(start);
    m_frameDuration.store(duration);
    m_pendingStart = start;
    m_latestEnd.store(std::max(m_latestEnd.load(), start + duration));
    m_audioClock = stamped ? t + static_cast<double>(frame->nb_samples) / rate : std::nan("");
    m_remainingMs = static_cast<uint32_t>(std::max<int64_t>(duration, 0));
    return bytes;
}

CAudioRender::FrameVerdict CAudioRender::judgeFrame(int64_t clock)
{
    const int64_t start = m_frameStart.load();
    const int64_t end = start + m_frameDuration.load();
    if (m_startAlignment.load()) {
        if (start < clock + kStartAlignmentMs && AudioFrameConverter::IsUnitSpeed(m_speed.load())) {
            dropHeldFrame();
            return FRAME_DROPPED;
        }
        m_startAlignment.store(false);
    }
    const int64_t windowStart = m_windowStart.load();
    const int64_t windowEnd = m_windowEnd.load();
    const bool late = m_dropLate.load() && m_queue && m_queue->Count() > kLateQueueDepth;
    if (end <= windowStart || start >= windowEnd || (late && end + kClockToleranceMs < clock)) {
        m_drops.fetch_add(1);
        dropHeldFrame();
        return FRAME_DROPPED;
    }
    if (start + kWindowToleranceMs < windowStart || (late && start + kClockToleranceMs < clock)) {
        int64_t cut = windowStart - start;
        if (late && start + kClockToleranceMs < clock)
            cut = std::max(cut, clock - start - kClockToleranceMs);
        m_pendingStart += cut;
        m_drops.fetch_add(1);
        m_readPosition += bytesFor(cut);
        m_remainingMs = static_cast<uint32_t>(std::max<int64_t>(0, m_remainingMs - cut));
    } else if (end - kWindowToleranceMs > windowEnd) {
        const int64_t cut = end - windowEnd;
        m_pendingStart += cut;
        m_drops.fetch_add(1);
        m_filled -= std::min(m_filled, bytesFor(cut));
        m_remainingMs = static_cast<uint32_t>(std::max<int64_t>(0, m_remainingMs - cut));
    }
    return FRAME_KEPT;
}

// The stream's format changed while a frame was half handed out: the rest of
// the frame is converted from the old stream format to the new one.
void CAudioRender::reconvertUnread()
{
    const AudioParams previous = m_converter.LastTarget();
    const int32_t frameBytes = previous.BytesPerFrame();
    std::vector<uint8_t> unread(m_converter.Data() + m_readPosition, m_converter.Data() + m_filled);
    m_readPosition = 0;
    if (frameBytes <= 0) {
        m_filled = 0;
        return;
    }
    const uint8_t* planes[1] = {unread.data()};
    m_filled = m_converter.Convert(planes, static_cast<int32_t>(unread.size() / frameBytes), previous, m_target, 1.0);
}

uint32_t CAudioRender::FillBuffer(uint8_t* destination, uint32_t length, bool* endOfStream)
{
    const int64_t clock = readClock();
    std::memset(destination, 0, length);
    uint32_t requested = length;
    bool starved = false;
    while (requested > 0 && m_target.BytesPerFrame() > 0) {
        if (m_seeking.load())
            emptyBuffer();
        if (m_readPosition >= m_filled) {
            takeFrame(clock, &starved);
            if (m_filled > 0 && judgeFrame(clock) == FRAME_DROPPED)
                continue;
        }
        m_readPosition = std::min(m_readPosition, m_filled);
        if (m_filled == 0 || (clock != -1 && clock + kClockToleranceMs < m_pendingStart)) {
            m_nones.fetch_add(1);
            break;
        }
        if (m_target != m_converter.LastTarget() && unreadBytes() > 0) {
            reconvertUnread();
            if (m_filled == 0)
                continue;
        }
        const uint32_t unread = unreadBytes();
        const uint32_t k = std::min(requested, unread);
        m_remainingMs = k < unread ? static_cast<uint32_t>(static_cast<float>(m_remainingMs)
                                                           * (1.0f - static_cast<float>(k) / static_cast<float>(unread)))
                                   : 0;
        if (m_converter.Data())
            std::memcpy(destination, m_converter.Data() + m_readPosition, k);
        destination += k;
        m_readPosition += k;
        requested -= k;
    }
    if (!std::isnan(m_audioClock) && !m_endOfStream.load() && !m_seeking.load() && !starved)
        m_audioPosition.store(static_cast<int64_t>(m_audioClock * 1000) - m_remainingMs);
    if (endOfStream)
        *endOfStream = m_endOfStream.load();
    return length - requested;
}
