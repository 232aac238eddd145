#pragma once
// H.264 and H.265 video encoders: YUV 4:2:0 input, Main profile for H.264,
// no B-frames, a picture group of 100 frames.
#include "outputs/FFMediaEncoder.h"

class FFMediaH26XEncoder : public FFMediaEncoder {
public:
    static constexpr int kCodecH264 = 27;
    static constexpr int kCodecH265 = 173;
    static constexpr int kGopSize = 100;

    // Rate as FFmpeg's nearest rational; the time base is its inverse.
    void SetFrameRate(double fps);
    void SetSize(int width, int height);

protected:
    FFMediaH26XEncoder(int codecId, const char* preferredName);
};

class FFMediaH264Encoder final : public FFMediaH26XEncoder {
public:
    FFMediaH264Encoder();
};

class FFMediaH265Encoder final : public FFMediaH26XEncoder {
public:
    FFMediaH265Encoder();
};
