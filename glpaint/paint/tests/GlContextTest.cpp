// The renderer's context, ids, textures and fixed answers (no drawing).
#include "GlTestSupport.h"

#include "paint/CELLGLContext.h"
#include "paint/GlErrorCheck.h"

#include "support/OvLogCapture.h"

#include <thread>

using namespace GlTest;

namespace {

TEST(GlContext, InitTwiceAndUninitStartsOver)
{
    GL_TEST_REQUIRE_CONTEXT();
    COpenGlPaint renderer;
    ASSERT_EQ(renderer.Init(0, 0, 0), 0);
    EXPECT_EQ(renderer.Init(0, 0, 0), 0);
    EXPECT_EQ(renderer.TestDevice(), DEVICE_READY);
    EXPECT_TRUE(renderer.Uninit());
    EXPECT_EQ(renderer.TestDevice(), DEVICE_NONE);
    RenderObjectId id = 0;
    EXPECT_FALSE(renderer.CreateTexture(4, 4, 1, 1, &id)) << "no context: nothing is made";
    ASSERT_EQ(renderer.Init(0, 0, 0), 0);
    EXPECT_TRUE(renderer.CreateTexture(4, 4, 1, 1, &id));
}

// A renderer whose render thread ended without releasing it (its context
// last current there, a font and textures live) is released from another
// thread: its contexts are taken over there and freed, and GL on this
// display goes on working.
TEST(GlContext, ARendererWhoseThreadEndedIsReleasedFromAnotherThread)
{
    GL_TEST_REQUIRE_CONTEXT();
    auto renderer = std::make_unique<COpenGlPaint>();
    bool made = false;
    std::thread owner([&] {
        RenderObjectId font = 0, target = 0, picture = 0;
        made = renderer->Init(0, 0, 0) == 0 && renderer->CreateFont(L"Arial", 16, 0, &font)
               && renderer->CreateTexture(8, 8, 1, 1, &target) && renderer->CreateTexture(4, 4, 1, 0, &picture)
               && renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, target) && renderer->Clear(0xFF204080u);
    });
    owner.join();
    ASSERT_TRUE(made);
    OvTest::LogCapture log;
    renderer.reset();
    EXPECT_FALSE(log.linesContaining(QStringLiteral("released away from the render thread")).isEmpty());

    COpenGlPaint next;
    ASSERT_EQ(next.Init(0, 0, 0), 0);
    RenderObjectId target = 0;
    ASSERT_TRUE(next.CreateTexture(2, 2, 1, 1, &target));
    ASSERT_TRUE(next.SetRenderTarget(RENDER_TARGET_TEXTURE, target));
    EXPECT_TRUE(next.Clear(0xFF112233u));
    EXPECT_TRUE(log.linesContaining(QStringLiteral("X error")).isEmpty())
        << qPrintable(log.linesContaining(QStringLiteral("X error")).join('\n'));
}

TEST(GlContext, TwoRenderersInOneProcessDrawIndependently)
{
    GL_TEST_REQUIRE_CONTEXT();
    COpenGlPaint a, b;
    ASSERT_EQ(a.Init(0, 0, 0), 0);
    ASSERT_EQ(b.Init(0, 0, 0), 0);
    RenderObjectId ta = 0, tb = 0;
    ASSERT_TRUE(a.CreateTexture(2, 2, 1, 1, &ta));
    ASSERT_TRUE(b.CreateTexture(2, 2, 1, 1, &tb));
    ASSERT_TRUE(a.SetRenderTarget(RENDER_TARGET_TEXTURE, ta));
    ASSERT_TRUE(a.Clear(0xFF112233u));
    ASSERT_TRUE(b.SetRenderTarget(RENDER_TARGET_TEXTURE, tb));
    ASSERT_TRUE(b.Clear(0xFF445566u));
    uint32_t pa[4] = {}, pb[4] = {};
    int32_t size = sizeof pa;
    ASSERT_TRUE(a.ReadTexture(ta, nullptr, pa, COLOR_DATA_BGRA, &size));
    ASSERT_TRUE(b.ReadTexture(tb, nullptr, pb, COLOR_DATA_BGRA, &size));
    EXPECT_EQ(pa[3], 0xFF112233u);
    EXPECT_EQ(pb[3], 0xFF445566u);
}

