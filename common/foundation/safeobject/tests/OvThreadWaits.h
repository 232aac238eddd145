#pragma once
// Waits of the thread tests: generous, as the sanitizer build runs them
// beside the whole suite, and a hung wait stops the program instead of
// leaving it unable to end.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

namespace OvThreadWaits {

using namespace std::chrono_literals;
constexpr auto kTimeout = 30s;

template <class Future>
void waitOrAbort(Future &future, const char *what)
{
    if (future.wait_for(kTimeout) != std::future_status::ready) {
        ADD_FAILURE() << what << " did not finish in time";
        std::fflush(nullptr);
        std::_Exit(1);
    }
}

template <class Predicate>
bool waitFor(Predicate done)
{
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

} // namespace OvThreadWaits
