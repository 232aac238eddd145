// Read-back, memory copies, saving, texture copies, swap chains and window
// capture of the OpenGL renderer.
#include "GlTestSupport.h"
#include "support/OvTestXWindow.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

using namespace GlTest;

namespace {

// A 120 x 80 BGRA picture whose pixel (x, y) encodes its place.
std::vector<uint32_t> placePicture()
{
    std::vector<uint32_t> p(120 * 80);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            p[size_t(y) * 120 + x] = 0xFF000000u | uint32_t(x) << 16 | uint32_t(y) << 8 | 0x5Au;
    return p;
}

// Outputs read their pictures on threads of their own, from the memory copy
// the render thread made. Every such read gives one whole picture while the
// render thread draws the texture again, downloads it, makes and releases
// other textures, and at last releases it.
TEST_F(GlFixture, AnotherThreadReadsWholePicturesFromTheMemoryCopy)
{
    constexpr int kWidth = 256, kHeight = 144;
    constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;
    const RenderObjectId target = makeTarget(kWidth, kHeight);
    const auto readElsewhere = [&](std::vector<uint32_t>* got) {
        int32_t bytes = int32_t(got->size() * 4), w = 0, h = 0;
        return renderer->GetTextureSize(target, &w, &h) && w == kWidth && h == kHeight
               && renderer->ReadTexture(target, nullptr, got->data(), COLOR_DATA_BGRA, &bytes);
    };
    std::vector<uint32_t> first(size_t(kWidth) * kHeight);
    bool read = true;
    std::thread([&] { read = readElsewhere(&first); }).join();
    EXPECT_FALSE(read) << "no memory copy yet: the graphics card is not read from another thread";

    std::atomic<bool> stop{false};
    std::atomic<int> reads{0}, torn{0};
    // The reader rests a moment between reads, as an output does between
    // frames: one that spun took the copy's lock back every time the render
    // thread waited for it, which held the drawing up for as long as the
    // machine was loaded (60 s seen) and spent a core meanwhile.
    std::thread reader([&] {
        std::vector<uint32_t> got(size_t(kWidth) * kHeight);
        for (; !stop.load(); std::this_thread::sleep_for(std::chrono::microseconds(200))) {
            if (!readElsewhere(&got))
                continue;
            ++reads;
            const uint32_t colour = got.front();
            if ((colour != kRed && colour != kBlue) || std::count(got.begin(), got.end(), colour) != long(got.size()))
                ++torn;
        }
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int i = 0; (i < 200 || reads.load() < 50) && std::chrono::steady_clock::now() < deadline; ++i) {
        ASSERT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, target));
        ASSERT_TRUE(renderer->Clear(i % 2 ? kRed : kBlue));
        ASSERT_TRUE(renderer->DownloadTexture(target));
        RenderObjectId other = 0;
        ASSERT_TRUE(renderer->CreateTexture(64, 64, 1, 1, &other));
        ASSERT_TRUE(renderer->ReleaseTexture(other));
    }
    EXPECT_TRUE(renderer->ReleaseTexture(target));
    const int before = reads.load();
    stop.store(true);
    reader.join();
    EXPECT_GE(before, 50);
    EXPECT_EQ(torn.load(), 0) << "of " << reads.load() << " reads";
    EXPECT_FALSE(readElsewhere(&first)) << "a released texture is not read";
}

TEST_F(GlFixture, ReadingARectangleGivesItsRowsTopFirst)
{
    const RenderObjectId picture = makePicture(120, 80, placePicture());
    const int32_t rect[4] = {10, 20, 110, 70};
    int32_t size = 0;
    ASSERT_TRUE(renderer->ReadTexture(picture, rect, nullptr, COLOR_DATA_BGRA, &size));
    EXPECT_EQ(size, 100 * 50 * 4);
    std::vector<uint32_t> pixels(100 * 50);
    ASSERT_TRUE(renderer->ReadTexture(picture, rect, pixels.data(), COLOR_DATA_BGRA, &size));
    EXPECT_EQ(pixels[0], 0xFF0A145Au) << "column 10 of row 20 first";
    EXPECT_EQ(pixels[size_t(49) * 100 + 99], 0xFF6D455Au) << "column 109 of row 69 last";
    // The same bytes come from the memory copy.
    ASSERT_TRUE(renderer->DownloadTexture(picture));
    std::vector<uint32_t> copied(100 * 50);
    ASSERT_TRUE(renderer->ReadTexture(picture, rect, copied.data(), COLOR_DATA_BGRA, &size));
    EXPECT_EQ(copied, pixels);
}

