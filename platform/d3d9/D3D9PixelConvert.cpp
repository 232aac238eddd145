#include "d3d9/D3D9PixelConvert.h"

#include "d3d9/D3D9PixelKernels.h"
#include "d3d9/IDirect3DSurface9.h"

#include <cstring>

namespace {

uint32_t expand565(uint16_t c)
{
    const uint32_t r = (c >> 11) & 31;
    const uint32_t g = (c >> 5) & 63;
    const uint32_t b = c & 31;
    return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

uint32_t mixRgb(uint32_t a, uint32_t b, int wa, int wb, int div)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t ca = (a >> shift) & 255;
        const uint32_t cb = (b >> shift) & 255;
        out |= ((ca * wa + cb * wb + div / 2) / div) << shift;
    }
    return out;
}

// Four colours of a colour block (RGB only); DXT1 with c0 <= c1 has the
// three-colour mode with transparent black.
void colourPalette(const uint8_t* block, bool dxt1, uint32_t palette[4], bool* transparent3)
{
    const uint16_t c0 = uint16_t(block[0] | block[1] << 8);
    const uint16_t c1 = uint16_t(block[2] | block[3] << 8);
    palette[0] = expand565(c0);
    palette[1] = expand565(c1);
    *transparent3 = false;
    if (c0 > c1 || !dxt1) {
        palette[2] = mixRgb(palette[0], palette[1], 2, 1, 3);
        palette[3] = mixRgb(palette[0], palette[1], 1, 2, 3);
    } else {
        palette[2] = mixRgb(palette[0], palette[1], 1, 1, 2);
        palette[3] = 0;
        *transparent3 = true;
    }
}

void alphaPalette(const uint8_t* block, uint8_t alpha[8])
{
    const int a0 = block[0];
    const int a1 = block[1];
    alpha[0] = uint8_t(a0);
    alpha[1] = uint8_t(a1);
    if (a0 > a1) {
        for (int i = 1; i < 7; ++i)
            alpha[i + 1] = uint8_t(((7 - i) * a0 + i * a1 + 3) / 7);
    } else {
        for (int i = 1; i < 5; ++i)
            alpha[i + 1] = uint8_t(((5 - i) * a0 + i * a1 + 2) / 5);
        alpha[6] = 0;
        alpha[7] = 255;
    }
}

}

void D3D9PixelConvert::decodeDxt(D3DFORMAT format, const uint8_t* blocks, int32_t blockPitch,
                                 uint32_t width, uint32_t height, uint32_t* out,
                                 uint32_t outPitchTexels)
{
    const bool dxt1 = format == D3DFMT_DXT1;
    const int blockBytes = dxt1 ? 8 : 16;
    for (uint32_t by = 0; by < (height + 3) / 4; ++by) {
        const uint8_t* row = blocks + size_t(by) * blockPitch;
        for (uint32_t bx = 0; bx < (width + 3) / 4; ++bx) {
            const uint8_t* block = row + size_t(bx) * blockBytes;
            const uint8_t* colour = dxt1 ? block : block + 8;
            uint32_t palette[4];
            bool transparent3 = false;
            colourPalette(colour, dxt1, palette, &transparent3);
            uint8_t alpha[8] = {};
            uint64_t alphaBits = 0;
            if (!dxt1) {
                alphaPalette(block, alpha);
                for (int i = 0; i < 6; ++i)
                    alphaBits |= uint64_t(block[2 + i]) << (8 * i);
            }
            const uint32_t indices = uint32_t(colour[4]) | uint32_t(colour[5]) << 8
                | uint32_t(colour[6]) << 16 | uint32_t(colour[7]) << 24;
            for (int py = 0; py < 4; ++py) {
                const uint32_t y = by * 4 + py;
                if (y >= height)
                    break;
                for (int px = 0; px < 4; ++px) {
                    const uint32_t x = bx * 4 + px;
                    if (x >= width)
                        break;
                    const int i = py * 4 + px;
                    const uint32_t index = (indices >> (2 * i)) & 3;
                    uint32_t a = 255;
                    if (dxt1)
                        a = (transparent3 && index == 3) ? 0 : 255;
                    else
                        a = alpha[(alphaBits >> (3 * i)) & 7];
                    out[size_t(y) * outPitchTexels + x] = (a << 24) | palette[index];
                }
            }
        }
    }
}

void D3D9PixelConvert::packedYuvRowToBgra(const uint8_t* row, bool yuyv, uint32_t x, uint32_t count, uint32_t* out)
{
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t px = x + i;
        const uint8_t* pair = row + size_t(px / 2) * 4;
        const int yy = yuyv ? pair[(px & 1) ? 2 : 0] : pair[(px & 1) ? 3 : 1];
        const int u = yuyv ? pair[1] : pair[0];
        const int v = yuyv ? pair[3] : pair[2];
        out[i] = D3D9PixelKernels::yuvToBgra(yy, u, v);
    }
}

void D3D9PixelConvert::videoRowToBgra(IDirect3DSurface9* s, uint32_t y, uint32_t x, uint32_t count,
                                      uint32_t* out)
{
    if (count == 0)
        return;
    const D3DFORMAT f = s->format();
    uint32_t leading[2];
    const uint8_t* luma = s->bits() + size_t(y) * s->pitch();
    switch (f) {
    case D3DFMT_YV12:
    case D3DFMT_NV12: {
        const D3D9PixelKernels& k = D3D9PixelKernels::active();
        // An odd first pixel shares its chroma with the pixel before it.
        if (x & 1) {
            videoRowToBgra(s, y, x - 1, 2, leading);
            *out++ = leading[1];
            ++x;
            --count;
        }
        if (f == D3DFMT_YV12) {
            const uint8_t* vRow = s->planeBits(1) + size_t(y / 2) * s->planePitch(1);
            const uint8_t* uRow = s->planeBits(2) + size_t(y / 2) * s->planePitch(2);
            k.planarYuvToBgra(out, luma + x, uRow + x / 2, vRow + x / 2, int(count));
        } else {
            const uint8_t* uv = s->planeBits(1) + size_t(y / 2) * s->planePitch(1);
            k.semiPlanarYuvToBgra(out, luma + x, uv + x, int(count));
        }
        break;
    }
    case D3DFMT_YUY2:
    case D3DFMT_UYVY:
        packedYuvRowToBgra(luma, f == D3DFMT_YUY2, x, count, out);
        break;
    default:
        std::memset(out, 0, size_t(count) * 4);
        break;
    }
}
