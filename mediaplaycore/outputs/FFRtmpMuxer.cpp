#include "outputs/FFRtmpMuxer.h"

#include "engine/CPlayStatusEvent.h"
#include "interfaces/PlayerTypes.h"
#include "outputs/OutputsLog.h"
#include "sources/MediaUtils.h"

std::atomic<int> FFRtmpMuxer::s_retryDelayMs{FFRtmpMuxer::kRetryDelayMs};

FFRtmpMuxer::FFRtmpMuxer(const std::string& url, bool listen)
    : FFMuxer(url, "flv", listen), m_retryDelayMs(s_retryDelayMs.load())
{
    m_listen = listen;
    m_servesClients = listen;
    stampFromZero();
}

FFRtmpMuxer::~FFRtmpMuxer()
{
    Close();
}

void FFRtmpMuxer::Close()
{
    // Also interrupts a blocking connect or listen.
    setStopping();
    wakeListen();
    FFMuxer::Close();
}

int FFRtmpMuxer::ThreadProc()
{
    const int result = m_listen ? listenLoop() : pushLoop();
    m_lastError.store(result);
    return result;
}

void FFRtmpMuxer::postStatus(int32_t code) const
{
    if (CPlayStatusEvent* events = CPlayStatusEvent::instance())
        events->postEvent(PLAY_STATUS_EVENT{code, STATUS_KIND_STREAM_OUTPUT, reinterpret_cast<int64_t>(owner()), 0});
}

int FFRtmpMuxer::exitWith(int result)
{
    EndQueues();
    qCInfo(lcOutputs, "push stream muxer thread will exit, ret=%d, %s", result, LogName().c_str());
    return result;
}

int FFRtmpMuxer::pushLoop()
{
    int result = 0;
    for (;;) {
        if (IsStopping())
            return exitWith(0);
        if (IsIoOpen()) {
            result = writeLoop();
        } else {
            // A server that takes the connection and hangs up in the
            // handshake failed this attempt, as one that refuses it does.
            result = hangUpAsBroken(openIo());
            if (result >= 0) {
                m_retries.store(kRetries);
                qCInfo(lcOutputs, "push stream %s recovery", LogName().c_str());
                postStatus(STATUS_STREAM_RECOVERED);
                reopenQueues();
                result = writeLoop();
            }
        }
        if (result == AVERROR_EOF)
            break;  // the queues ended: the output stops
        if (IsStopping())
            return exitWith(0);
        const int remaining = m_retries.load();
        qCWarning(lcOutputs, "push stream %s failed, ret=%d, remaining retries %d", LogName().c_str(), result,
                  remaining);
        if (remaining == 0)
            break;
        m_retries.store(remaining - 1);
        m_lastError.store(result);
        // Packets made while the connection is down are dropped, never queued.
        reset();
        if (!pause(m_retryDelayMs))
            return exitWith(0);
        postStatus(STATUS_STREAM_RETRYING);
    }
    postStatus(STATUS_STREAM_ENDED);
    return exitWith(result);
}

int FFRtmpMuxer::listenLoop()
{
    int result = 0;
    while (!IsStopping()) {
        EndQueues();
        qCInfo(lcOutputs, "listening stream %s", LogName().c_str());
        if (!IsIoOpen()) {
            result = openIo();
            if (result < 0) {
                reset();
                pause(kRelistenDelayMs);
                break;
            }
            m_retries.store(kRetries);
            qCInfo(lcOutputs, "push stream %s start", LogName().c_str());
        }
        reopenQueues();
        result = writeLoop();
        if (result == AVERROR_EOF)
            break;
        if (result == AVERROR(EAGAIN))
            result = 0;
        reset();
        if (!pause(kRelistenDelayMs) || result != 0)
            break;
    }
    return exitWith(result);
}
