#include "sources/DecoderThreadShare.h"

extern "C" {
#include <libavutil/cpu.h>
}

#include <algorithm>

std::atomic<int> DecoderThreadShare::s_open{0};

int DecoderThreadShare::threadsFor(int processors, int others)
{
    const int alone = processors > 1 ? std::min(processors + 1, kMaxThreads) : 1;
    const int sharers = std::max(0, others) + 1;
    return (alone + sharers - 1) / sharers;
}

int DecoderThreadShare::take()
{
    if (!m_taken)
        s_open.fetch_add(1);
    m_taken = true;
    return share();
}

int DecoderThreadShare::share() const
{
    const int open = s_open.load();
    return threadsFor(av_cpu_count(), m_taken ? open - 1 : open);
}

void DecoderThreadShare::release()
{
    if (m_taken)
        s_open.fetch_sub(1);
    m_taken = false;
}

int DecoderThreadShare::openDecoders()
{
    return s_open.load();
}
