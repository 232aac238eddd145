#include "playback/CVideoRender.h"

#include "engine/CClock.h"
#include "engine/PlayerCoreLog.h"
#include "interfaces/PlayerTypes.h"
#include "sources/CQueue.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <cwctype>

CVideoRender::CVideoRender()
{
    m_statistics.reserve(8192);
    m_windowStart = m_drawWindowStart = std::chrono::steady_clock::now();
}

CVideoRender::~CVideoRender()
{
    m_released = true;
    releaseSlots();
    if (m_renderer && m_deinterlacer != 0)
        m_renderer->ReleaseVideoProcessor(m_deinterlacer);
    sws_freeContext(m_swsContext);
    av_frame_free(&m_converted);
    av_frame_free(&m_conversionBuffer);
}

int64_t CVideoRender::msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

static bool startsWithNoCase(const std::wstring& text, const wchar_t* prefix, size_t minLength)
{
    const size_t n = std::char_traits<wchar_t>::length(prefix);
    if (text.size() < minLength)
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (wchar_t(std::towupper(wint_t(text[i]))) != prefix[i])
            return false;
    }
    return true;
}

bool CVideoRender::IsDeviceName(const std::wstring& name)
{
    return startsWithNoCase(name, L"DEVICE:", 8);
}

bool CVideoRender::IsNdiName(const std::wstring& name)
{
    return startsWithNoCase(name, L"NDI:", 5);
}

bool CVideoRender::Open(int32_t width, int32_t height, int32_t)
{
    if (width < 1 || height < 1) {
        m_playState = PS_OPEN_FAILED;
        return m_opened;
    }
    m_playState = PS_OPENED;
    ResetParams(false);
    m_decoderSeekPending = 0;
    m_knownEnd = 0;
    m_completed = false;
    m_opened = true;
    return true;
}

void CVideoRender::allocateSlots()
{
    if (m_started)
        return;
    {
        std::lock_guard<std::mutex> lock(m_renderMutex);
        for (int32_t i = 0; i < m_slotCount; ++i)
            m_freeQueue.push_back(new VideoFrameSlot());
    }
    if (!m_current)
        m_current = std::make_unique<VideoFrameSlot>();
    if (!m_hold)
        m_hold = std::make_unique<VideoHoldSlot>();
    m_released = false;
    m_started = true;
}

void CVideoRender::Play()
{
    m_log.logTagged("CVideoRender::Play", " ");
    m_playState = PS_PLAYING;
    allocateSlots();
}

void CVideoRender::Pause()
{
    m_log.logTagged("CVideoRender::Pause", " ");
    m_playState = PS_PAUSING;
    allocateSlots();
    m_playState = PS_PAUSED;
}

void CVideoRender::recycleRenderQueue()
{
    std::lock_guard<std::mutex> lock(m_renderMutex);
    while (!m_renderQueue.empty()) {
        m_freeQueue.push_back(m_renderQueue.front());
        m_renderQueue.pop_front();
    }
}

void CVideoRender::ResetParams(bool seek)
{
    m_log.logTagged("CVideoRender::ResetParams", "bSeek:%d", seek ? 1 : 0);
    if (seek) {
        m_decoderSeekPending = 1;
        m_seekRequested = 1;
        m_playState = PS_SEEKING;
    } else {
        m_seekRequested = 0;
        if (m_mediaType != kMediaPicture && m_mediaType != kMediaMemoryImage)
            recycleRenderQueue();
    }
    m_firstFramePending = 0;
    m_endOfStream = false;
    m_dropped = 0;
    m_catchUps = 0;
    m_drawn = false;
}

