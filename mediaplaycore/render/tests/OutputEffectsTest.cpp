// The 3D output effects on the software device: the quads they draw and the
// pictures read back, checked against the camera the effects describe.
#include "render/CD3DRenderEx.h"
#include "render/CFragment.h"
#include "render/CWaveEffect.h"

#include "d3d9/D3D9SoftConfig.h"
#include "d3d9/IDirect3D9.h"
#include "d3d9/IDirect3DDevice9.h"
#include "d3d9/IDirect3DTexture9.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <set>

namespace {

constexpr double kPi = 3.14159265358979;

class OutputEffects : public ::testing::Test {
protected:
    void SetUp() override
    {
        D3D9SoftConfig::reset();
        d3d = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(d3d, nullptr);
        D3DPRESENT_PARAMETERS pp;
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, 0, 0, &pp, &device), S_OK);
    }
    void TearDown() override
    {
        for (IDirect3DTexture9* t : textures)
            t->Release();
        device->Release();
        d3d->Release();
    }
    // A texture filled by colour(x, y) (0xAARRGGBB).
    IDirect3DTexture9* texture(int width, int height, const std::function<uint32_t(int, int)>& colour,
                               bool renderTarget = false)
    {
        IDirect3DTexture9* t = nullptr;
        EXPECT_EQ(device->CreateTexture(width, height, 1, renderTarget ? D3DUSAGE_RENDERTARGET : 0, D3DFMT_A8R8G8B8,
                                        D3DPOOL_DEFAULT, &t, nullptr),
                  S_OK);
        D3DLOCKED_RECT locked{};
        EXPECT_EQ(t->LockRect(0, &locked, nullptr, 0), S_OK);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint32_t c = colour(x, y);
                std::memcpy(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch + x * 4, &c, 4);
            }
        t->UnlockRect(0);
        textures.push_back(t);
        return t;
    }
    IDirect3DTexture9* target(int width, int height, uint32_t fill)
    {
        IDirect3DTexture9* t = texture(width, height, [&](int, int) { return fill; }, true);
        EXPECT_EQ(device->SetRenderTarget(0, t->level0()), S_OK);
        D3DVIEWPORT9 viewport{0, 0, uint32_t(width), uint32_t(height), 0, 1};
        device->SetViewport(&viewport);
        return t;
    }
    static uint32_t pixel(IDirect3DTexture9* t, int x, int y)
    {
        uint32_t c;
        std::memcpy(&c, t->level0()->bits() + y * t->level0()->pitch() + x * 4, 4);
        return c;
    }

    IDirect3D9* d3d = nullptr;
    IDirect3DDevice9* device = nullptr;
    std::vector<IDirect3DTexture9*> textures;
};

// Where the centre of a copy at angle a lands: the camera of the effect
// (eye at -h/2, 90 degree view) applied to the copy's place on the circle.
void fragmentCentre(double a, double w, double h, double* px, double* py)
{
    const double d = int(w * 0.25);
    const double tilt = 80.0 * kPi / 180.0;
    const double x = std::sin(a) * d, y = std::cos(a) * std::sin(tilt) * d, z = std::cos(a) * std::cos(tilt) * d;
    const double depth = z + h / 2;
    const double aspect = w / h;
    *px = (x / (depth * aspect) + 1) / 2 * w;
    *py = (1 - y / depth) / 2 * h;
}

TEST_F(OutputEffects, FourFragmentsSitAtTheFourDiagonals)
{
    const int w = 160, h = 120;
    IDirect3DTexture9* picture = texture(w, h, [](int, int) { return 0xFF20C040u; });
    IDirect3DTexture9* out = target(w, h, 0xFF777777u);
    CFragment effect(device);
    ASSERT_TRUE(effect.Create());
    effect.SetParameter(2, L"fragments", L"4");
    effect.SetParameter(2, L"rotation", L"0");
    effect.SetParameter(2, L"frag_rotation_x", L"0");  // facing the camera
    const uint64_t drawsBefore = device->drawCalls();
    ASSERT_TRUE(effect.Render(&picture));
    EXPECT_EQ(device->drawCalls() - drawsBefore, 4u);
    EXPECT_EQ(effect.distance(), w / 4);
    for (const int degrees : {45, 135, 225, 315}) {
        double x = 0, y = 0;
        fragmentCentre(degrees * kPi / 180.0, w, h, &x, &y);
        SCOPED_TRACE(degrees);
        ASSERT_TRUE(x >= 0 && x < w && y >= 0 && y < h);
        EXPECT_EQ(pixel(out, int(x), int(y)), 0xFF20C040u) << x << "," << y;
    }
    // Cleared to transparent black where no copy lands: the corners.
    EXPECT_EQ(pixel(out, 0, 0), 0u);
    EXPECT_EQ(pixel(out, w - 1, h - 1), 0u);
}

