#pragma once
// One stream's decoder for the player engine: takes packets from its queue,
// drops those of an old serial, flushes the codec on the flush marker and
// hands out decoded frames (or a whole subtitle).
#include "player/PlayerPacketQueue.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <SDL2/SDL_mutex.h>
#include <SDL2/SDL_thread.h>

#include <atomic>

class PlayerDecoder {
public:
    // Takes the codec context.
    void init(AVCodecContext* context, PlayerPacketQueue* queue, SDL_cond* emptyQueueCond);
    // Starts the queue and the thread "decoder"; negative on failure.
    int start(int (*function)(void*), void* argument);
    // Stops the thread (the frame queue is woken so a waiting push returns).
    void abort(class PlayerFrameQueue* frames);
    void destroy();

    // 1 with a frame (or a subtitle into sub), 0 at the end of the stream, -1 when aborted.
    int decodeFrame(AVFrame* frame, AVSubtitle* sub);

    AVCodecContext* context() const { return m_context; }
    PlayerPacketQueue* queue() const { return m_queue; }
    int packetSerial() const { return m_packetSerial; }
    int finished() const { return m_finished; }
    void setStartPts(int64_t pts, AVRational timeBase)
    {
        m_startPts = pts;
        m_startPtsTimeBase = timeBase;
    }

private:
    int receive(AVFrame* frame);
    int nextPacket();

    AVPacket* m_packet = nullptr;
    AVCodecContext* m_context = nullptr;
    PlayerPacketQueue* m_queue = nullptr;
    SDL_cond* m_emptyQueueCond = nullptr;
    // Read by the read thread to tell when a stream has played out.
    std::atomic<int> m_packetSerial{-1};
    std::atomic<int> m_finished{0};
    bool m_packetPending = false;
    int64_t m_startPts = AV_NOPTS_VALUE;
    AVRational m_startPtsTimeBase{0, 1};
    int64_t m_nextPts = AV_NOPTS_VALUE;
    AVRational m_nextPtsTimeBase{0, 1};
    SDL_Thread* m_thread = nullptr;
};
