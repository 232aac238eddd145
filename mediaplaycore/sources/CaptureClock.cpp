#include "sources/CaptureClock.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <chrono>

int64_t CaptureClock::MonotonicUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void CaptureClock::Reset()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_started = false;
    m_anchored[0] = m_anchored[1] = false;
}

void CaptureClock::Retime(int input, AVPacket* packet, const AVStream* stream, int64_t nowUs)
{
    if (input < 0 || input >= kInputs || !packet || !stream || packet->pts == AV_NOPTS_VALUE)
        return;
    const AVRational microseconds{1, 1000000};
    const int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_started) {
        m_started = true;
        m_originUs = nowUs;
    }
    if (!m_anchored[input]) {
        m_anchored[input] = true;
        const int64_t sinceStartUs = av_rescale_q(packet->pts - start, stream->time_base, microseconds);
        m_offsetUs[input] = (nowUs - m_originUs) - sinceStartUs;
    }
    const int64_t shift = av_rescale_q(m_offsetUs[input], microseconds, stream->time_base);
    packet->pts += shift;
    if (packet->dts != AV_NOPTS_VALUE)
        packet->dts += shift;
}