TEST_F(GlFixture, EachLayoutGivesItsByteOrderFromBothKindsAndFromTheMemoryCopy)
{
    // Red 0x10, green 0x20, blue 0x30, alpha 0x40... opaque for the BGRA kind.
    const RenderObjectId bgra = makePicture(4, 2, std::vector<uint32_t>(8, 0xFF102030u));
    RenderObjectId rgba = 0;
    ASSERT_TRUE(renderer->CreateTexture(4, 2, 0, GL_KIND_RGBA, &rgba));
    FramePtr frame = makeFrame(AV_PIX_FMT_RGBA, 4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = frame->data[0] + y * frame->linesize[0] + x * 4;
            p[0] = 0x10, p[1] = 0x20, p[2] = 0x30, p[3] = 0xFF;
        }
    ASSERT_EQ(renderer->UpdateTexture(frame.get(), 0, nullptr, rgba), 0);
    struct Case {
        int layout;
        std::vector<uint8_t> first;
    } cases[] = {{COLOR_DATA_BGRA, {0x30, 0x20, 0x10, 0xFF}},
                 {COLOR_DATA_RGBA, {0x10, 0x20, 0x30, 0xFF}},
                 {COLOR_DATA_BGR, {0x30, 0x20, 0x10, 0x30}},
                 {COLOR_DATA_RGB, {0x10, 0x20, 0x30, 0x10}}};
    for (bool memoryCopy : {false, true})
        for (RenderObjectId id : {bgra, rgba}) {
            if (memoryCopy) {
                ASSERT_TRUE(renderer->DownloadTexture(id));
            }
            for (const Case& c : cases) {
                std::vector<uint8_t> bytes(4 * 2 * 4, 0);
                int32_t size = int32_t(bytes.size());
                ASSERT_TRUE(renderer->ReadTexture(id, nullptr, bytes.data(), c.layout, &size));
                EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), c.first)
                    << "layout " << c.layout << " of texture " << id << (memoryCopy ? " from the copy" : "");
            }
        }
}

TEST_F(GlFixture, ByteCountsOfEachLayoutAndKind)
{
    const RenderObjectId picture = makePicture(120, 80, placePicture());
    RenderObjectId planar = 0;
    ASSERT_TRUE(renderer->CreateTexture(6, 4, 0, 0, &planar));
    FramePtr yuv = makeFrame(AV_PIX_FMT_YUV420P, 6, 4);
    ASSERT_EQ(renderer->UpdateTexture(yuv.get(), 0, nullptr, planar), 0);
    struct Case {
        RenderObjectId id;
        int layout;
        int32_t bytes;
    } cases[] = {{picture, COLOR_DATA_BGRA, 120 * 80 * 4}, {picture, COLOR_DATA_RGBA, 120 * 80 * 4},
                 {picture, COLOR_DATA_RGB, 120 * 80 * 3},  {picture, COLOR_DATA_BGR, 120 * 80 * 3},
                 {planar, COLOR_DATA_BGRA, 6 * 4 * 3 / 2}};
    for (const Case& c : cases) {
        int32_t size = -1;
        ASSERT_TRUE(renderer->ReadTexture(c.id, nullptr, nullptr, c.layout, &size)) << c.layout;
        EXPECT_EQ(size, c.bytes) << c.layout;
    }
    const int32_t zero[4] = {0, 0, 0, 0};
    int32_t size = -1;
    ASSERT_TRUE(renderer->ReadTexture(picture, zero, nullptr, COLOR_DATA_BGRA, &size));
    EXPECT_EQ(size, 120 * 80 * 4) << "an all-zero rectangle is the whole texture";
}

