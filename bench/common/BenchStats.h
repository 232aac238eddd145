#pragma once
// Figures of benchmarks repeated a few times: the middle one is steadier than
// any single run on a shared machine.
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace BenchStats {

// The middle value (the upper one of an even count); 0 when empty.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The median time of `repeats` runs of the work, in milliseconds.
inline double medianMs(int repeats, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return median(times);
}

} // namespace BenchStats
