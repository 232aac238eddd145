#include "sources/CaptureSoundInput.h"

#include "engine/PlayerCoreLog.h"
#include "interfaces/PlayerTypes.h"
#include "sources/CMediaSample.h"
#include "sources/CQueue.h"
#include "sources/CaptureClock.h"

extern "C" {
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
}

#include <chrono>
#include <thread>

namespace {
constexpr int kWaitMs = 5;

int soundInterrupt(void* opaque)
{
    return static_cast<const CaptureSoundInput*>(opaque)->ShouldInterrupt() ? 1 : 0;
}
} // namespace

CaptureSoundInput::~CaptureSoundInput()
{
    Close();
}

bool CaptureSoundInput::Open(const char* formatName, const std::string& deviceName, CaptureClock* clock)
{
    avdevice_register_all();
    const AVInputFormat* input = av_find_input_format(formatName);
    if (!input) {
        PlayerCoreLog::errorLog("CaptureSoundInput: the %s input is not available", formatName);
        return false;
    }
    m_deviceName = deviceName;
    m_clock = clock;
    m_format = avformat_alloc_context();
    if (!m_format)
        return false;
    m_format->interrupt_callback.callback = &soundInterrupt;
    m_format->interrupt_callback.opaque = this;
    int result = avformat_open_input(&m_format, deviceName.c_str(), input, nullptr);
    if (result < 0) {
        PlayerCoreLog::errorLog("CaptureSoundInput: the sound device %s could not be opened", deviceName.c_str());
        PlayerCoreLog::LogFfmpegError(result);
        m_format = nullptr;  // freed by FFmpeg
        return false;
    }
    result = avformat_find_stream_info(m_format, nullptr);
    m_streamIndex = result < 0 ? -1 : av_find_best_stream(m_format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (m_streamIndex < 0) {
        PlayerCoreLog::errorLog("CaptureSoundInput: %s gives no sound", deviceName.c_str());
        avformat_close_input(&m_format);
        return false;
    }
    for (unsigned i = 0; i < m_format->nb_streams; ++i)
        if (static_cast<int>(i) != m_streamIndex)
            m_format->streams[i]->discard = AVDISCARD_ALL;
    return true;
}

bool CaptureSoundInput::StartReading(CQueue* audioQueue)
{
    if (!m_format || !audioQueue || IsRunning())
        return false;
    m_queue = audioQueue;
    m_stop.store(false);
    return Start("CaptureSound");
}

void CaptureSoundInput::StopReading()
{
    m_stop.store(true);
    Wait();
}

void CaptureSoundInput::Close()
{
    StopReading();
    if (m_format)
        avformat_close_input(&m_format);
    m_streamIndex = -1;
    m_queue = nullptr;
}

bool CaptureSoundInput::readOnePacket()
{
    AVPacket* packet = av_packet_alloc();
    if (!packet)
        return false;
    const int result = av_read_frame(m_format, packet);
    if (result < 0) {
        av_packet_free(&packet);
        if (result != AVERROR(EAGAIN) && !m_stop.load()) {
            // The picture goes on without sound; the log says why it went quiet.
            PlayerCoreLog::errorLog("CaptureSoundInput: reading %s stopped", m_deviceName.c_str());
            PlayerCoreLog::LogFfmpegError(result);
            m_stop.store(true);
        }
        return false;
    }
    if (packet->stream_index == m_streamIndex) {
        if (m_clock)
            m_clock->Retime(1, packet, m_format->streams[m_streamIndex], CaptureClock::MonotonicUs());
        m_queue->Push(CMediaSample::fromPacket(packet, SAMPLE_AUDIO));
    }
    av_packet_free(&packet);
    return true;
}

int CaptureSoundInput::ThreadProc()
{
    while (!m_stop.load() && !m_queue->IsAborted()) {
        // A live device keeps producing: waiting here only delays, the device buffers.
        if (m_queue->Count() > kPacketsQueued || !readOnePacket())
            std::this_thread::sleep_for(std::chrono::milliseconds(kWaitMs));
    }
    return 0;
}
