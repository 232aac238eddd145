// The output effects on the OpenGL renderer, read back: the same scenes as
// the Direct3D renderer's effects of those names, pixel for pixel where the
// two cameras put the copies and the collapsed columns.
#include "GlTestSupport.h"

#include "paint/GlFragmentEffect.h"
#include "paint/GlWaveEffect.h"

#include "interfaces/IOutEffect.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

using namespace GlTest;

constexpr double kPi = 3.14159265358979;

class GlOutEffects : public GlFixture {
protected:
    RenderObjectId picture(int width, int height, const std::function<uint32_t(int, int)>& colour)
    {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(colour(x, y));
        return makePicture(width, height, pixels);
    }
    std::unique_ptr<IOutEffect> effect(const wchar_t* name)
    {
        std::unique_ptr<IOutEffect> made(renderer->CreateOutEffect(name));
        EXPECT_NE(made, nullptr) << "no effect named so";
        if (made) {
            EXPECT_TRUE(made->Create());
        }
        return made;
    }
};

// Where the centre of a copy at angle a lands: the effect's camera (eye at
// -h/2, 90 degree view) applied to the copy's place on the circle.
void fragmentCentre(double a, double w, double h, double* px, double* py)
{
    const double d = int(w * 0.25);
    const double tilt = 80.0 * kPi / 180.0;
    const double x = std::sin(a) * d, y = std::cos(a) * std::sin(tilt) * d, z = std::cos(a) * std::cos(tilt) * d;
    const double depth = z + h / 2;
    *px = (x / (depth * w / h) + 1) / 2 * w;
    *py = (1 - y / depth) / 2 * h;
}

TEST_F(GlOutEffects, FourFragmentsSitAtTheFourDiagonals)
{
    const int w = 160, h = 120;
    const RenderObjectId source = picture(w, h, [](int, int) { return 0xFF20C040u; });
    const RenderObjectId out = makeTarget(w, h, 0xFF777777u);
    std::unique_ptr<IOutEffect> fragment = effect(L"Fragment");
    ASSERT_NE(fragment, nullptr);
    fragment->SetParameter(2, L"fragments", L"4");
    fragment->SetParameter(2, L"rotation", L"0");
    fragment->SetParameter(2, L"frag_rotation_x", L"0");  // facing the camera
    const uint32_t drawsBefore = COpenGlPaint::drawCount();
    ASSERT_TRUE(fragment->Render(renderer->GetNativeTexture(source)));
    EXPECT_EQ(COpenGlPaint::drawCount() - drawsBefore, 4u);
    EXPECT_EQ(static_cast<GlFragmentEffect*>(fragment.get())->distance(), w / 4);
    const std::vector<uint32_t> pixels = readPixels(out);
    ASSERT_EQ(pixels.size(), size_t(w * h));
    for (const int degrees : {45, 135, 225, 315}) {
        double x = 0, y = 0;
        fragmentCentre(degrees * kPi / 180.0, w, h, &x, &y);
        SCOPED_TRACE(degrees);
        ASSERT_TRUE(x >= 0 && x < w && y >= 0 && y < h);
        EXPECT_EQ(pixels[size_t(int(y) * w + int(x))], 0xFF20C040u) << x << "," << y;
    }
    // Cleared to transparent black where no copy lands: the corners.
    EXPECT_EQ(pixels[0], 0u);
    EXPECT_EQ(pixels[size_t(w * h - 1)], 0u);
}

TEST_F(GlOutEffects, FragmentParametersAndEdgeCases)
{
    const int w = 128, h = 96;
    const RenderObjectId source = picture(w, h, [](int x, int) { return x < 64 ? 0xFFFF0000u : 0xFF0000FFu; });
    const RenderObjectId out = makeTarget(w, h, 0xFF777777u);
    std::unique_ptr<IOutEffect> fragment = effect(L"Fragment");
    ASSERT_NE(fragment, nullptr);
    EXPECT_FALSE(fragment->Render(nullptr));
    int stranger = 0;
    EXPECT_FALSE(fragment->Render(&stranger)) << "not a texture of this renderer";
    EXPECT_FALSE(fragment->Render(renderer->GetNativeTexture(out))) << "the target into itself";

    // No fragments: the clear alone.
    fragment->SetParameter(2, L"fragments", L"0");
    const uint32_t drawsBefore = COpenGlPaint::drawCount();
    ASSERT_TRUE(fragment->Render(renderer->GetNativeTexture(source)));
    EXPECT_EQ(COpenGlPaint::drawCount(), drawsBefore);
    const std::vector<uint32_t> cleared = readPixels(out);
    EXPECT_EQ(std::count(cleared.begin(), cleared.end(), 0u), long(cleared.size()));

    // The default scene (ten copies, turned flat) draws something; a given
    // distance is replaced by a quarter of the width, so the picture is the
    // same, and the copies are tested against this frame's depth only.
    fragment->SetParameter(2, L"fragments", L"10");
    ASSERT_TRUE(fragment->Render(renderer->GetNativeTexture(source)));
    const std::vector<uint32_t> first = readPixels(out);
    const long drawn = long(first.size()) - std::count(first.begin(), first.end(), 0u);
    EXPECT_GT(drawn, long(first.size()) / 20) << "nothing drawn";
    fragment->SetParameter(2, L"distance", L"999");
    fragment->SetParameter(7, L"unknown", L"5");
    ASSERT_TRUE(fragment->Render(renderer->GetNativeTexture(source)));
    EXPECT_EQ(static_cast<GlFragmentEffect*>(fragment.get())->distance(), w / 4);
    EXPECT_EQ(readPixels(out), first);
}

