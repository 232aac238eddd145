// The upload step of the video render: one decoded sample out of the decode
// queue into the texture of a free slot, on the render thread.
#include "playback/CVideoRender.h"

#include "engine/CPlayStatusEvent.h"
#include "engine/OvEngineSwitches.h"
#include "engine/PlayerCoreLog.h"
#include "interfaces/MaxTextureSize.h"
#include "interfaces/PlayerTypes.h"
#include "sources/CQueue.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <QString>

#include <algorithm>
#include <vector>

void CVideoRender::SetName(const wchar_t* name)
{
    m_name = name ? name : L"";
    m_nameText = QString::fromStdWString(m_name).toStdString();
}

void CVideoRender::logQueues(const char* what, int64_t now)
{
    size_t renderQueue = 0;
    {
        std::lock_guard<std::mutex> lock(m_renderMutex);
        renderQueue = m_renderQueue.size();
    }
    PlayerCoreLog::debugLog("VideoRender File=%s %s, Now=%08lld, Pos=%08lld, DecodeQueue=%d, RenderQueue=%d, "
                            "CorrectTime=%lld",
                            m_nameText.c_str(), what, static_cast<long long>(now),
                            static_cast<long long>(m_seekTarget), m_decodeQueue ? m_decodeQueue->Count() : 0,
                            int(renderQueue), static_cast<long long>(m_clockCorrection));
}

void CVideoRender::updateQueueWindow()
{
    m_runningMinQueue = std::min(m_runningMinQueue, m_decodeQueue ? m_decodeQueue->Count() : 0);
    if (msSince(m_windowStart) <= 999)
        return;
    m_minQueueSize = m_runningMinQueue;
    m_maxTextureTime = m_runningMaxTexture;
    m_runningMinQueue = 2147483647;
    m_runningMaxTexture = 0;
    m_windowStart = std::chrono::steady_clock::now();
}

SamplePtr CVideoRender::takeSample(bool* secondField)
{
    SamplePtr sample;
    *secondField = false;
    if (m_heldField) {
        sample = std::move(m_heldField);
        *secondField = true;
    } else if (m_savedSample) {
        sample = std::move(m_savedSample);
    } else if (m_decodeQueue) {
        m_decodeQueue->TryPop(&sample);
    }
    return sample;
}

// False when the marker was handled and nothing follows it yet.
bool CVideoRender::handleControlMarker(SamplePtr* sample, int64_t now)
{
    logQueues("Get Seeked!!", now);
    const bool pending = m_decoderSeekPending.load() != 0;
    const int32_t value = (*sample)->controlValue;
    if (!((pending && value == CONTROL_SEEK) || (!pending && value == CONTROL_LOOP))) {
        m_log.log("Get Seeked[%ld]! Not Handle", long(m_seekTarget));
        logQueues("Get Seeked! Not Handle", now);
        return true;
    }
    m_log.log("Get Seeked[%ld]", long(m_seekTarget));
    m_decoderSeekPending = 0;
    m_firstFramePending = 1;
    m_seekRequested = 0;
    m_endOfStream = false;
    int32_t seeking = PS_SEEKING;
    m_playState.compare_exchange_strong(seeking, PS_SEEK_COMPLETE);
    SamplePtr next;
    const bool more = m_decodeQueue && m_decodeQueue->TryPop(&next);
    *sample = std::move(next);
    return more;
}

void CVideoRender::handleEndMarker(const CMediaSample& sample, int64_t now)
{
    m_endError = sample.endCode;
    PlayerCoreLog::debugLog("VideoRender File=%s EndOfStream , Now=%08lld, Err=%08d, DecodeQueue=%d", m_nameText.c_str(),
                            static_cast<long long>(now), m_endError, m_decodeQueue ? m_decodeQueue->Count() : 0);
    m_endPosition = m_largestPts;
    if (m_owner && IsDeviceName(m_name)) {
        // A device keeps running: its end is reported and frames are still taken.
        CPlayStatusEvent::post(PS_STOPED, STATUS_KIND_FILE, int64_t(reinterpret_cast<intptr_t>(m_owner)), m_endError);
        return;
    }
    m_log.log("Get EndOfStream = %d!", m_endError);
    m_endOfStream = true;
}

CVideoRender::FrameTiming CVideoRender::timingOf(const CMediaSample& sample, bool secondField) const
{
    FrameTiming timing{sample.position, sample.duration};
    const AVFrame* frame = sample.frame();
    if (m_fieldMode == 2 && frame && frame->interlaced_frame) {
        timing.duration = sample.duration / 2;
        if (secondField)
            timing.pts += sample.duration / 2;
    }
    return timing;
}

