#include "player/PlayerDecoder.h"

#include "player/PlayerFrameQueue.h"

#include <SDL2/SDL_error.h>

void PlayerDecoder::init(AVCodecContext* context, PlayerPacketQueue* queue, SDL_cond* emptyQueueCond)
{
    m_packet = av_packet_alloc();
    m_context = context;
    m_queue = queue;
    m_emptyQueueCond = emptyQueueCond;
    m_packetSerial = -1;
    m_finished = 0;
    m_packetPending = false;
    m_startPts = AV_NOPTS_VALUE;
    m_startPtsTimeBase = AVRational{0, 1};
    m_nextPts = AV_NOPTS_VALUE;
    m_nextPtsTimeBase = AVRational{0, 1};
    m_thread = nullptr;
}

int PlayerDecoder::start(int (*function)(void*), void* argument)
{
    if (!m_packet)
        return AVERROR(ENOMEM);
    m_queue->start();
    m_thread = SDL_CreateThread(function, "decoder", argument);
    if (!m_thread) {
        av_log(nullptr, AV_LOG_ERROR, "SDL_CreateThread(): %s\n", SDL_GetError());
        return AVERROR(ENOMEM);
    }
    return 0;
}

void PlayerDecoder::abort(PlayerFrameQueue* frames)
{
    m_queue->abort();
    frames->signal();
    if (m_thread)
        SDL_WaitThread(m_thread, nullptr);
    m_thread = nullptr;
    m_queue->flush();
}

void PlayerDecoder::destroy()
{
    av_packet_free(&m_packet);
    avcodec_free_context(&m_context);
}

int PlayerDecoder::receive(AVFrame* frame)
{
    for (;;) {
        if (m_queue->aborted())
            return -1;
        int result = AVERROR(EAGAIN);
        if (m_context->codec_type == AVMEDIA_TYPE_VIDEO) {
            result = avcodec_receive_frame(m_context, frame);
            if (result >= 0)
                frame->pts = frame->best_effort_timestamp;
        } else if (m_context->codec_type == AVMEDIA_TYPE_AUDIO) {
            result = avcodec_receive_frame(m_context, frame);
            if (result >= 0) {
                const AVRational sampleBase{1, frame->sample_rate};
                if (frame->pts != AV_NOPTS_VALUE)
                    frame->pts = av_rescale_q(frame->pts, m_context->pkt_timebase, sampleBase);
                else if (m_nextPts != AV_NOPTS_VALUE)
                    frame->pts = av_rescale_q(m_nextPts, m_nextPtsTimeBase, sampleBase);
                if (frame->pts != AV_NOPTS_VALUE) {
                    m_nextPts = frame->pts + frame->nb_samples;
                    m_nextPtsTimeBase = sampleBase;
                }
            }
        }
        if (result == AVERROR_EOF) {
            m_finished = m_packetSerial.load();
            avcodec_flush_buffers(m_context);
            return 0;
        }
        if (result >= 0)
            return 1;
        if (result == AVERROR(EAGAIN))
            return 2;  // wants a packet
    }
}

// 1 when a packet of the current serial is in m_packet, -1 when aborted.
int PlayerDecoder::nextPacket()
{
    for (;;) {
        if (m_queue->packetCount() == 0)
            SDL_CondSignal(m_emptyQueueCond);
        if (m_packetPending) {
            m_packetPending = false;
        } else {
            AVPacket* taken = nullptr;
            int serial = 0;
            if (m_queue->get(&taken, true, &serial) < 0)
                return -1;
            m_packetSerial = serial;
            if (PlayerPacketQueue::isFlushMarker(taken)) {
                av_packet_unref(m_packet);
                m_packet->data = taken->data;  // marks the flush for the caller
            } else {
                av_packet_unref(m_packet);
                av_packet_move_ref(m_packet, taken);
                av_packet_free(&taken);
            }
        }
        if (m_queue->serial() == m_packetSerial)
            return 1;
        av_packet_unref(m_packet);
    }
}

int PlayerDecoder::decodeFrame(AVFrame* frame, AVSubtitle* sub)
{
    for (;;) {
        if (m_queue->serial() == m_packetSerial && m_context->codec_type != AVMEDIA_TYPE_SUBTITLE) {
            const int received = receive(frame);
            if (received != 2)
                return received;
        }
        if (nextPacket() < 0)
            return -1;
        if (m_packet->data == reinterpret_cast<uint8_t*>(PlayerPacketQueue::flushMarker())) {
            m_packet->data = nullptr;
            avcodec_flush_buffers(m_context);
            m_finished = 0;
            m_nextPts = m_startPts;
            m_nextPtsTimeBase = m_startPtsTimeBase;
            continue;
        }
        if (m_context->codec_type == AVMEDIA_TYPE_SUBTITLE) {
            int gotSubtitle = 0;
            const int result = avcodec_decode_subtitle2(m_context, sub, &gotSubtitle, m_packet);
            if (result < 0) {
                av_packet_unref(m_packet);
                continue;
            }
            if (gotSubtitle && !m_packet->data) {
                m_packetPending = true;  // drain the decoder with the same empty packet
                return 1;
            }
            const bool endOfStream = !m_packet->data && !gotSubtitle;
            av_packet_unref(m_packet);
            if (gotSubtitle)
                return 1;
            if (endOfStream) {
                m_finished = m_packetSerial.load();
                return 0;
            }
            continue;
        }
        if (avcodec_send_packet(m_context, m_packet) == AVERROR(EAGAIN)) {
            av_log(m_context, AV_LOG_ERROR,
                   "Receive_frame and send_packet both returned EAGAIN, which is an API violation.\n");
            m_packetPending = true;
        } else {
            av_packet_unref(m_packet);
        }
    }
}
