#include "d3d9/D3D9PixelKernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Every SIMD set this processor runs, each checked against the scalar reference.
std::vector<const D3D9PixelKernels*> simdSets()
{
    std::vector<const D3D9PixelKernels*> sets{&D3D9PixelKernels::sse2()};
    if (const D3D9PixelKernels* avx2 = D3D9PixelKernels::avx2())
        sets.push_back(avx2);
    if (const D3D9PixelKernels* avx512 = D3D9PixelKernels::avx512())
        sets.push_back(avx512);
    return sets;
}

// Those and the scalar reference.
std::vector<const D3D9PixelKernels*> allSets()
{
    std::vector<const D3D9PixelKernels*> sets = simdSets();
    sets.insert(sets.begin(), &D3D9PixelKernels::scalar());
    return sets;
}

// Widths around every vector size and block of the sets, and a full-HD row.
const int kWidths[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 127, 128, 129, 1925};

// How the alpha of a test row is chosen: the blend shortcuts skip whole
// blocks, so rows mix blocks that are opaque, transparent and partial.
enum class AlphaMix { Random, Opaque, Transparent, Blocks, Extremes };

struct PixelRow {
    std::vector<uint32_t> pixels;
    PixelRow(int n, AlphaMix mix, uint32_t seed)
    {
        std::mt19937 random(seed);
        pixels.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const uint32_t colour = random() & 0x00FFFFFFu;
            uint32_t alpha = random() & 255;
            switch (mix) {
            case AlphaMix::Random:
                break;
            case AlphaMix::Opaque:
                alpha = 255;
                break;
            case AlphaMix::Transparent:
                alpha = 0;
                break;
            case AlphaMix::Blocks:
                // Runs of 8 opaque, 8 transparent, 8 partial, shifted by 3.
                alpha = ((i + 3) / 8) % 3 == 0 ? 255 : (((i + 3) / 8) % 3 == 1 ? 0 : alpha);
                break;
            case AlphaMix::Extremes: {
                const uint32_t edge[] = {0, 1, 127, 128, 254, 255};
                alpha = edge[random() % 6];
                break;
            }
            }
            pixels[size_t(i)] = alpha << 24 | colour;
        }
    }
};

std::vector<uint8_t> randomBytes(int n, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(size_t(std::max(n, 0)));
    for (uint8_t& b : bytes)
        b = uint8_t(random());
    return bytes;
}

int channel(uint32_t p, int shift) { return int((p >> shift) & 255); }

TEST(PixelKernels, BlendOverMatchesTheReference)
{
    const AlphaMix mixes[] = {AlphaMix::Random, AlphaMix::Opaque, AlphaMix::Transparent, AlphaMix::Blocks,
                              AlphaMix::Extremes};
    for (const D3D9PixelKernels* set : simdSets())
        for (int n : kWidths)
            for (AlphaMix mix : mixes) {
                const PixelRow src(n, mix, uint32_t(n) * 7 + uint32_t(mix));
                const PixelRow dst(n, AlphaMix::Random, uint32_t(n) * 13 + 1);
                std::vector<uint32_t> want = dst.pixels, got = dst.pixels;
                D3D9PixelKernels::scalar().blendOver(want.data(), src.pixels.data(), n);
                set->blendOver(got.data(), src.pixels.data(), n);
                ASSERT_EQ(got, want) << set->name << " width " << n << " mix " << int(mix);
            }
}

TEST(PixelKernels, BlendOverReferenceRoundsTheExactBlend)
{
    // The reference against s a / 255 + d (255 - a) / 255 rounded, for every alpha.
    for (uint32_t a = 0; a < 256; ++a) {
        const uint32_t s = a << 24 | 0x00C87D10u, d = 0x40FF0020u;
        uint32_t out = d;
        D3D9PixelKernels::scalar().blendOver(&out, &s, 1);
        for (int shift = 0; shift < 32; shift += 8) {
            const double exact = (channel(s, shift) * double(a) + channel(d, shift) * double(255 - a)) / 255.0;
            EXPECT_EQ(channel(out, shift), int(std::lround(exact))) << "alpha " << a << " shift " << shift;
        }
    }
}

TEST(PixelKernels, BlendStackIsTheLayersBlendedInTurn)
{
    const AlphaMix mixes[] = {AlphaMix::Random, AlphaMix::Blocks, AlphaMix::Extremes, AlphaMix::Opaque,
                              AlphaMix::Transparent};
    struct Base {
        const char* name;
        bool colour, inPlace;
    };
    const Base bases[] = {{"colour", true, false}, {"in place", false, true}, {"other row", false, false}};
    const int counts[] = {0, 1, 2, 4, D3D9PixelKernels::kMaxStack};
    const D3D9PixelKernels* sets[] = {&D3D9PixelKernels::scalar(), &D3D9PixelKernels::sse2(),
                                      D3D9PixelKernels::avx2(), D3D9PixelKernels::avx512()};
    for (const D3D9PixelKernels* set : sets) {
        if (!set)
            continue;
        for (int n : kWidths)
            for (int count : counts)
                for (const Base& base : bases) {
                    std::vector<PixelRow> rows;
                    std::vector<D3D9Layer> layers;
                    for (int k = 0; k < count; ++k)
                        rows.emplace_back(n, mixes[k % 5], uint32_t(n * 31 + k));
                    for (int k = 0; k < count; ++k)
                        layers.push_back({rows[size_t(k)].pixels.data(), (k + n) % 3 == 0});
                    const PixelRow below(n, AlphaMix::Random, uint32_t(n) + 3);
                    // The reference: the base, then blendOver of each layer in turn.
                    std::vector<uint32_t> want = below.pixels;
                    if (base.colour)
                        want.assign(want.size(), 0x80336699u);
                    for (int k = 0; k < count; ++k) {
                        std::vector<uint32_t> layer = rows[size_t(k)].pixels;
                        if (layers[size_t(k)].opaque)
                            for (uint32_t& p : layer)
                                p |= 0xFF000000u;
                        D3D9PixelKernels::scalar().blendOver(want.data(), layer.data(), n);
                    }
                    std::vector<uint32_t> got = base.inPlace ? below.pixels : std::vector<uint32_t>(size_t(n), 7u);
                    const uint32_t* from = base.colour ? nullptr : (base.inPlace ? got.data() : below.pixels.data());
                    set->blendStack(got.data(), from, 0x80336699u, layers.data(), count, n);
                    ASSERT_EQ(got, want) << set->name << " width " << n << " layers " << count << " base "
                                         << base.name;
                }
    }
}