void CVideoRender::noteTiming(const FrameTiming& timing)
{
    if (timing.duration == 16 || timing.duration == 17)
        m_sixtyFrames = true;
    m_knownEnd = std::max(m_knownEnd, timing.pts + timing.duration);
    m_largestPts = std::max(m_largestPts, timing.pts);
    m_lastDuration = timing.duration;
}

bool CVideoRender::catchUpApplies() const
{
    if (!OvEngineSwitches::DropFrame())
        return false;
    const int32_t state = m_playState.load();
    if (state == PS_PLAYING)
        return isTimed() || m_name.compare(0, 4, L"NDI:") == 0;
    return state == PS_PAUSED && m_sourceKind == kLiveStream;
}

// Drops late samples; false when the upload stops (nothing left to show).
bool CVideoRender::catchUp(SamplePtr* sample, FrameTiming* timing, int64_t now, bool heldField)
{
    if (!catchUpApplies())
        return true;
    if (!(timing->pts + timing->duration < now && m_decodeQueue && m_decodeQueue->Count() > 0 &&
          ++m_catchUps < kMaxCatchUps && !heldField)) {
        m_catchUps = 0;
        return true;
    }
    // Samples are popped, never looked at in place: the decoder may flush the
    // queue at any moment. A sample that follows the next one and is no frame
    // is kept, in order, as the saved sample.
    SamplePtr next;
    if (!m_decodeQueue->TryPop(&next))
        return false;
    SamplePtr after;
    for (int i = 0; i < 4 && next->frame(); ++i) {
        const FrameTiming head = timingOf(*next, false);
        if (head.pts + head.duration >= now || !m_decodeQueue->TryPop(&after))
            break;
        if (!after->frame())
            break;
        ++m_dropped;
        next = std::move(after);
    }
    if (!next->frame()) {
        logSavedSample(*next);
        m_savedSample = std::move(next);
        return true;
    }
    ++m_dropped;
    *sample = std::move(next);
    *timing = timingOf(**sample, false);
    noteTiming(*timing);
    if (after) {
        logSavedSample(*after);
        m_savedSample = std::move(after);
    }
    return true;
}

void CVideoRender::logSavedSample(const CMediaSample& saved)
{
    if (saved.endOfStream)
        PlayerCoreLog::debugLog("VideoRender File=%s Save Last Sampler EndOfStream", m_nameText.c_str());
    else if (saved.control)
        PlayerCoreLog::debugLog("VideoRender File=%s Save Last Sampler Seeked", m_nameText.c_str());
}

void CVideoRender::ExecM2V(int64_t now, bool force)
{
    const int32_t state = m_playState.load();
    if (m_seekRequested.load() != 0 || force) {
        recycleRenderQueue();
        m_heldField.reset();
    }
    updateQueueWindow();
    VideoFrameSlot* slot = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_renderMutex);
        slot = m_freeQueue.empty() ? nullptr : m_freeQueue.front();
    }
    if (!slot && !force)
        return;
    if (m_endOfStream && m_decoderSeekPending.load() == 0)
        return;
    bool secondField = false;
    SamplePtr sample = takeSample(&secondField);
    if (!sample)
        return;
    if (sample->control && !handleControlMarker(&sample, now))
        return;
    if (sample->endOfStream) {
        handleEndMarker(*sample, now);
        return;
    }
    if (m_seekRequested.load() != 0 || force || !m_renderEnabled || !m_item || !sample->frame() || !slot ||
        !m_renderer) {
        if (state == PS_PLAYING)
            ++m_breaks;
        return;
    }
    if (sample->frame()->interlaced_frame && !secondField && m_pendingFieldMode >= 0) {
        m_fieldMode = m_pendingFieldMode;
        m_pendingFieldMode = -1;
    }
    FrameTiming timing = timingOf(*sample, secondField);
    noteTiming(timing);
    if (!catchUp(&sample, &timing, now, secondField))
        return;
    AVFrame* frame = sample->frame();
    m_width = frame->width;
    m_height = frame->height;
    m_pixelFormat = frame->format;
    if (!prepareSlotTexture(slot, frame))
        return;
    slot->pts = timing.pts;
    slot->duration = timing.duration;
    static const int yuvFormats[] = {AV_PIX_FMT_YUV420P, AV_PIX_FMT_YUV422P, AV_PIX_FMT_YUV444P, AV_PIX_FMT_YUYV422,
                                     AV_PIX_FMT_UYVY422};
    if (std::find(std::begin(yuvFormats), std::end(yuvFormats), frame->format) != std::end(yuvFormats) ||
        (frame->format == AV_PIX_FMT_DXVA2_VLD && m_mediaType == 1))
        m_yuvContent = true;
    bool holdSample = false;
    const auto started = std::chrono::steady_clock::now();
    const bool uploaded = uploadFrame(frame, slot, timing, secondField, &holdSample);
    m_runningMaxTexture = std::max<int32_t>(m_runningMaxTexture, int32_t(msSince(started)));
    if (holdSample)
        m_heldField = std::move(sample);
    if (uploaded)
        enqueueSlot(slot);
}

