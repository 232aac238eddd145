// A window whose frame is one texture of its size copied whole (a cut or a
// fade through the window's real texture) shows that texture's pixels
// straight from it; its back buffer is composed only when read, and then
// holds what was shown, whatever the texture became since.
#include "RenderTestSupport.h"

#include "d3d9/D3D9ImageWindow.h"
#include "d3d9/D3D9WindowRegistry.h"
#include "d3d9/IDirect3DSurface9.h"
#include "d3d9/IDirect3DSwapChain9.h"

#include <QImage>

#include <cstring>
#include <random>

using namespace RenderTest;

namespace {

constexpr int kWindowWidth = 37, kWindowHeight = 21;  // odd: rows end off the vector width
constexpr uint32_t kWindowBackground = 0xFF204060u;

class WholeTexturePresent : public RendererFixture {
protected:
    void SetUp() override
    {
        RendererFixture::SetUp();
        hwnd = D3D9WindowRegistry::createImageWindow(kWindowWidth, kWindowHeight, &window);
        ASSERT_TRUE(renderer->CreateDisplayTarget(hwnd, &display, 0, 0));
    }
    void TearDown() override
    {
        renderer->ReleaseDisplayTarget(display);
        D3D9WindowRegistry::detach(hwnd);
        RendererFixture::TearDown();
    }
    // Pixels with every alpha, so that blending them would show.
    static std::vector<uint32_t> noise(uint32_t seed)
    {
        std::mt19937 random(seed);
        std::vector<uint32_t> pixels(size_t(kWindowWidth) * kWindowHeight);
        for (uint32_t& p : pixels)
            p = random();
        return pixels;
    }
    // One frame of the window: cleared, the texture drawn, presented.
    void present(RenderObjectId texture, const PointRect& dest, const DrawProperties& p)
    {
        ASSERT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_DISPLAY, display));
        ASSERT_TRUE(renderer->Clear(kWindowBackground));
        ASSERT_TRUE(drawWith(texture, dest, "main", "auto", &p));
        ASSERT_EQ(renderer->Present(display), PRESENT_OK);
    }
    std::vector<uint32_t> shown() const
    {
        std::vector<uint32_t> pixels;
        const QImage picture = window->picture();
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                pixels.push_back(picture.pixel(x, y));
        return pixels;
    }
    // The back buffer's pixels (composed now if it waits), alpha read as 255 as the window shows them.
    std::vector<uint32_t> backBuffer() const
    {
        IDirect3DSurface9* back = nullptr;
        EXPECT_EQ(renderer->swapChainOf(display)->GetBackBuffer(0, &back), S_OK);
        const IDirect3DSurface9* read = back;
        std::vector<uint32_t> pixels(size_t(kWindowWidth) * kWindowHeight);
        for (int y = 0; y < kWindowHeight; ++y)
            std::memcpy(pixels.data() + size_t(y) * kWindowWidth, read->bits() + size_t(y) * read->pitch(), kWindowWidth * 4);
        back->Release();
        for (uint32_t& p : pixels)
            p |= 0xFF000000u;
        return pixels;
    }

    std::shared_ptr<D3D9ImageWindow> window;
    HWND hwnd = 0;
    RenderObjectId display = 0;
};

TEST_F(WholeTexturePresent, TheWindowShowsWhatItsFrameComposes)
{
    struct Case {
        const char* name;
        PointRect dest;
        int alphaChannel;
        bool showsTexels;  // the texture's colours, alpha unread
    } cases[] = {
        {"whole, without alpha", rectQuad(0, 0, kWindowWidth, kWindowHeight), 0, true},
        {"whole, blended by its alpha", rectQuad(0, 0, kWindowWidth, kWindowHeight), 1, false},
        {"one pixel off", rectQuad(1, 0, kWindowWidth + 1, kWindowHeight), 0, false},
        {"scaled", rectQuad(0, 0, kWindowWidth - 6, kWindowHeight - 4), 0, false},
    };
    const std::vector<uint32_t> texels = noise(11);
    const RenderObjectId texture = makePicture(kWindowWidth, kWindowHeight, texels);
    for (const Case& c : cases) {
        DrawProperties p = defaultProperties();
        p.alphaChannel = c.alphaChannel;
        present(texture, c.dest, p);
        if (HasFatalFailure())
            return;
        const std::vector<uint32_t> picture = shown();
        expectSamePixels(picture, backBuffer(), kWindowWidth, c.name);
        if (c.showsTexels) {
            std::vector<uint32_t> opaque = texels;
            for (uint32_t& t : opaque)
                t |= 0xFF000000u;
            expectSamePixels(picture, opaque, kWindowWidth, c.name);
        } else {
            EXPECT_NE(picture[size_t(kWindowHeight / 2) * kWindowWidth + kWindowWidth / 2] & 0xFFFFFFu,
                      texels[size_t(kWindowHeight / 2) * kWindowWidth + kWindowWidth / 2] & 0xFFFFFFu)
                << c.name << ": drawn as it is";
        }
    }
}

TEST_F(WholeTexturePresent, TheBackBufferHoldsTheShownFrameAfterTheTextureChanged)
{
    const std::vector<uint32_t> before = noise(3);
    const RenderObjectId texture = makeTarget(kWindowWidth, kWindowHeight, 0xFF000000u);
    const RenderObjectId picture = makePicture(kWindowWidth, kWindowHeight, before);
    DrawProperties copy = defaultProperties();
    copy.alphaChannel = 0;
    // The texture drawn from a picture, as a canvas is drawn into a real texture.
    ASSERT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, texture));
    ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, kWindowWidth, kWindowHeight), "main", "auto", &copy));
    present(texture, rectQuad(0, 0, kWindowWidth, kWindowHeight), copy);
    const std::vector<uint32_t> presented = shown();
    // The next frame's texture, drawn before anyone read the window.
    ASSERT_TRUE(renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, texture));
    ASSERT_TRUE(renderer->Clear(0xFFFFFFFFu));
    expectSamePixels(backBuffer(), presented, kWindowWidth, "the back buffer after the texture changed");
    EXPECT_EQ(presented[0], before[0] | 0xFF000000u);
    EXPECT_EQ(readPixels(texture)[0], 0xFFFFFFFFu);
}

} // namespace
