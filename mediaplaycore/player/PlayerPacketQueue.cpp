#include "player/PlayerPacketQueue.h"

#include "player/PlayerLocks.h"

extern "C" {
#include <libavcodec/packet.h>
#include <libavutil/log.h>
}

#include <SDL2/SDL_error.h>

AVPacket* PlayerPacketQueue::flushMarker()
{
    // Made once, before any engine can use it, and never changed afterwards.
    static AVPacket* const marker = [] {
        AVPacket* packet = av_packet_alloc();
        if (packet)
            packet->data = reinterpret_cast<uint8_t*>(packet);
        return packet;
    }();
    return marker;
}

bool PlayerPacketQueue::isFlushMarker(const AVPacket* packet)
{
    return packet && packet == flushMarker();
}

PlayerPacketQueue::~PlayerPacketQueue()
{
    destroy();
}

int PlayerPacketQueue::init()
{
    m_abort = true;
    return createLockAndCondition(&m_mutex, &m_cond);
}

void PlayerPacketQueue::destroy()
{
    if (m_mutex)
        flush();
    if (m_cond)
        SDL_DestroyCond(m_cond);
    if (m_mutex)
        SDL_DestroyMutex(m_mutex);
    m_cond = nullptr;
    m_mutex = nullptr;
}

int PlayerPacketQueue::putLocked(AVPacket* packet)
{
    if (m_abort)
        return -1;
    Node* node = new (std::nothrow) Node{packet, nullptr, 0};
    if (!node)
        return -1;
    if (isFlushMarker(packet))
        m_serial.fetch_add(1);
    node->serial = m_serial;
    if (m_last)
        m_last->next = node;
    else
        m_first = node;
    m_last = node;
    m_count.fetch_add(1, std::memory_order_relaxed);
    m_size.fetch_add(packet->size + kNodeOverhead, std::memory_order_relaxed);
    m_duration.fetch_add(packet->duration, std::memory_order_relaxed);
    SDL_CondSignal(m_cond);
    return 0;
}

int PlayerPacketQueue::put(AVPacket* packet)
{
    AVPacket* held = packet;
    if (!isFlushMarker(packet)) {
        held = av_packet_alloc();
        if (!held) {
            av_packet_unref(packet);
            return -1;
        }
        av_packet_move_ref(held, packet);
    }
    SDL_LockMutex(m_mutex);
    const int result = putLocked(held);
    SDL_UnlockMutex(m_mutex);
    if (result < 0 && !isFlushMarker(held))
        av_packet_free(&held);
    return result;
}

int PlayerPacketQueue::putEmpty(int streamIndex)
{
    AVPacket* packet = av_packet_alloc();
    if (!packet)
        return -1;
    packet->stream_index = streamIndex;
    const int result = put(packet);
    av_packet_free(&packet);
    return result;
}

int PlayerPacketQueue::get(AVPacket** packet, bool block, int* serial)
{
    int result = 0;
    SDL_LockMutex(m_mutex);
    for (;;) {
        if (m_abort) {
            result = -1;
            break;
        }
        if (Node* node = m_first) {
            m_first = node->next;
            if (!m_first)
                m_last = nullptr;
            m_count.fetch_sub(1, std::memory_order_relaxed);
            m_size.fetch_sub(node->packet->size + kNodeOverhead, std::memory_order_relaxed);
            m_duration.fetch_sub(node->packet->duration, std::memory_order_relaxed);
            *packet = node->packet;
            if (serial)
                *serial = node->serial;
            delete node;
            result = 1;
            break;
        }
        if (!block)
            break;
        SDL_CondWait(m_cond, m_mutex);
    }
    SDL_UnlockMutex(m_mutex);
    return result;
}

void PlayerPacketQueue::flush()
{
    SDL_LockMutex(m_mutex);
    for (Node* node = m_first; node;) {
        Node* next = node->next;
        if (!isFlushMarker(node->packet))
            av_packet_free(&node->packet);
        delete node;
        node = next;
    }
    m_first = m_last = nullptr;
    m_count = 0;
    m_size = 0;
    m_duration = 0;
    SDL_UnlockMutex(m_mutex);
}

void PlayerPacketQueue::abort()
{
    SDL_LockMutex(m_mutex);
    m_abort = true;
    SDL_CondSignal(m_cond);
    SDL_UnlockMutex(m_mutex);
}

void PlayerPacketQueue::start()
{
    SDL_LockMutex(m_mutex);
    m_abort = false;
    putLocked(flushMarker());
    SDL_UnlockMutex(m_mutex);
}
