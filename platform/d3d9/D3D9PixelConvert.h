#pragma once
// Pixel conversions of the software device: decoding of DXT blocks and of the
// video surfaces (YV12, NV12, YUY2, UYVY) into BGRA rows. Video surfaces are
// converted with the standard matrix (R = Y + 1.140 V, G = Y - 0.395 U -
// 0.581 V, B = Y + 2.032 U, U and V centred on 0) and no range expansion.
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

    // One pixel of the standard matrix from 8-bit Y, U, V, as 0xFFRRGGBB.
    static uint32_t yuvToBgra(int y, int u, int v)
    {
        const int du = u - 128;
        const int dv = v - 128;
        // 16.16 fixed point of 1.140, 0.395, 0.581 and 2.032.
        const int r = y + ((74711 * dv + 32768) >> 16);
        const int g = y - ((25887 * du + 38076 * dv + 32768) >> 16);
        const int b = y + ((133169 * du + 32768) >> 16);
        return 0xFF000000u | (uint32_t(clamp8(r)) << 16) | (uint32_t(clamp8(g)) << 8) | uint32_t(clamp8(b));
    }
    static int clamp8(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
};
