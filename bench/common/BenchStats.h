#pragma once
// Figures of benchmarks repeated a few times: the middle one is steadier than
// any single run on a shared machine.
#include <algorithm>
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

} // namespace BenchStats
