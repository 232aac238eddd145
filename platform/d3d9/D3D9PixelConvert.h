#pragma once
// Pixel conversions of the software device: decoding of DXT blocks and of the
// video surfaces (YV12, NV12, YUY2, UYVY) into BGRA rows. Video surfaces are
// converted with the standard matrix of D3D9PixelKernels::yuvToBgra and no
// range expansion.
#include "d3d9/D3D9Types.h"

#include <cstdint>

class IDirect3DSurface9;

class D3D9PixelConvert {
public:
    // Decodes a whole DXT1 / DXT5 picture of width x height into BGRA texels.
    static void decodeDxt(D3DFORMAT format, const uint8_t* blocks, int32_t blockPitch,
                          uint32_t width, uint32_t height, uint32_t* out, uint32_t outPitchTexels);

    // Converts row y of a video surface into count BGRA texels starting at x
    // (x even for the 4:2:x formats); alpha is 255.
    static void videoRowToBgra(IDirect3DSurface9* surface, uint32_t y, uint32_t x, uint32_t count,
                               uint32_t* out);
    // Pixels x .. x + count - 1 of a packed 4:2:2 row (Y0 U Y1 V, or U Y0 V Y1).
    static void packedYuvRowToBgra(const uint8_t* row, bool yuyv, uint32_t x, uint32_t count, uint32_t* out);

};
