// The output's encode pipeline: opening and tearing down the muxer and the
// encoders, encoding pictures and sound, and the binding to the audio mixer.
#include "outputs/COutput.h"

#include "interfaces/IFileRender.h"
#include "outputs/FFMediaAudioEncoder.h"
#include "outputs/FFMediaH26XEncoder.h"
#include "outputs/FFMuxer.h"
#include "outputs/FFRtmpMuxer.h"
#include "outputs/FFTcpMuxer.h"
#include "outputs/OvBgraToYuv420.h"
#include "outputs/OutputsLog.h"
#include "playback/CAudioMixer.h"
#include "sources/CMediaSample.h"
#include "sources/MediaFrames.h"

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/imgutils.h>
}

namespace {
constexpr const char* kIoTimeout = "10000000";
constexpr const char* kStreamProtocols = "rtmp,rtmps,tcp,tls";
// A push server that takes the connection and never answers holds the
// start (and whoever waits for it, a closing project) this long at most.
constexpr const char* kStreamIoTimeout = "5000000";
constexpr int64_t kDropWindowMs = 100;
constexpr int kUhdWidth = 3840;
constexpr int kUhdHeight = 2160;
constexpr int kPictureAlign = 64;  // rows and planes, for the converter's and encoder's vector code
const char* const kCrfValues[] = {nullptr, "25", "20", "15"};
} // namespace

int COutput::openMuxer(const OutputParams& params)
{
    std::unique_ptr<FFMuxer> muxer;
    if (params.url.compare(0, 4, "rtmp") == 0) {
        auto rtmp = std::make_unique<FFRtmpMuxer>(params.url, params.listen);
        rtmp->SetOption("rw_timeout", kStreamIoTimeout);
        // A stream address comes from projects and remote clients: whatever
        // it says, a push only ever talks RTMP over the network.
        rtmp->SetOption("protocol_whitelist", kStreamProtocols);
        muxer = std::move(rtmp);
    } else if (params.url.compare(0, 3, "tcp") == 0) {
        const std::string listenUrl = params.url + "?listen=1";
        if (listenUrl.size() > kMaxListenUrl) {
            qCWarning(lcOutputs, "the TCP address is longer than %zu characters; refused", kMaxListenUrl);
            return -1;
        }
        auto tcp = std::make_unique<FFTcpMuxer>(listenUrl);
        tcp->SetOption("rw_timeout", kIoTimeout);
        tcp->SetOption("timeout", kIoTimeout);
        muxer = std::move(tcp);
    } else {
        muxer = std::make_unique<FFMuxer>(params.url, "mp4", false);
    }
    muxer->SetThreaded();
    m_muxer = std::move(muxer);
    return 0;
}

int COutput::openVideoEntry(const OutputParams& params)
{
    int codec = params.videoCodec;
    if (params.url.compare(0, 4, "rtmp") == 0)
        codec = FFMediaH26XEncoder::kCodecH264;
    if (codec == 0)
        codec = params.width >= kUhdWidth || params.height >= kUhdHeight ? FFMediaH26XEncoder::kCodecH265
                                                                          : FFMediaH26XEncoder::kCodecH264;
    std::unique_ptr<FFMediaH26XEncoder> encoder;
    if (codec == FFMediaH26XEncoder::kCodecH265)
        encoder = std::make_unique<FFMediaH265Encoder>();
    else
        encoder = std::make_unique<FFMediaH264Encoder>();
    if (!encoder->Context() || params.width <= 0 || params.height <= 0 || !(params.frameRate > 0))
        return -1;
    encoder->SetBitRate(static_cast<int64_t>(params.videoBitRate) * 1024);
    encoder->SetFrameRate(params.frameRate);
    encoder->SetSize(params.width, params.height);
    encoder->SetThreaded();
    if (params.quality >= 1 && params.quality <= 3)
        encoder->SetOption("crf", kCrfValues[params.quality]);
    if (m_muxer->NeedsGlobalHeader())
        encoder->SetGlobalHeader();
    if (encoder->Open() < 0)
        return -1;
    m_videoEntry = std::make_unique<OutputEncodeEntry>();
    m_videoEntry->encoder = std::move(encoder);
    m_videoEntry->encoder->AddReceiver(m_muxer.get());
    return m_muxer->AddStream(m_videoEntry->encoder.get(), AVRational{1, 1000}) < 0 ? -1 : 0;
}

