// The frame loop on the renderer the player core chooses for render kind 3:
// GlPaint presenting into a real X window, and, with GlPaint made
// unavailable, the software Direct3D device presenting into an image window
// after a log line says why. The same picture must come out of both.
#include "EngineOnRenderer.h"
#include "SyncPictureSupport.h"

#include "engine/OvBuiltInPictures.h"
#include "engine/OvGlPaintLibrary.h"
#include "engine/OvRendererChoice.h"
#include "render/CD3DRenderEx.h"
#include "support/OvLogCapture.h"
#include "support/OvTestPaths.h"
#include "support/OvTestXWindow.h"

#include "d3d9/D3D9ImageWindow.h"
#include "d3d9/D3D9WindowRegistry.h"
#include "d3d9/D3DX.h"

#include <QDir>
#include <QImage>

namespace {

using SyncPicture::kHeight;
using SyncPicture::kWidth;

class EndToEndRendererChoice : public EngineOnRenderer {
protected:
    void SetUp() override
    {
        m_saved = OvRendererFactory::instance();
        OvRendererFactory& f = OvRendererFactory::instance();
        f.adapterCount = [] { return 1; };
        f.registerPicture = [](void* module, int32_t resource, const QByteArray& png) {
            D3DXRegisterPictureResource(module, resource, png);
            OvGlPaintLibrary::instance().registerPicture(module, resource, png);
        };
        f.registerDrawing = [](void* module, int32_t resource, std::function<QImage()> draw) {
            D3DXRegisterPictureDrawing(module, resource, draw);
            OvGlPaintLibrary::instance().registerDrawing(module, resource, std::move(draw));
        };
        // Image windows are known by the registry; X windows are asked by the renderer itself.
        f.windowClientSize = [](HWND window, int32_t* w, int32_t* h) {
            auto target = D3D9WindowRegistry::find(window);
            if (!target)
                return OvGlPaintLibrary::instance().windowClientSize(window, w, h);
            *w = target->clientSize().width();
            *h = target->clientSize().height();
            return true;
        };
    }
    void TearDown() override
    {
        EngineOnRenderer::TearDown();
        renderer.reset();
        OvGlPaintLibrary::instance().setPath(QString());
        OvRendererFactory::instance() = m_saved;
    }

    static QString glPaintPath() { return QDir(OvTest::buildDir()).filePath(QStringLiteral("bin/libGlPaint.so")); }

    void choose(const QString& glPaint)
    {
        OvGlPaintLibrary::instance().setPath(glPaint);
        renderer = OvRendererChoice::create(OvRendererChoice::kOpenGl, [](int32_t kind) -> std::shared_ptr<IVideoRender> {
            return std::make_shared<CD3DRenderEx>(kind);
        });
        ASSERT_NE(renderer, nullptr);
    }

    // Starts an engine on the chosen renderer (on this thread) and runs the
    // sync pattern into the window.
    int64_t runSyncPattern(HWND hwnd)
    {
        attachEngine(renderer);
        return SyncPicture::run(*engine, *timing, hwnd, held);
    }

    std::shared_ptr<IVideoRender> renderer;

private:
    OvRendererFactory m_saved;
};

TEST_F(EndToEndRendererChoice, GlPaintDrawsTheSyncPatternIntoAnXWindow)
{
    OvTestXWindow window(kWidth, kHeight);
    OvGlPaintLibrary::instance().setPath(glPaintPath());
    QString why;
    if (!window.isValid() || !OvGlPaintLibrary::instance().available(&why))
        GTEST_SKIP() << "GlPaint cannot draw here: " << (window.isValid() ? qPrintable(why) : "no X display");
    choose(glPaintPath());
    EXPECT_EQ(dynamic_cast<CD3DRenderEx*>(renderer.get()), nullptr) << "the OpenGL renderer";
    const int64_t clock = runSyncPattern(HWND(window.id()));
    // A size query is a round trip on the renderer's connection: the last
    // presented picture is up before it answers.
    ASSERT_TRUE(renderer->ResetDisplayTarget(1, 0, 0));
    const std::vector<uint32_t> shown = window.grab();
    QImage picture(reinterpret_cast<const uchar*>(shown.data()), kWidth, kHeight, QImage::Format_ARGB32);
    SyncPicture::check(picture.copy(), clock, QStringLiteral("frameloop_sync_test_glpaint.png"));
}

TEST_F(EndToEndRendererChoice, WithoutGlPaintTheSoftwareDeviceDrawsAndTheLogSaysWhy)
{
    OvTest::LogCapture log;
    choose(QDir(OvTest::buildDir()).filePath(QStringLiteral("bin/libGlPaint-missing.so")));
    EXPECT_NE(dynamic_cast<CD3DRenderEx*>(renderer.get()), nullptr) << "the software device";
    EXPECT_FALSE(log.linesContaining(QStringLiteral("GlPaint")).isEmpty());
    std::shared_ptr<D3D9ImageWindow> image;
    const HWND hwnd = D3D9WindowRegistry::createImageWindow(kWidth, kHeight, &image);
    const int64_t clock = runSyncPattern(hwnd);
    ASSERT_GT(image->presentCount(), 0);
    SyncPicture::check(image->picture(), clock,
                     QStringLiteral("frameloop_sync_test_fallback.png"));
    D3D9WindowRegistry::detach(hwnd);
}

TEST(RendererChoice, KindsOfTheDirect3DRenderersAndUnknownKinds)
{
    int made = -1;
    auto software = [&made](int32_t kind) -> std::shared_ptr<IVideoRender> {
        made = kind;
        return std::make_shared<CD3DRenderEx>(kind);
    };
    EXPECT_NE(OvRendererChoice::create(0, software), nullptr);
    EXPECT_EQ(made, 0);
    EXPECT_NE(OvRendererChoice::create(1, software), nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(OvRendererChoice::create(2, software), nullptr) << "there is no render kind 2";
    EXPECT_EQ(OvRendererChoice::create(7, software), nullptr);
}

} // namespace