TEST_F(OutputEffects, FragmentParametersAndEdgeCases)
{
    const int w = 128, h = 96;
    IDirect3DTexture9* picture = texture(w, h, [](int x, int) { return x < 64 ? 0xFFFF0000u : 0xFF0000FFu; });
    IDirect3DTexture9* out = target(w, h, 0xFF777777u);
    CFragment effect(device);
    EXPECT_FALSE(effect.Render(nullptr));
    ASSERT_TRUE(effect.Create());

    // No fragments: the clear alone.
    effect.SetParameter(2, L"fragments", L"0");
    const uint64_t drawsBefore = device->drawCalls();
    ASSERT_TRUE(effect.Render(&picture));
    EXPECT_EQ(device->drawCalls(), drawsBefore);
    for (int y = 0; y < h; y += 7)
        for (int x = 0; x < w; x += 7)
            ASSERT_EQ(pixel(out, x, y), 0u);

    // The default scene (ten copies, turned flat) draws something; a given
    // distance is replaced by a quarter of the width, so the picture is the same.
    effect.SetParameter(2, L"fragments", L"10");
    ASSERT_TRUE(effect.Render(&picture));
    std::vector<uint32_t> first;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            first.push_back(pixel(out, x, y));
    EXPECT_NE(std::count(first.begin(), first.end(), 0u), long(first.size())) << "nothing drawn";
    effect.SetParameter(2, L"distance", L"999");
    effect.SetParameter(7, L"unknown", L"5");
    ASSERT_TRUE(effect.Render(&picture));
    EXPECT_EQ(effect.distance(), w / 4);
    std::vector<uint32_t> second;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            second.push_back(pixel(out, x, y));
    EXPECT_EQ(first, second) << "rendered twice over its own depth";
}

TEST_F(OutputEffects, WavePhaseMovesEveryTenRenders)
{
    IDirect3DTexture9* picture = texture(120, 90, [](int, int) { return 0xFFFFFFFFu; });
    target(64, 48, 0);
    CWaveEffect first(device), second(device);
    ASSERT_TRUE(first.Create());
    ASSERT_TRUE(second.Create());
    EXPECT_FALSE(first.Render(nullptr));
    // Every render of any wave effect counts; the phase steps on counts 1, 11, 21...
    for (int i = 0; i < 50; ++i) {
        const int before = CWaveEffect::phase();
        ASSERT_TRUE((i % 2 ? first : second).Render(&picture));
        const int count = CWaveEffect::renderCount();
        const int expected = count % 10 == 1 ? (before + 2) % 10 : before;
        ASSERT_EQ(CWaveEffect::phase(), expected) << "render " << count;
    }
}

TEST_F(OutputEffects, WaveCollapsesEveryTenthColumnOfCells)
{
    // Each texel column of the picture has its own colour; the picture is
    // seen from behind the grid (eye at +400 looking back), so it is mirrored.
    const int w = 400, h = 300;
    IDirect3DTexture9* picture = texture(120, 90, [](int x, int) { return 0xFF000000u | uint32_t(x * 2 + 10) << 16; });
    IDirect3DTexture9* out = target(w, h, 0xFF00FF00u);
    CWaveEffect effect(device);
    ASSERT_TRUE(effect.Create());
    ASSERT_TRUE(effect.Render(&picture));
    const int phase = CWaveEffect::phase();
    // The grid spans 800 of the 1066.7 units the camera sees across.
    const double unitsAcross = 400.0 * 4.0 / 3.0 * 2.0;
    auto screenX = [&](double worldX) { return (0.5 - worldX / unitsAcross) * w; };
    for (int column = 0; column < CWaveEffect::kColumns; ++column) {
        const double centre = (column + 0.5) * 20.0 / 3.0 - 400.0;
        const int x = int(screenX(centre));
        const bool collapsed = column % 10 == phase / 2;
        SCOPED_TRACE(column);
        if (collapsed)
            EXPECT_EQ(pixel(out, x, h / 2), 0xFF00FF00u) << "the target shows through";
        else
            EXPECT_NE(pixel(out, x, h / 2), 0xFF00FF00u);
    }
    // Collapsed triangles lie on x = 0.
    const std::vector<CWaveEffect::Vertex>& mesh = effect.workingMesh();
    EXPECT_EQ(mesh[size_t(phase) * 3].x, 0.0f);
    EXPECT_NE(mesh[size_t(phase + 2) * 3 + 2].x, 0.0f);
}

TEST_F(OutputEffects, RendererHandsThemOutByName)
{
    CD3DRenderEx::RegisterOutEffect(L"Fragment", [](IDirect3DDevice9* d) -> IOutEffect* { return new CFragment(d); });
    CD3DRenderEx::RegisterOutEffect(L"Other", [](IDirect3DDevice9* d) -> IOutEffect* { return new CFragment(d); });
    CD3DRenderEx renderer(1);
    IOutEffect* effect = renderer.CreateOutEffect(L"Fragment");
    EXPECT_NE(effect, nullptr);
    delete effect;
    EXPECT_EQ(renderer.CreateOutEffect(L"Other"), nullptr) << "only the two effect names are taken";
}

} // namespace
