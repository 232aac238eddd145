#pragma once
// Pictures from outside (files, registered resources) decoded to RGBA rows,
// with their size checked against what a texture can hold before any pixel
// memory is taken.
#include <cstddef>
#include <cstdint>
#include <vector>

class GlPictureDecoder {
public:
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;  // width x height x 4 bytes, top row first
    };
    // False for data that is not a picture, or one wider or higher than largestSide.
    static bool decode(const uint8_t* data, size_t size, int largestSide, Picture* picture);
};
