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
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

class OvCoreCallGate
{
public:
    void enter(const void *core);
    void leave(const void *core);
    // Returns once no other thread runs a call on the core object.
    void waitIdle(const void *core);

private:
    bool callsElsewhere(const void *core) const;

    std::mutex m_mutex;
    std::condition_variable m_left;
    std::unordered_multimap<const void *, std::thread::id> m_calls;
};