TEST_F(GlFixture, ReadingRefusesBadRectanglesAndShortBuffers)
{
    const RenderObjectId picture = makePicture(120, 80, placePicture());
    std::vector<uint8_t> buffer(120 * 80 * 4 + 16, 0xAB);
    int32_t size = int32_t(120 * 80 * 4 - 1);
    EXPECT_FALSE(renderer->ReadTexture(picture, nullptr, buffer.data(), COLOR_DATA_BGRA, &size));
    EXPECT_EQ(buffer[0], 0xAB) << "nothing written into a buffer that is too small";
    size = int32_t(buffer.size());
    const int32_t outside[4] = {100, 0, 130, 10};
    EXPECT_FALSE(renderer->ReadTexture(picture, outside, buffer.data(), COLOR_DATA_BGRA, &size));
    const int32_t inverted[4] = {50, 10, 40, 20};
    EXPECT_FALSE(renderer->ReadTexture(picture, inverted, buffer.data(), COLOR_DATA_BGRA, &size));
    const int32_t negative[4] = {-5, 0, 10, 10};
    EXPECT_FALSE(renderer->ReadTexture(picture, negative, buffer.data(), COLOR_DATA_BGRA, &size));
    EXPECT_FALSE(renderer->ReadTexture(picture, nullptr, buffer.data(), COLOR_DATA_BGRA, nullptr));
    EXPECT_FALSE(renderer->ReadTexture(999, nullptr, buffer.data(), COLOR_DATA_BGRA, &size));
    RenderObjectId empty = 0;
    ASSERT_TRUE(renderer->CreateTexture(4, 4, 1, 0, &empty));
    EXPECT_FALSE(renderer->ReadTexture(empty, nullptr, buffer.data(), COLOR_DATA_BGRA, &size)) << "no picture yet";
    EXPECT_EQ(buffer[120 * 80 * 4], 0xAB);
}

TEST_F(GlFixture, PlanarPicturesReadBackTheirPlanes)
{
    RenderObjectId nv12 = 0;
    ASSERT_TRUE(renderer->CreateTexture(4, 2, 0, 0, &nv12));
    FramePtr f = makeFrame(AV_PIX_FMT_NV12, 4, 2);
    for (int x = 0; x < 4; ++x) {
        f->data[0][x] = uint8_t(10 + x);
        f->data[0][f->linesize[0] + x] = uint8_t(20 + x);
        f->data[1][x] = uint8_t(100 + x);
    }
    ASSERT_EQ(renderer->UpdateTexture(f.get(), 0, nullptr, nv12), 0);
    uint8_t bytes[12] = {};
    int32_t size = sizeof bytes;
    ASSERT_TRUE(renderer->ReadTexture(nv12, nullptr, bytes, COLOR_DATA_BGRA, &size));
    const uint8_t expected[12] = {10, 11, 12, 13, 20, 21, 22, 23, 100, 101, 102, 103};
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 12), std::vector<uint8_t>(expected, expected + 12));
}

TEST_F(GlFixture, SavedPicturesDecodeToTheTexture)
{
    QTemporaryDir dir;
    const RenderObjectId target = makeTarget(12, 6, 0xFF336699u);
    const QString png = dir.filePath("a.png"), jpg = dir.filePath("a.jpg"), other = dir.filePath("b.bmp");
    ASSERT_TRUE(renderer->SaveTextureToFile(target, 0, nullptr, png.toStdWString().c_str()));
    ASSERT_TRUE(renderer->SaveTextureToFile(target, 1, nullptr, jpg.toStdWString().c_str()));
    EXPECT_EQ(QImage(png).pixel(3, 3), 0xFF336699u);
    const QColor jpeg = QImage(jpg).pixelColor(3, 3);
    EXPECT_NEAR(jpeg.red(), 0x33, 3);
    EXPECT_NEAR(jpeg.blue(), 0x99, 3);
    EXPECT_FALSE(renderer->SaveTextureToFile(target, 2, nullptr, other.toStdWString().c_str()));
    EXPECT_FALSE(QFile::exists(other));
    const PointRect area = rectQuad(2, 1, 8, 5);
    ASSERT_TRUE(renderer->SaveTextureToFile(target, 0, &area, png.toStdWString().c_str()));
    EXPECT_EQ(QImage(png).size(), QSize(6, 4));
    RenderObjectId empty = 0;
    ASSERT_TRUE(renderer->CreateTexture(4, 4, 0, 0, &empty));
    EXPECT_FALSE(renderer->SaveTextureToFile(empty, 0, nullptr, png.toStdWString().c_str()));
}

