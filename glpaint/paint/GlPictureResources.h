#pragma once
// Encoded pictures (PNG, JPEG, ...) made available to
// CreateTextureFromResource under a (module, resource number) pair, as the
// module's resources would be, or as pixels. Each is decoded once, on first
// use, and its pixels shared by every later texture made from it.
#include "paint/GlPictureDecoder.h"

#include <cstdint>
#include <memory>
#include <vector>

class GlPictureResources {
public:
    // Replaces what the pair held before; an empty picture removes it.
    static void add(const void* module, int32_t resource, const uint8_t* data, size_t size);
    // Replaces what the pair held before with RGBA rows (width x 4 bytes each,
    // stride bytes apart, top row first); sizes that are not positive, or a
    // stride shorter than a row, remove it.
    static void addPixels(const void* module, int32_t resource, const uint8_t* rgba, int32_t width, int32_t height,
                          int32_t stride);
    // The pair's pixels; null when nothing is registered under it, the data is
    // no picture, or the picture is wider or higher than largestSide.
    static std::shared_ptr<const GlPictureDecoder::Picture> picture(const void* module, int32_t resource,
                                                                     int largestSide);
};
