// The frame loop on the real Direct3D renderer (software device) presenting
// into an image window: the picture a person would see, saved into the build
// folder, and checked at the pixels the overlays put there.
#include "FrameLoopTestSupport.h"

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
        OvRendererFactory& f = OvRendererFactory::instance();
        f.adapterCount = [] { return 1; };
        f.registerPicture = [](void* module, int32_t resource, const QByteArray& png) {
            D3DXRegisterPictureResource(module, resource, png);
        };
        f.windowClientSize = [](HWND window, int32_t* w, int32_t* h) {
            auto target = D3D9WindowRegistry::find(window);
            if (!target)
                return false;
            *w = target->clientSize().width();
            *h = target->clientSize().height();
            return true;
        };
        hwnd = D3D9WindowRegistry::createImageWindow(960, 540, &image);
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
    IOrvaneRenderTarget* window = nullptr;
    ASSERT_EQ(engine->CreateRenderTarget(&window), S_OK);
    held.push_back(window);
    window->BindWindow(hwnd);
    window->SetBackColor(static_cast<int32_t>(0xff202040u));
    window->SetTestOutput(1);
    window->SetTestLineDirect(0);
    window->SetFPS(1);
    window->SetPreventCrash(1);
    engine->SetOutputFrameRate(50);
    engine->SetAdaptFileFPS(0);
    engine->SetVerticalSync(0);
    timing->setNowMs(1700000000495);  // 495 ms into a second: frame index 25 after this frame's clock
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(engine->RenderFrame());
    ASSERT_GT(image->presentCount(), 0);
    const QImage picture = image->picture();
    ASSERT_EQ(picture.size(), QSize(960, 540));
    const QString path = QDir(OvTest::buildDir()).filePath(QStringLiteral("frameloop_sync_test.png"));
    picture.save(path);

    // The frame clock of the composed frame decides the line: find the green column.
    const int64_t clock = engine->LastComposedClock();
    const int f = static_cast<int>(((clock % 1000) + 5) * 50 / 1000);
    const int x = static_cast<int>(f * (960.0 / 50));
    const QColor line = picture.pixelColor(std::min(x + 1, 959), 270);
    EXPECT_GT(line.green(), 200) << "green sync line at x=" << x << " (" << qPrintable(path) << ")";
    EXPECT_LT(line.red(), 60);
    // Background elsewhere.
    const QColor back = picture.pixelColor(x > 480 ? 100 : 800, 500);
    EXPECT_EQ(back.blue(), 0x40);
    // The heartbeat pixel in the top-right corner.
    EXPECT_EQ(picture.pixelColor(959, 0).green(), 0x4d);
    EXPECT_EQ(picture.pixelColor(959, 0).blue(), 0x4b);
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