TEST_F(GlFixture, SavedYuvIsClampedNotWrapped)
{
    QTemporaryDir dir;
    RenderObjectId picture = 0;
    ASSERT_TRUE(renderer->CreateTexture(2, 2, 0, 0, &picture));
    FramePtr f = makeFrame(AV_PIX_FMT_YUV420P, 2, 2);
    std::memset(f->data[0], 255, size_t(f->linesize[0]) * 2);
    f->data[1][0] = 128;
    f->data[2][0] = 255;
    ASSERT_EQ(renderer->UpdateTexture(f.get(), 0, nullptr, picture), 0);
    const QString png = dir.filePath("yuv.png");
    ASSERT_TRUE(renderer->SaveTextureToFile(picture, 0, nullptr, png.toStdWString().c_str()));
    const QColor c = QImage(png).pixelColor(0, 0);
    EXPECT_EQ(c.red(), 255);
    EXPECT_NEAR(c.green(), 164, 1);  // 255 - 0.71414 * 127
    EXPECT_EQ(c.blue(), 255);
}

TEST_F(GlFixture, CopiesTakeEveryPlaneIntoATextureOfTheSameKind)
{
    RenderObjectId source = 0, dest = 0, smaller = 0, other = 0;
    ASSERT_TRUE(renderer->CreateTexture(8, 4, 0, 0, &source));
    FramePtr f = makeFrame(AV_PIX_FMT_YUV420P, 8, 4);
    std::memset(f->data[0], 90, size_t(f->linesize[0]) * 4);
    std::memset(f->data[1], 60, size_t(f->linesize[1]) * 2);
    std::memset(f->data[2], 200, size_t(f->linesize[2]) * 2);
    ASSERT_EQ(renderer->UpdateTexture(f.get(), 0, nullptr, source), 0);
    ASSERT_TRUE(renderer->CreateTexture(8, 4, 0, 0, &dest));
    ASSERT_TRUE(renderer->CopyTexture(source, dest));
    std::vector<uint8_t> a(48), b(48);
    int32_t size = 48;
    ASSERT_TRUE(renderer->ReadTexture(source, nullptr, a.data(), COLOR_DATA_BGRA, &size));
    ASSERT_TRUE(renderer->ReadTexture(dest, nullptr, b.data(), COLOR_DATA_BGRA, &size));
    EXPECT_EQ(a, b);
    ASSERT_TRUE(renderer->CreateTexture(4, 4, 0, 3, &smaller));
    EXPECT_FALSE(renderer->CopyTexture(source, smaller)) << "too small for the picture";
    ASSERT_TRUE(renderer->CreateTexture(8, 4, 0, 1, &other));
    EXPECT_FALSE(renderer->CopyTexture(source, other)) << "another kind";
    EXPECT_FALSE(renderer->CopyTexture(source, 999));
}

class GlWindowFixture : public GlFixture {
protected:
    void SetUp() override
    {
        GlFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        window = std::make_unique<OvTestXWindow>(64, 48);
        ASSERT_TRUE(window->isValid());
    }
    std::unique_ptr<OvTestXWindow> window;
};

TEST_F(GlWindowFixture, SwapChainsPresentIntoTheirWindow)
{
    RenderObjectId chain = 0;
    ASSERT_TRUE(renderer->CreateDisplayTarget(window->id(), &chain, 0, 0));
    EXPECT_EQ(chain, 1u);
    ASSERT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_DISPLAY, chain));
    int32_t kind = 0;
    RenderObjectId id = 0;
    ASSERT_TRUE(renderer->GetRenderTarget(&kind, &id));
    EXPECT_EQ(kind, RENDER_TARGET_DISPLAY);
    EXPECT_EQ(id, chain);
    ASSERT_TRUE(renderer->Clear(0xFF203040u));
    const FillRect corner{0, 0, 8, 4};
    ASSERT_TRUE(renderer->FillRects(&corner, 1, 0xFFFF0000u));
    EXPECT_EQ(renderer->Present(chain), PRESENT_OK);
    // A size query is a round trip on the renderer's own connection: the
    // server has put the presented picture up before it answers.
    ASSERT_TRUE(renderer->ResetDisplayTarget(chain, 0, 0));
    const std::vector<uint32_t> shown = window->grab();
    ASSERT_EQ(shown.size(), 64u * 48u);
    EXPECT_EQ(shown[size_t(2) * 64 + 2], 0xFFFF0000u) << "the top-left corner at the top";
    EXPECT_EQ(shown[size_t(40) * 64 + 30], 0xFF203040u);
    EXPECT_TRUE(renderer->ReleaseDisplayTarget(chain));
    EXPECT_FALSE(renderer->ReleaseDisplayTarget(chain));
    EXPECT_EQ(renderer->Present(chain), PRESENT_NO_TARGET);
    EXPECT_FALSE(renderer->GetRenderTarget(&kind, &id));
}

