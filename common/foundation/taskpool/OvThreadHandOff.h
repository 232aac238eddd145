#pragma once
// Marks a hand-over of data between threads that goes through a library the
// thread checker cannot see into (Qt's thread pool and event queues): the
// sender calls handOff(key) before handing over, the receiver takeOver(key)
// first thing. Outside -fsanitize=thread builds both do nothing.
#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace OvThreadHandOff {

inline void handOff(const void *key)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<void *>(key));
#else
    (void)key;
#endif
}

inline void takeOver(const void *key)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<void *>(key));
#else
    (void)key;
#endif
}

} // namespace OvThreadHandOff
