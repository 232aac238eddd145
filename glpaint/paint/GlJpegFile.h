#pragma once
// Saves RGBA rows as a baseline JPEG file through libjpeg-turbo (the alpha
// byte is left out).
#include <cstdint>

class GlJpegFile {
public:
    // Rows of width x 4 bytes, stride bytes apart, top row first; quality
    // 1..100. False when the picture could not be encoded or the file written.
    static bool write(const char* path, const uint8_t* rgba, int width, int height, int stride, int quality);
};
