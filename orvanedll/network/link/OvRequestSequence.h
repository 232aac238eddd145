#pragma once
// The sequence numbers of a process's requests: one counter for every
// channel, on any thread. Sequences run 1 to 999999; the first request of
// a process carries 2, and after 999999 comes 1.
#include <atomic>

class OvRequestSequence
{
public:
    static constexpr int highest = 999999;

    static int next();
    // Sets the counter, so that the next sequence is `counter % 999999 + 2`
    // (suites reach the wrap without a million requests).
    static void setCounter(int counter);

private:
    static std::atomic<int> s_counter;
};
