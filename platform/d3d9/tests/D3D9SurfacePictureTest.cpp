#include "d3d9/D3D9PixelKernels.h"
#include "d3d9/D3D9Sampler.h"
#include "d3d9/IDirect3DSurface9.h"
#include "SamplerTestSupport.h"
#include "SoftDeviceFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace {

using Surface = OwnedSurface;

Surface surface(int width, int height, D3DFORMAT format = D3DFMT_X8R8G8B8)
{
    return makeOwnedSurface(width, height, format);
}

// Planes of random bytes in memory the picture's owner keeps; the owner can
// be watched to see when the surface lets the picture go.
struct Planes {
    int width, height;
    std::shared_ptr<std::vector<uint8_t>> bytes;
    Planes(int w, int h, uint32_t seed) : width(w), height(h), bytes(std::make_shared<std::vector<uint8_t>>(size_t(w * h * 3 / 2)))
    {
        std::mt19937 random(seed);
        for (uint8_t& b : *bytes)
            b = uint8_t(random());
    }
    std::shared_ptr<D3D9PlanarPicture> picture() const
    {
        auto p = std::make_shared<D3D9PlanarPicture>();
        uint8_t* base = bytes->data();
        p->plane[0] = base;
        p->plane[1] = base + width * height;
        p->plane[2] = base + width * height + (width / 2) * (height / 2);
        p->pitch[0] = width;
        p->pitch[1] = p->pitch[2] = width / 2;
        p->width = width;
        p->height = height;
        p->owner = bytes;
        return p;
    }
    uint32_t converted(int x, int y) const
    {
        const D3D9PlanarPicture p = *picture();
        return D3D9PixelKernels::yuvToBgra(p.lumaRow(y)[x], p.chromaRow(1, y)[x / 2], p.chromaRow(2, y)[x / 2]);
    }
};

uint32_t pixel(const IDirect3DSurface9* s, int x, int y)
{
    return reinterpret_cast<const uint32_t*>(s->bits() + size_t(y) * s->pitch())[x];
}

// A whole row drawn one to one.
D3D9Span rowSpan(int width, int height, int row)
{
    return linearSpan(0.5f / float(width), 1.0f / float(width), (float(row) + 0.5f) / float(height), width);
}

TEST(SurfacePicture, OnlyThirtyTwoBitSurfacesOfThePicturesSizeHoldIt)
{
    const Planes planes(16, 8, 1);
    EXPECT_TRUE(surface(16, 8)->holdPicture(planes.picture()));
    EXPECT_TRUE(surface(16, 8, D3DFMT_A8R8G8B8)->holdPicture(planes.picture()));
    EXPECT_FALSE(surface(16, 10)->holdPicture(planes.picture()));
    EXPECT_FALSE(surface(16, 8, D3DFMT_L8)->holdPicture(planes.picture()));
    EXPECT_FALSE(surface(16, 8)->holdPicture(nullptr));
    auto odd = planes.picture();
    odd->width = 15;
    EXPECT_FALSE(surface(15, 8)->holdPicture(odd));
    auto backwards = planes.picture();
    backwards->pitch[0] = -16;
    EXPECT_FALSE(surface(16, 8)->holdPicture(backwards));
}

TEST(SurfacePicture, DrawsReadThePictureAndTheFirstReadOfThePixelsConvertsIt)
{
    const Planes planes(16, 8, 2);
    const Surface s = surface(16, 8);
    const uint64_t before = s->version();
    ASSERT_TRUE(s->holdPicture(planes.picture()));
    EXPECT_NE(s->version(), before);
    const D3D9Sampler sampler(s.get(), D3DTEXF_LINEAR, D3DTADDRESS_CLAMP);
    std::vector<uint32_t> scratch(16);
    const D3D9LinearRun run = sampler.linearRun(rowSpan(16, 8, 5), scratch.data());
    ASSERT_EQ(run.pixels, scratch.data()) << "the run is converted from the planes, not read from the pixels";
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(run.pixels[x], planes.converted(x, 5)) << x;
    // Reading the pixels converts them and keeps the picture for draws.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(pixel(s.get(), x, y), planes.converted(x, y)) << x << ", " << y;
    EXPECT_NE(s->heldPicture(), nullptr);
}

TEST(SurfacePicture, RunsConvertedWithAMatrixReadOnlyAHeldPicture)
{
    const Planes planes(16, 8, 6);
    const Surface s = surface(16, 8);
    const float factors[3] = {1.2f, 1.1f, 1.3f}, offsets[3] = {-0.05f, 0.0f, -0.2f};
    D3D9YuvMatrix m;
    ASSERT_TRUE(D3D9YuvMatrix::fromScale(factors, offsets, &m));
    const D3D9Sampler sampler(s.get(), D3DTEXF_LINEAR, D3DTADDRESS_CLAMP);
    std::vector<uint32_t> scratch(16);
    EXPECT_EQ(sampler.heldPictureRun(rowSpan(16, 8, 1), scratch.data(), m).pixels, nullptr) << "no picture held";
    ASSERT_TRUE(s->holdPicture(planes.picture()));
    const D3D9LinearRun run = sampler.heldPictureRun(rowSpan(16, 8, 1), scratch.data(), m);
    ASSERT_EQ(run.pixels, scratch.data());
    const D3D9PlanarPicture p = *planes.picture();
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(run.pixels[x], m.pixel(p.lumaRow(1)[x], p.chromaRow(1, 1)[x / 2], p.chromaRow(2, 1)[x / 2])) << x;
    // Pixels written in place of the picture are colours already: no run here.
    D3DLOCKED_RECT locked;
    ASSERT_EQ(s->LockRect(&locked, nullptr, 0), S_OK);
    ASSERT_EQ(s->UnlockRect(), S_OK);
    EXPECT_EQ(sampler.heldPictureRun(rowSpan(16, 8, 1), scratch.data(), m).pixels, nullptr);
    EXPECT_NE(sampler.linearRun(rowSpan(16, 8, 1), scratch.data()).pixels, nullptr);
}

