#include "sources/CVideoDecoder.h"

#include "engine/PlayerCoreLog.h"
#include "clock/OvThreadCpuTime.h"
#include "interfaces/PlayerTypes.h"
#include "sources/ClosedKeyFrame.h"
#include "sources/ContinueReadSignal.h"
#include "sources/DecoderInput.h"
#include "sources/HapFrame.h"
#include "sources/MediaUtils.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/buffer.h>
#include <libavutil/hwcontext.h>
#include <libavutil/pixdesc.h>
}

#include <QDir>

#include <cmath>
#include <limits>
#include <mutex>

namespace {
constexpr int64_t kNoSeekTarget = std::numeric_limits<int64_t>::min();
constexpr int kSoftwareOutputDepth = 3;
constexpr int kHardwareOutputDepth = 5;
// Hardware decoders get the first frames at a gentler pace.
constexpr int kThrottledFrames = 10;
constexpr int kThrottleMs = 5;

std::mutex g_renderNodeLock;
std::string g_renderNodeFolder = "/dev/dri";

bool isHardwareCodec(AVCodecID id)
{
    switch (id) {
    case AV_CODEC_ID_MPEG2VIDEO:
    case AV_CODEC_ID_H264:
    case AV_CODEC_ID_VC1:
    case AV_CODEC_ID_WMV3:
    case AV_CODEC_ID_VP9:
    case AV_CODEC_ID_HEVC:
        return true;
    default:
        return false;
    }
}

// VAAPI when the codec offers it before any software format, else the first
// software format.
AVPixelFormat selectVaapiFormat(AVCodecContext*, const AVPixelFormat* formats)
{
    for (const AVPixelFormat* f = formats; *f != AV_PIX_FMT_NONE; ++f) {
        if (*f == AV_PIX_FMT_VAAPI)
            return *f;
        const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(*f);
        if (descriptor && !(descriptor->flags & AV_PIX_FMT_FLAG_HWACCEL))
            return *f;
    }
    return AV_PIX_FMT_NONE;
}
} // namespace

void CVideoDecoder::SetRenderNodeFolder(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(g_renderNodeLock);
    g_renderNodeFolder = folder;
}

CVideoDecoder::CVideoDecoder() : m_pendingPacket(allocPacket()), m_seekTarget(kNoSeekTarget) {}

CVideoDecoder::~CVideoDecoder()
{
    Close();
}

void CVideoDecoder::SetOutputQueue(CQueue* queue)
{
    log("CVideoDecoder::SetOutputQueue");
    m_output = queue;
}

void CVideoDecoder::SetHardwareDecoding(bool enable)
{
    m_hardwareRequested = enable;
}

void CVideoDecoder::SetTextureCheck(std::function<bool(int32_t)> takes)
{
    m_takesTexture = std::move(takes);
}

void CVideoDecoder::SetDecoderThreads(int threads)
{
    m_threads = threads;
}

void CVideoDecoder::SetLightPixelRate(double pixelsPerSecond)
{
    m_lightPixelRate = pixelsPerSecond;
}

int CVideoDecoder::ThreadCount() const
{
    return m_threadCount.load();
}

bool CVideoDecoder::setUpVaapi()
{
    std::string folder;
    {
        std::lock_guard<std::mutex> lock(g_renderNodeLock);
        folder = g_renderNodeFolder;
    }
    const QStringList nodes = QDir(QString::fromStdString(folder))
                                  .entryList({QStringLiteral("renderD*")}, QDir::System | QDir::Files, QDir::Name);
    for (const QString& node : nodes) {
        const std::string path = folder + "/" + node.toStdString();
        AVBufferRef* device = nullptr;
        if (av_hwdevice_ctx_create(&device, AV_HWDEVICE_TYPE_VAAPI, path.c_str(), nullptr, 0) == 0) {
            m_codec->hw_device_ctx = device;
            m_codec->get_format = &selectVaapiFormat;
            PlayerCoreLog::debugLog("VideoDecoder[%p] VAAPI decoding on %s", static_cast<void*>(this), path.c_str());
            return true;
        }
    }
    PlayerCoreLog::debugLog("VideoDecoder[%p] VAAPI not available (%lld render nodes), decoding in software",
                            static_cast<void*>(this), static_cast<long long>(nodes.size()));
    return false;
}

