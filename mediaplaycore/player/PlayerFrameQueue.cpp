#include "player/PlayerFrameQueue.h"

#include "player/PlayerLocks.h"

#include <SDL2/SDL_error.h>

#include <algorithm>

PlayerFrameQueue::~PlayerFrameQueue()
{
    destroy();
}

int PlayerFrameQueue::init(PlayerPacketQueue* packets, int capacity, bool keepLast)
{
    if (const int result = createLockAndCondition(&m_mutex, &m_cond); result < 0)
        return result;
    m_packets = packets;
    m_capacity = std::min(capacity, kMaxSize);
    m_keepLast = keepLast;
    for (int i = 0; i < m_capacity; ++i)
        if (!(m_queue[i].frame = av_frame_alloc()))
            return AVERROR(ENOMEM);
    return 0;
}

void PlayerFrameQueue::destroy()
{
    for (PlayerFrame& slot : m_queue) {
        unref(&slot);
        av_frame_free(&slot.frame);
    }
    if (m_cond)
        SDL_DestroyCond(m_cond);
    if (m_mutex)
        SDL_DestroyMutex(m_mutex);
    m_cond = nullptr;
    m_mutex = nullptr;
    m_size = m_shown = m_readIndex = m_writeIndex = 0;
}

void PlayerFrameQueue::unref(PlayerFrame* frame)
{
    if (frame->frame)
        av_frame_unref(frame->frame);
    avsubtitle_free(&frame->sub);
}

void PlayerFrameQueue::signal()
{
    SDL_LockMutex(m_mutex);
    SDL_CondSignal(m_cond);
    SDL_UnlockMutex(m_mutex);
}

PlayerFrame* PlayerFrameQueue::peekWritable()
{
    SDL_LockMutex(m_mutex);
    while (m_size >= m_capacity && !m_packets->aborted())
        SDL_CondWait(m_cond, m_mutex);
    SDL_UnlockMutex(m_mutex);
    if (m_packets->aborted())
        return nullptr;
    return &m_queue[m_writeIndex];
}

void PlayerFrameQueue::push()
{
    if (++m_writeIndex == m_capacity)
        m_writeIndex = 0;
    SDL_LockMutex(m_mutex);
    m_size.fetch_add(1);
    SDL_CondSignal(m_cond);
    SDL_UnlockMutex(m_mutex);
}

PlayerFrame* PlayerFrameQueue::peekReadable()
{
    SDL_LockMutex(m_mutex);
    while (m_size - m_shown <= 0 && !m_packets->aborted())
        SDL_CondWait(m_cond, m_mutex);
    SDL_UnlockMutex(m_mutex);
    if (m_packets->aborted())
        return nullptr;
    return &m_queue[(m_readIndex + m_shown) % m_capacity];
}

PlayerFrame* PlayerFrameQueue::peek()
{
    return &m_queue[(m_readIndex + m_shown) % m_capacity];
}

PlayerFrame* PlayerFrameQueue::peekNext()
{
    return &m_queue[(m_readIndex + m_shown + 1) % m_capacity];
}

PlayerFrame* PlayerFrameQueue::peekLast()
{
    return &m_queue[m_readIndex];
}

void PlayerFrameQueue::next()
{
    if (m_keepLast && !m_shown) {
        m_shown = 1;
        return;
    }
    unref(&m_queue[m_readIndex]);
    if (++m_readIndex == m_capacity)
        m_readIndex = 0;
    SDL_LockMutex(m_mutex);
    m_size.fetch_sub(1);
    SDL_CondSignal(m_cond);
    SDL_UnlockMutex(m_mutex);
}