TEST(GlContext, MultisampleFormatsAreCachedAndOneSampleIsTheOrdinaryFormat)
{
    GL_TEST_REQUIRE_CONTEXT();
    COpenGlPaint renderer;
    ASSERT_EQ(renderer.Init(0, 0, 0), 0);
    GlxConnection x;
    ASSERT_TRUE(x.open());
    EXPECT_EQ(CELLGLContext::chooseMultisampleFormat(x.display(), 0, 0), -1);
    EXPECT_EQ(CELLGLContext::chooseMultisampleFormat(x.display(), 0, 1), -1);
    const int queries = CELLGLContext::multisampleQueries();
    const int first = CELLGLContext::chooseMultisampleFormat(x.display(), 0, 4);
    const int second = CELLGLContext::chooseMultisampleFormat(x.display(), 0, 4);
    EXPECT_EQ(first, second);
    // A found format is cached; a count the driver lacks (-1) is asked again.
    EXPECT_EQ(CELLGLContext::multisampleQueries(), queries + (first >= 0 ? 1 : 2));
    int32_t level = -1;
    EXPECT_TRUE(renderer.GetAntiAliasMax(&level));
    EXPECT_GE(level, 0);
    EXPECT_TRUE(renderer.GetAntiAliasMax(nullptr));
}

TEST(GlContext, AntiAliasCountIsStoredAsGiven)
{
    COpenGlPaint renderer;
    int32_t level = 0;
    ASSERT_TRUE(renderer.GetAntiAlias(&level));
    EXPECT_EQ(level, 8);
    EXPECT_TRUE(renderer.SetAntiAlias(3));
    ASSERT_TRUE(renderer.GetAntiAlias(&level));
    EXPECT_EQ(level, 3);
    EXPECT_TRUE(renderer.GetAntiAlias(nullptr));
}

TEST(GlContext, DestroyingAnEmptyOrDestroyedContextIsHarmless)
{
    CELLGLContext context;
    context.destroy();
    context.destroy();
    EXPECT_FALSE(context.isValid());
    EXPECT_FALSE(context.makeCurrent());
}

TEST_F(GlFixture, IdsCountFromOnePerTableAndAreNeverReused)
{
    RenderObjectId a = 0, b = 0, c = 0, font = 0;
    ASSERT_TRUE(renderer->CreateTexture(4, 4, 0, 0, &a));
    ASSERT_TRUE(renderer->CreateTexture(4, 4, 0, 0, &b));
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    ASSERT_TRUE(renderer->ReleaseTexture(b));
    EXPECT_FALSE(renderer->ReleaseTexture(b)) << "already released";
    ASSERT_TRUE(renderer->CreateTexture(4, 4, 0, 0, &c));
    EXPECT_EQ(c, 3u) << "a released id is not handed out again";
    ASSERT_TRUE(renderer->CreateFont(L"DejaVu Sans", 12, 0, &font));
    EXPECT_EQ(font, 1u);
    EXPECT_FALSE(renderer->GetTextureSize(b, nullptr, nullptr));
    EXPECT_EQ(renderer->GetTextureFormat(b), 1) << "one answer for every id";
    EXPECT_FALSE(renderer->CreateTexture(4, 4, 0, 0, nullptr));
    EXPECT_FALSE(renderer->CreateTexture(0, 4, 0, 0, &a));
}

TEST_F(GlFixture, TextureKindsAndTheirRenderTargetFlag)
{
    struct Case {
        int kind;
        bool made;
        bool canBeTarget;
    } cases[] = {{0, true, true}, {1, true, true}, {2, true, true}, {3, true, false}, {7, true, false},
                 {4, false, false}, {5, false, false}, {-1, false, false}};
    for (const Case& c : cases) {
        RenderObjectId id = 0;
        EXPECT_EQ(renderer->CreateTexture(8, 6, 1, c.kind, &id), c.made) << "kind " << c.kind;
        if (c.made) {
            EXPECT_EQ(renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, id), c.canBeTarget) << "kind " << c.kind;
        }
    }
}

TEST_F(GlFixture, UploadResults)
{
    RenderObjectId id = 0;
    ASSERT_TRUE(renderer->CreateTexture(16, 16, 1, 0, &id));
    EXPECT_EQ(renderer->UpdateTexture(nullptr, 0, nullptr, id), -1);
    FramePtr hardware(av_frame_alloc());
    hardware->format = AV_PIX_FMT_DXVA2_VLD;
    hardware->width = hardware->height = 16;
    EXPECT_EQ(renderer->UpdateTexture(hardware.get(), 0, nullptr, id), -1);
    FramePtr yuv444 = makeFrame(AV_PIX_FMT_YUV444P, 16, 16);
    EXPECT_EQ(renderer->UpdateTexture(yuv444.get(), 0, nullptr, id), 1) << "a format the renderer does not upload";
    FramePtr bgra = makeFrame(AV_PIX_FMT_BGRA, 16, 16);
    EXPECT_EQ(renderer->UpdateTexture(bgra.get(), 0, nullptr, 999), -1);
    FramePtr empty = makeFrame(AV_PIX_FMT_BGRA, 16, 16);
    empty->width = 0;
    EXPECT_EQ(renderer->UpdateTexture(empty.get(), 0, nullptr, id), -1);
    EXPECT_EQ(renderer->UpdateTexture(bgra.get(), 0, nullptr, id), 0);
}

