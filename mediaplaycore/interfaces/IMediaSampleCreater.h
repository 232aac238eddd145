#pragma once
// Lets the host put a picture into an engine sample: either by handing its
// pixels over, or by asking for a frame to fill. Both replace the sample's
// payload by a new picture frame and answer false when none can be allocated.
#include <cstdint>

struct IMediaSampleCreater {
    // Copies height rows of width x bytes-per-pixel bytes, stepping the source by stride.
    virtual bool CreateFromPixels(int32_t width, int32_t stride, int32_t height, int32_t colourType,
                                  const uint8_t* pixels) = 0;                                    // 0
    // Hands back the new frame's first plane and its line size for the caller to fill.
    virtual bool AllocatePixels(int32_t width, int32_t* lineSize, int32_t height, const int32_t* colourType,
                                uint8_t** pixels) = 0;                                           // 1

protected:
    ~IMediaSampleCreater() = default;
};
