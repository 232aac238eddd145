#pragma once
// Frame allocation around FFmpeg, and the pixel layouts of pictures that the
// host hands in or reads back (the colour data type).
#include <cstdint>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

// Colour types of pictures the host hands in (memory pictures, pushed
// samples). Not the renderer's read-back layouts, which number differently.
enum HostColourType : int32_t {
    HOST_COLOUR_BGR0 = 0,   // blue, green, red and an ignored fourth byte
    HOST_COLOUR_BGRA = 1,
    HOST_COLOUR_BGR24 = 2,
};

// A frame of that size and format with buffers of the given alignment; null when
// either allocation fails.
AVFrame* allocVideoFrame(int width, int height, int alignment, AVPixelFormat format);
// A frame whose first plane is a zeroed block of size bytes (line size = size).
AVFrame* allocFrameWithBuffer(int size);
// Gives an existing frame such a block as its first plane.
bool allocFrameBuffer(AVFrame* frame, int size);
// A frame whose planes point into the caller's buffer (nothing is copied).
AVFrame* wrapFrameArrays(const uint8_t* buffer, int width, int height, AVPixelFormat format,
                         int alignment, int64_t timestamp);

// AV_PIX_FMT_NONE for an unknown type.
AVPixelFormat pixelFormatOfColourType(int32_t type);
// 0 for an unknown type, 4 for negative ones.
int32_t bytesPerPixelOfColourType(int32_t type);