int32_t CVideoDecoder::passThroughFormat() const
{
    const AVCodecParameters* parameters = m_stream->codecpar;
    if (!m_hardwareRequested || !m_takesTexture || parameters->codec_id != AV_CODEC_ID_HAP)
        return 0;
    const HapFrame::Texture texture = HapFrame::textureOfCodecTag(parameters->codec_tag);
    if (texture == HapFrame::None || HapFrame::textureBytes(texture, parameters->width, parameters->height) == 0)
        return 0;
    return m_takesTexture(texture) ? texture : 0;
}

bool CVideoDecoder::openCodec(bool hardwareAllowed)
{
    const AVCodecParameters* parameters = m_stream->codecpar;
    const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
    if (!decoder) {
        PlayerCoreLog::debugLog("VideoDecoder[%p] No codec could be found with id %d", static_cast<void*>(this),
                                parameters->codec_id);
        return false;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        freeCodec();
        m_codec = avcodec_alloc_context3(decoder);
        if (!m_codec || avcodec_parameters_to_context(m_codec, parameters) < 0)
            return false;
        m_codec->pkt_timebase = m_stream->time_base;
        AVDictionary* options = nullptr;
        const bool tryHardware = attempt == 0 && hardwareAllowed && m_hardwareRequested && isHardwareCodec(parameters->codec_id);
        // A stream whose textures are handed on never reaches its codec's decoding.
        m_hardwareActive = (attempt == 0 && m_textureFormat != 0) || (tryHardware && setUpVaapi());
        if (m_hardwareActive) {
            av_dict_set(&options, "threads", "1", 0);
        } else {
            m_threadsAsked = softwareThreads();
            av_dict_set_int(&options, "threads", m_threadsAsked, 0);
        }
        const int result = avcodec_open2(m_codec, decoder, &options);
        if (result < 0)
            m_threadShare.release();
        if (result >= 0) {
            const AVDictionaryEntry* left = av_dict_get(options, "", nullptr, AV_DICT_IGNORE_SUFFIX);
            if (left)
                PlayerCoreLog::debugLog("Option %s not found.\n", left->key);
            av_dict_free(&options);
            m_threadCount.store(m_codec->thread_count);
            return !left;
        }
        av_dict_free(&options);
        PlayerCoreLog::LogFfmpegError(result);
        if (!m_hardwareActive)
            return false;
        m_hardwareActive = false;  // once more in software
        m_textureFormat = 0;
    }
    return false;
}

void CVideoDecoder::freeCodec()
{
    avcodec_free_context(&m_codec);
    m_threadCount.store(0);
}

int CVideoDecoder::softwareThreads()
{
    if (m_threads > 0)
        return m_threads;
    const int share = m_threadShare.take();
    return m_fixedThreads > 0 ? m_fixedThreads : m_threadPlan.threadsWanted(share);
}

