#include "d3d9/D3D9PlanarVideoSampler.h"
#include "d3d9/IDirect3DSurface9.h"
#include "SamplerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

namespace {

using Surface = OwnedSurface;

// A plane of bytes in [low, high]: colours of such luma and chroma stay
// inside 0..255 after conversion, so filtering before or after converting
// differs only by rounding.
Surface plane(int width, int height, int low, int high, uint32_t seed)
{
    Surface s = makeOwnedSurface(width, height, D3DFMT_L8);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            s->bits()[size_t(y) * s->pitch() + size_t(x)] = uint8_t(low + int(random() % uint32_t(high - low + 1)));
    return s;
}

// A 38 x 24 picture in three planes, and the same picture converted to BGRA
// as the upload converts it when it keeps one plane.
struct PlanarPicture {
    static constexpr int kWidth = 38, kHeight = 24;
    Surface y = plane(kWidth, kHeight, 60, 190, 1);
    Surface u = plane(kWidth / 2, kHeight / 2, 110, 146, 2);
    Surface v = plane(kWidth / 2, kHeight / 2, 110, 146, 3);
    Surface bgra = makeOwnedSurface(kWidth, kHeight, D3DFMT_X8R8G8B8);

    PlanarPicture()
    {
        for (int row = 0; row < kHeight; ++row)
            D3D9PixelKernels::scalar().planarYuvToBgra(
                reinterpret_cast<uint32_t*>(bgra->bits() + size_t(row) * bgra->pitch()),
                y->bits() + size_t(row) * y->pitch(), u->bits() + size_t(row / 2) * u->pitch(),
                v->bits() + size_t(row / 2) * v->pitch(), kWidth);
    }
    D3D9PlanarVideoSampler sampler(D3DTEXTUREFILTERTYPE filter = D3DTEXF_LINEAR,
                                   D3DTEXTUREADDRESS address = D3DTADDRESS_CLAMP) const
    {
        return D3D9PlanarVideoSampler(D3D9Sampler(y.get(), filter, address), D3D9Sampler(u.get(), filter, address),
                                      D3D9Sampler(v.get(), filter, address));
    }
};

TEST(PlanarVideoSampler, OneToOneRunsAreTheRowsConverted)
{
    const PlanarPicture picture;
    const D3D9PlanarVideoSampler sampler = picture.sampler();
    for (int x : {0, 1, 6, 7}) {
        for (int row : {0, 5, 23}) {
            const int n = PlanarPicture::kWidth - x;
            std::vector<uint32_t> scratch(static_cast<size_t>(n));
            const D3D9Span span = linearSpan((float(x) + 0.5f) / PlanarPicture::kWidth, 1.0f / PlanarPicture::kWidth,
                                             (float(row) + 0.5f) / PlanarPicture::kHeight, n);
            const D3D9LinearRun run = sampler.linearRun(span, scratch.data());
            ASSERT_NE(run.pixels, nullptr);
            EXPECT_TRUE(run.opaque);
            EXPECT_TRUE(run.alphaFull) << "converted pixels carry alpha 255: nothing need set it again";
            const uint32_t* want = reinterpret_cast<const uint32_t*>(picture.bgra->bits() + size_t(row) * picture.bgra->pitch()) + x;
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(run.pixels[i], want[i]) << "from " << x << " row " << row << " pixel " << i;
        }
    }
}

struct ScaledRun {
    const char* name;
    float u0, du, v0;
    int count;
};

// Runs scaled down and up, between rows, and off the picture's edges.
const ScaledRun kScaledRuns[] = {
    {"half size", 1.0f / 38.0f, 2.0f / 38.0f, 10.0f / 24.0f, 19},
    {"half size from an odd texel", 2.0f / 38.0f, 2.0f / 38.0f, 10.0f / 24.0f, 18},
    {"half size over the last row", 1.0f / 38.0f, 2.0f / 38.0f, 1.0f, 19},
    {"half size over the first columns", 0.0f, 2.0f / 38.0f, 10.0f / 24.0f, 19},
    {"a third", 1.5f / 38.0f, 3.0f / 38.0f, 13.5f / 24.0f, 12},
    {"a third, between rows", 1.5f / 38.0f, 3.0f / 38.0f, 13.7f / 24.0f, 12},
    {"a third, between columns", 1.6f / 38.0f, 3.0f / 38.0f, 13.5f / 24.0f, 12},
    {"a fifth from the first row", 2.5f / 38.0f, 5.0f / 38.0f, 2.5f / 24.0f, 7},
    {"a third over the edges", -4.5f / 38.0f, 3.0f / 38.0f, -2.5f / 24.0f, 16},
    {"a third past the bottom", 1.5f / 38.0f, 3.0f / 38.0f, 25.5f / 24.0f, 12},
    {"a third from the first texel", 0.5f / 38.0f, 3.0f / 38.0f, 7.5f / 24.0f, 13},
    {"a third to the last texel", 7.5f / 38.0f, 3.0f / 38.0f, 7.5f / 24.0f, 11},
    {"a third past the last texel", 8.5f / 38.0f, 3.0f / 38.0f, 7.5f / 24.0f, 11},
    {"up 1.5x", 0.5f / 57.0f, 1.0f / 57.0f, 0.3f, 57},
    {"between rows", 0.01f, 0.021f, 0.43f, 45},
    {"from left of the picture", -0.2f, 0.013f, 0.5f, 90},
    {"past the right edge", 0.8f, 0.011f, 0.71f, 60},
    {"above the top row", 0.1f, 0.02f, -0.3f, 40},
    {"below the bottom row", 0.1f, 0.02f, 1.4f, 40},
};

TEST(PlanarVideoSampler, ScaledRunsMatchThePictureConvertedThenFiltered)
{
    const PlanarPicture picture;
    const D3D9PlanarVideoSampler planar = picture.sampler();
    const D3D9Sampler converted(picture.bgra.get(), D3DTEXF_LINEAR, D3DTADDRESS_CLAMP);
    for (const ScaledRun& c : kScaledRuns) {
        const D3D9Span span = linearSpan(c.u0, c.du, c.v0, c.count);
        std::vector<uint32_t> got(size_t(c.count)), want(size_t(c.count));
        const D3D9LinearRun run = planar.linearRun(span, got.data());
        ASSERT_NE(run.pixels, nullptr) << c.name;
        EXPECT_TRUE(run.opaque);
        EXPECT_TRUE(run.alphaFull);
        const D3D9LinearRun reference = converted.linearRun(span, want.data());
        ASSERT_NE(reference.pixels, nullptr) << c.name;
        for (int i = 0; i < c.count; ++i) {
            ASSERT_EQ(run.pixels[i] >> 24, 255u) << c.name << " pixel " << i;
            for (int shift = 0; shift < 24; shift += 8) {
                // Filtering YUV then converting rounds differently from
                // converting then filtering; a chroma step of 1 moves blue by 2.
                const int a = int((run.pixels[i] >> shift) & 255), b = int((reference.pixels[i] >> shift) & 255);
                ASSERT_LE(std::abs(a - b), 3) << c.name << " pixel " << i << " shift " << shift;
            }
        }
    }
}

// The run through the reference kernels: the two rows of each plane
// blended, the taps filtered over the texels with their edges repeated, then
// converted (with the matrix when given).
std::vector<uint32_t> twoPasses(const PlanarPicture& picture, const D3D9Span& span,
                                const D3D9YuvMatrix* matrix = nullptr)
{
    constexpr int w = PlanarPicture::kWidth, h = PlanarPicture::kHeight;
    const D3D9PixelKernels& k = D3D9PixelKernels::scalar();
    const D3D9RunTaps taps = D3D9Sampler::runTaps(w, span);
    const int fy = D3D9Sampler::rowPosition(span, h);
    const int top = std::clamp(fy >> 8, 0, h - 1), bottom = std::clamp((fy >> 8) + 1, 0, h - 1);
    auto at = [](const Surface& s, int row) { return s->bits() + size_t(row) * s->pitch(); };
    const D3D9PlanarRows rows{{at(picture.y, top), at(picture.y, bottom)},
                              {at(picture.u, top / 2), at(picture.u, bottom / 2)},
                              {at(picture.v, top / 2), at(picture.v, bottom / 2)}};
    std::vector<uint16_t> texels(size_t(w + 2) * 4);
    k.lerpPlanarRows(texels.data() + 4, rows, fy & 255, w);
    std::copy_n(texels.data() + 4, 4, texels.data());
    std::copy_n(texels.data() + 4 * w, 4, texels.data() + 4 * (w + 1));
    std::vector<uint32_t> out(static_cast<size_t>(span.count));
    k.filterTaps(out.data(), texels.data(), taps.taps.data(), span.count);
    if (matrix)
        k.yuvPixelsToBgraWith(out.data(), out.data(), span.count, *matrix);
    else
        k.colorMatrix(out.data(), out.data(), span.count, D3D9ColorMatrix::yuv());
    return out;
}

TEST(PlanarVideoSampler, ScaledRunsAreTheTwoFilterPassesExactly)
{
    // Runs on texel centres take a shorter way, which must not show.
    const PlanarPicture picture;
    const D3D9PlanarVideoSampler planar = picture.sampler();
    for (const ScaledRun& c : kScaledRuns) {
        const D3D9Span span = linearSpan(c.u0, c.du, c.v0, c.count);
        std::vector<uint32_t> got(size_t(c.count));
        const D3D9LinearRun run = planar.linearRun(span, got.data());
        ASSERT_NE(run.pixels, nullptr) << c.name;
        EXPECT_EQ(std::vector<uint32_t>(run.pixels, run.pixels + c.count), twoPasses(picture, span)) << c.name;
    }
}

TEST(PlanarVideoSampler, RunsConvertedWithAMatrixAreTheFilterPassesThenTheMatrix)
{
    // A video-range stretch folded into the conversion: runs one to one
    // (from either texel of a chroma sample), 2:1, 3:1 and filtered take it
    // the same way.
    const PlanarPicture picture;
    D3D9PlanarPicture held;
    const Surface* planes[3] = {&picture.y, &picture.u, &picture.v};
    for (int k = 0; k < 3; ++k) {
        held.plane[k] = (*planes[k])->bits();
        held.pitch[k] = (*planes[k])->pitch();
    }
    held.width = PlanarPicture::kWidth;
    held.height = PlanarPicture::kHeight;
    const float factors[3] = {1.25f, 1.25f, 1.25f}, offsets[3] = {-0.1f, -0.1f, -0.1f};
    D3D9YuvMatrix m;
    ASSERT_TRUE(D3D9YuvMatrix::fromScale(factors, offsets, &m));
    std::vector<ScaledRun> runs(std::begin(kScaledRuns), std::end(kScaledRuns));
    runs.push_back({"one to one", 0.5f / 38.0f, 1.0f / 38.0f, 3.5f / 24.0f, 38});
    runs.push_back({"one to one from an odd texel", 5.5f / 38.0f, 1.0f / 38.0f, 20.5f / 24.0f, 33});
    for (const ScaledRun& c : runs) {
        const D3D9Span span = linearSpan(c.u0, c.du, c.v0, c.count);
        std::vector<uint32_t> got(size_t(c.count)), plain(size_t(c.count));
        const D3D9LinearRun run = D3D9PlanarVideoSampler::linearRun(held, true, span, got.data(), &m);
        ASSERT_NE(run.pixels, nullptr) << c.name;
        EXPECT_TRUE(run.opaque && run.alphaFull) << c.name;
        EXPECT_EQ(got, twoPasses(picture, span, &m)) << c.name;
        D3D9PlanarVideoSampler::linearRun(held, true, span, plain.data());
        EXPECT_NE(got, plain) << c.name << ": the matrix shows";
    }
}

TEST(PlanarVideoSampler, RunsItCannotReadAreLeftToThePixelPath)
{
    const PlanarPicture picture;
    std::vector<uint32_t> scratch(40);
    const D3D9Span scaled = linearSpan(0.01f, 0.021f, 0.43f, 40);
    EXPECT_EQ(picture.sampler(D3DTEXF_LINEAR, D3DTADDRESS_WRAP).linearRun(scaled, scratch.data()).pixels, nullptr);
    EXPECT_EQ(picture.sampler(D3DTEXF_POINT).linearRun(scaled, scratch.data()).pixels, nullptr);
    D3D9Span slanted = scaled;
    slanted.dv = 0.01f;
    EXPECT_EQ(picture.sampler().linearRun(slanted, scratch.data()).pixels, nullptr);
    // Chroma planes that are not half the luma's size.
    const Surface wide = plane(PlanarPicture::kWidth, PlanarPicture::kHeight / 2, 110, 146, 4);
    const D3D9PlanarVideoSampler mismatched(D3D9Sampler(picture.y.get(), D3DTEXF_LINEAR, D3DTADDRESS_CLAMP),
                                            D3D9Sampler(wide.get(), D3DTEXF_LINEAR, D3DTADDRESS_CLAMP),
                                            D3D9Sampler(wide.get(), D3DTEXF_LINEAR, D3DTADDRESS_CLAMP));
    EXPECT_EQ(mismatched.linearRun(scaled, scratch.data()).pixels, nullptr);
}

}
