#pragma once
// A colour of the pixel pipeline: four floats, 0..1 for pictures.
#include <cstdint>

struct D3D9Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    static D3D9Color fromArgb(uint32_t argb)
    {
        constexpr float k = 1.0f / 255.0f;
        return {float((argb >> 16) & 255) * k, float((argb >> 8) & 255) * k, float(argb & 255) * k,
                float(argb >> 24) * k};
    }
    uint32_t toArgb() const { return uint32_t(to8(a)) << 24 | uint32_t(to8(r)) << 16 | uint32_t(to8(g)) << 8 | uint32_t(to8(b)); }
    static int to8(float v)
    {
        const float c = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        return int(c * 255.0f + 0.5f);
    }
};