void CVideoRender::enqueueSlot(VideoFrameSlot* slot)
{
    ++m_uploaded;
    std::lock_guard<std::mutex> lock(m_renderMutex);
    auto it = std::find(m_freeQueue.begin(), m_freeQueue.end(), slot);
    if (it != m_freeQueue.end())
        m_freeQueue.erase(it);
    m_renderQueue.push_back(slot);
}

// Pushed pictures name the texture they belong to in their crop fields: the
// texture size in right/bottom and the picture's corner in left/top. Those
// come from the host, so the picture must lie inside a texture we can make.
bool CVideoRender::explicitTextureSize(const AVFrame* frame, int32_t* width, int32_t* height) const
{
    if (frame->crop_right == 0 || frame->crop_bottom == 0)
        return false;
    *width = int32_t(std::min<size_t>(frame->crop_right, INT32_MAX));
    *height = int32_t(std::min<size_t>(frame->crop_bottom, INT32_MAX));
    return true;
}

static bool explicitRectFits(const AVFrame* frame, int32_t width, int32_t height)
{
    return width <= MaxTextureSize::width() && height <= MaxTextureSize::height() &&
           frame->crop_left < size_t(width) && frame->crop_top < size_t(height) &&
           frame->crop_left + size_t(frame->width) <= size_t(width) &&
           frame->crop_top + size_t(frame->height) <= size_t(height);
}

// Gives the slot a texture of the frame's size; false when the frame cannot be shown.
bool CVideoRender::prepareSlotTexture(VideoFrameSlot* slot, const AVFrame* frame)
{
    int32_t width = frame->width;
    int32_t height = frame->height;
    const bool explicitSize = explicitTextureSize(frame, &width, &height);
    if (explicitSize && !explicitRectFits(frame, width, height)) {
        qCWarning(lcPlayerCore, "video frame %dx%d at %zu,%zu does not fit its texture of %dx%d; skipped", frame->width,
                  frame->height, frame->crop_left, frame->crop_top, width, height);
        return false;
    }
    if (slot->texture != 0 && (slot->width != width || slot->height != height)) {
        m_log.log("DeleteTexture: 0x%p", reinterpret_cast<void*>(slot->texture));
        if (m_current && m_current->texture == slot->texture)
            m_current->texture = 0;
        releaseSlotTexture(slot);
    }
    if (slot->texture == 0) {
        if (!m_renderer->CreateTexture(width, height, 1, 0, &slot->texture)) {
            qCWarning(lcPlayerCore, "no %dx%d texture for a video frame of %ls", width, height, m_name.c_str());
            slot->texture = 0;
            return false;
        }
        m_log.log("CreateTexture: 0x%p", reinterpret_cast<void*>(slot->texture));
    }
    slot->width = width;
    slot->height = height;
    if (explicitSize) {
        trimSlotsTo(1, slot);
    } else {
        std::lock_guard<std::mutex> lock(m_renderMutex);
        for (; m_slotCount < 2; ++m_slotCount)
            m_freeQueue.push_back(new VideoFrameSlot());
    }
    return true;
}

// Deletes slots, oldest shown first, until count are left; keep survives.
void CVideoRender::trimSlotsTo(int32_t count, VideoFrameSlot* keep)
{
    std::vector<VideoFrameSlot*> gone;
    {
        std::lock_guard<std::mutex> lock(m_renderMutex);
        while (m_slotCount > count && !m_renderQueue.empty()) {
            gone.push_back(m_renderQueue.front());
            m_renderQueue.pop_front();
            --m_slotCount;
        }
        for (auto it = m_freeQueue.begin(); m_slotCount > count && it != m_freeQueue.end();) {
            if (*it == keep) {
                ++it;
                continue;
            }
            gone.push_back(*it);
            it = m_freeQueue.erase(it);
            --m_slotCount;
        }
    }
    for (VideoFrameSlot* slot : gone) {
        if (m_current && m_current->texture == slot->texture)
            m_current->texture = 0;
        releaseSlotTexture(slot);
        delete slot;
    }
}

bool CVideoRender::uploadFrame(AVFrame* frame, VideoFrameSlot* slot, const FrameTiming& timing, bool secondField,
                               bool* holdSample)
{
    int32_t result = -1;
    if (frame->interlaced_frame)
        result = uploadInterlaced(frame, slot, timing, secondField, holdSample);
    if (result != 0) {
        const TextureUploadParams plain{0, 0, 0};
        result = m_renderer->UpdateTexture(frame, 0, &plain, slot->texture);
        if (result == 1)
            result = uploadConverted(frame, slot->texture);
    }
    return result == 0;
}