TEST_F(GlWindowFixture, CaptureFitsTheWindowPictureTopLeft)
{
    RenderObjectId chain = 0;
    ASSERT_TRUE(renderer->CreateDisplayTarget(window->id(), &chain, 64, 48));
    ASSERT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_DISPLAY, chain));
    ASSERT_TRUE(renderer->Clear(0xFFFFFFFFu));
    const FillRect top{0, 0, 64, 12};
    ASSERT_TRUE(renderer->FillRects(&top, 1, 0xFF00FF00u));
    RenderObjectId capture = 0;
    ASSERT_TRUE(renderer->CreateTexture(32, 32, 1, 0, &capture));
    ASSERT_TRUE(renderer->CaptureDisplayTarget(chain, capture));
    int32_t kind = 0;
    RenderObjectId id = 0;
    ASSERT_TRUE(renderer->GetRenderTarget(&kind, &id));
    EXPECT_EQ(id, capture) << "the texture stays the render target";
    const std::vector<uint32_t> pixels = readPixels(capture);
    EXPECT_EQ(pixels[size_t(2) * 32 + 10], 0xFF00FF00u) << "the window's top band at the top";
    EXPECT_EQ(pixels[size_t(15) * 32 + 10], 0xFFFFFFFFu);
    EXPECT_EQ(pixels[size_t(28) * 32 + 10], 0xFF000000u) << "below the fitted picture (32 x 24)";
    EXPECT_FALSE(renderer->CaptureDisplayTarget(0, capture));
    EXPECT_FALSE(renderer->CaptureDisplayTarget(chain, 999));
}

// A picture below full opacity, drawn in turn into a texture and into a
// window's swap chain, as a stage's canvas and an output's window draw the
// same file: the window follows each new opacity, not the one it was first
// drawn at, whichever technique the picture's settings choose.
TEST_F(GlWindowFixture, AWindowFollowsTheOpacityATextureWasDrawnWithFirst)
{
    struct Case {
        const char* technique;
        void (*set)(DrawProperties&);
    } cases[] = {
        {"low", [](DrawProperties& p) { p.alphaChannel = 1; }},
        {"middle", [](DrawProperties& p) { p.alphaChannel = 0; }},
        {"high", [](DrawProperties& p) { p.alphaChannel = 1; p.mirrorHorizontal = 1; }},
    };
    RenderObjectId chain = 0;
    ASSERT_TRUE(renderer->CreateDisplayTarget(window->id(), &chain, 64, 48));
    const RenderObjectId picture = makePicture(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu));
    const RenderObjectId canvas = makeTarget(64, 48);
    for (const Case& c : cases)
        for (float alpha : {0.5f, 0.75f, 0.25f}) {
            DrawProperties p{};
            p.videoProperty.alpha = alpha;
            c.set(p);
            ASSERT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, canvas));
            ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, 64, 48), "main", "auto", &p));
            ASSERT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_DISPLAY, chain));
            ASSERT_TRUE(renderer->Clear(0xFF000000u));
            ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, 64, 48), "main", "auto", &p));
            EXPECT_EQ(renderer->lastTechnique(), c.technique);
            EXPECT_EQ(renderer->Present(chain), PRESENT_OK);
            ASSERT_TRUE(renderer->ResetDisplayTarget(chain, 64, 48));
            const uint32_t shown = window->grab()[size_t(24) * 64 + 32];
            EXPECT_NEAR(int((shown >> 16) & 255), int(255 * alpha), 3) << c.technique << " at opacity " << alpha;
        }
}