bool CVideoDecoder::Open(AVFormatContext* format, int streamIndex, ContinueReadSignal* continueRead)
{
    log("CVideoDecoder::Open");
    if (!format || streamIndex < 0 || streamIndex >= static_cast<int>(format->nb_streams))
        return false;
    m_state.store(PS_OPENING);
    m_format = format;
    m_streamIndex = streamIndex;
    m_stream = format->streams[streamIndex];
    m_continueRead = continueRead;
    const AVRational rate = av_guess_frame_rate(m_format, m_stream, nullptr);
    m_frameInterval = rate.num > 0 && rate.den > 0 ? static_cast<double>(rate.den) / rate.num : 0;
    const AVCodecParameters* parameters = m_stream->codecpar;
    const double pixelRate = m_frameInterval > 0
        ? static_cast<double>(parameters->width) * parameters->height / m_frameInterval
        : 0;
    m_threadPlan.start(pixelRate, ClosedKeyFrame::recognises(parameters->codec_id), m_lightPixelRate);
    m_lastFrameSeconds = std::numeric_limits<double>::quiet_NaN();
    m_textureFormat = passThroughFormat();
    if (!openCodec(true)) {
        m_state.store(PS_OPEN_FAILED);
        PlayerCoreLog::debugLog("VideoDecoder[%p] open failed!!!", static_cast<void*>(this));
        freeCodec();
        m_threadShare.release();
        m_hardwareActive = false;
        m_textureFormat = 0;
        return false;
    }
    if (m_textureFormat != 0 && !prepareTextures()) {
        PlayerCoreLog::debugLog("VideoDecoder[%p] no memory for compressed textures; decoding in software",
                                static_cast<void*>(this));
        m_textureFormat = 0;
        if (!openCodec(false)) {
            m_state.store(PS_OPEN_FAILED);
            freeCodec();
            m_threadShare.release();
            m_hardwareActive = false;
            return false;
        }
    }
    m_stream->discard = AVDISCARD_DEFAULT;
    log("CVideoDecoder::Open %s, %d threads%s", m_codec->codec->name, m_codec->thread_count,
        m_textureFormat != 0 ? ", compressed textures handed on" : m_hardwareActive ? ", VAAPI" : "");
    const char* pixelFormat = av_get_pix_fmt_name(m_codec->pix_fmt);
    PlayerCoreLog::debugLog("VideoDecoder[%p] Video format : Format = %s, Width = %d, Height = %d",
                            static_cast<void*>(this), pixelFormat ? pixelFormat : "none", m_codec->width,
                            m_codec->height);
    if (m_output) {
        m_output->SetCapacity(m_hardwareActive ? kHardwareOutputDepth : kSoftwareOutputDepth);
        m_input.Init("VideoDecoderInput", CQueue::kUnbounded);
        m_input.Start();
        m_output->Start();
        m_opened.store(true);
    }
    m_state.store(PS_OPENED);
    return true;
}

void CVideoDecoder::Play()
{
    log("CVideoDecoder::Play");
    if (!m_opened.load())
        return;
    m_state.store(PS_PLAYING);
    m_running.store(true);
    m_paused.store(false);
    if (!IsRunning())
        Start("CVideoDecoder");
}

void CVideoDecoder::Pause()
{
    log("CVideoDecoder::Pause");
    m_state.store(PS_PAUSED);
    m_paused.store(true);
}

void CVideoDecoder::Seek(int64_t positionMs)
{
    m_seekTarget.store(positionMs);
    m_seekPending.store(true);
}

void CVideoDecoder::resetFields()
{
    m_hasPendingPacket = false;
    m_format = nullptr;
    m_stream = nullptr;
    m_streamIndex = -1;
    m_continueRead = nullptr;
    m_currentPosition.store(0);
    m_seekPending.store(false);
    m_seekTarget.store(kNoSeekTarget);
    m_hardwareActive = false;
    m_deviceLost = false;
    releaseTextures();
    m_textureFormat = 0;
    m_fixedThreads = 0;
    m_packetCount = 0;
    m_frameCount = 0;
}

void CVideoDecoder::Close()
{
    log("CVideoDecoder::Close");
    m_state.store(PS_CLOSING);
    m_running.store(false);
    stopDecoderThread(*this, m_input, m_output);
    av_packet_unref(m_pendingPacket.get());
    freeCodec();
    m_threadShare.release();
    if (m_stream)
        m_stream->discard = AVDISCARD_ALL;
    resetFields();
    m_output = nullptr;  // the owner may free its queue now; the next Open is given one again
    m_opened.store(false);
    m_state.store(PS_CLOSED);
}

