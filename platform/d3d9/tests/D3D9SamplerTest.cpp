#include "d3d9/D3D9Sampler.h"
#include "d3d9/IDirect3DSurface9.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

struct SurfaceRef {
    IDirect3DSurface9* s;
    explicit SurfaceRef(IDirect3DSurface9* surface) : s(surface) {}
    ~SurfaceRef() { s->Release(); }
};

IDirect3DSurface9* noiseSurface(int width, int height, D3DFORMAT format, uint32_t seed)
{
    IDirect3DSurface9* s = IDirect3DSurface9::create(uint32_t(width), uint32_t(height), format, D3DPOOL_DEFAULT, 0);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t p = random();
            std::memcpy(s->bits() + size_t(y) * s->pitch() + size_t(x) * 4, &p, 4);
        }
    return s;
}

struct RunCase {
    const char* name;
    float u0, du, v0;
    int count;
};

// A 37 x 23 picture: runs scaled up and down, off its edges and between rows.
const RunCase kRuns[] = {
    {"up 1.5x", 0.5f / 55.5f, 1.0f / 55.5f, 0.3f, 55},
    {"down 0.6x", 0.5f / 22.2f, 1.0f / 22.2f, 11.5f / 23.0f, 22},
    {"from left of the picture", -0.2f, 0.013f, 0.5f, 90},
    {"past the right edge", 0.8f, 0.011f, 0.71f, 60},
    {"above the top row", 0.1f, 0.02f, -0.3f, 40},
    {"below the bottom row", 0.1f, 0.02f, 1.4f, 40},
    {"one pixel", 0.47f, 0.0f, 0.52f, 1},
};

TEST(SamplerLinearRun, FilteredRunsMatchPixelByPixelFiltering)
{
    for (D3DFORMAT format : {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8}) {
        const SurfaceRef surface(noiseSurface(37, 23, format, 3));
        const D3D9Sampler sampler(surface.s, D3DTEXF_LINEAR, D3DTADDRESS_CLAMP);
        for (const RunCase& c : kRuns) {
            D3D9Span span;
            span.count = c.count;
            span.linear = true;
            span.u0 = c.u0;
            span.du = c.du;
            span.v0 = c.v0;
            std::vector<uint32_t> scratch(size_t(c.count)), want(size_t(c.count));
            const D3D9LinearRun run = sampler.linearRun(span, scratch.data());
            ASSERT_NE(run.pixels, nullptr) << c.name;
            EXPECT_EQ(run.opaque, format == D3DFMT_X8R8G8B8) << c.name;
            std::vector<float> u(size_t(c.count)), v(size_t(c.count), c.v0);
            for (int i = 0; i < c.count; ++i)
                u[size_t(i)] = c.u0 + c.du * float(i);
            ASSERT_TRUE(sampler.sampleSpanBgra(u.data(), v.data(), c.count, want.data()));
            for (int i = 0; i < c.count; ++i)
                for (int shift = 0; shift < (run.opaque ? 24 : 32); shift += 8) {
                    // Alpha of an opaque run is read as 255 by whoever writes it.
                    const int got = int((run.pixels[i] >> shift) & 255);
                    const int reference = int((want[size_t(i)] >> shift) & 255);
                    ASSERT_NEAR(got, reference, 1) << c.name << " format " << format << " pixel " << i << " shift " << shift;
                }
        }
    }
}

TEST(SamplerLinearRun, OneToOneRunsAreTheTexelRowsThemselves)
{
    const SurfaceRef surface(noiseSurface(37, 23, D3DFMT_A8R8G8B8, 4));
    const D3D9Sampler sampler(surface.s, D3DTEXF_LINEAR, D3DTADDRESS_CLAMP);
    D3D9Span span;
    span.count = 30;
    span.linear = true;
    span.u0 = 4.5f / 37.0f;
    span.du = 1.0f / 37.0f;
    span.v0 = 9.5f / 23.0f;
    std::vector<uint32_t> scratch(30);
    const D3D9LinearRun run = sampler.linearRun(span, scratch.data());
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(run.pixels), surface.s->bits() + 9 * surface.s->pitch() + 4 * 4);
    // Half a texel off is filtered, not read in place.
    span.u0 += 0.5f / 37.0f;
    EXPECT_EQ(sampler.linearRun(span, scratch.data()).pixels, scratch.data());
}

TEST(SamplerLinearRun, WrappedOrPointSampledRunsAreLeftToThePixelPath)
{
    const SurfaceRef surface(noiseSurface(16, 16, D3DFMT_A8R8G8B8, 5));
    D3D9Span span;
    span.count = 10;
    span.linear = true;
    span.u0 = 0.013f;
    span.du = 0.07f;
    span.v0 = 0.4f;
    std::vector<uint32_t> scratch(10);
    EXPECT_EQ(D3D9Sampler(surface.s, D3DTEXF_LINEAR, D3DTADDRESS_WRAP).linearRun(span, scratch.data()).pixels,
              nullptr);
    EXPECT_EQ(D3D9Sampler(surface.s, D3DTEXF_POINT, D3DTADDRESS_CLAMP).linearRun(span, scratch.data()).pixels,
              nullptr);
    span.dv = 0.01f;
    EXPECT_EQ(D3D9Sampler(surface.s, D3DTEXF_LINEAR, D3DTADDRESS_CLAMP).linearRun(span, scratch.data()).pixels,
              nullptr);
}

}