int COutput::openAudioEntry(const OutputParams& params)
{
    auto encoder = std::make_unique<FFMediaAudioEncoder>(params.audioCodec);
    if (!encoder->Context())
        return -1;
    encoder->SetBitRate(static_cast<int64_t>(params.audioBitRate) * 1024);
    encoder->SetChannels(params.channels);
    encoder->SetSampleRate(params.sampleRate);
    encoder->SetThreaded();
    if (m_muxer->NeedsGlobalHeader())
        encoder->SetGlobalHeader();
    if (encoder->Open() < 0)
        return -1;
    auto entry = std::make_unique<OutputEncodeEntry>();
    entry->encoder = std::move(encoder);
    entry->encoder->AddReceiver(m_muxer.get());
    if (m_muxer->AddStream(entry->encoder.get(), AVRational{1, 1000}) < 0)
        return -1;
    bindAudioSource(entry.get(), params.audioInput);
    std::lock_guard<std::mutex> lock(m_pipelineLock);
    m_audioEntries.push_back(std::move(entry));
    return 0;
}

int COutput::openPipeline(const OutputParams& params)
{
    const bool withAudio = params.audioDevice >= -1;
    if (params.videoInputCount <= 0 && !params.audioInput && !withAudio) {
        qCWarning(lcOutputs, "the output has neither pictures nor sound to encode");
        return -1;
    }
    m_videoScratch = av_frame_alloc();
    m_audioScratch = av_frame_alloc();
    if (!m_videoScratch || !m_audioScratch)
        return -1;
    if (openMuxer(params) != 0)
        return -1;
    if (params.videoInputCount > 0 && openVideoEntry(params) != 0) {
        qCWarning(lcOutputs, "the video encoder cannot be opened");
        return -1;
    }
    if (withAudio && openAudioEntry(params) != 0) {
        qCWarning(lcOutputs, "the audio encoder cannot be opened");
        return -1;
    }
    m_muxer->SetOwner(this);
    if (m_muxer->Open() < 0)
        return -1;
    m_videoTimeOffset = 0;
    return 0;
}

void COutput::bindMixer(const OutputParams& params)
{
    if (!m_mixer || m_audioEntries.empty())
        return;
    OutputEncodeEntry* entry = m_audioEntries.front().get();
    if (isRtmpUrl(params.url)) {
        m_mixer->AddEncodeStreamGetter(this, entry, params.audioDevice);
    } else {
        m_mixer->SetEncode(entry, this);
        if (!m_mixer->SetEncodeDevice(params.audioDevice))
            qCWarning(lcOutputs, "sound device %d has no open stream; the output's sound follows the device set before",
                      params.audioDevice);
    }
}

void COutput::unbindMixer(const OutputParams& params)
{
    if (!m_mixer || m_audioEntries.empty())
        return;
    OutputEncodeEntry* entry = m_audioEntries.front().get();
    if (isRtmpUrl(params.url)) {
        entry->encoder->Abort();
        m_mixer->RemoveEncodeStreamGetter(this, entry);
    } else {
        m_mixer->SetEncode(nullptr, nullptr);
    }
}

void COutput::bindAudioSource(OutputEncodeEntry* entry, IOrvaneMedia* media)
{
    if (entry->boundSource)
        entry->boundSource->Release();
    entry->boundSource = nullptr;
    if (media && dynamic_cast<IFileRender*>(media)) {
        media->AddRef();
        entry->boundSource = media;
    }
}

// Encoders drain into the muxer first, so that a recording keeps its last
// pictures; then the muxer writes what is queued and its trailer.
void COutput::teardownPipeline()
{
    std::lock_guard<std::mutex> lock(m_pipelineLock);
    for (auto& entry : m_audioEntries)
        entry->encoder->Stop();
    if (m_videoEntry)
        m_videoEntry->encoder->Stop();
    if (m_muxer) {
        m_muxer->EndQueues();
        for (auto& entry : m_audioEntries)
            entry->encoder->RemoveReceiver(m_muxer.get());
        if (m_videoEntry)
            m_videoEntry->encoder->RemoveReceiver(m_muxer.get());
        m_muxer->Close();
        m_muxer.reset();
    }
    for (auto& entry : m_audioEntries)
        bindAudioSource(entry.get(), nullptr);
    m_audioEntries.clear();
    m_videoEntry.reset();
    av_frame_free(&m_videoScratch);
    av_frame_free(&m_audioScratch);
    // Buffers still out (none once the encoder stopped) free themselves later.
    av_buffer_pool_uninit(&m_videoPool);
    m_videoPoolBytes = 0;
}

