#pragma once
// A renderer on the software device drawing into a small render-target
// texture, with helpers to upload frames, draw and read pixels back.
#include "render/CD3DRenderEx.h"
#include "render/D3DRenderModule.h"

#include "d3d9/D3D9SoftConfig.h"
#include "rendergolden/RenderGoldenHarness.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace RenderTest {

struct Rgb {
    int r, g, b, a;
};

inline PointRect rectQuad(double x0, double y0, double x1, double y1)
{
    return RenderGoldenHarness::quad(x0, y0, x1, y1);
}

inline DrawProperties defaultProperties()
{
    return RenderGoldenHarness::defaultProperties();
}

struct FrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;

inline FramePtr makeFrame(int format, int width, int height)
{
    FramePtr f(av_frame_alloc());
    f->format = format;
    f->width = width;
    f->height = height;
    if (format >= 0 && format < AV_PIX_FMT_NB) {
        EXPECT_EQ(av_frame_get_buffer(f.get(), 0), 0);
    }
    return f;
}

class RendererFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        D3D9SoftConfig::reset();
        D3DRenderModule::setThreePlaneUpload(false);
        renderer = std::make_unique<CD3DRenderEx>(1);
        ASSERT_EQ(renderer->Init(0, 0, D3DCurrentThreadId()), 0);
        renderer->SetDrawMode(DRAW_MODE_2D);
    }
    void TearDown() override
    {
        renderer.reset();
        D3DRenderModule::setThreePlaneUpload(false);
        D3D9SoftConfig::reset();
    }

    // A render-target texture made the current target, cleared to colour.
    RenderObjectId makeTarget(int width, int height, uint32_t clear = 0xFF000000u)
    {
        RenderObjectId id = 0;
        EXPECT_TRUE(renderer->CreateTexture(width, height, 1, 1, &id));
        EXPECT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, id));
        EXPECT_TRUE(renderer->Clear(clear));
        return id;
    }

    // Pixels of a texture, as 0xAARRGGBB, row by row.
    std::vector<uint32_t> readPixels(RenderObjectId id, int* width = nullptr, int* height = nullptr)
    {
        int32_t w = 0, h = 0;
        EXPECT_TRUE(renderer->GetTextureSize(id, &w, &h));
        EXPECT_TRUE(renderer->DownloadTexture(id));
        std::vector<uint32_t> pixels(size_t(w) * h);
        int32_t size = int32_t(pixels.size() * 4);
        EXPECT_TRUE(renderer->ReadTexture(id, nullptr, pixels.data(), COLOR_DATA_BGRA, &size));
        if (width)
            *width = w;
        if (height)
            *height = h;
        return pixels;
    }

    // source: the part of the texture drawn, in its pixels (all of it when null).
    bool drawWith(RenderObjectId texture, const PointRect& dest, const std::string& effect,
                  const std::string& technique, const DrawProperties* properties = nullptr,
                  std::map<int, EffectParamText> params = {}, const PointRect* source = nullptr)
    {
        DrawRequest request;
        request.effect = effect;
        request.technique = technique;
        request.properties = properties;
        request.params = std::move(params);
        return renderer->DrawTexture(texture, source, &dest, &request);
    }

    // A BGRA texture made from pixels (0xAARRGGBB).
    RenderObjectId makePicture(int width, int height, const std::vector<uint32_t>& pixels)
    {
        RenderObjectId id = 0;
        EXPECT_TRUE(renderer->CreateTexture(width, height, 0, 0, &id));
        FramePtr f = makeFrame(AV_PIX_FMT_BGRA, width, height);
        for (int y = 0; y < height; ++y)
            std::memcpy(f->data[0] + y * f->linesize[0], pixels.data() + size_t(y) * width, size_t(width) * 4);
        EXPECT_EQ(renderer->UpdateTexture(f.get(), 0, nullptr, id), 0);
        return id;
    }

    std::unique_ptr<CD3DRenderEx> renderer;
};

// Frames of rows `width` pixels long; the first pixel that differs is named.
inline void expectSamePixels(const std::vector<uint32_t>& batched, const std::vector<uint32_t>& atOnce, int width,
                             const std::string& name)
{
    ASSERT_EQ(batched.size(), atOnce.size()) << name;
    for (size_t i = 0; i < atOnce.size(); ++i)
        ASSERT_EQ(batched[i], atOnce[i]) << name << ", pixel " << i % size_t(width) << "," << i / size_t(width);
}

inline Rgb unpack(uint32_t c)
{
    return {int((c >> 16) & 255), int((c >> 8) & 255), int(c & 255), int(c >> 24)};
}

}
