#include "paint/GlJpegFile.h"

#include <turbojpeg.h>

#include <cstdio>

bool GlJpegFile::write(const char* path, const uint8_t* rgba, int width, int height, int stride, int quality)
{
    if (!path || !rgba || width <= 0 || height <= 0 || stride < width * 4)
        return false;
    tjhandle encoder = tjInitCompress();
    if (!encoder)
        return false;
    unsigned char* encoded = nullptr;
    unsigned long size = 0;
    // Full-resolution colour, as a saved picture is looked at closely.
    const bool made = tjCompress2(encoder, rgba, width, stride, height, TJPF_RGBA, &encoded, &size, TJSAMP_444,
                                  quality, TJFLAG_ACCURATEDCT)
                      == 0;
    bool written = false;
    if (made) {
        if (std::FILE* file = std::fopen(path, "wb")) {
            written = std::fwrite(encoded, 1, size, file) == size;
            written = std::fclose(file) == 0 && written;
        }
    }
    tjFree(encoded);
    tjDestroy(encoder);
    return written;
}
