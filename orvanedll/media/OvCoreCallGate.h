#pragma once
// Counts the calls running with the creator of each core object, so that
// unregistering a core object can wait for them: the player core calls
// creators from its own threads, and a creator unregisters its cores before
// it goes. Calls on the waiting thread itself are not waited for (a call
// that unregisters its own core would otherwise wait for itself).
// A call under the gate must never wait for another thread that may be
// unregistering (a blocking call to the main thread, say): both would wait.
// The keys are identities only: a creator keys the calls it makes to its
// users by the user in the same way.
//
// Every media item has a gate and most are never called through it: its
// lock, condition and table are made by the first call that enters.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

class OvCoreCallGate
{
public:
    OvCoreCallGate() = default;
    ~OvCoreCallGate();
    OvCoreCallGate(const OvCoreCallGate &) = delete;
    OvCoreCallGate &operator=(const OvCoreCallGate &) = delete;

    void enter(const void *core);
    void leave(const void *core);
    // Returns once no other thread runs a call on the core object.
    void waitIdle(const void *core);

private:
    struct Calls
    {
        std::mutex mutex;
        std::condition_variable left;
        std::unordered_multimap<const void *, std::thread::id> running;
        bool elsewhere(const void *core) const;
    };

    Calls *made();

    // Null until the first call enters; then kept until the gate goes.
    std::atomic<Calls *> m_calls{nullptr};
};
