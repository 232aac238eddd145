// An item's effect named after an output effect is drawn by the renderer's
// output effect with the instance's parameters, on the texture the renderer
// hands out as native: read back from the software device.
#include "engine/CEffectInstance.h"
#include "engine/OutEffectPass.h"
#include "render/CD3DRenderEx.h"
#include "render/CFragment.h"
#include "render/D3DRenderModule.h"

#include "d3d9/D3D9SoftConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// Its own namespace: the program compiles its files in batches, where kWidth and kHeight name other files' helpers too.
namespace OutEffectPassCases {

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 32;

class OutEffectPassTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CD3DRenderEx::RegisterOutEffect(L"Fragment",
                                        [](IDirect3DDevice9* d) -> IOutEffect* { return new CFragment(d); });
        D3D9SoftConfig::reset();
        renderer = std::make_shared<CD3DRenderEx>(1);
        ASSERT_EQ(renderer->Init(0, 0, D3DCurrentThreadId()), 0);
        ASSERT_TRUE(renderer->CreateTexture(kWidth, kHeight, 1, 1, &picture));
        ASSERT_TRUE(renderer->CreateTexture(kWidth, kHeight, 1, 1, &target));
        fill(picture, 0xFFFFFFFFu);
        effect = new CEffectInstance(L"Fragment", renderer);
    }
    void TearDown() override { effect->Release(); }
    void fill(RenderObjectId texture, uint32_t argb)
    {
        renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, texture);
        renderer->Clear(argb);
    }
    // Draws the effect onto a red target; the target's pixels.
    std::vector<uint32_t> drawn()
    {
        effect->Update();
        fill(target, 0xFFFF0000u);
        EXPECT_TRUE(OutEffectPass::draw(renderer.get(), effect, picture));
        std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
        int32_t size = int32_t(pixels.size() * 4);
        EXPECT_TRUE(renderer->DownloadTexture(target));
        EXPECT_TRUE(renderer->ReadTexture(target, nullptr, pixels.data(), COLOR_DATA_BGRA, &size));
        return pixels;
    }

    std::shared_ptr<CD3DRenderEx> renderer;
    RenderObjectId picture = 0;
    RenderObjectId target = 0;
    CEffectInstance* effect = nullptr;
};

} // namespace

TEST_F(OutEffectPassTest, TheItemsParametersReachTheOutputEffectWhichDrawsTheNativeTexture)
{
    effect->SetParam(L"fragments", EFFECT_PARAM_INT, L"0");
    std::vector<uint32_t> pixels = drawn();
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return p == 0; }))
        << "no fragments: the effect only cleared the target, so it had a picture to draw";
    ASSERT_NE(effect->OutputEffect(), nullptr) << "the instance keeps its output effect";

    effect->SetParam(L"fragments", EFFECT_PARAM_INT, L"4");
    effect->SetParam(L"frag_color", EFFECT_PARAM_FLOAT, L"1");
    pixels = drawn();
    const auto drawnPixels = std::count_if(pixels.begin(), pixels.end(), [](uint32_t p) { return p >> 24 == 0xFF; });
    EXPECT_GT(drawnPixels, 0) << "four opaque copies of the picture";
    EXPECT_LT(drawnPixels, long(pixels.size())) << "around a circle, not over the whole target";
}

TEST_F(OutEffectPassTest, OtherEffectsAreLeftToTheShaderPasses)
{
    CEffectInstance* blur = new CEffectInstance(L"Blur", renderer);
    blur->Update();
    EXPECT_FALSE(OutEffectPass::draw(renderer.get(), blur, picture));
    EXPECT_EQ(blur->OutputEffect(), nullptr);
    blur->Release();
}

} // namespace OutEffectPassCases
