#pragma once
// A GL renderer initialised on the test's thread, skipped with the reason
// when this machine cannot make a GL context (no display, no GLX), and the
// small helpers the GL tests share.
#include "paint/COpenGlPaint.h"
#include "paint/GlProbe.h"
#include "paint/GlxConnection.h"

#include "interfaces/RenderTypes.h"
#include "rendergolden/RenderGoldenHarness.h"

extern "C" {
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
    return RenderGoldenHarness::quad(x0, y0, x1, y1);
}

using FramePtr = GoldenFrame;

inline FramePtr makeFrame(int format, int width, int height)
{
    FramePtr f = RenderGoldenHarness::makeFrame(format, width, height);
    EXPECT_NE(f, nullptr);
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
        harness = std::make_unique<RenderGoldenHarness>(renderer.get());
    }
    void TearDown() override
    {
        harness.reset();
        renderer.reset();
    }

    RenderObjectId makeTarget(int width, int height, uint32_t clear = 0xFF000000u)
    {
        const RenderObjectId id = harness->target(width, height, clear);
        EXPECT_NE(id, 0u);
        return id;
    }
    // 0xAARRGGBB, top row first.
    std::vector<uint32_t> readPixels(RenderObjectId id) { return harness->pixels(id); }
    RenderObjectId makePicture(int width, int height, const std::vector<uint32_t>& pixels)
    {
        const RenderObjectId id = harness->picture(width, height, pixels);
        EXPECT_NE(id, 0u);
        return id;
    }
    bool drawWith(RenderObjectId texture, const PointRect& dest, const std::string& effect, const std::string& technique,
                  const DrawProperties* properties = nullptr, std::map<int, EffectParamText> params = {})
    {
        return harness->draw(texture, dest, effect, technique, properties, std::move(params));
    }

    std::unique_ptr<COpenGlPaint> renderer;
    std::unique_ptr<RenderGoldenHarness> harness;
};

} // namespace GlTest
