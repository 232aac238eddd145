#pragma once
// Polls a condition until it holds or the time is up, for tests whose work
// runs on threads of its own (no Qt event loop is turned meanwhile).
#include <chrono>
#include <functional>
#include <thread>

namespace OvTest {

// Answers whether the condition held within timeoutMs milliseconds.
inline bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 20000)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= limit)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace OvTest