bool CVideoDecoder::handleInput(SamplePtr sample, int* result)
{
    if (sample->endOfStream && sample->endCode != 0) {
        avcodec_flush_buffers(m_codec);
        m_output->Push(std::move(sample));
        *result = 0;
        return false;
    }
    if (sample->control) {
        if (sample->flush) {
            avcodec_flush_buffers(m_codec);
            m_output->Flush();
        } else {
            m_seekTarget.store(kNoSeekTarget);
        }
        m_seekPending.store(false);
        m_packetCount = 0;
        m_output->Push(std::move(sample));
        return true;
    }
    if (sample->streamChanged)
        return true;  // audio business
    if (!reopenIfThreadsChange(*sample)) {
        m_output->Push(CMediaSample::endMarker(AVERROR(EINVAL)));
        *result = -1;
        return false;
    }
    if (m_hardwareActive && m_frameCount < kThrottledFrames)
        sleepPrecise(kThrottleMs);
    const AVPacket* packet = sample->packet();
    if (m_textureFormat != 0 && packet && packet->data) {
        takeTexture(*packet);
        ++m_packetCount;
        return true;
    }
    const int sent = sendDecoderPacket(m_codec, *sample, m_pendingPacket.get(), &m_hasPendingPacket);
    if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_EOF) {
        PlayerCoreLog::debugLog("%s: %d decode frame failed, ", m_format->url, m_streamIndex);
    }
    ++m_packetCount;
    return true;
}

int CVideoDecoder::decodeFrame(AVFrame* frame)
{
    while (m_running.load()) {
        if (m_hasTextureFrame) {
            m_hasTextureFrame = false;
            av_frame_move_ref(frame, m_textureFrame);
            ++m_frameCount;
            return 1;
        }
        const int received = avcodec_receive_frame(m_codec, frame);
        if (received >= 0) {
            frame->pts = frame->best_effort_timestamp;
            ++m_frameCount;
            return 1;
        }
        if (received == AVERROR_EOF) {
            avcodec_flush_buffers(m_codec);
            m_output->Push(CMediaSample::endMarker(0));
            return 0;
        }
        // EAGAIN, or a decode error the codec reports once: feed the next packet.
        if (m_input.Count() == 0 && m_continueRead)
            m_continueRead->signal();
        SamplePtr sample = takeDecoderInput(m_input, m_pendingPacket.get(), &m_hasPendingPacket, SAMPLE_VIDEO);
        if (!sample)
            return -1;
        int result = 0;
        if (!handleInput(std::move(sample), &result))
            return result;
    }
    return -1;
}

bool CVideoDecoder::prepareTextures()
{
    const AVCodecParameters* parameters = m_stream->codecpar;
    const auto texture = HapFrame::Texture(m_textureFormat);
    releaseTextures();
    m_textureBytes = HapFrame::textureBytes(texture, parameters->width, parameters->height);
    // Buffers come back to the pool when the renderer lets go of a frame:
    // steady playback maps no new pages.
    m_texturePool = av_buffer_pool_init(m_textureBytes, av_buffer_alloc);
    m_textureFrame = av_frame_alloc();
    if (!m_texturePool || !m_textureFrame) {
        releaseTextures();
        return false;
    }
    return true;
}

void CVideoDecoder::releaseTextures()
{
    av_frame_free(&m_textureFrame);
    m_hasTextureFrame = false;
    av_buffer_pool_uninit(&m_texturePool);  // buffers still held are freed when let go
    m_textureBytes = 0;
}

void CVideoDecoder::takeTexture(const AVPacket& packet)
{
    const AVCodecParameters* parameters = m_stream->codecpar;
    const auto texture = HapFrame::Texture(m_textureFormat);
    AVBufferRef* buffer = av_buffer_pool_get(m_texturePool);
    std::string why = "no memory";
    if (!buffer || !HapFrame::decode(packet.data, size_t(packet.size), texture, parameters->width,
                                     parameters->height, buffer->data, &why)) {
        PlayerCoreLog::debugLog("%s: %d decode frame failed, %s", m_format->url, m_streamIndex, why.c_str());
        av_buffer_unref(&buffer);
        return;
    }
    av_frame_unref(m_textureFrame);
    m_textureFrame->buf[0] = buffer;
    m_textureFrame->data[0] = buffer->data;
    m_textureFrame->linesize[0] = int(HapFrame::blockRowBytes(texture, parameters->width));
    m_textureFrame->format = m_textureFormat;
    m_textureFrame->width = parameters->width;
    m_textureFrame->height = parameters->height;
    m_textureFrame->sample_aspect_ratio = parameters->sample_aspect_ratio;
    m_textureFrame->key_frame = 1;
    m_textureFrame->pict_type = AV_PICTURE_TYPE_I;
    const int64_t pts = packet.pts != AV_NOPTS_VALUE ? packet.pts : packet.dts;
    m_textureFrame->pts = pts;
    m_textureFrame->best_effort_timestamp = pts;
    m_textureFrame->pkt_dts = packet.dts;
    m_hasTextureFrame = true;
}

