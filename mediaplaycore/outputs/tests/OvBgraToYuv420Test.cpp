// The output's conversion of composed BGRA pictures to the encoder's 4:2:0 planes.
#include "outputs/OvBgraToYuv420.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

namespace {
struct Colour {
    const char* name;
    uint8_t b, g, r;
    int y, u, v;  // BT.601 studio range
};

// Random BGRA pixels (alpha random too: it must not count).
std::vector<uint8_t> noise(size_t bytes, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> out(bytes);
    for (uint8_t& b : out)
        b = uint8_t(random());
    return out;
}

struct Planes {
    int width, height, strides[3];
    std::vector<uint8_t> y, u, v;
    Planes(int w, int h)
        : width(w), height(h), strides{w + 3, (w + 1) / 2 + 5, (w + 1) / 2 + 7},
          y(size_t(strides[0]) * h), u(size_t(strides[1]) * ((h + 1) / 2)), v(size_t(strides[2]) * ((h + 1) / 2))
    {
    }
    uint8_t* const* pointers()
    {
        m_pointers[0] = y.data(), m_pointers[1] = u.data(), m_pointers[2] = v.data();
        return m_pointers;
    }

private:
    uint8_t* m_pointers[3] = {};
};
} // namespace

TEST(OvBgraToYuv420Test, PrimariesAndGreysLandOnTheirStudioRangeValues)
{
    const Colour colours[] = {
        {"black", 0, 0, 0, 16, 128, 128},     {"white", 255, 255, 255, 235, 128, 128},
        {"grey", 128, 128, 128, 126, 128, 128}, {"red", 0, 0, 255, 82, 90, 240},
        {"green", 0, 255, 0, 145, 54, 34},    {"blue", 255, 0, 0, 41, 240, 110},
    };
    for (const Colour& c : colours) {
        SCOPED_TRACE(c.name);
        // A picture wide enough for the vector rows, odd in both sizes.
        const int w = 133, h = 5;
        std::vector<uint8_t> bgra(size_t(w) * h * 4);
        for (size_t i = 0; i < bgra.size(); i += 4)
            bgra[i] = c.b, bgra[i + 1] = c.g, bgra[i + 2] = c.r, bgra[i + 3] = 255;
        Planes out(w, h);
        OvBgraToYuv420::convert(bgra.data(), w * 4, w, h, out.pointers(), out.strides);
        for (int row = 0; row < h; ++row)
            for (int x = 0; x < w; ++x)
                ASSERT_NEAR(out.y[size_t(row) * out.strides[0] + x], c.y, 1) << row << "," << x;
        for (int row = 0; row < (h + 1) / 2; ++row)
            for (int x = 0; x < (w + 1) / 2; ++x) {
                ASSERT_NEAR(out.u[size_t(row) * out.strides[1] + x], c.u, 1) << row << "," << x;
                ASSERT_NEAR(out.v[size_t(row) * out.strides[2] + x], c.v, 1) << row << "," << x;
            }
    }
}

// Every width up to a few vector steps, odd ones too: each set of vector
// rows the processor runs gives the scalar rows' bytes and writes nothing
// past the row's samples.
TEST(OvBgraToYuv420Test, VectorRowsGiveTheScalarRowsBytesAndStopAtTheRowsEnd)
{
    using Rows = OvBgraToYuv420::Rows;
    std::vector<Rows> vectors;
    if (OvBgraToYuv420::best() >= Rows::Sse2)
        vectors.push_back(Rows::Sse2);
    if (OvBgraToYuv420::best() >= Rows::Avx2)
        vectors.push_back(Rows::Avx2);
    if (vectors.empty())
        GTEST_SKIP() << "no vector rows on this processor";
    constexpr uint8_t kGuard = 0xA5;
    for (Rows rows : vectors)
        for (int width = 1; width <= 200; ++width) {
            SCOPED_TRACE(testing::Message() << "rows " << int(rows) << ", width " << width);
            const std::vector<uint8_t> row = noise(size_t(width) * 4, uint32_t(width));
            const int samples = (width + 1) / 2;
            std::vector<uint8_t> y(size_t(width) + 64, kGuard), yScalar(y);
            std::vector<uint8_t> u(size_t(samples) + 64, kGuard), v(u), uScalar(u), vScalar(u);
            OvBgraToYuv420::lumaRow(rows, row.data(), y.data(), width);
            OvBgraToYuv420::lumaRow(Rows::Scalar, row.data(), yScalar.data(), width);
            OvBgraToYuv420::chromaRow(rows, row.data(), u.data(), v.data(), width);
            OvBgraToYuv420::chromaRow(Rows::Scalar, row.data(), uScalar.data(), vScalar.data(), width);
            ASSERT_EQ(y, yScalar);
            ASSERT_EQ(u, uScalar);
            ASSERT_EQ(v, vScalar);
            ASSERT_EQ(y[size_t(width)], kGuard);
            ASSERT_EQ(u[size_t(samples)], kGuard);
            ASSERT_EQ(v[size_t(samples)], kGuard);
        }
}

// The encoder's pictures stay what sws_scale's point filter made of them
// before: within one step on every sample of a noisy picture of an
// encoder's size.
TEST(OvBgraToYuv420Test, PicturesMatchSwsScalesPointConversion)
{
    const int w = 320, h = 180;
    const std::vector<uint8_t> bgra = noise(size_t(w) * h * 4, 7);
    Planes ours(w, h), theirs(w, h);
    OvBgraToYuv420::convert(bgra.data(), w * 4, w, h, ours.pointers(), ours.strides);
    SwsContext* sws =
        sws_getContext(w, h, AV_PIX_FMT_BGRA, w, h, AV_PIX_FMT_YUV420P, SWS_POINT, nullptr, nullptr, nullptr);
    ASSERT_NE(sws, nullptr);
    const uint8_t* source[4] = {bgra.data(), nullptr, nullptr, nullptr};
    const int sourceStride[4] = {w * 4, 0, 0, 0};
    sws_scale(sws, source, sourceStride, 0, h, theirs.pointers(), theirs.strides);
    sws_freeContext(sws);
    int worst[3] = {0, 0, 0};
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            const size_t at = size_t(row) * ours.strides[0] + x;
            worst[0] = std::max(worst[0], std::abs(ours.y[at] - theirs.y[at]));
        }
    for (int row = 0; row < h / 2; ++row)
        for (int x = 0; x < w / 2; ++x) {
            const size_t atU = size_t(row) * ours.strides[1] + x, atV = size_t(row) * ours.strides[2] + x;
            worst[1] = std::max(worst[1], std::abs(ours.u[atU] - theirs.u[atU]));
            worst[2] = std::max(worst[2], std::abs(ours.v[atV] - theirs.v[atV]));
        }
    EXPECT_LE(worst[0], 1);
    EXPECT_LE(worst[1], 1);
    EXPECT_LE(worst[2], 1);
}