// The encoder's input pictures come from a pool sized for the output: the
// encoder copies a picture in and lets it go, so a few buffers serve the
// whole run, mapped once, instead of a fresh 4:2:0 picture (and its page
// faults) per frame.
bool COutput::takePooledPicture(int width, int height)
{
    av_frame_unref(m_videoScratch);
    const int bytes = av_image_get_buffer_size(AV_PIX_FMT_YUV420P, width, height, kPictureAlign);
    if (bytes <= 0)
        return false;
    if (m_videoPool && m_videoPoolBytes != bytes)
        av_buffer_pool_uninit(&m_videoPool);
    if (!m_videoPool) {
        m_videoPool = av_buffer_pool_init(size_t(bytes), nullptr);
        m_videoPoolBytes = bytes;
    }
    AVBufferRef* buffer = m_videoPool ? av_buffer_pool_get(m_videoPool) : nullptr;
    if (!buffer)
        return false;
    m_videoScratch->buf[0] = buffer;
    m_videoScratch->width = width;
    m_videoScratch->height = height;
    m_videoScratch->format = AV_PIX_FMT_YUV420P;
    return av_image_fill_arrays(m_videoScratch->data, m_videoScratch->linesize, buffer->data, AV_PIX_FMT_YUV420P,
                                width, height, kPictureAlign)
        >= 0;
}

void COutput::encodeVideo(const uint8_t* bgra, int32_t pitch, int64_t sourceTime)
{
    OutputEncodeEntry& entry = *m_videoEntry;
    AVCodecContext* context = entry.encoder->Context();
    const int w = context->width, h = context->height;
    if (!takePooledPicture(w, h)) {
        qCWarning(lcOutputs, "a picture cannot be converted for the encoder; dropped");
        return;
    }
    OvBgraToYuv420::convert(bgra, pitch, w, h, m_videoScratch->data, m_videoScratch->linesize);

    if (entry.firstSourceTime == kNoTime)
        entry.firstSourceTime = sourceTime;
    const int64_t last = entry.lastSourceTime;
    if (last != kNoTime && last >= sourceTime && last - sourceTime <= kDropWindowMs) {
        av_log(nullptr, AV_LOG_VERBOSE, "drop video frame, src_pts=%lld\n", static_cast<long long>(sourceTime));
        return;
    }
    if (last != kNoTime && last >= sourceTime) {
        // The source clock went back: a new time base keeps the encoded times rising.
        m_videoTimeOffset += std::max<int64_t>(0, entry.frameDuration + last - entry.firstSourceTime);
        av_log(nullptr, AV_LOG_INFO, "reset video pts base=%ld\n", static_cast<long>(m_videoTimeOffset));
        entry.firstSourceTime = sourceTime;
    }
    const int64_t corrected = sourceTime - entry.firstSourceTime + m_videoTimeOffset;
    entry.lastSourceTime = sourceTime;
    entry.frameDuration = static_cast<int64_t>(1000.0 / av_q2d(context->framerate));
    entry.lastEncodeTime.store(corrected);
    m_videoScratch->pts = av_rescale_q(corrected, AVRational{1, 1000}, context->time_base);
    av_log(nullptr, AV_LOG_VERBOSE, "send video frame to encode, src pts=%lld, fix pts = %lld, encode pts = %lld\n",
           static_cast<long long>(sourceTime), static_cast<long long>(corrected),
           static_cast<long long>(m_videoScratch->pts));
    entry.encoder->SendFrame(m_videoScratch);
}

int32_t COutput::EncodeAudio(OutputEncodeEntry* entry, void*, CMediaSample* sample)
{
    AVFrame* frame = sample ? sample->frame() : nullptr;
    if (!entry || !frame || frame->pts == AV_NOPTS_VALUE || frame->sample_rate <= 0)
        return -1;
    const int64_t timeMs = av_rescale_q(frame->pts, AVRational{1, frame->sample_rate}, AVRational{1, 1000});
    av_log(nullptr, AV_LOG_VERBOSE, "send audio frame to encode, pts=%lld\n", static_cast<long long>(timeMs));
    std::unique_lock<std::mutex> lock(m_pipelineLock, std::try_to_lock);
    if (!lock.owns_lock() || !m_audioScratch)
        return -1;
    if (m_running.encodeDuration > 0 && timeMs >= m_running.encodeDuration)
        return AVERROR_EOF;
    if (av_frame_ref(m_audioScratch, frame) < 0)
        return -1;
    m_audioScratch->pts = av_rescale_q(frame->pts, AVRational{1, frame->sample_rate},
                                       entry->encoder->Context()->time_base);
    const int result = entry->encoder->SendFrame(m_audioScratch);
    av_frame_unref(m_audioScratch);
    entry->lastSourceTime = timeMs;
    entry->frameDuration = frame->nb_samples * 1000LL / frame->sample_rate;
    return result;
}

int64_t COutput::GetLastVideoTime()
{
    std::unique_lock<std::mutex> lock(m_pipelineLock, std::try_to_lock);
    return lock.owns_lock() && m_videoEntry ? m_videoEntry->lastEncodeTime.load() : kNoTime;
}

int64_t COutput::MuxedPackets() const
{
    return m_muxer ? m_muxer->PacketCount() : 0;
}

int64_t COutput::VideoFramesEncoded() const
{
    return m_videoEntry ? m_videoEntry->encoder->FramesSent() : 0;
}