TEST(PixelKernels, CopyOpaqueSetsAlphaOnly)
{
    for (const D3D9PixelKernels* set : simdSets())
        for (int n : kWidths) {
            const PixelRow src(n, AlphaMix::Random, uint32_t(n));
            std::vector<uint32_t> got(size_t(n), 0x12345678u);
            set->copyOpaque(got.data(), src.pixels.data(), n);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(got[size_t(i)], src.pixels[size_t(i)] | 0xFF000000u) << set->name << " width " << n;
        }
}

struct MatrixCase {
    const char* name;
    float coefficients[4][4];
    float offsets[4];
};

// Rows and columns B, G, R, A.
const MatrixCase kMatrices[] = {
    {"identity", {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, {0, 0, 0, 0}},
    {"grey with offset", {{0.07f, 0.72f, 0.21f, 0}, {0.07f, 0.72f, 0.21f, 0}, {0.07f, 0.72f, 0.21f, 0}, {0, 0, 0, 0.5f}},
     {0.1f, 0.1f, 0.1f, 0}},
    {"strong contrast", {{7.5f, -0.3f, -0.2f, 0}, {-0.1f, 7.9f, -0.4f, 0}, {-0.5f, -0.6f, 7.0f, 0}, {0, 0, 0, 1}},
     {-3.5f, -3.5f, -3.5f, 0}},
    {"negative", {{-1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, 0}}, {1, 1, 1, 0.75f}},
};

TEST(PixelKernels, ColorMatrixMatchesTheReference)
{
    for (const MatrixCase& c : kMatrices) {
        D3D9ColorMatrix m;
        ASSERT_TRUE(D3D9ColorMatrix::fromFloat(c.coefficients, c.offsets, &m)) << c.name;
        for (const D3D9PixelKernels* set : simdSets())
            for (int n : kWidths) {
                const PixelRow src(n, AlphaMix::Random, uint32_t(n) + 5);
                std::vector<uint32_t> want(static_cast<size_t>(n)), got(static_cast<size_t>(n));
                D3D9PixelKernels::scalar().colorMatrix(want.data(), src.pixels.data(), n, m);
                set->colorMatrix(got.data(), src.pixels.data(), n, m);
                ASSERT_EQ(got, want) << set->name << " " << c.name << " width " << n;
                // In place, as the drawing passes use it.
                std::vector<uint32_t> inPlace = src.pixels;
                set->colorMatrix(inPlace.data(), inPlace.data(), n, m);
                ASSERT_EQ(inPlace, want) << set->name << " " << c.name << " in place, width " << n;
            }
    }
}

TEST(PixelKernels, YuvPixelsAreTheYuvColorMatrixForEveryColour)
{
    // Every Y, U and V (a row per U, one width off the vector sizes), with
    // alpha bytes that must not count.
    constexpr int kRow = 65536 + 3;
    std::vector<uint32_t> src(static_cast<size_t>(kRow)), want(src.size()), got(src.size());
    for (uint32_t u = 0; u < 256; ++u) {
        for (uint32_t i = 0; i < uint32_t(kRow); ++i)
            src[i] = (i * 2654435761u & 0xFF000000u) | (i & 0xFF00FFu) | u << 8;
        D3D9PixelKernels::scalar().colorMatrix(want.data(), src.data(), kRow, D3D9ColorMatrix::yuv());
        for (const D3D9PixelKernels* set : allSets()) {
            set->yuvPixelsToBgra(got.data(), src.data(), kRow);
            ASSERT_EQ(got, want) << set->name << " U " << u;
        }
    }
    // In place, as the drawing passes use it.
    for (const D3D9PixelKernels* set : allSets()) {
        std::vector<uint32_t> inPlace = src;
        set->yuvPixelsToBgra(inPlace.data(), inPlace.data(), kRow);
        ASSERT_EQ(inPlace, want) << set->name;
    }
}

TEST(PixelKernels, ColorMatrixReferenceIsWithinOneOfTheFloatTransform)
{
    for (const MatrixCase& c : kMatrices) {
        D3D9ColorMatrix m;
        ASSERT_TRUE(D3D9ColorMatrix::fromFloat(c.coefficients, c.offsets, &m));
        const PixelRow src(4096, AlphaMix::Random, 99);
        std::vector<uint32_t> out(src.pixels.size());
        D3D9PixelKernels::scalar().colorMatrix(out.data(), src.pixels.data(), int(out.size()), m);
        for (size_t i = 0; i < out.size(); ++i)
            for (int ch = 0; ch < 4; ++ch) {
                float v = c.offsets[ch];
                for (int k = 0; k < 4; ++k)
                    v += c.coefficients[ch][k] * float(channel(src.pixels[i], 8 * k)) / 255.0f;
                const int want = int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
                ASSERT_NEAR(channel(out[i], 8 * ch), want, 1) << c.name << " pixel " << i << " channel " << ch;
            }
    }
}

TEST(PixelKernels, ColorMatrixRefusesCoefficientsBeyondSixteenBits)
{
    const float big[4][4] = {{16.5f, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    const float nan[4][4] = {{NAN, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    const float offsets[4] = {};
    D3D9ColorMatrix m;
    EXPECT_FALSE(D3D9ColorMatrix::fromFloat(big, offsets, &m));
    EXPECT_FALSE(D3D9ColorMatrix::fromFloat(nan, offsets, &m));
}

struct ChannelCase {
    const char* name;
    float factors[4];
    float offsets[4];
};

// Channels B, G, R, A.
const ChannelCase kChannelScales[] = {
    {"identity", {1, 1, 1, 1}, {0, 0, 0, 0}},
    {"brighter, less contrast", {1.1f, 1.1f, 1.1f, 0.7f}, {-0.05f, -0.05f, -0.05f, 0}},
    {"constant alpha", {0.4f, 0.4f, 0.4f, 0}, {0.3f, 0.3f, 0.3f, 0.65f}},
    {"saturating", {7.9f, 3.5f, 0.0f, 2.0f}, {-8.0f, 8.0f, -0.5f, -1.0f}},
    {"tiny", {0.001f, 0.002f, 0.003f, 0.004f}, {0.001f, -0.001f, 0.5f, 1.0f}},
};

TEST(PixelKernels, ScaleChannelsMatchesTheReference)
{
    for (const ChannelCase& c : kChannelScales) {
        D3D9ChannelScale m;
        ASSERT_TRUE(D3D9ChannelScale::fromFloat(c.factors, c.offsets, &m)) << c.name;
        for (const D3D9PixelKernels* set : simdSets())
            for (int n : kWidths) {
                const PixelRow src(n, AlphaMix::Random, uint32_t(n) + 11);
                std::vector<uint32_t> want(static_cast<size_t>(n)), got(static_cast<size_t>(n));
                D3D9PixelKernels::scalar().scaleChannels(want.data(), src.pixels.data(), n, m);
                set->scaleChannels(got.data(), src.pixels.data(), n, m);
                ASSERT_EQ(got, want) << set->name << " " << c.name << " width " << n;
                std::vector<uint32_t> inPlace = src.pixels;
                set->scaleChannels(inPlace.data(), inPlace.data(), n, m);
                ASSERT_EQ(inPlace, want) << set->name << " " << c.name << " in place, width " << n;
            }
    }
}

TEST(PixelKernels, ScaleChannelsReferenceIsWithinOneOfTheFloatTransform)
{
    for (const ChannelCase& c : kChannelScales) {
        D3D9ChannelScale m;
        ASSERT_TRUE(D3D9ChannelScale::fromFloat(c.factors, c.offsets, &m));
        for (uint32_t v = 0; v < 256; ++v) {
            const uint32_t p = v * 0x01010101u;
            uint32_t out = 0;
            D3D9PixelKernels::scalar().scaleChannels(&out, &p, 1, m);
            for (int ch = 0; ch < 4; ++ch) {
                const float f = c.factors[ch] * float(v) / 255.0f + c.offsets[ch];
                ASSERT_NEAR(channel(out, 8 * ch), int(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)), 1)
                    << c.name << " value " << v << " channel " << ch;
            }
        }
    }
}

TEST(PixelKernels, ScaleChannelsRefusesNegativeOrHugeFactors)
{
    const float negative[4] = {-0.1f, 1, 1, 1}, huge[4] = {8.5f, 1, 1, 1}, fine[4] = {1, 1, 1, 1};
    const float offsets[4] = {}, farOffsets[4] = {9.0f, 0, 0, 0};
    D3D9ChannelScale m;
    EXPECT_FALSE(D3D9ChannelScale::fromFloat(negative, offsets, &m));
    EXPECT_FALSE(D3D9ChannelScale::fromFloat(huge, offsets, &m));
    EXPECT_FALSE(D3D9ChannelScale::fromFloat(fine, farOffsets, &m));
}

TEST(PixelKernels, BilinearPassesMatchTheReference)
{
    std::mt19937 random(17);
    for (const D3D9PixelKernels* set : simdSets())
        for (int n : kWidths)
            for (int weight : {0, 1, 77, 128, 255, 256}) {
                const PixelRow a(n, AlphaMix::Random, uint32_t(n) + 1), b(n, AlphaMix::Extremes, uint32_t(n) + 2);
                std::vector<uint16_t> want(size_t(n) * 4 + 8), got(size_t(n) * 4 + 8);
                D3D9PixelKernels::scalar().lerpRows(want.data(), a.pixels.data(), b.pixels.data(), weight, n);
                set->lerpRows(got.data(), a.pixels.data(), b.pixels.data(), weight, n);
                ASSERT_EQ(got, want) << set->name << " lerp width " << n << " weight " << weight;
                if (n < 2)
                    continue;
                std::vector<D3D9Tap> taps(static_cast<size_t>(n));
                for (D3D9Tap& t : taps) {
                    const int right = int(random() % 257);
                    t = {int32_t(random() % uint32_t(n - 1)), int16_t(256 - right), int16_t(right)};
                }
                std::vector<uint32_t> wantPixels(static_cast<size_t>(n)), gotPixels(static_cast<size_t>(n));
                D3D9PixelKernels::scalar().filterTaps(wantPixels.data(), want.data(), taps.data(), n);
                set->filterTaps(gotPixels.data(), want.data(), taps.data(), n);
                ASSERT_EQ(gotPixels, wantPixels) << set->name << " taps width " << n;
            }
}

TEST(PixelKernels, BilinearPassesOfOneTexelGiveTheTexel)
{
    // Weight 0 rows and a full left tap read the texel itself, exactly.
    const PixelRow a(64, AlphaMix::Random, 5), b(64, AlphaMix::Random, 6);
    std::vector<uint16_t> row(64 * 4 + 4);
    D3D9PixelKernels::active().lerpRows(row.data(), a.pixels.data(), b.pixels.data(), 0, 64);
    std::vector<D3D9Tap> taps(63);
    for (int i = 0; i < 63; ++i)
        taps[size_t(i)] = {i, 256, 0};
    std::vector<uint32_t> out(63);
    D3D9PixelKernels::active().filterTaps(out.data(), row.data(), taps.data(), 63);
    for (int i = 0; i < 63; ++i)
        EXPECT_EQ(out[size_t(i)], a.pixels[size_t(i)]) << i;
}

TEST(PixelKernels, PlanarVerticalPassMatchesTheReference)
{
    for (const D3D9PixelKernels* set : simdSets())
        for (int n : kWidths)
            for (int weight : {0, 1, 77, 128, 256}) {
                const int chroma = n / 2 + 1;
                const std::vector<uint8_t> ya = randomBytes(n, 1), yb = randomBytes(n, 2);
                const std::vector<uint8_t> ua = randomBytes(chroma, 3), ub = randomBytes(chroma, 4);
                const std::vector<uint8_t> va = randomBytes(chroma, 5), vb = randomBytes(chroma, 6);
                const D3D9PlanarRows rows{{ya.data(), yb.data()}, {ua.data(), ub.data()}, {va.data(), vb.data()}};
                std::vector<uint16_t> want(size_t(n) * 4 + 8), got(size_t(n) * 4 + 8);
                D3D9PixelKernels::scalar().lerpPlanarRows(want.data(), rows, weight, n);
                set->lerpPlanarRows(got.data(), rows, weight, n);
                ASSERT_EQ(got, want) << set->name << " width " << n << " weight " << weight;
            }
}

TEST(PixelKernels, PlanarVerticalPassGivesTheTexelsWordsOfEachPlane)
{
    // Texel i of the first row (weight 0): Y[i], U[i / 2], V[i / 2] and alpha
    // 255 with 7 fractional bits, in the blue, green, red and alpha words.
    const uint8_t y[4] = {0, 10, 200, 255}, u[2] = {16, 240}, v[2] = {128, 1}, other[4] = {};
    const D3D9PlanarRows rows{{y, other}, {u, other}, {v, other}};
    std::vector<uint16_t> words(16);
    D3D9PixelKernels::scalar().lerpPlanarRows(words.data(), rows, 0, 4);
    const std::vector<uint16_t> want{0, 16 * 128, 128 * 128, 32640, 10 * 128, 16 * 128, 128 * 128, 32640,
                                     200 * 128, 240 * 128, 1 * 128, 32640, 255 * 128, 240 * 128, 1 * 128, 32640};
    EXPECT_EQ(words, want);
}

TEST(PixelKernels, HalvedPlanarRowsAreTheFilterPassesAtHalfWeights)
{
    // The reference against the passes it stands for, every set against the reference.
    for (int n : kWidths) {
        const int chroma = n + 1;
        const std::vector<uint8_t> ya = randomBytes(2 * n, 11), yb = randomBytes(2 * n, 12);
        const std::vector<uint8_t> ua = randomBytes(chroma, 13), ub = randomBytes(chroma, 14);
        const std::vector<uint8_t> va = randomBytes(chroma, 15), vb = randomBytes(chroma, 16);
        const D3D9PlanarRows rows{{ya.data(), yb.data()}, {ua.data(), ub.data()}, {va.data(), vb.data()}};
        const D3D9PixelKernels& scalar = D3D9PixelKernels::scalar();
        std::vector<uint16_t> texels(size_t(2 * n) * 4 + 4);
        scalar.lerpPlanarRows(texels.data(), rows, 128, 2 * n);
        std::vector<D3D9Tap> taps(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            taps[size_t(i)] = {2 * i, 128, 128};
        std::vector<uint32_t> want(static_cast<size_t>(n)), got(want.size());
        scalar.filterTaps(want.data(), texels.data(), taps.data(), n);
        scalar.yuvPixelsToBgra(want.data(), want.data(), n);
        for (const D3D9PixelKernels* set : allSets()) {
            set->halvePlanarRows(got.data(), rows, n);
            ASSERT_EQ(got, want) << set->name << " width " << n;
        }
    }
}

TEST(PixelKernels, PickedThirdsAreTheFilterPassesOnTexelCentres)
{
    // The reference against the passes with weight 0 and taps on every
    // third texel, every set against the reference, from either texel of a
    // chroma sample.
    for (int n : kWidths)
        for (int phase : {0, 1}) {
            const int texels = 3 * n + 2, chroma = texels / 2 + 1;
            const std::vector<uint8_t> y = randomBytes(texels, 21), u = randomBytes(chroma, 22), v = randomBytes(chroma, 23);
            const std::vector<uint8_t> other = randomBytes(texels, 24);
            const D3D9PlanarRows rows{{y.data(), other.data()}, {u.data(), other.data()}, {v.data(), other.data()}};
            const D3D9PixelKernels& scalar = D3D9PixelKernels::scalar();
            std::vector<uint16_t> words(size_t(texels) * 4 + 4);
            scalar.lerpPlanarRows(words.data(), rows, 0, texels);
            std::vector<D3D9Tap> taps(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i)
                taps[size_t(i)] = {phase + 3 * i, 256, 0};
            std::vector<uint32_t> want(static_cast<size_t>(n)), got(want.size());
            scalar.filterTaps(want.data(), words.data(), taps.data(), n);
            scalar.yuvPixelsToBgra(want.data(), want.data(), n);
            for (const D3D9PixelKernels* set : allSets()) {
                set->pickThirdsPlanar(got.data(), y.data() + phase, u.data(), v.data(), phase, n);
                ASSERT_EQ(got, want) << set->name << " width " << n << " phase " << phase;
            }
        }
}

TEST(PixelKernels, YuvRowsMatchTheReference)
{
    for (const D3D9PixelKernels* set : simdSets())
        for (int n : kWidths) {
            const std::vector<uint8_t> y = randomBytes(n, 1), u = randomBytes(n / 2 + 1, 2), v = randomBytes(n / 2 + 1, 3);
            const std::vector<uint8_t> uv = randomBytes(n + 2, 4);
            std::vector<uint32_t> want(static_cast<size_t>(n)), got(static_cast<size_t>(n));
            D3D9PixelKernels::scalar().planarYuvToBgra(want.data(), y.data(), u.data(), v.data(), n);
            set->planarYuvToBgra(got.data(), y.data(), u.data(), v.data(), n);
            ASSERT_EQ(got, want) << set->name << " planar, width " << n;
            D3D9PixelKernels::scalar().semiPlanarYuvToBgra(want.data(), y.data(), uv.data(), n);
            set->semiPlanarYuvToBgra(got.data(), y.data(), uv.data(), n);
            ASSERT_EQ(got, want) << set->name << " semi-planar, width " << n;
        }
}

// A planar YUV row conversion into n pixels from two rows of a picture
// (a conversion of one row reads the first).
using PlanarYuvRow = std::function<void(uint32_t*, const D3D9PlanarRows&, int)>;

// Streamed into rows that start on a 32-byte line or past it, at every
// width: the same pixels as the reference's ordinary stores, and nothing
// beyond the row.
void expectStreamedRowsMatch(const std::string& name, const PlanarYuvRow& reference, const PlanarYuvRow& streamed)
{
    for (int n : kWidths)
        for (int offset : {0, 1, 3, 8}) {
            const std::vector<uint8_t> y = randomBytes(4 * n + 4, 5), u = randomBytes(2 * n + 4, 6),
                                       v = randomBytes(2 * n + 4, 7);
            const D3D9PlanarRows rows{{y.data(), y.data() + 2 * n + 2},
                                      {u.data(), u.data() + n + 2},
                                      {v.data(), v.data() + n + 2}};
            std::vector<uint32_t> want(static_cast<size_t>(n));
            reference(want.data(), rows, n);
            alignas(32) static uint32_t row[8192 + 64];
            std::fill(std::begin(row), std::end(row), 0x12345678u);
            streamed(row + offset, rows, n);
            ASSERT_EQ(std::vector<uint32_t>(row + offset, row + offset + n), want)
                << name << " width " << n << " offset " << offset;
            ASSERT_EQ(row[offset + n], 0x12345678u) << name << " width " << n << " offset " << offset;
        }
}

// A conversion of one row as a PlanarYuvRow.
template <class Convert>
PlanarYuvRow oneRow(Convert convert)
{
    return [convert](uint32_t* dst, const D3D9PlanarRows& rows, int n) {
        convert(dst, rows.y[0], rows.u[0], rows.v[0], n);
    };
}

TEST(PixelKernels, StreamedYuvRowsMatchTheReference)
{
    int streamed = 0;
    for (const D3D9PixelKernels* set : simdSets()) {
        if (!set->planarYuvToBgraStreamed)
            continue;
        ++streamed;
        expectStreamedRowsMatch(set->name, oneRow(D3D9PixelKernels::scalar().planarYuvToBgra),
                                oneRow(set->planarYuvToBgraStreamed));
        ASSERT_TRUE(set->halvePlanarRowsStreamed) << set->name;
        expectStreamedRowsMatch(std::string(set->name) + " halved", D3D9PixelKernels::scalar().halvePlanarRows,
                                set->halvePlanarRowsStreamed);
        ASSERT_TRUE(set->pickThirdsPlanarStreamed) << set->name;
        for (int phase : {0, 1})
            expectStreamedRowsMatch(
                std::string(set->name) + " thirds, phase " + std::to_string(phase),
                oneRow([phase](uint32_t* d, const uint8_t* y, const uint8_t* u, const uint8_t* v, int n) {
                    D3D9PixelKernels::scalar().pickThirdsPlanar(d, y, u, v, phase, n);
                }),
                oneRow([set, phase](uint32_t* d, const uint8_t* y, const uint8_t* u, const uint8_t* v, int n) {
                    set->pickThirdsPlanarStreamed(d, y, u, v, phase, n);
                }));
    }
    EXPECT_EQ(streamed > 0, D3D9PixelKernels::avx2() != nullptr) << "the AVX2 sets stream, the SSE2 set does not";
}

TEST(PixelKernels, YuvReferenceIsWithinOneOfTheStandardMatrix)
{
    // Every Y at the chroma extremes and centre, every chroma at three Y values.
    auto check = [](int y, int u, int v) {
        const uint32_t p = D3D9PixelKernels::yuvToBgra(y, u, v);
        const float fy = y / 255.0f, fu = (u - 128) / 255.0f, fv = (v - 128) / 255.0f;
        auto to8 = [](float x) { return int(std::lround(std::clamp(x, 0.0f, 1.0f) * 255.0f)); };
        EXPECT_NEAR(channel(p, 16), to8(fy + 1.140f * fv), 1) << y << " " << u << " " << v;
        EXPECT_NEAR(channel(p, 8), to8(fy - 0.395f * fu - 0.581f * fv), 1) << y << " " << u << " " << v;
        EXPECT_NEAR(channel(p, 0), to8(fy + 2.032f * fu), 1) << y << " " << u << " " << v;
        EXPECT_EQ(p >> 24, 255u);
    };
    for (int y = 0; y < 256; ++y)
        for (int c : {0, 128, 255}) {
            check(y, c, 128);
            check(y, 128, c);
            check(y, c, 255 - c);
        }
    for (int u = 0; u < 256; ++u)
        for (int v = 0; v < 256; v += 5)
            for (int y : {16, 128, 235})
                check(y, u, v);
}

TEST(PixelKernels, FloatToBgraMatchesTheReference)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<float> value(-0.5f, 1.5f);
    for (const D3D9PixelKernels* set : simdSets())
        for (int n : kWidths) {
            std::vector<D3D9Color> colours(static_cast<size_t>(n));
            for (D3D9Color& c : colours)
                c = {value(random), value(random), value(random), value(random)};
            if (n > 2) {
                colours[0] = {NAN, -0.0f, 1.0f, 0.0f};
                colours[1] = {INFINITY, -INFINITY, 0.5f / 255.0f, 254.5f / 255.0f};
            }
            std::vector<uint32_t> want(static_cast<size_t>(n)), got(static_cast<size_t>(n));
            D3D9PixelKernels::scalar().floatToBgra(want.data(), colours.data(), n);
            set->floatToBgra(got.data(), colours.data(), n);
            ASSERT_EQ(got, want) << set->name << " width " << n;
            for (int i = 0; i < n; ++i) {
                const float g = colours[size_t(i)].g;
                if (g >= 0.0f && g <= 1.0f) {
                    ASSERT_EQ(channel(want[size_t(i)], 8), int(g * 255.0f + 0.5f));
                }
            }
        }
}

// Bilinear samples of a small picture, at coordinates inside it, on its
// edges and far outside (clamped), opaque and with its own alpha: every set
// as the scalar reference; texel centres read the texels themselves.
TEST(PixelKernels, BilinearSamplesAreTheScalarOnesAndCentresAreTheTexels)
{
    constexpr int kPictureWidth = 37, kPictureHeight = 23, kPitch = kPictureWidth * 4 + 12;
    std::vector<uint8_t> bits(size_t(kPitch) * kPictureHeight);
    std::mt19937 random(7);
    for (uint8_t& b : bits)
        b = uint8_t(random());
    const D3D9BgraPicture picture{bits.data(), kPitch, kPictureWidth - 1, kPictureHeight - 1};
    for (int n : kWidths) {
        std::vector<int32_t> fx(static_cast<size_t>(n)), fy(static_cast<size_t>(n));
        std::uniform_int_distribution<int32_t> inside(-3 * 256, (kPictureWidth + 3) * 256);
        std::uniform_int_distribution<int32_t> rows(-3 * 256, (kPictureHeight + 3) * 256);
        for (int i = 0; i < n; ++i) {
            fx[size_t(i)] = i % 7 == 3 ? -1000000 : (i % 11 == 5 ? 1000000 : inside(random));
            fy[size_t(i)] = i % 5 == 2 ? rows(random) & ~255 : rows(random);
        }
        for (uint32_t alphaOr : {0u, 0xFF000000u}) {
            std::vector<uint32_t> want(static_cast<size_t>(n)), got(static_cast<size_t>(n));
            D3D9PixelKernels::scalar().bilinearClamped(want.data(), picture, fx.data(), fy.data(), n, alphaOr);
            for (const D3D9PixelKernels* set : simdSets()) {
                set->bilinearClamped(got.data(), picture, fx.data(), fy.data(), n, alphaOr);
                ASSERT_EQ(got, want) << set->name << " width " << n << " alpha " << alphaOr;
            }
        }
    }
    // At a texel's centre the sample is that texel.
    const int32_t x[] = {0, 5 * 256, 36 * 256}, y[] = {0, 7 * 256, 22 * 256};
    uint32_t sample[3] = {};
    D3D9PixelKernels::active().bilinearClamped(sample, picture, x, y, 3, 0);
    for (int i = 0; i < 3; ++i) {
        uint32_t texel = 0;
        std::memcpy(&texel, bits.data() + size_t(y[i] >> 8) * kPitch + size_t(x[i] >> 8) * 4, 4);
        EXPECT_EQ(sample[i], texel) << i;
    }
}

TEST(PixelKernels, ActiveSetIsTheWidestThisProcessorRuns)
{
    const char* widest = D3D9PixelKernels::avx512() ? "avx512" : (D3D9PixelKernels::avx2() ? "avx2" : "sse2");
    const std::string name = D3D9PixelKernels::active().name;
    if (std::getenv("OV_D3D9_KERNELS"))
        GTEST_SKIP() << "set chosen by hand";
    EXPECT_EQ(name, widest);
}

// Colour steps after a video conversion, channels B, G, R: each folds into a
// D3D9YuvMatrix and is a D3D9ChannelScale (alpha kept) after the conversion.
struct YuvScaleCase {
    const char* name;
    float factors[3];
    float offsets[3];
};

const YuvScaleCase kYuvScales[] = {
    {"range stretch", {255.0f / 219.0f, 255.0f / 219.0f, 255.0f / 219.0f},
     {-16.0f / 219.0f, -16.0f / 219.0f, -16.0f / 219.0f}},
    {"contrast up", {1.5f, 1.5f, 1.5f}, {-0.25f, -0.25f, -0.25f}},
    {"brighter", {1.3f, 1.3f, 1.3f}, {0, 0, 0}},
    {"channels apart", {1.2f, 1.1f, 1.05f}, {-0.1f, -0.05f, 0.0f}},
    {"near the limit", {1.6f, 1.6f, 1.6f}, {-0.3f, -0.3f, -0.3f}},
};

D3D9YuvMatrix yuvMatrixOf(const YuvScaleCase& c)
{
    D3D9YuvMatrix m;
    EXPECT_TRUE(D3D9YuvMatrix::fromScale(c.factors, c.offsets, &m)) << c.name;
    return m;
}

// A stream's own matrix streamed: the scalar conversion's pixels for the
// standard matrix and for every colour step folded into one.
TEST(PixelKernels, StreamedMatrixYuvRowsMatchTheReference)
{
    std::vector<std::pair<std::string, D3D9YuvMatrix>> matrices{{"standard", D3D9YuvMatrix::standard()}};
    for (const YuvScaleCase& c : kYuvScales)
        matrices.emplace_back(c.name, yuvMatrixOf(c));
    int streamed = 0;
    for (const D3D9PixelKernels* set : simdSets()) {
        if (!set->planarYuvToBgraWithStreamed)
            continue;
        ++streamed;
        ASSERT_TRUE(set->halvePlanarRowsWithStreamed && set->pickThirdsPlanarWithStreamed) << set->name;
        for (const auto& [name, m] : matrices) {
            const D3D9YuvMatrix matrix = m;
            const D3D9PixelKernels& scalar = D3D9PixelKernels::scalar();
            expectStreamedRowsMatch(
                std::string(set->name) + ", " + name,
                oneRow([&](uint32_t* d, const uint8_t* y, const uint8_t* u, const uint8_t* v, int n) {
                    scalar.planarYuvToBgraWith(d, y, u, v, n, matrix);
                }),
                oneRow([&](uint32_t* d, const uint8_t* y, const uint8_t* u, const uint8_t* v, int n) {
                    set->planarYuvToBgraWithStreamed(d, y, u, v, n, matrix);
                }));
            for (int phase : {0, 1})
                expectStreamedRowsMatch(
                    std::string(set->name) + " thirds, phase " + std::to_string(phase) + ", " + name,
                    oneRow([&](uint32_t* d, const uint8_t* y, const uint8_t* u, const uint8_t* v, int n) {
                        scalar.pickThirdsPlanarWith(d, y, u, v, phase, n, matrix);
                    }),
                    oneRow([&](uint32_t* d, const uint8_t* y, const uint8_t* u, const uint8_t* v, int n) {
                        set->pickThirdsPlanarWithStreamed(d, y, u, v, phase, n, matrix);
                    }));
            expectStreamedRowsMatch(
                std::string(set->name) + " halved, " + name,
                [&](uint32_t* d, const D3D9PlanarRows& rows, int n) { scalar.halvePlanarRowsWith(d, rows, n, matrix); },
                [&](uint32_t* d, const D3D9PlanarRows& rows, int n) {
                    set->halvePlanarRowsWithStreamed(d, rows, n, matrix);
                });
        }
    }
    EXPECT_EQ(streamed > 0, D3D9PixelKernels::avx2() != nullptr) << "the AVX2 sets stream, the SSE2 set does not";
}

D3D9ChannelScale channelScaleOf(const YuvScaleCase& c)
{
    const float factors[4] = {c.factors[0], c.factors[1], c.factors[2], 1.0f};
    const float offsets[4] = {c.offsets[0], c.offsets[1], c.offsets[2], 0.0f};
    D3D9ChannelScale s;
    EXPECT_TRUE(D3D9ChannelScale::fromFloat(factors, offsets, &s)) << c.name;
    return s;
}

TEST(PixelKernels, YuvMatrixKernelsMatchTheReference)
{
    // Every set against the reference; the references of the 2:1 and 3:1
    // kernels against the filter passes they stand for, then the matrix.
    const D3D9PixelKernels& scalar = D3D9PixelKernels::scalar();
    for (const YuvScaleCase& c : kYuvScales) {
        const D3D9YuvMatrix m = yuvMatrixOf(c);
        for (int n : kWidths) {
            const std::string where = std::string(c.name) + ", width " + std::to_string(n);
            const int texels = 3 * n + 2, chroma = texels / 2 + 1;
            const std::vector<uint8_t> ya = randomBytes(texels, 31), yb = randomBytes(texels, 32);
            const std::vector<uint8_t> ua = randomBytes(chroma, 33), ub = randomBytes(chroma, 34);
            const std::vector<uint8_t> va = randomBytes(chroma, 35), vb = randomBytes(chroma, 36);
            const D3D9PlanarRows rows{{ya.data(), yb.data()}, {ua.data(), ub.data()}, {va.data(), vb.data()}};
            const PixelRow yuv(n, AlphaMix::Random, uint32_t(n) + 37);
            std::vector<uint16_t> words(size_t(texels) * 4 + 4);
            std::vector<D3D9Tap> halves(static_cast<size_t>(n)), thirds(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                halves[size_t(i)] = {2 * i, 128, 128};
                thirds[size_t(i)] = {1 + 3 * i, 256, 0};
            }
            const size_t count = static_cast<size_t>(n);
            std::vector<uint32_t> planar(count), pixels(count), halved(count), picked(count);
            scalar.planarYuvToBgraWith(planar.data(), ya.data(), ua.data(), va.data(), n, m);
            scalar.yuvPixelsToBgraWith(pixels.data(), yuv.pixels.data(), n, m);
            scalar.lerpPlanarRows(words.data(), rows, 128, 2 * n);
            scalar.filterTaps(halved.data(), words.data(), halves.data(), n);
            scalar.yuvPixelsToBgraWith(halved.data(), halved.data(), n, m);
            scalar.lerpPlanarRows(words.data(), rows, 0, texels);
            scalar.filterTaps(picked.data(), words.data(), thirds.data(), n);
            scalar.yuvPixelsToBgraWith(picked.data(), picked.data(), n, m);
            for (const D3D9PixelKernels* set : allSets()) {
                std::vector<uint32_t> got(count);
                set->planarYuvToBgraWith(got.data(), ya.data(), ua.data(), va.data(), n, m);
                ASSERT_EQ(got, planar) << set->name << " planar, " << where;
                set->yuvPixelsToBgraWith(got.data(), yuv.pixels.data(), n, m);
                ASSERT_EQ(got, pixels) << set->name << " pixels, " << where;
                std::vector<uint32_t> inPlace = yuv.pixels;
                set->yuvPixelsToBgraWith(inPlace.data(), inPlace.data(), n, m);
                ASSERT_EQ(inPlace, pixels) << set->name << " pixels in place, " << where;
                set->halvePlanarRowsWith(got.data(), rows, n, m);
                ASSERT_EQ(got, halved) << set->name << " halved, " << where;
                // Texel 1 on: the second texel of a chroma sample.
                set->pickThirdsPlanarWith(got.data(), ya.data() + 1, ua.data(), va.data(), 1, n, m);
                ASSERT_EQ(got, picked) << set->name << " thirds, " << where;
            }
        }
    }
}

// Every Y, U and V: for each U and V, a planar row of all Y with that
// chroma, and the same as pixels whose blue, green and red bytes hold Y, U, V.
template <class Visit>
void forEveryYuvRow(Visit visit)
{
    std::vector<uint8_t> y(256), u(128), v(128);
    std::vector<uint32_t> pixels(256);
    for (int i = 0; i < 256; ++i)
        y[size_t(i)] = uint8_t(i);
    for (int cu = 0; cu < 256; ++cu)
        for (int cv = 0; cv < 256; ++cv) {
            std::fill(u.begin(), u.end(), uint8_t(cu));
            std::fill(v.begin(), v.end(), uint8_t(cv));
            for (int i = 0; i < 256; ++i)
                pixels[size_t(i)] = 0xFF000000u | uint32_t(cv) << 16 | uint32_t(cu) << 8 | uint32_t(i);
            visit(cu, cv, y.data(), u.data(), v.data(), pixels.data());
        }
}

TEST(PixelKernels, StandardYuvMatrixIsYuvToBgraForEveryColour)
{
    const D3D9PixelKernels& k = D3D9PixelKernels::active();
    int wrong = 0;
    std::vector<uint32_t> out(256);
    forEveryYuvRow([&](int u, int v, const uint8_t* ys, const uint8_t* us, const uint8_t* vs, const uint32_t*) {
        k.planarYuvToBgraWith(out.data(), ys, us, vs, 256, D3D9YuvMatrix::standard());
        for (int y = 0; y < 256; ++y)
            wrong += out[size_t(y)] != D3D9PixelKernels::yuvToBgra(y, u, v);
    });
    EXPECT_EQ(wrong, 0);
}

TEST(PixelKernels, FoldedConversionIsWithinOneOfConvertingThenScaling)
{
    // Every YUV colour converted with the matrix, against it converted (the
    // one-to-one conversion, and the filtered one of yuvPixelsToBgra) and
    // then scaled. The fold rounds once where the two passes round twice:
    // the two differ by one at most, and the fold stays within 0.6 of the
    // exact colour where the passes stray further.
    const D3D9PixelKernels& k = D3D9PixelKernels::active();
    for (const YuvScaleCase& c : kYuvScales) {
        const D3D9YuvMatrix m = yuvMatrixOf(c);
        const D3D9ChannelScale scale = channelScaleOf(c);
        int apart[2] = {};
        float strayFolded = 0, strayTwoPass = 0;
        std::vector<uint32_t> folded(256), oneToOne(256), filtered(256);
        forEveryYuvRow([&](int u, int v, const uint8_t* ys, const uint8_t* us, const uint8_t* vs, const uint32_t* yuv) {
            k.planarYuvToBgraWith(folded.data(), ys, us, vs, 256, m);
            k.planarYuvToBgra(oneToOne.data(), ys, us, vs, 256);
            k.scaleChannels(oneToOne.data(), oneToOne.data(), 256, scale);
            k.yuvPixelsToBgra(filtered.data(), yuv, 256);
            k.scaleChannels(filtered.data(), filtered.data(), 256, scale);
            const float fu = float(u - 128), fv = float(v - 128);
            for (int y = 0; y < 256; ++y) {
                const uint32_t p = folded[size_t(y)];
                const float exact[3] = {float(y) + 2.032f * fu, float(y) - 0.395f * fu - 0.581f * fv,
                                        float(y) + 1.140f * fv};
                for (int ch = 0; ch < 3; ++ch) {
                    const int got = channel(p, 8 * ch);
                    apart[0] = std::max(apart[0], std::abs(got - channel(oneToOne[size_t(y)], 8 * ch)));
                    apart[1] = std::max(apart[1], std::abs(got - channel(filtered[size_t(y)], 8 * ch)));
                    const float want = std::clamp(exact[ch] * c.factors[ch] + c.offsets[ch] * 255.0f, 0.0f, 255.0f);
                    strayFolded = std::max(strayFolded, std::fabs(float(got) - want));
                    strayTwoPass = std::max(strayTwoPass, std::fabs(float(channel(oneToOne[size_t(y)], 8 * ch)) - want));
                }
                ASSERT_EQ(p >> 24, 255u);
            }
        });
        EXPECT_LE(apart[0], 1) << c.name << ": against the one-to-one conversion";
        EXPECT_LE(apart[1], 1) << c.name << ": against the filtered conversion";
        EXPECT_LE(strayFolded, 0.6f) << c.name;
        EXPECT_GT(strayTwoPass, strayFolded) << c.name;
    }
}

TEST(PixelKernels, YuvMatrixRefusesSumsBeyondSixteenBits)
{
    struct Refused {
        const char* name;
        float factors[3];
        float offsets[3];
    };
    const Refused cases[] = {
        {"blue's chroma coefficient", {2.0f, 1, 1}, {0, 0, 0}},
        {"red's sum above", {1, 1, 2.6f}, {0, 0, 0}},
        {"green's sum below", {1, 4.5f, 1}, {0, -3.0f, 0}},
        {"negative factor", {1, -0.5f, 1}, {0, 0, 0}},
        {"not a number", {1, 1, NAN}, {0, 0, 0}},
        {"offset far out", {1, 1, 1}, {0, 0, -9.0f}},
        {"lifted: the conversion's saturation would show", {1, 1, 1}, {0, 0.1f, 0}},
        {"darker: the same", {0.8f, 1, 1}, {0, 0, 0}},
    };
    for (const Refused& c : cases) {
        D3D9YuvMatrix m;
        EXPECT_FALSE(D3D9YuvMatrix::fromScale(c.factors, c.offsets, &m)) << c.name;
    }
}

}
