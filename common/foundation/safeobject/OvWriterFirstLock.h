#pragma once
// A shared lock that lets a waiting writer in before new readers, so a steady
// stream of lookups cannot keep an item from leaving the registry. Not
// recursive: a holder must not take it again. Usable with std::shared_lock
// and std::unique_lock.
//
// Taking and leaving it without contention is one atomic step each: the
// registry takes it for every lookup and every item that enters or leaves.
// Only a thread that has to wait takes the mutex and sleeps on the condition.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

class OvWriterFirstLock
{
public:
    void lock_shared();
    // Takes a share only when no writer holds the lock or waits for it.
    bool try_lock_shared() { return tryShared(); }
    void unlock_shared();
    void lock();
    void unlock();

private:
    // The state word: bit 0 a writer holds the lock, bits 1..31 count the
    // readers holding it, bits 32..63 count the writers waiting for it.
    static constexpr std::uint64_t writing = 1;
    static constexpr std::uint64_t oneReader = 2;
    static constexpr std::uint64_t readersMask = 0xFFFFFFFEull;
    static constexpr std::uint64_t oneWaitingWriter = std::uint64_t(1) << 32;
    static constexpr std::uint64_t waitingWritersMask = ~std::uint64_t(0) << 32;

    bool tryShared();
    bool tryTakeAsWaitingWriter();
    template <class Try>
    void waitUntil(Try &&tryTake);
    void wakeSleepers();

    std::atomic<std::uint64_t> m_state{0};
    // Threads that wait, or are about to, under the mutex: a thread that lets
    // go wakes them only when there are any.
    std::atomic<int> m_sleepers{0};
    std::mutex m_mutex;
    std::condition_variable m_changed;
};
