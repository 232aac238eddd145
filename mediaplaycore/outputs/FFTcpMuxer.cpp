#include "outputs/FFTcpMuxer.h"

#include "outputs/OutputsLog.h"
#include "sources/MediaUtils.h"

namespace {
constexpr int kStartDelayMs = 1000;
} // namespace

FFTcpMuxer::FFTcpMuxer(const std::string& url) : FFMuxer(url, "mpegts", false)
{
    SetThreaded();
}

FFTcpMuxer::~FFTcpMuxer()
{
    Close();
}

int FFTcpMuxer::Open()
{
    clearStopping();
    return Start("TcpMuxer") ? 0 : -1;
}

void FFTcpMuxer::Close()
{
    setStopping();
    EndQueues();
    Wait();
}

int FFTcpMuxer::ThreadProc()
{
    int result = 0;
    pause(kStartDelayMs);
    while (!IsStopping()) {
        result = IsIoOpen() ? 0 : openIo();
        if (result >= 0) {
            qCInfo(lcOutputs, "start push tcp stream to %s", LogName().c_str());
            reopenQueues();
            result = writeLoop();
            if (result == AVERROR_EOF)
                break;
        }
        m_lastError.store(result);
        reset();
        // Packets made while nobody listens are dropped, not queued.
        if (!pause(kRelistenDelayMs))
            break;
    }
    qCInfo(lcOutputs, "tcp stream muxer thread will exit, ret=%d, %s", result, LogName().c_str());
    return result;
}
