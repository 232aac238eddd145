#include "sources/CVideoCaptureDecoder.h"

#include "engine/PlayerCoreLog.h"
#include "sources/MediaUtils.h"

#include "process/OvV4l2Devices.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
}

#include <QString>

#include <mutex>

namespace {
constexpr int kPassSleepMs = 10;
constexpr size_t kFriendlyNameChars = 127;
constexpr size_t kDisplayNameChars = 255;

std::mutex g_devicesLock;
std::vector<CaptureDeviceRecord> g_devices;
std::string g_deviceFolder = "/dev";

int captureInterrupt(void* opaque)
{
    return static_cast<const CVideoCaptureDecoder*>(opaque)->StopRequested() ? 1 : 0;
}
} // namespace

void CVideoCaptureDecoder::SetDeviceFolder(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(g_devicesLock);
    g_deviceFolder = folder;
}

std::vector<CaptureDeviceRecord> CVideoCaptureDecoder::enumerateVideoCaptureDevices()
{
    std::lock_guard<std::mutex> lock(g_devicesLock);
    g_devices.clear();
    for (const OvCaptureDeviceInfo& device : OvV4l2Devices::list(QString::fromStdString(g_deviceFolder))) {
        CaptureDeviceRecord record;
        record.index = static_cast<int32_t>(g_devices.size());
        record.friendlyName = device.name.left(kFriendlyNameChars).toStdWString();
        record.displayName = device.path.left(kDisplayNameChars).toStdWString();
        g_devices.push_back(record);
    }
    return g_devices;
}

CVideoCaptureDecoder::CVideoCaptureDecoder() = default;

CVideoCaptureDecoder::~CVideoCaptureDecoder()
{
    Close();
}

bool CVideoCaptureDecoder::Reset()
{
    ResetState();
    m_deviceIndex = -1;
    m_width = m_height = 0;
    m_pixelFormat = -1;
    m_streamIndex = -1;
    avcodec_free_context(&m_codec);
    if (m_format)
        avformat_close_input(&m_format);
    m_stopRequest.store(false);
    return true;
}

void CVideoCaptureDecoder::Uninit()
{
    Close();
}

bool CVideoCaptureDecoder::Open(int32_t deviceIndex, const wchar_t*)
{
    const std::vector<CaptureDeviceRecord> devices = enumerateVideoCaptureDevices();
    // The index is checked before any record is taken.
    if (devices.empty() || deviceIndex < 0 || deviceIndex >= static_cast<int32_t>(devices.size())) {
        PlayerCoreLog::errorLog("CVideoCaptureDecoder::Open no video capture device %d (%zu found)", deviceIndex,
                                devices.size());
        return false;
    }
    m_deviceIndex = deviceIndex;
    m_deviceName = devices[static_cast<size_t>(deviceIndex)].displayName;
    m_state.store(PS_OPENING);
    return openDevice(QString::fromStdWString(m_deviceName).toStdString());
}

bool CVideoCaptureDecoder::openDevice(const std::string& path)
{
    static std::once_flag registered;
    std::call_once(registered, [] { avdevice_register_all(); });
    const AVInputFormat* input = av_find_input_format("video4linux2");
    m_format = avformat_alloc_context();
    if (!input || !m_format)
        return false;
    m_format->interrupt_callback.callback = &captureInterrupt;
    m_format->interrupt_callback.opaque = this;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "rw_timeout", "3000", 0);
    int result = avformat_open_input(&m_format, path.c_str(), input, &options);
    av_dict_free(&options);
    if (result < 0) {
        PlayerCoreLog::LogFfmpegError(result);
        m_format = nullptr;
        return false;
    }
    if (avformat_find_stream_info(m_format, nullptr) < 0)
        return false;
    m_streamIndex = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (m_streamIndex < 0)
        return false;
    const AVCodecParameters* parameters = m_format->streams[m_streamIndex]->codecpar;
    const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
    if (!decoder || !(m_codec = avcodec_alloc_context3(decoder))
        || avcodec_parameters_to_context(m_codec, parameters) < 0 || avcodec_open2(m_codec, decoder, nullptr) < 0)
        return false;
    m_width = m_codec->width;
    m_height = m_codec->height;
    m_output.Init("VideoCaptureDecoder", kQueueDepth);
    m_output.Start();
    m_opened.store(true);
    m_state.store(PS_OPENED);
    return true;
}