// Filled shapes drawn in turn into a texture and into a window, as a stage's
// canvas and an output's window draw the same item: the window shows each
// new colour, not the one the texture's context set first.
TEST_F(GlWindowFixture, AWindowFollowsTheFillColourATextureWasDrawnWithFirst)
{
    RenderObjectId chain = 0;
    ASSERT_TRUE(renderer->CreateDisplayTarget(window->id(), &chain, 64, 48));
    const RenderObjectId canvas = makeTarget(64, 48);
    const FillRect whole{0, 0, 64, 48};
    for (uint32_t colour : {0xFF800000u, 0xFF200000u, 0xFFC00000u, 0xFF800000u}) {
        ASSERT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, canvas));
        ASSERT_TRUE(renderer->FillRects(&whole, 1, colour));
        ASSERT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_DISPLAY, chain));
        ASSERT_TRUE(renderer->Clear(0xFF000000u));
        ASSERT_TRUE(renderer->FillRects(&whole, 1, colour));
        EXPECT_EQ(renderer->Present(chain), PRESENT_OK);
        ASSERT_TRUE(renderer->ResetDisplayTarget(chain, 64, 48));
        const uint32_t shown = window->grab()[size_t(24) * 64 + 32];
        EXPECT_NEAR(int((shown >> 16) & 255), int((colour >> 16) & 255), 3) << std::hex << colour;
    }
}

// A picture drawn without its alpha onto a window, as a window's real texture
// during a cut: texel for pixel, top row on top, its colour whatever its
// alpha, and nothing of it outside the place and the viewport it is drawn in.
TEST_F(GlWindowFixture, APictureDrawnWithoutItsAlphaShowsTexelForPixelWhereItIsDrawn)
{
    constexpr int kWidth = 64, kHeight = 48;
    constexpr uint32_t kBackground = 0xFF102030u;
    struct Case {
        const char* name;
        int x;                      // where the picture's left edge lands
        RenderViewport viewport;    // width 0: none set
    } cases[] = {
        {"over the whole window", 0, {0, 0, 0, 0}},
        {"one pixel to the right", 1, {0, 0, 0, 0}},
        {"inside a smaller viewport", 0, {0, 0, 32, 24}},
    };
    std::vector<uint32_t> texels(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            texels[size_t(y) * kWidth + x] = 0x80000000u | uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8 | 0x5Au;
    const RenderObjectId picture = makePicture(kWidth, kHeight, texels);
    RenderObjectId chain = 0;
    ASSERT_TRUE(renderer->CreateDisplayTarget(window->id(), &chain, kWidth, kHeight));
    for (const Case& c : cases) {
        ASSERT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_DISPLAY, chain));
        ASSERT_TRUE(renderer->Clear(kBackground));
        if (c.viewport.width > 0)
            ASSERT_TRUE(renderer->SetViewport(&c.viewport));
        DrawProperties p{};
        p.videoProperty.alpha = 1.0f;
        p.alphaChannel = 0;
        ASSERT_TRUE(drawWith(picture, rectQuad(c.x, 0, c.x + kWidth, kHeight), "main", "auto", &p)) << c.name;
        EXPECT_EQ(renderer->lastTechnique(), "TextureOpaque") << c.name;
        EXPECT_EQ(renderer->Present(chain), PRESENT_OK);
        ASSERT_TRUE(renderer->ResetDisplayTarget(chain, kWidth, kHeight));
        const std::vector<uint32_t> shown = window->grab();
        ASSERT_EQ(shown.size(), texels.size());
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const bool inViewport = c.viewport.width == 0 || (x < c.viewport.width && y < c.viewport.height);
                const bool drawn = inViewport && x >= c.x;
                const uint32_t expected = drawn ? texels[size_t(y) * kWidth + x - c.x] : kBackground;
                const uint32_t got = shown[size_t(y) * kWidth + x];
                if ((got & 0xFFFFFFu) != (expected & 0xFFFFFFu) && wrong++ == 0)
                    ADD_FAILURE() << c.name << ": pixel (" << x << ", " << y << ") is " << std::hex << got
                                  << ", not " << expected;
            }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

TEST_F(GlWindowFixture, SwapChainOnAWindowThatDoesNotExistFails)
{
    RenderObjectId chain = 0;
    EXPECT_FALSE(renderer->CreateDisplayTarget(0x7FFFFFF, &chain, 10, 10));
    EXPECT_FALSE(renderer->CreateDisplayTarget(0, &chain, 10, 10));
    EXPECT_FALSE(renderer->ResetDisplayTarget(5, 10, 10));
    ASSERT_TRUE(renderer->CreateDisplayTarget(window->id(), &chain, 64, 48));
    EXPECT_TRUE(renderer->ResetDisplayTarget(chain, 32, 24));
    EXPECT_TRUE(renderer->SetVerticalSync(1));
}

} // namespace
