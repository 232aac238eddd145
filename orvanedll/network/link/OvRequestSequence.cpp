#include "network/link/OvRequestSequence.h"

std::atomic<int> OvRequestSequence::s_counter{0};

int OvRequestSequence::next()
{
    // The counter stays within 0..highest-1, so it never overflows.
    int counter = s_counter.load(std::memory_order_relaxed);
    int advanced = 0;
    do {
        advanced = (counter + 1) % highest;
    } while (!s_counter.compare_exchange_weak(counter, advanced, std::memory_order_relaxed));
    return advanced + 1;
}

void OvRequestSequence::setCounter(int counter)
{
    s_counter.store(((counter % highest) + highest) % highest, std::memory_order_relaxed);
}