void CVideoRender::Seek(int64_t position)
{
    m_log.logTagged("CVideoRender::Seek", "llPos[%ld]", long(position));
    if (!isTimed())
        return;
    if (m_renderer && m_current && m_hold && m_current->texture != 0 && m_hold->texture != m_current->texture) {
        if (m_hold->texture != 0 && (m_hold->width != m_current->width || m_hold->height != m_current->height)) {
            m_log.logTagged("CVideoRender::Seek", "DeleteTexture: 0x%p", reinterpret_cast<void*>(m_hold->texture));
            releaseSlotTexture(m_hold.get());
        }
        if (m_hold->texture == 0 && m_renderer->CreateTexture(m_current->width, m_current->height, 1, 0, &m_hold->texture))
            m_log.logTagged("CVideoRender::Seek", "CreateTexture: 0x%p", reinterpret_cast<void*>(m_hold->texture));
        if (m_hold->texture != 0) {
            static_cast<VideoFrameSlot&>(*m_hold) = VideoFrameSlot{m_hold->texture, m_current->width,
                                                                   m_current->height, m_current->pts,
                                                                   m_current->duration};
            m_hold->held = 1;
            m_renderer->CopyTexture(m_current->texture, m_hold->texture);
        }
    }
    m_seekTarget = position;
    m_shownPts = position;
    m_completed = false;
    ResetParams(true);
}

void CVideoRender::releaseSlotTexture(VideoFrameSlot* slot)
{
    if (slot->texture != 0 && m_renderer)
        m_renderer->ReleaseTexture(slot->texture);
    slot->texture = 0;
}

void CVideoRender::releaseSlots()
{
    std::deque<VideoFrameSlot*> all;
    {
        std::lock_guard<std::mutex> lock(m_renderMutex);
        all.swap(m_renderQueue);
        all.insert(all.end(), m_freeQueue.begin(), m_freeQueue.end());
        m_freeQueue.clear();
    }
    for (VideoFrameSlot* slot : all) {
        releaseSlotTexture(slot);
        delete slot;
    }
    if (m_hold)
        releaseSlotTexture(m_hold.get());
    m_current.reset();
    m_hold.reset();
}

void CVideoRender::Close()
{
    m_log.logTagged("CVideoRender::Close", " ");
    m_playState = PS_CLOSING;
    ResetParams(false);
    m_released = true;
    releaseSlots();
    sws_freeContext(m_swsContext);
    m_swsContext = nullptr;
    av_frame_free(&m_converted);
    av_frame_free(&m_conversionBuffer);
    m_heldField.reset();
    m_savedSample.reset();
    m_started = false;
    m_endOfStream = true;
    m_decodeQueue = nullptr;
    m_opened = false;
    m_log.logTagged("CVideoRender::Stop", " ");
    m_playState = PS_CLOSED;
}

bool CVideoRender::OnDeviceLost()
{
    ResetParams(false);
    return true;
}

bool CVideoRender::IsEnded() const
{
    const bool settled = m_decoderSeekPending.load() == 0;
    if (!m_decodeEnabled)
        return settled && m_now >= m_duration;
    if (!(m_renderEnabled && m_item))
        return m_endOfStream && settled;
    const int64_t end = m_previewMode != 0 ? m_duration : m_knownEnd;
    if (!(m_endOfStream && settled && m_now >= end - 8))
        return false;
    if (m_sourceKind != kLocalFile || m_previewMode != 0)
        return true;
    return m_endPosition > 0 && m_now >= m_endPosition;
}

bool CVideoRender::HasFrames(bool renderQueue)
{
    if (!m_renderEnabled || !m_item)
        return true;
    if (!renderQueue)
        return m_decodeQueue && m_decodeQueue->Count() > 0;
    std::lock_guard<std::mutex> lock(m_renderMutex);
    return !m_renderQueue.empty();
}

bool CVideoRender::HoldsPicture()
{
    if (m_mediaType != kMediaPicture && m_mediaType != kMediaMemoryImage)
        return false;
    if ((m_current && m_current->texture != 0) || (m_hold && m_hold->held && m_hold->texture != 0))
        return true;
    std::lock_guard<std::mutex> lock(m_renderMutex);
    return !m_renderQueue.empty();
}

int64_t CVideoRender::GetClockDrift() const
{
    if (!(m_renderEnabled && m_item && m_clock))
        return 0;
    return m_clock->GetTime() - m_shownPts;
}
