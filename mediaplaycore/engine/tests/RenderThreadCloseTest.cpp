// An engine drawing with GlPaint on its own render thread into a real X
// window, closed from the thread that made it, as a program, a project or
// the application closes its player: the fonts, textures and GL contexts the
// render thread made (the last frame's included) are freed on that thread
// before it ends, so nothing is left to free away from it. Done three times
// in one process, as a station that closes and opens projects does.
#include "FrameLoopTestSupport.h"

#include "engine/OvGlPaintLibrary.h"
#include "engine/OvRendererChoice.h"
#include "render/CD3DRenderEx.h"
#include "support/OvLogCapture.h"
#include "support/OvTestPaths.h"
#include "support/OvTestXWindow.h"
#include "support/OvWaitUntil.h"

#include <QDir>

namespace {

constexpr int kCloseWindowWidth = 160;
constexpr int kCloseWindowHeight = 90;
constexpr uint32_t kCloseBackColour = 0xFF2050C0u;

QString closeTestGlPaintPath()
{
    return QDir(OvTest::buildDir()).filePath(QStringLiteral("bin/libGlPaint.so"));
}

// The engine's factory hands out one renderer, whatever kind it asks for.
class GlRendererFactory {
public:
    explicit GlRendererFactory(std::shared_ptr<IVideoRender> renderer) : m_saved(OvRendererFactory::instance())
    {
        OvRendererFactory& f = OvRendererFactory::instance();
        f = OvRendererFactory{};
        f.adapterCount = [] { return 1; };
        f.createRenderer = [renderer](int32_t) { return renderer; };
        f.windowClientSize = [](HWND window, int32_t* w, int32_t* h) {
            return OvGlPaintLibrary::instance().windowClientSize(window, w, h);
        };
    }
    ~GlRendererFactory() { OvRendererFactory::instance() = m_saved; }

private:
    OvRendererFactory m_saved;
};

bool showsCloseBackColour(const OvTestXWindow& window)
{
    const std::vector<uint32_t> shown = window.grab();
    return !shown.empty() && shown[shown.size() / 2] == kCloseBackColour;
}

} // namespace

TEST(RenderThreadClose, ClosingFromTheOwnersThreadFreesTheGlObjectsOnTheRenderThread)
{
    OvTestXWindow window(kCloseWindowWidth, kCloseWindowHeight);
    OvGlPaintLibrary::instance().setPath(closeTestGlPaintPath());
    QString why;
    if (!window.isValid() || !OvGlPaintLibrary::instance().available(&why))
        GTEST_SKIP() << "GlPaint cannot draw here: " << (window.isValid() ? qPrintable(why) : "no X display");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::shared_ptr<IVideoRender> renderer = OvRendererChoice::create(
            OvRendererChoice::kOpenGl, [](int32_t kind) { return std::make_shared<CD3DRenderEx>(kind); });
        ASSERT_NE(renderer, nullptr);
        ASSERT_EQ(dynamic_cast<CD3DRenderEx*>(renderer.get()), nullptr) << "the OpenGL renderer";
        GlRendererFactory factory(renderer);
        auto engine = std::make_unique<CProgramListRender>();
        ASSERT_EQ(engine->SetAdapter(0, 0), S_OK);
        EXPECT_EQ(renderer->TestDevice(), DEVICE_READY);
        IOrvaneRenderTarget* target = nullptr;
        ASSERT_EQ(engine->CreateRenderTarget(&target), S_OK);
        ASSERT_EQ(target->SetBackColor(int32_t(kCloseBackColour)), S_OK);
        ASSERT_EQ(target->BindWindow(HWND(window.id())), S_OK);
        // Frames reach the window: the render thread holds its swap chain, its
        // overlay fonts and textures.
        ASSERT_TRUE(OvTest::waitUntil([&] { return showsCloseBackColour(window); }, 60000));
        target->Release();

        OvTest::LogCapture log;
        engine.reset();
        EXPECT_TRUE(log.linesContaining(QStringLiteral("other than the render thread")).isEmpty())
            << qPrintable(log.linesContaining(QStringLiteral("other than the render thread")).join('\n'));
        EXPECT_TRUE(log.linesContaining(QStringLiteral("away from the render thread")).isEmpty())
            << qPrintable(log.linesContaining(QStringLiteral("away from the render thread")).join('\n'));
        EXPECT_EQ(renderer->TestDevice(), DEVICE_NONE) << "the contexts went with the render thread";
        // What the owner's last objects release afterwards finds nothing to free.
        EXPECT_FALSE(renderer->ReleaseFont(1));
        renderer.reset();
        EXPECT_TRUE(log.linesContaining(QStringLiteral("GlPaint")).isEmpty())
            << qPrintable(log.linesContaining(QStringLiteral("GlPaint")).join('\n'));
    }
    OvGlPaintLibrary::instance().setPath(QString());
}