int32_t CVideoRender::uploadInterlaced(AVFrame* frame, VideoFrameSlot* slot, const FrameTiming& timing,
                                       bool secondField, bool* holdSample)
{
    if (m_deinterlacer == 0) {
        const VideoProcessorDesc desc{frame->width, frame->height, 7};
        if (!m_renderer->CreateVideoProcessor(&desc, &m_deinterlacer))
            m_deinterlacer = 0;
    }
    const int32_t topFirst = frame->top_field_first ? 1 : 0;
    int32_t field = topFirst;
    if (m_fieldMode == 1) {
        field = 1 - topFirst;
    } else if (m_fieldMode == 2) {
        // Top field first: the first pass shows field 0 and keeps the sample for field 1.
        field = (secondField ? 1 : 0) ^ (topFirst ? 0 : 1);
        *holdSample = !secondField;
    }
    const TextureUploadParams params{timing.pts, timing.duration, field};
    return m_renderer->UpdateTexture(frame, m_deinterlacer, &params, slot->texture);
}

static bool convertsToBgra(int format)
{
    switch (format) {
    case AV_PIX_FMT_YUV420P: case AV_PIX_FMT_YUYV422: case AV_PIX_FMT_RGB24: case AV_PIX_FMT_BGR24:
    case AV_PIX_FMT_ARGB: case AV_PIX_FMT_RGBA: case AV_PIX_FMT_ABGR: case AV_PIX_FMT_BGRA:
    case AV_PIX_FMT_GBRP: case AV_PIX_FMT_0RGB: case AV_PIX_FMT_RGB0: case AV_PIX_FMT_0BGR: case AV_PIX_FMT_BGR0:
        return true;
    default:
        return false;
    }
}

// One conversion into a layout the renderer takes; a renderer that refuses
// that as well gets no second try, so the frame is skipped.
int32_t CVideoRender::uploadConverted(AVFrame* frame, RenderObjectId texture)
{
    if (convertsToBgra(frame->format))
        m_conversionTarget = AV_PIX_FMT_BGRA;
    const AVPixelFormat target = AVPixelFormat(m_conversionTarget);
    m_swsContext = sws_getCachedContext(m_swsContext, frame->width, frame->height, AVPixelFormat(frame->format),
                                        frame->width, frame->height, target, SWS_POINT, nullptr, nullptr, nullptr);
    if (!m_swsContext) {
        av_log(nullptr, AV_LOG_ERROR, "Cannot initialize the conversion context\n");
        PlayerCoreLog::debugLog("----------CVideoRender::ExecM2V中的ColorSpace函数调用失败！-----------");
        return -1;
    }
    if (!m_converted && !(m_converted = av_frame_alloc()))
        return -1;
    if (!m_conversionBuffer && !(m_conversionBuffer = av_frame_alloc()))
        return -1;
    av_frame_unref(m_converted);
    // The converted picture reuses one buffer while its size and layout stay
    // and no one else holds it: large blocks are mapped afresh on every
    // allocation, so a buffer per frame would cost a mapping per frame.
    const bool reusable = m_conversionBuffer->buf[0] && m_conversionBuffer->format == target
        && m_conversionBuffer->width == frame->width && m_conversionBuffer->height == frame->height
        && av_frame_is_writable(m_conversionBuffer);
    if (!reusable) {
        av_frame_unref(m_conversionBuffer);
        m_conversionBuffer->format = target;
        m_conversionBuffer->width = frame->width;
        m_conversionBuffer->height = frame->height;
        if (av_frame_get_buffer(m_conversionBuffer, 0) < 0)
            return -1;
    }
    if (av_frame_ref(m_converted, m_conversionBuffer) < 0)
        return -1;
    av_frame_copy_props(m_converted, frame);
    m_converted->crop_left = frame->crop_left;
    m_converted->crop_top = frame->crop_top;
    m_converted->crop_right = frame->crop_right;
    m_converted->crop_bottom = frame->crop_bottom;
    sws_scale(m_swsContext, frame->data, frame->linesize, 0, frame->height, m_converted->data, m_converted->linesize);
    const TextureUploadParams plain{0, 0, 0};
    const int32_t result = m_renderer->UpdateTexture(m_converted, 0, &plain, texture);
    if (result == 1)
        qCWarning(lcPlayerCore, "the renderer takes neither pixel format %d nor its conversion %d; frame skipped",
                  frame->format, int(target));
    return result;
}
