#include "outputs/FFTcpMuxer.h"

#include "outputs/OutputsLog.h"
#include "sources/MediaUtils.h"

std::atomic<int> FFTcpMuxer::s_startDelayMs{1000};

FFTcpMuxer::FFTcpMuxer(const std::string& url) : FFMuxer(url, "mpegts", false), m_startDelayMs(s_startDelayMs.load())
{
    m_servesClients = true;  // the URL carries "?listen=1"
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
    Interrupt();
    EndQueues();
    Wait();
}

int FFTcpMuxer::ThreadProc()
{
    int result = 0;
    pause(m_startDelayMs);
    while (!IsStopping()) {
        result = IsIoOpen() ? 0 : openIo();
        if (IsStopping())
            break;  // the client that ended the listen may be our own wake-up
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
