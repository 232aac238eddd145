#pragma once
// Tests only: makes DEVICE names open FFmpeg's lavfi generators (a filter
// graph for the picture, one for the sound) in place of V4L2 and ALSA, so
// the capture path runs without hardware. Product code never sets it, so a
// name from outside never reaches lavfi.
#include <string>

class CaptureTestSources {
public:
    static void Use(const std::string& videoGraph, const std::string& audioGraph);
    static void Clear();
    // False (and the graphs untouched) when no test sources are set.
    static bool Get(std::string* videoGraph, std::string* audioGraph);
};