TEST(SurfacePicture, WritingThePixelsLetsThePictureGo)
{
    const Planes planes(16, 8, 3);
    const Surface s = surface(16, 8);
    ASSERT_TRUE(s->holdPicture(planes.picture()));
    std::weak_ptr<std::vector<uint8_t>> owner = planes.bytes;
    D3DLOCKED_RECT locked;
    ASSERT_EQ(s->LockRect(&locked, nullptr, 0), S_OK);
    EXPECT_EQ(reinterpret_cast<const uint32_t*>(locked.pBits)[3], planes.converted(3, 0))
        << "a lock sees the picture's pixels";
    reinterpret_cast<uint32_t*>(locked.pBits)[3] = 0xFF123456u;
    ASSERT_EQ(s->UnlockRect(), S_OK);
    EXPECT_EQ(s->heldPicture(), nullptr);
    EXPECT_EQ(owner.use_count(), 1) << "only the test holds the planes now";
    // Draws read the pixels written.
    const D3D9Sampler sampler(s.get(), D3DTEXF_LINEAR, D3DTADDRESS_CLAMP);
    std::vector<uint32_t> scratch(16);
    const D3D9LinearRun run = sampler.linearRun(rowSpan(16, 8, 0), scratch.data());
    ASSERT_NE(run.pixels, nullptr);
    EXPECT_EQ(run.pixels[3] | 0xFF000000u, 0xFF123456u);
}

TEST(SurfacePicture, ASamplerMadeBeforeAPictureReadsTheNewPicture)
{
    // Effects keep their programs (and samplers) while the textures they
    // read stay the same objects: each frame's picture must be what they read.
    const Planes first(16, 8, 4), second(16, 8, 5);
    const Surface s = surface(16, 8);
    ASSERT_TRUE(s->holdPicture(first.picture()));
    const D3D9Sampler sampler(s.get(), D3DTEXF_LINEAR, D3DTADDRESS_CLAMP);
    std::vector<uint32_t> scratch(16);
    ASSERT_TRUE(s->holdPicture(second.picture()));
    const D3D9LinearRun run = sampler.linearRun(rowSpan(16, 8, 2), scratch.data());
    ASSERT_NE(run.pixels, nullptr);
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(run.pixels[x], second.converted(x, 2)) << x;
    // A read through the other paths converts the new picture first.
    EXPECT_EQ(sampler.texel(7, 6).toArgb(), second.converted(7, 6));
}

class SurfacePictureCopy : public SoftDeviceFixture {
protected:
    void SetUp() override { makeDevice(8, 64); }
};

TEST_F(SurfacePictureCopy, AWholeCopyIntoA32BitSurfaceSharesThePictureAndAPartIsConverted)
{
    struct Case {
        const char* what;
        D3DFORMAT destFormat;
        D3D9Rect sourceRect;
        bool shared;
    };
    const Planes planes(16, 8, 6);
    for (const Case& c : {Case{"whole, same format", D3DFMT_X8R8G8B8, {0, 0, 16, 8}, true},
                          Case{"into alpha", D3DFMT_A8R8G8B8, {0, 0, 16, 8}, true},
                          Case{"part of the source", D3DFMT_X8R8G8B8, {2, 0, 10, 8}, false}}) {
        SCOPED_TRACE(c.what);
        const Surface source = surface(16, 8);
        const int width = c.sourceRect.width(), height = c.sourceRect.height();
        const Surface dest = surface(width, height, c.destFormat);
        ASSERT_TRUE(source->holdPicture(planes.picture()));
        ASSERT_EQ(device->StretchRect(source.get(), &c.sourceRect, dest.get(), nullptr, D3DTEXF_LINEAR), S_OK);
        EXPECT_EQ(dest->heldPicture() == source->heldPicture(), c.shared);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(::pixel(dest.get(), x, y), planes.converted(x + c.sourceRect.left, y)) << x << ", " << y;
    }
    // The copy lives on when the source is written.
    const Surface source = surface(16, 8);
    const Surface dest = surface(16, 8);
    ASSERT_TRUE(source->holdPicture(planes.picture()));
    ASSERT_EQ(device->StretchRect(source.get(), nullptr, dest.get(), nullptr, D3DTEXF_LINEAR), S_OK);
    std::memset(source->bits(), 0, source->byteSize());
    EXPECT_EQ(::pixel(dest.get(), 5, 5), planes.converted(5, 5));
}

}