TEST_F(GlFixture, Nv12UploadMakesTwoPlanesThatCannotBeDrawnInto)
{
    RenderObjectId id = 0;
    ASSERT_TRUE(renderer->CreateTexture(16, 8, 1, 0, &id));
    FramePtr nv12 = makeFrame(AV_PIX_FMT_NV12, 16, 8);
    ASSERT_EQ(renderer->UpdateTexture(nv12.get(), 0, nullptr, id), 0);
    const GlTextureRecord* record = renderer->textureRecord(id);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->planeCount(), 2);
    EXPECT_EQ(record->renderTarget, 2);
    EXPECT_FALSE(renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, id));
}

TEST_F(GlFixture, ClearWritesTheArgbColourWithItsAlpha)
{
    const RenderObjectId target = makeTarget(4, 4, 0x80FF0000u);
    uint8_t rgba[4 * 16] = {};
    int32_t size = sizeof rgba;
    ASSERT_TRUE(renderer->ReadTexture(target, nullptr, rgba, COLOR_DATA_RGBA, &size));
    EXPECT_EQ(rgba[0], 255);
    EXPECT_EQ(rgba[1], 0);
    EXPECT_EQ(rgba[2], 0);
    EXPECT_EQ(rgba[3], 128);
}

TEST_F(GlFixture, FixedAnswers)
{
    EXPECT_EQ(renderer->Present(42), PRESENT_NO_TARGET);
    EXPECT_FALSE(renderer->ResetDevice());
    EXPECT_EQ(renderer->GetNativeTexture(1), nullptr);
    EXPECT_FALSE(renderer->SetSharedDevice(nullptr));
    EXPECT_FALSE(renderer->LoadSurfaceFromFile(L"/x.png", nullptr));
    EXPECT_FALSE(renderer->CreateSurfaceFromPixels(nullptr, 1, 1, 0, nullptr));
    EXPECT_EQ(renderer->CreateOutEffect(L"Wave"), nullptr) << "only the output effects' names";
    RenderObjectId warp = 0;
    EXPECT_FALSE(renderer->CreateWarp(L"/calibration.ol", &warp));
    int32_t w = 0, h = 0;
    ASSERT_TRUE(renderer->GetMaxTextureSize(&w, &h));
    EXPECT_GE(w, 4096);
    int32_t kind = 0;
    RenderObjectId target = 0;
    EXPECT_FALSE(renderer->GetRenderTarget(&kind, &target)) << "no target yet";
}

TEST_F(GlFixture, CallsFromAnotherThreadAreRefusedAndReleasesWait)
{
    const RenderObjectId picture = makePicture(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu));
    makeTarget(2, 2);
    OvTest::LogCapture log;
    bool created = true;
    std::thread worker([&] {
        RenderObjectId id = 0;
        created = renderer->CreateTexture(2, 2, 0, 0, &id);
        renderer->ReleaseTexture(picture);
    });
    worker.join();
    EXPECT_FALSE(created);
    EXPECT_FALSE(log.linesContaining(QStringLiteral("other than the render thread")).isEmpty());
    EXPECT_TRUE(drawWith(picture, rectQuad(0, 0, 2, 2), "main", "TextureColor_2D_Tech")) << "not released yet";
    RenderObjectId other = 0;
    ASSERT_TRUE(renderer->CreateTexture(2, 2, 0, 0, &other));
    EXPECT_FALSE(drawWith(picture, rectQuad(0, 0, 2, 2), "main", "TextureColor_2D_Tech"));
}

TEST_F(GlFixture, GlErrorsAreLoggedWithTheirCall)
{
    OvTest::LogCapture log;
    GL_CALL(glEnable(0x1234));  // not a capability
    const QStringList lines = log.linesContaining(QStringLiteral("[GLError:0X500]"));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines[0].contains(QStringLiteral("GlContextTest.cpp")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("glEnable(0x1234)")));
}

} // namespace
