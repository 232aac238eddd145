#pragma once
// A small value shared between threads behind a sequence lock: readers never
// take a lock and never see half of a change; writers exclude each other by
// the sequence itself, so a writer on a real-time thread (a sound callback)
// waits at most for another writer's few stores. The value is kept in
// relaxed atomic words, so no access to it is a data race.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <type_traits>

template <typename Value>
class OvSeqLocked {
    static_assert(std::is_trivially_copyable<Value>::value, "the value is copied word by word");

public:
    explicit OvSeqLocked(const Value& initial = Value()) { storeRelaxed(initial); }
    OvSeqLocked(const OvSeqLocked&) = delete;
    OvSeqLocked& operator=(const OvSeqLocked&) = delete;

    // A consistent copy of the value.
    Value read() const
    {
        for (int attempt = 1;; ++attempt) {
            const uint32_t before = m_sequence.load(std::memory_order_acquire);
            if ((before & 1) == 0) {
                const Value value = loadRelaxed();
                std::atomic_thread_fence(std::memory_order_acquire);
                if (m_sequence.load(std::memory_order_relaxed) == before)
                    return value;
            }
            // A writer holds the sequence for a few stores: try again at
            // once before giving the processor away.
            if (attempt % kSpinsBeforeYield == 0)
                std::this_thread::yield();
        }
    }

    // Changes the value as one step: change(Value&) sees the latest value.
    template <typename Change>
    void update(Change change)
    {
        uint32_t even = m_sequence.load(std::memory_order_relaxed) & ~1u;
        while (!m_sequence.compare_exchange_weak(even, even + 1, std::memory_order_acquire,
                                                 std::memory_order_relaxed)) {
            even &= ~1u;
            std::this_thread::yield();
        }
        std::atomic_thread_fence(std::memory_order_release);
        Value value = loadRelaxed();
        change(value);
        storeRelaxed(value);
        m_sequence.store(even + 2, std::memory_order_release);
    }

    void write(const Value& value)
    {
        update([&value](Value& held) { held = value; });
    }

private:
    static constexpr int kSpinsBeforeYield = 64;
    static constexpr size_t kWords = (sizeof(Value) + sizeof(uint64_t) - 1) / sizeof(uint64_t);

    Value loadRelaxed() const
    {
        uint64_t words[kWords];
        for (size_t i = 0; i < kWords; ++i)
            words[i] = m_words[i].load(std::memory_order_relaxed);
        Value value;
        std::memcpy(static_cast<void*>(&value), words, sizeof(Value));
        return value;
    }

    void storeRelaxed(const Value& value)
    {
        uint64_t words[kWords] = {};
        std::memcpy(words, static_cast<const void*>(&value), sizeof(Value));
        for (size_t i = 0; i < kWords; ++i)
            m_words[i].store(words[i], std::memory_order_relaxed);
    }

    // Odd while a writer changes the words.
    std::atomic<uint32_t> m_sequence{0};
    std::atomic<uint64_t> m_words[kWords];
};