CBaseInputSource* CVideoCaptureDecoder::Clone()
{
    auto* clone = new (std::nothrow) CVideoCaptureDecoder();
    if (!clone)
        return nullptr;
    return finishClone(clone, clone->Open(m_deviceIndex, m_deviceName.c_str()));
}

void CVideoCaptureDecoder::Close()
{
    m_stopRequest.store(true);
    m_opened.store(false);
    m_running.store(false);
    m_state.store(PS_CLOSING);
    m_output.Abort();
    Wait();
    m_output.Close();
    Reset();
    m_state.store(PS_CLOSED);
}

void CVideoCaptureDecoder::Play()
{
    if (!m_opened.load())
        return;
    m_state.store(PS_PLAYING);
    m_running.store(true);
    if (!CThread::IsRunning())
        Start("VideoCaptureDecoder");
}

void CVideoCaptureDecoder::Pause()
{
    if (!m_opened.load())
        return;
    m_state.store(PS_PAUSED);
    m_running.store(true);
    if (!CThread::IsRunning())
        Start("VideoCaptureDecoder");
}

bool CVideoCaptureDecoder::GetVideoFormat(int32_t* pixelFormat, int32_t* width, int32_t* height, float* pixelAspect)
{
    if (pixelFormat)
        *pixelFormat = m_pixelFormat;
    if (width)
        *width = m_width;
    if (height)
        *height = m_height;
    if (pixelAspect)
        *pixelAspect = 1.0f;
    return true;
}

void CVideoCaptureDecoder::decodePacket(AVPacket* packet, AVFrame* frame, double frameIntervalMs, bool* ended)
{
    // The codec is asked first, so each picture comes out one packet after its own.
    const int received = avcodec_receive_frame(m_codec, frame);
    if (received >= 0) {
        const AVStream* stream = m_format->streams[m_streamIndex];
        const double timeBase = av_q2d(stream->time_base);
        frame->pts = frame->best_effort_timestamp;
        int64_t position = 0;
        if (frame->pts != AV_NOPTS_VALUE) {
            const int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
            position = static_cast<int64_t>(static_cast<double>(frame->pts - start) * timeBase * 1000);
        }
        if (timeBase > 0)
            frame->pkt_duration = static_cast<int64_t>(frameIntervalMs / 1000 / timeBase);
        if (SamplePtr sample = CMediaSample::fromFrame(frame, SAMPLE_VIDEO))
            m_output.Push(std::move(sample));
        m_currentPosition.store(position);
        av_frame_unref(frame);
    } else if (received == AVERROR_EOF) {
        *ended = true;
        return;
    }
    avcodec_send_packet(m_codec, packet);
}

int CVideoCaptureDecoder::ThreadProc()
{
    const AVStream* stream = m_format->streams[m_streamIndex];
    const AVRational rate = av_guess_frame_rate(m_format, const_cast<AVStream*>(stream), nullptr);
    const double intervalMs = rate.num > 0 && rate.den > 0 ? 1000.0 * rate.den / rate.num : 0;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    bool ended = false;
    while (m_running.load() && !ended && packet && frame) {
        if (m_state.load() == PS_PLAYING) {
            if (m_seekRequested.exchange(false)) {
                m_output.Flush();
                m_output.Push(CMediaSample::controlMarker(true, CONTROL_SEEK, 0));
            }
            // Read errors are not fatal: the device is asked again after the pause.
            if (av_read_frame(m_format, packet) >= 0) {
                if (packet->stream_index == m_streamIndex)
                    decodePacket(packet, frame, intervalMs, &ended);
                av_packet_unref(packet);
            }
        }
        sleepPrecise(kPassSleepMs);
    }
    if (ended) {
        avcodec_flush_buffers(m_codec);
        m_output.Push(CMediaSample::endMarker(0));
        m_endOfStream.store(true);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    return 0;
}
