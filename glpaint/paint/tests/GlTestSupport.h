#pragma once
// A GL renderer initialised on the test's thread, skipped with the reason
// when this machine cannot make a GL context (no display, no GLX), and the
// small helpers the GL tests share.
#include "paint/COpenGlPaint.h"
#include "paint/GlProbe.h"
#include "paint/GlxConnection.h"

#include "interfaces/RenderTypes.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace GlTest {

// Empty when a GL context can be made; else why not (checked once). One
// connection stays open for the whole test program: an X server that loses
// its last client resets itself, which makes every next connection slow.
inline const std::string& unavailableReason()
{
    static GlxConnection keepAlive;
    static const std::string reason = [] {
        keepAlive.open();
        std::string why;
        return GlProbe::canRender(&why) ? std::string() : (why.empty() ? std::string("no GL context") : why);
    }();
    return reason;
}

#define GL_TEST_REQUIRE_CONTEXT()                                                          \
    do {                                                                                   \
        if (!GlTest::unavailableReason().empty())                                          \
            GTEST_SKIP() << "no GL context: " << GlTest::unavailableReason();             \
    } while (0)

inline PointRect rectQuad(double x0, double y0, double x1, double y1)
{
    PointRect q;
    q.pt[0] = {x0, y0};
    q.pt[1] = {x1, y0};
    q.pt[2] = {x0, y1};
    q.pt[3] = {x1, y1};
    return q;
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

class GlFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        GL_TEST_REQUIRE_CONTEXT();
        renderer = std::make_unique<COpenGlPaint>();
        ASSERT_EQ(renderer->Init(0, 0, 0), 0);
        renderer->SetDrawMode(DRAW_MODE_2D);
    }
    void TearDown() override { renderer.reset(); }

    RenderObjectId makeTarget(int width, int height, uint32_t clear = 0xFF000000u)
    {
        RenderObjectId id = 0;
        EXPECT_TRUE(renderer->CreateTexture(width, height, 1, 1, &id));
        EXPECT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, id));
        EXPECT_TRUE(renderer->Clear(clear));
        return id;
    }

    // 0xAARRGGBB, top row first.
    std::vector<uint32_t> readPixels(RenderObjectId id)
    {
        int32_t w = 0, h = 0;
        EXPECT_TRUE(renderer->GetTextureSize(id, &w, &h));
        std::vector<uint32_t> pixels(size_t(w) * h);
        int32_t size = int32_t(pixels.size() * 4);
        EXPECT_TRUE(renderer->ReadTexture(id, nullptr, pixels.data(), COLOR_DATA_BGRA, &size));
        return pixels;
    }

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

    bool drawWith(RenderObjectId texture, const PointRect& dest, const std::string& effect, const std::string& technique,
                  const DrawProperties* properties = nullptr, std::map<int, EffectParamText> params = {})
    {
        DrawRequest request;
        request.effect = effect;
        request.technique = technique;
        request.properties = properties;
        request.params = std::move(params);
        return renderer->DrawTexture(texture, nullptr, &dest, &request);
    }

    std::unique_ptr<COpenGlPaint> renderer;
};

} // namespace GlTest
