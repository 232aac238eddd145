#pragma once
// Qt's event queues synchronise the posting and the receiving thread inside
// libQt5Core, where ThreadSanitizer cannot see it. Code that hands data to
// another thread through a queued call or a posted event states the hand-over:
// publish() after the data is written, receive() before the other thread
// reads or destroys it; watchEventDelivery() makes every event delivery a
// receive(), so handlers that read an event's fields directly are covered.
// All are no-ops unless built with -fsanitize=thread.
#include <utility>

#if defined(__SANITIZE_THREAD__)
#include <QtCore/qnamespace.h>
#include <mutex>
#include <sanitizer/tsan_interface.h>
#define OV_THREAD_HAND_OVER_CHECKED 1
#endif

namespace OvThreadHandOver {

#ifdef OV_THREAD_HAND_OVER_CHECKED
inline char *anchor()
{
    static char shared;
    return &shared;
}
#endif

inline void publish()
{
#ifdef OV_THREAD_HAND_OVER_CHECKED
    __tsan_release(anchor());
#endif
}

inline void receive()
{
#ifdef OV_THREAD_HAND_OVER_CHECKED
    __tsan_acquire(anchor());
#endif
}

// Registers (once per process) a hook that Qt runs before it delivers any
// event, on the delivering thread.
inline void watchEventDelivery()
{
#ifdef OV_THREAD_HAND_OVER_CHECKED
    static std::once_flag once;
    std::call_once(once, [] {
        QInternal::registerCallback(QInternal::EventNotifyCallback, [](void **) {
            receive();
            return false;  // never consumes the event
        });
    });
#endif
}

// A callable that publishes itself whenever it is built, moved or has run,
// and receives before it runs or is destroyed, so a closure queued through Qt
// is handed over as a whole, captures included, whichever thread drops the
// last reference to Qt's call object.
template <class Function>
class Call
{
public:
    explicit Call(Function function)
        : m_function(std::move(function))
    {
        publish();
    }
    Call(Call &&other)
        : m_function(std::move(other.m_function))
    {
        publish();
    }
    Call(const Call &other)
        : m_function(other.m_function)
    {
        publish();
    }
    Call &operator=(const Call &) = delete;
    Call &operator=(Call &&) = delete;
    ~Call() { receive(); }

    void operator()()
    {
        receive();
        m_function();
        publish();
    }

private:
    Function m_function;
};

template <class Function>
Call<Function> call(Function function)
{
    return Call<Function>(std::move(function));
}

} // namespace OvThreadHandOver