bool CVideoDecoder::reopenIfThreadsChange(const CMediaSample& sample)
{
    const AVPacket* packet = sample.packet();
    if (m_hardwareActive || m_threads > 0 || m_fixedThreads > 0 || !packet || !(packet->flags & AV_PKT_FLAG_KEY))
        return true;
    // Against what the codec was asked for: a codec without threads runs on
    // one whatever it is given, and would otherwise reopen at every key frame.
    const int wanted = m_threadPlan.threadsWanted(m_threadShare.share());
    if (wanted == m_threadsAsked)
        return true;
    // Falling behind, it takes more threads at any key frame: a few leading
    // pictures of an open group decoded without their earlier reference
    // beat a stream that never catches up.
    const bool urgent = wanted > m_threadsAsked && m_threadPlan.fallingBehind();
    const AVCodecParameters* parameters = m_stream->codecpar;
    if (!urgent
        && !ClosedKeyFrame::startsClosedGroup(parameters->codec_id, parameters->extradata, parameters->extradata_size,
                                              packet->data, packet->size))
        return true;
    return reopenCodec();
}

bool CVideoDecoder::reopenCodec()
{
    // Nothing after a closed key frame refers back: the codec gives out what
    // it holds, and a fresh one starts at the key frame.
    const int before = m_threadsAsked;
    AVFrame* frame = av_frame_alloc();
    if (frame && avcodec_send_packet(m_codec, nullptr) >= 0) {
        while (m_running.load() && avcodec_receive_frame(m_codec, frame) >= 0) {
            frame->pts = frame->best_effort_timestamp;
            deliverFrame(frame, m_frameInterval);
            av_frame_unref(frame);
        }
    }
    av_frame_free(&frame);
    if (!openCodec(false)) {
        // The threads that worked before are kept for good: a decoder that
        // cannot start more threads now should not try again at every key frame.
        PlayerCoreLog::debugLog("VideoDecoder[%p] could not reopen its codec on %d threads; back to %d",
                                static_cast<void*>(this), m_threadsAsked, before);
        m_fixedThreads = before;
        if (!openCodec(false)) {
            PlayerCoreLog::debugLog("VideoDecoder[%p] could not open its codec again", static_cast<void*>(this));
            return false;
        }
    }
    PlayerCoreLog::debugLog("VideoDecoder[%p] reopened at a key frame: %d threads, was %d",
                            static_cast<void*>(this), m_codec->thread_count, before);
    return true;
}

void CVideoDecoder::measureFrameCost(const AVFrame* frame)
{
    const double now = OvThreadCpuTime::seconds();
    const double frameSeconds = frame->best_effort_timestamp == AV_NOPTS_VALUE
        ? std::numeric_limits<double>::quiet_NaN()
        : static_cast<double>(frame->best_effort_timestamp) * av_q2d(m_stream->time_base);
    if (!m_hardwareActive && m_threads == 0 && m_threadsAsked == 1)
        m_threadPlan.noteFrame(now - m_threadCpuSeconds,
                               DecoderThreadPlan::frameStep(frameSeconds, m_lastFrameSeconds, m_frameInterval));
    m_threadCpuSeconds = now;
    m_lastFrameSeconds = frameSeconds;
}

