#pragma once
// The play state and seek a host asked of a medium or program, noted on the
// asking thread as the call is made (before it is queued for the render
// thread, or held there while the program loads), for IOrvaneAskedState.
// Every state asked takes the next number of one count for the whole engine,
// so that asks of a file and of its program can be told apart by age. A seek
// comes with the medium's own serial for it (serials grow); once the render
// thread has carried out a seek of that serial or a later one (for a file:
// once the seek landed), the asked position is cleared.
#include "comlite/OvComTypes.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class OvAskedPlayState
{
public:
    void askState(int32_t state);
    void askSeek(int64_t position, int64_t serial);
    void seekTakenUp(int64_t serial);
    void forgetSeek();
    HRESULT read(int32_t* state, int64_t* position, int64_t* order) const;
    // The number of the state asked last.
    int64_t order() const;
    // A number of the same count for an ask noted nowhere else.
    static int64_t nextOrder();
    // Render thread: a program carried out, on this medium, a call of its
    // own asked with that number. A call asked of the medium itself before
    // it, and queued behind it, is overtaken: it no longer acts.
    void programCarried(int64_t order);
    bool overtaken(int64_t order) const;

private:
    mutable std::mutex m_lock;
    int32_t m_state = 0;
    int64_t m_order = 0;
    int64_t m_position = -1;
    int64_t m_seekSerial = 0;
    std::atomic<int64_t> m_programCarried{0};
};