TEST_F(GlOutEffects, WaveCollapsesEveryTenthColumnOfCells)
{
    // Each texel column has its own colour; the grid is seen from behind
    // (eye at +400 looking back), so the picture is mirrored left to right.
    const int w = 400, h = 300;
    const RenderObjectId source =
        picture(120, 90, [](int x, int) { return 0xFF000000u | uint32_t(x * 2 + 10) << 16; });
    const RenderObjectId out = makeTarget(w, h, 0xFF00FF00u);
    std::unique_ptr<IOutEffect> wave = effect(L"WaveEffect");
    ASSERT_NE(wave, nullptr);
    EXPECT_FALSE(wave->Render(nullptr));
    ASSERT_TRUE(wave->Render(renderer->GetNativeTexture(source)));
    const int phase = GlWaveEffect::phase();
    const std::vector<uint32_t> pixels = readPixels(out);
    const double unitsAcross = 400.0 * 4.0 / 3.0 * 2.0;  // the grid spans 800 of them
    int previousRed = -1;
    for (int column = 0; column < GlWaveEffect::kColumns; ++column) {
        const double centre = (column + 0.5) * 20.0 / 3.0 - 400.0;
        const int x = int((0.5 - centre / unitsAcross) * w);
        const uint32_t seen = pixels[size_t(h / 2 * w + x)];
        SCOPED_TRACE(column);
        if (column % 10 == phase / 2) {
            EXPECT_EQ(seen, 0xFF00FF00u) << "the target shows through";
            continue;
        }
        ASSERT_NE(seen, 0xFF00FF00u);
        // Mirrored: the grid's columns run right to left on the target, the
        // picture's red ramp with them.
        const int red = int(seen >> 16 & 0xFF);
        EXPECT_GE(red, previousRed);
        previousRed = red;
    }
}

TEST_F(GlOutEffects, WaveKeepsThePictureUprightAndStepsItsPhase)
{
    const RenderObjectId source = picture(120, 90, [](int, int y) { return y < 45 ? 0xFFFF0000u : 0xFF0000FFu; });
    const RenderObjectId out = makeTarget(160, 120, 0xFF000000u);
    std::unique_ptr<IOutEffect> first = effect(L"WaveEffect");
    std::unique_ptr<IOutEffect> second = effect(L"WaveEffect");
    ASSERT_TRUE(first && second);
    // Every render of any wave effect counts; the phase steps on counts 1, 11, 21...
    for (int i = 0; i < 25; ++i) {
        const int before = GlWaveEffect::phase();
        ASSERT_TRUE((i % 2 ? first : second)->Render(renderer->GetNativeTexture(source)));
        const int count = GlWaveEffect::renderCount();
        ASSERT_EQ(GlWaveEffect::phase(), count % 10 == 1 ? (before + 2) % 10 : before) << "render " << count;
    }
    const std::vector<uint32_t> pixels = readPixels(out);
    auto row = [&](int y) { return std::vector<uint32_t>(pixels.begin() + y * 160, pixels.begin() + (y + 1) * 160); };
    const std::vector<uint32_t> upper = row(30), lower = row(90);
    // Inside the grid the rows show only their half of the picture (and the target where columns collapsed).
    EXPECT_GT(std::count(upper.begin(), upper.end(), 0xFFFF0000u), 80) << "top of the picture at the top";
    EXPECT_EQ(std::count(upper.begin(), upper.end(), 0xFF0000FFu), 0);
    EXPECT_GT(std::count(lower.begin(), lower.end(), 0xFF0000FFu), 80) << "bottom at the bottom";
    EXPECT_EQ(std::count(lower.begin(), lower.end(), 0xFFFF0000u), 0);
    EXPECT_EQ(pixels[0], 0xFF000000u) << "outside the grid the target stays";
}

} // namespace