bool CVideoDecoder::downloadHardwareFrame(AVFrame* frame)
{
    if (frame->format != AV_PIX_FMT_VAAPI)
        return true;
    AVFrame* software = av_frame_alloc();
    if (!software)
        return false;
    const int result = av_hwframe_transfer_data(software, frame, 0);
    if (result < 0 || av_frame_copy_props(software, frame) < 0) {
        PlayerCoreLog::LogFfmpegError(result);
        av_frame_free(&software);
        return false;
    }
    av_frame_unref(frame);
    av_frame_move_ref(frame, software);
    av_frame_free(&software);
    return true;
}

void CVideoDecoder::deliverFrame(AVFrame* frame, double frameIntervalSeconds)
{
    frame->sample_aspect_ratio = av_guess_sample_aspect_ratio(m_format, m_stream, frame);
    if (!downloadHardwareFrame(frame))
        return;
    const double durationMs = frameIntervalSeconds * 1000;
    const double timeBase = av_q2d(m_stream->time_base);
    double position = std::numeric_limits<double>::quiet_NaN();
    if (frame->pts != AV_NOPTS_VALUE) {
        const int64_t start = m_stream->start_time == AV_NOPTS_VALUE ? 0 : m_stream->start_time;
        position = static_cast<double>(frame->pts - start) * timeBase * 1000 + 0.5;
    }
    if (timeBase > 0)
        frame->pkt_duration = static_cast<int64_t>(durationMs / 1000 / timeBase);
    const bool hasPosition = !std::isnan(position);
    const int64_t whole = hasPosition ? static_cast<int64_t>(position) : 0;
    if (hasPosition)
        m_currentPosition.store(whole);
    if (m_seekPending.load() || !m_output)
        return;
    const double cutOff = hasPosition ? position - static_cast<double>(whole) : 0;
    const int64_t target = m_seekTarget.load();
    if (hasPosition && target != kNoSeekTarget && static_cast<double>(target) > position + durationMs)
        return;  // ends before the seek target
    SamplePtr sample = CMediaSample::fromFrame(frame, SAMPLE_VIDEO);
    if (!sample)
        return;
    sample->duration = static_cast<int64_t>(durationMs + cutOff);
    sample->position = whole;
    m_output->Push(std::move(sample));
}

int CVideoDecoder::ThreadProc()
{
    log("CVideoDecoder::ThreadProc");
    // No codec: it could not be opened again at a key frame, and the stream ended.
    if (!m_format || !m_stream || !m_output || !m_codec)
        return -1;
    AVFrame* frame = av_frame_alloc();
    if (!frame)
        return -1;
    m_threadCpuSeconds = OvThreadCpuTime::seconds();
    while (m_running.load()) {
        if (m_paused.load()) {
            sleepPrecise(1);
            continue;
        }
        const int decoded = decodeFrame(frame);
        if (decoded < 0)
            break;
        if (decoded > 0) {
            measureFrameCost(frame);
            deliverFrame(frame, m_frameInterval);
        }
        av_frame_unref(frame);
    }
    av_frame_free(&frame);
    return 0;
}

void CVideoDecoder::OnDeviceLost()
{
    log("CVideoDecoder::OnDeviceLost");
    if (m_deviceLost)
        return;
    m_deviceLost = true;
    if (!m_hardwareActive)
        return;
    m_opened.store(false);
    m_state.store(PS_CLOSING);
    m_running.store(false);
    if (m_output) {
        m_output->Flush();
        m_output->Abort();
    }
    m_input.Abort();
    Wait();
    if (m_output)
        m_output->Flush();
    freeCodec();
}

void CVideoDecoder::OnDeviceReset()
{
    log("CVideoDecoder::OnDeviceReset");
    if (!m_deviceLost)
        return;
    m_deviceLost = false;
    if (!m_hardwareActive)
        return;
    if (Open(m_format, m_streamIndex, m_continueRead) && m_opened.load()) {
        log("CVideoDecoder::Play");
        m_state.store(PS_PLAYING);
        m_running.store(true);
        m_paused.store(false);
        Start("CVideoDecoder");
    }
}
