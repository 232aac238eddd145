// The frame loop on the real Direct3D renderer (software device) presenting
// into an image window: the picture a person would see, saved into the build
// folder, and checked at the pixels the overlays put there.
#include "SoftwareWindowFactory.h"
#include "SyncPictureSupport.h"

#include "engine/OvBuiltInPictures.h"
#include "engine/OvPointRectMath.h"
#include "render/CD3DRenderEx.h"
#include "support/OvTestPaths.h"

#include "d3d9/D3D9ImageWindow.h"
#include "d3d9/D3D9WindowRegistry.h"
#include "d3d9/D3DX.h"

#include <QDir>

class EndToEndPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = OvRendererFactory::instance();
        useSoftwareWindows(OvRendererFactory::instance());
        hwnd = D3D9WindowRegistry::createImageWindow(SyncPicture::kWidth, SyncPicture::kHeight, &image);
        renderer = std::make_shared<CD3DRenderEx>(0);
        timing = std::make_shared<FakeLoopTiming>();
        engine = std::make_unique<CProgramListRender>();
        engine->SetLoopTiming(timing);
        ASSERT_TRUE(engine->AttachRenderThread(renderer));
        ASSERT_EQ(renderer->Init(0, 0, OvCurrentThreadIdForTests()), 0);
        engine->PrepareRenderThread();
    }
    void TearDown() override
    {
        for (IUnknown* object : held)
            object->Release();
        engine->DetachRenderThread();
        engine.reset();
        renderer.reset();
        D3D9WindowRegistry::detach(hwnd);
        OvRendererFactory::instance() = m_saved;
    }
    static uint32_t OvCurrentThreadIdForTests();

    HWND hwnd = 0;
    std::shared_ptr<D3D9ImageWindow> image;
    std::shared_ptr<CD3DRenderEx> renderer;
    std::shared_ptr<FakeLoopTiming> timing;
    std::unique_ptr<CProgramListRender> engine;
    std::vector<IUnknown*> held;

private:
    OvRendererFactory m_saved;
};

#include "engine/OvThreadId.h"
uint32_t EndToEndPicture::OvCurrentThreadIdForTests()
{
    return OvCurrentThreadId();
}

TEST_F(EndToEndPicture, SyncTestPatternAndFrameRateDigitsOnAWindow)
{
    const int64_t clock = SyncPicture::run(*engine, *timing, hwnd, held);
    ASSERT_GT(image->presentCount(), 0);
    SyncPicture::check(image->picture(), clock, QStringLiteral("frameloop_sync_test.png"));
}

TEST(BuiltInPictures, EveryPictureHasItsSize)
{
    for (const OvBuiltInPictures::Entry& e : OvBuiltInPictures::Table()) {
        const QImage picture = OvBuiltInPictures::Draw(e.resource);
        EXPECT_EQ(picture.size(), QSize(e.width, e.height)) << e.resource;
    }
    EXPECT_EQ(OvBuiltInPictures::Table().size(), 38u);
    // The digit 8 lights every segment, the digit 1 only the right ones.
    const QImage eight = OvBuiltInPictures::Draw(235);
    const QImage one = OvBuiltInPictures::Draw(228);
    EXPECT_GT(qAlpha(eight.pixel(5, 2)), 0);
    EXPECT_EQ(qAlpha(one.pixel(5, 2)), 0);
    EXPECT_GT(qAlpha(one.pixel(9, 5)), 0);
}
