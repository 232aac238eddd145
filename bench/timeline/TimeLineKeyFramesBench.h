#pragma once
// The key-frame lines: 26 kinds x 15 lines x 100 points evaluated at 10^6
// times beside a linear interpolation over the same points with
// std::lower_bound, in the same run; and smooth lines checked against a
// bisection of their Bézier curves.
void runKeyFrameBenches();
