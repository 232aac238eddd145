#include "paint/GlPictureDecoder.h"

#include <stb_image.h>

#include <climits>
#include <cstring>

bool GlPictureDecoder::decode(const uint8_t* data, size_t size, int largestSide, Picture* picture)
{
    if (!data || size == 0 || size > size_t(INT_MAX) || !picture)
        return false;
    int width = 0, height = 0, channels = 0;
    // The header first: a picture that claims a huge size is refused unread.
    if (!stbi_info_from_memory(data, int(size), &width, &height, &channels) || width <= 0 || height <= 0
        || width > largestSide || height > largestSide)
        return false;
    stbi_uc* pixels = stbi_load_from_memory(data, int(size), &width, &height, &channels, 4);
    if (!pixels)
        return false;
    picture->width = width;
    picture->height = height;
    picture->rgba.assign(pixels, pixels + size_t(width) * height * 4);
    stbi_image_free(pixels);
    return true;
}
