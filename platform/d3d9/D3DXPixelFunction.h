#pragma once
// Builds a pixel program from a per-pixel function, and the colour helpers
// the built-in effects share.
#include "d3d9/D3D9PixelProgram.h"
#include "d3d9/D3D9Sampler.h"

#include <algorithm>
#include <cmath>
#include <memory>

// Inputs of one pixel: first and second texture coordinates, pixel position,
// vertex colour.
struct D3DXPixelInput {
    float u, v, u2, v2;
    int x, y;
    D3D9Color color;
};

template <class Function>
class D3DXPixelFunction : public D3D9PixelProgram {
public:
    explicit D3DXPixelFunction(Function f, bool vertexColor = false)
        : m_function(std::move(f)), m_vertexColor(vertexColor) {}
    void shade(const D3D9Span& s, D3D9Color* out) const override
    {
        for (int i = 0; i < s.count; ++i) {
            const D3DXPixelInput in{s.u[i], s.v[i], s.u2[i], s.v2[i], s.x + i, s.y,
                                     s.color ? s.color[i] : D3D9Color{}};
            out[i] = m_function(in);
        }
    }
    bool usesVertexColor() const override { return m_vertexColor; }

private:
    Function m_function;
    bool m_vertexColor;
};

template <class Function>
std::shared_ptr<const D3D9PixelProgram> makePixelFunction(Function f, bool vertexColor = false)
{
    return std::make_shared<D3DXPixelFunction<Function>>(std::move(f), vertexColor);
}

namespace D3DXColor {
constexpr float kPi = 3.1415926f;

// Standard matrix (U, V centred on 0).
inline D3D9Color yuvStandard(float y, float u, float v, float a = 1.0f)
{
    return {y + 1.140f * v, y - 0.395f * u - 0.581f * v, y + 2.032f * u, a};
}
inline D3D9Color yuvBt709(float y, float u, float v, float a = 1.0f)
{
    return {y + 1.402f * v, y - 0.344f * u - 0.792f * v, y + 1.772f * u, a};
}
inline void rgbToYuv(const D3D9Color& c, float* y, float* u, float* v)
{
    *y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    *u = -0.147f * c.r - 0.289f * c.g + 0.436f * c.b;
    *v = 0.615f * c.r - 0.515f * c.g - 0.100f * c.b;
}
inline D3D9Color transparent() { return {0, 0, 0, 0}; }
inline float fract(float x) { return x - std::floor(x); }
inline float saturate(float x) { return std::clamp(x, 0.0f, 1.0f); }
}
