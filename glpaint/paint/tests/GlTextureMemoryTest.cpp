// The memory of a released texture: however it was last drawn into or read
// (into a texture, onto a window, copied straight to a window, a window
// captured into it, read back), releasing it gives its pixels back, so
// textures made and released one after another hold no more than one does;
// and the renderer's own count of its textures and their bytes follows.
#include "GlTestSupport.h"

#include "support/OvTestXWindow.h"

#include <malloc.h>

#include <functional>

namespace {

constexpr int kWindowWidth = 256;
constexpr int kWindowHeight = 256;
constexpr int kRounds = 24;

// The heap's bytes in use: the software GL keeps a texture's pixels there.
size_t heapInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

class GlTextureMemory : public GlTest::GlFixture {
public:
    // The uses below reach the renderer and the fixture's objects.
    using GlFixture::drawWith;
    using GlFixture::renderer;

    void SetUp() override
    {
        GlFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        window = std::make_unique<OvTestXWindow>(kWindowWidth, kWindowHeight);
        ASSERT_TRUE(window->isValid());
        ASSERT_TRUE(renderer->CreateDisplayTarget(window->id(), &chain, kWindowWidth, kWindowHeight));
        picture = makePicture(2, 2, std::vector<uint32_t>(4, 0xFF30A050u));
        canvas = makeTarget(kWindowWidth, kWindowHeight);
    }

    // A texture of the window's size with a picture drawn into it.
    RenderObjectId drawnTexture()
    {
        RenderObjectId id = 0;
        EXPECT_TRUE(renderer->CreateTexture(kWindowWidth, kWindowHeight, 1, 1, &id));
        EXPECT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, id));
        EXPECT_TRUE(renderer->Clear(0xFF000000u));
        EXPECT_TRUE(drawWith(picture, GlTest::rectQuad(0, 0, kWindowWidth / 2, kWindowHeight / 2), "main", "auto", &plain));
        return id;
    }
    void present()
    {
        ASSERT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_DISPLAY, chain));
        ASSERT_TRUE(renderer->Clear(0xFF000000u));
        EXPECT_EQ(renderer->Present(chain), PRESENT_OK);
    }

    std::unique_ptr<OvTestXWindow> window;
    RenderObjectId chain = 0;
    RenderObjectId picture = 0;
    RenderObjectId canvas = 0;
    const DrawProperties plain = RenderGoldenHarness::defaultProperties();
};

struct Use {
    const char* name;
    // What is done with the texture before it is released.
    std::function<void(GlTextureMemory&, RenderObjectId)> use;
};

TEST_F(GlTextureMemory, ReleasedTexturesGiveTheirPixelsBackHoweverTheyWereUsed)
{
    const std::vector<Use> uses = {
        {"drawn onto a texture",
         [](GlTextureMemory& t, RenderObjectId id) {
             ASSERT_TRUE(t.renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, t.canvas));
             ASSERT_TRUE(t.drawWith(id, GlTest::rectQuad(0, 0, kWindowWidth, kWindowHeight), "main", "auto", &t.plain));
         }},
        {"drawn onto a window, half transparent",
         [](GlTextureMemory& t, RenderObjectId id) {
             ASSERT_TRUE(t.renderer->SetRenderTarget(RENDER_TARGET_DISPLAY, t.chain));
             DrawProperties half = t.plain;
             half.videoProperty.alpha = 0.5f;
             ASSERT_TRUE(t.drawWith(id, GlTest::rectQuad(0, 0, kWindowWidth, kWindowHeight), "main", "auto", &half));
         }},
        {"copied straight onto a window",
         [](GlTextureMemory& t, RenderObjectId id) {
             ASSERT_TRUE(t.renderer->SetRenderTarget(RENDER_TARGET_DISPLAY, t.chain));
             ASSERT_TRUE(t.drawWith(id, GlTest::rectQuad(0, 0, kWindowWidth, kWindowHeight), "main", "TextureOpaque", &t.plain));
         }},
        {"a window captured into it",
         [](GlTextureMemory& t, RenderObjectId id) { ASSERT_TRUE(t.renderer->CaptureDisplayTarget(t.chain, id)); }},
        {"read back",
         [](GlTextureMemory& t, RenderObjectId id) { ASSERT_TRUE(t.renderer->DownloadTexture(id)); }},
    };
    const size_t textureBytes = size_t(kWindowWidth) * kWindowHeight * 4;
    for (const Use& use : uses) {
        SCOPED_TRACE(use.name);
        uint64_t heldBefore = 0, bytesBefore = 0;
        ASSERT_TRUE(renderer->TextureTotals(&heldBefore, &bytesBefore));
        // The first rounds let the driver make what it keeps for good.
        size_t before = 0;
        for (int round = 0; round < kRounds; ++round) {
            if (round == 4)
                before = heapInUse();
            const RenderObjectId id = drawnTexture();
            use.use(*this, id);
            uint64_t held = 0, bytes = 0;
            ASSERT_TRUE(renderer->TextureTotals(&held, &bytes));
            EXPECT_EQ(held, heldBefore + 1);
            // A read back keeps its copy in memory beside the pixels.
            EXPECT_GE(bytes, bytesBefore + textureBytes);
            EXPECT_LE(bytes, bytesBefore + 2 * textureBytes);
            present();
            ASSERT_TRUE(renderer->ReleaseTexture(id));
        }
        present();
        uint64_t heldAfter = 0, bytesAfter = 0;
        ASSERT_TRUE(renderer->TextureTotals(&heldAfter, &bytesAfter));
        EXPECT_EQ(heldAfter, heldBefore);
        EXPECT_EQ(bytesAfter, bytesBefore);
        const size_t after = heapInUse();
        EXPECT_LT(after, before + 3 * textureBytes)
            << (after - before) / textureBytes << " textures' worth more after " << kRounds - 4 << " made and released";
    }
}

// A window's swap chain draws with programs of its own: a chain made,
// drawn with and released again leaves neither its context nor its
// programs behind, so outputs opened and closed one after another hold no
// more than one does.
TEST_F(GlTextureMemory, ReleasedWindowsLeaveNoProgramsBehind)
{
    const RenderObjectId shown = drawnTexture();
    const ShapeStyle frame{0xFFFF0000u, 2, 1, 0};
    size_t before = 0;
    for (int round = 0; round < kRounds; ++round) {
        if (round == 4)
            before = heapInUse();
        RenderObjectId window2 = 0;
        ASSERT_TRUE(renderer->CreateDisplayTarget(window->id(), &window2, kWindowWidth, kWindowHeight));
        ASSERT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_DISPLAY, window2));
        ASSERT_TRUE(renderer->Clear(0xFF000000u));
        DrawProperties half = plain;
        half.videoProperty.alpha = 0.5f;
        for (const char* technique : {"auto", "high", "middle"})
            ASSERT_TRUE(drawWith(shown, GlTest::rectQuad(0, 0, kWindowWidth, kWindowHeight), "main", technique, &half));
        const PointRect box = GlTest::rectQuad(10, 10, 100, 100);
        renderer->DrawShape(&box, &frame);
        EXPECT_EQ(renderer->Present(window2), PRESENT_OK);
        ASSERT_TRUE(renderer->ReleaseDisplayTarget(window2));
        present();
    }
    const size_t after = heapInUse();
    EXPECT_LT(after, before + (size_t(1) << 20))
        << (after - before) / 1024 << " kB more after " << kRounds - 4 << " windows made and released";
}

} // namespace
