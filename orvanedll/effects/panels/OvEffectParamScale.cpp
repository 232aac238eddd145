#include "effects/panels/OvEffectParamScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr float longestPeriod = 5500.0f;
constexpr float periodStep = 100.0f;
} // namespace

int nearestInt(double x)
{
    if (std::isnan(x))
        return 0;
    constexpr double lowest = double(std::numeric_limits<int>::min());
    constexpr double highest = double(std::numeric_limits<int>::max());
    return int(std::lround(std::clamp(x, lowest, highest)));
}

OvEffectParamScale OvEffectParamScale::fraction(float divisor, float shift)
{
    return {Fraction, divisor, shift};
}

OvEffectParamScale OvEffectParamScale::period()
{
    return {Period, 1.0f, 0.0f};
}

OvEffectParamScale OvEffectParamScale::whole()
{
    return {Whole, 1.0f, 0.0f};
}

OvEffectParamScale OvEffectParamScale::blockCount()
{
    return {BlockCount, 1.0f, 0.0f};
}

QVariant OvEffectParamScale::stored(int control) const
{
    switch (kind) {
    case Fraction:
        return QVariant(float(control + int(shift)) / divisor);
    case Period:
        return QVariant(longestPeriod - periodStep * float(control));
    case Whole:
        return QVariant(control);
    case BlockCount:
        // No count gives no block size: the fewest blocks there are is one.
        return QVariant(1.0f / float(std::max(control, 1)));
    }
    return QVariant();
}

int OvEffectParamScale::control(float value) const
{
    switch (kind) {
    case Fraction:
        return nearestInt(double(value * divisor - shift));
    case Period:
        return nearestInt(double((longestPeriod - value) / periodStep));
    case Whole:
        return nearestInt(double(value));
    case BlockCount:
        // A block size of 0 or less (an old file, a peer) shows one block.
        return value > 0.0f ? std::max(nearestInt(double(1.0f / value)), 1) : 1;
    }
    return 0;
}

double OvEffectParamScale::doubleControl(float value) const
{
    return double(control(value)) / double(divisor);
}
