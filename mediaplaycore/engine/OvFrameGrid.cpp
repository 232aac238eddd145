#include "engine/OvFrameGrid.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {
// Offsets of the grid points within one second for a frame rate.
const std::vector<int64_t>& frameGridTable(float rate)
{
    static const std::vector<int64_t> table30 = [] {
        std::vector<int64_t> t;
        for (int i = 0; i <= 30; ++i)
            t.push_back(i * 1000 / 30);
        return t;
    }();
    static const std::vector<int64_t> table59 = [] {
        std::vector<int64_t> t;
        for (int i = 0; i <= 59; ++i)
            t.push_back((i * 2000 + 59) / 118);  // i x 1000 / 59 to the nearest
        return t;
    }();
    static const std::vector<int64_t> table60 = [] {
        std::vector<int64_t> t;
        for (int i = 0; i <= 60; ++i)
            t.push_back(i * 1000 / 60);
        return t;
    }();
    if (rate == 30.0f)
        return table30;
    if (rate == 59.0f)
        return table59;
    return table60;
}
} // namespace

bool SnapToFrameGrid(int64_t base, int64_t clock, int64_t* out, float rate)
{
    int64_t c = base % 1000;
    if (std::fabs(rate - 59.94f) < 0.001f)
        c += (clock - base + 8) / 1000;
    int64_t d = clock % 1000;
    if (d < c)
        d += 1000;
    const std::vector<int64_t>& table = frameGridTable(rate);
    const double tolerance = 60.0 / rate * 3.0;
    int64_t previous = 0;
    int64_t g = c;
    size_t i = 0;
    for (; i < table.size() && rate + 1.0f > static_cast<float>(i); ++i) {
        g = c + table[i];
        if (std::fabs(static_cast<double>(g - d)) <= tolerance) {
            if (out)
                *out = clock + g - d;
            return true;
        }
        if (g > d) {
            const bool takeNext = i == 0 || g - d <= d - previous;
            if (out)
                *out = clock + (takeNext ? g : previous) - d;
            return false;
        }
        previous = g;
    }
    if (out)
        *out = clock + g - d;
    return false;
}
