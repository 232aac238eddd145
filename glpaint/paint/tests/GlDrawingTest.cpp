// Item drawing on the OpenGL renderer beyond the shared golden cases: the
// technique each item gets, corner rounding, frames of odd sizes, textures
// without a picture, the keying effect's soft band and the blending left
// behind by the vector layer.
#include "GlTestSupport.h"

#include "rendergolden/RenderGoldenReference.h"

#include <algorithm>
#include <cmath>

using namespace GlTest;
using namespace RenderGoldenReference;

namespace {

DrawProperties neutral()
{
    DrawProperties p{};
    p.videoProperty.alpha = 1.0f;
    p.alphaChannel = 1;
    return p;
}

TEST_F(GlFixture, TechniqueFollowsTheItemProperties)
{
    struct Case {
        const char* name;
        void (*change)(DrawProperties&);
        const char* technique;
    } cases[] = {
        {"neutral: one sample", [](DrawProperties&) {}, "TextureColor_2D_Tech"},
        {"half transparent", [](DrawProperties& p) { p.videoProperty.alpha = 0.5f; }, "low"},
        {"brightness", [](DrawProperties& p) { p.videoProperty.brightness = 0.3f; }, "low"},
        {"video levels", [](DrawProperties& p) { p.ycStretch = 1; }, "low"},
        {"own alpha off", [](DrawProperties& p) { p.alphaChannel = 0; }, "TextureOpaque"},
        {"own alpha off, half transparent",
         [](DrawProperties& p) {
             p.alphaChannel = 0;
             p.videoProperty.alpha = 0.5f;
         },
         "middle"},
        {"feather", [](DrawProperties& p) { p.videoProperty.feather = 0.1f; }, "middle"},
        {"clip", [](DrawProperties& p) { p.videoProperty.clipTop = 1; }, "high"},
        {"corner rounding", [](DrawProperties& p) { p.videoProperty.cornerRounding = 0.5f; }, "high"},
        {"mirror", [](DrawProperties& p) { p.mirrorHorizontal = 1; }, "high"},
        {"chroma key", [](DrawProperties& p) { p.matteEnabled = 1; }, "high"},
        {"cover", [](DrawProperties& p) { p.maskEnabled = 1; }, "high"},
        {"map", [](DrawProperties& p) { p.mapEnabled = 1; }, "high"},
        {"four corners", [](DrawProperties& p) { p.fourCorner = 1; }, "high"},
        {"dark compensation", [](DrawProperties& p) { p.darkCompensate = 1; }, "high"},
    };
    const RenderObjectId picture = makePicture(2, 2, std::vector<uint32_t>(4, 0xFF808080u));
    makeTarget(2, 2);
    for (const Case& c : cases) {
        DrawProperties p = neutral();
        c.change(p);
        EXPECT_TRUE(drawWith(picture, rectQuad(0, 0, 2, 2), "main", "auto", &p)) << c.name;
        EXPECT_EQ(renderer->lastTechnique(), c.technique) << c.name;
    }
    EXPECT_FALSE(drawWith(picture, rectQuad(0, 0, 2, 2), "main", "auto", nullptr)) << "auto needs the properties";
    EXPECT_FALSE(drawWith(picture, rectQuad(0, 0, 2, 2), "Twirl", "main")) << "no program of that name";
}

// A picture drawn without its alpha and unchanged (a window's real texture
// over the window) gives its colours at full alpha, one to one and scaled:
// the colours the plain picture gives written without blending.
TEST_F(GlFixture, APictureWithoutItsAlphaIsCopiedAtFullAlpha)
{
    std::vector<uint32_t> texels(size_t(9) * 5);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = (uint32_t(i * 37 % 256) << 24) | ((0x10305070u + uint32_t(i) * 0x00020301u) & 0xFFFFFFu);
    const RenderObjectId picture = makePicture(9, 5, texels);
    DrawProperties p = neutral();
    p.alphaChannel = 0;
    for (const PointRect& dest : {rectQuad(0, 0, 9, 5), rectQuad(0, 0, 18, 10)}) {
        const RenderObjectId copiedTarget = makeTarget(18, 10, 0xFF204060u);
        ASSERT_TRUE(drawWith(picture, dest, "main", "auto", &p));
        EXPECT_EQ(renderer->lastTechnique(), "TextureOpaque");
        const std::vector<uint32_t> copied = readPixels(copiedTarget);
        const RenderObjectId plainTarget = makeTarget(18, 10, 0xFF204060u);
        renderer->EnableAlphaBlend(0);
        ASSERT_TRUE(drawWith(picture, dest, "main", "TextureColor_2D_Tech"));
        renderer->EnableAlphaBlend(1);
        const std::vector<uint32_t> plain = readPixels(plainTarget);
        ASSERT_EQ(copied.size(), plain.size());
        const bool whole = dest.pt[3].x >= 18;
        for (size_t i = 0; i < copied.size(); ++i) {
            const bool inside = whole || (i % 18 < 9 && i / 18 < 5);
            ASSERT_EQ(copied[i], inside ? plain[i] | 0xFF000000u : 0xFF204060u) << "pixel " << i % 18 << "," << i / 18;
        }
        if (!whole) {
            EXPECT_EQ(copied[0], texels[0] | 0xFF000000u);
            EXPECT_EQ(copied[size_t(4) * 18 + 8], texels[size_t(4) * 9 + 8] | 0xFF000000u);
        }
    }
}

TEST_F(GlFixture, CornerRoundingCutsTheCornersOfTheDestination)
{
    const RenderObjectId picture = makePicture(4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu));
    const RenderObjectId target = makeTarget(40, 20, 0xFF000000u);
    DrawProperties p = neutral();
    p.videoProperty.cornerRounding = 1.0f;
    ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, 40, 20), "main", "auto", &p));
    const std::vector<uint32_t> pixels = readPixels(target);
    // Radius min(20, 10) / 2 = 5 pixels of the destination, not of the texture.
    EXPECT_EQ(pixels[0], 0xFF000000u) << "corner cut";
    EXPECT_EQ(pixels[size_t(19) * 40 + 39], 0xFF000000u);
    EXPECT_EQ(pixels[size_t(10) * 40 + 20], 0xFFFFFFFFu) << "middle kept";
    EXPECT_EQ(pixels[size_t(0) * 40 + 20], 0xFFFFFFFFu) << "edge between the corners kept";
    EXPECT_EQ(pixels[size_t(10) * 40 + 0], 0xFFFFFFFFu);
    EXPECT_EQ(pixels[size_t(4) * 40 + 4], 0xFFFFFFFFu) << "inside the corner's circle";
}

TEST_F(GlFixture, OddSizedYuvFramesKeepTheirLastColumnAndRow)
{
    RenderObjectId picture = 0;
    ASSERT_TRUE(renderer->CreateTexture(5, 3, 0, 0, &picture));
    FramePtr f = makeFrame(AV_PIX_FMT_YUV420P, 5, 3);
    for (int y = 0; y < 3; ++y)
        std::memset(f->data[0] + y * f->linesize[0], 200, 5);
    // The chroma planes are 3 x 2: the last column and row belong to pixel 4 and row 2.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            f->data[1][y * f->linesize[1] + x] = 128;
            f->data[2][y * f->linesize[2] + x] = (x == 2 || y == 1) ? 255 : 128;
        }
    ASSERT_EQ(renderer->UpdateTexture(f.get(), 0, nullptr, picture), 0);
    const RenderObjectId target = makeTarget(5, 3);
    ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, 5, 3), "main", "NoEffect"));
    const std::vector<uint32_t> pixels = readPixels(target);
    EXPECT_GT(int((pixels[4] >> 16) & 255), 240) << "last column reddened by its own chroma";
    EXPECT_LT(int((pixels[0] >> 16) & 255), 215);
    EXPECT_GT(int((pixels[size_t(2) * 5] >> 16) & 255), 240) << "last row too";
}

TEST_F(GlFixture, AFrameOfAnotherSizeOrKindGetsStorageOfItsOwn)
{
    RenderObjectId picture = 0;
    ASSERT_TRUE(renderer->CreateTexture(8, 8, 0, 0, &picture));
    FramePtr small = makeFrame(AV_PIX_FMT_BGRA, 8, 8);
    ASSERT_EQ(renderer->UpdateTexture(small.get(), 0, nullptr, picture), 0);
    FramePtr large = makeFrame(AV_PIX_FMT_NV12, 32, 16);
    std::memset(large->data[0], 235, size_t(large->linesize[0]) * 16);
    std::memset(large->data[1], 128, size_t(large->linesize[1]) * 8);
    ASSERT_EQ(renderer->UpdateTexture(large.get(), 0, nullptr, picture), 0);
    const GlTextureRecord* record = renderer->textureRecord(picture);
    EXPECT_EQ(record->kind, GL_KIND_NV12);
    EXPECT_EQ(record->storageWidth, 32);
    EXPECT_EQ(record->planeCount(), 2);
    const RenderObjectId target = makeTarget(8, 8);
    ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, 8, 8), "main", "NoEffect"));
    EXPECT_NEAR(int((readPixels(target)[27] >> 8) & 255), 235, 2);
}

TEST_F(GlFixture, BottomUpFramesUploadRowByRow)
{
    FramePtr f = makeFrame(AV_PIX_FMT_BGRA, 2, 2);
    auto* rows = reinterpret_cast<uint32_t*>(f->data[0]);
    const int pitch = f->linesize[0] / 4;
    rows[0] = rows[1] = 0xFFFF0000u;           // stored first: the bottom row
    rows[pitch] = rows[pitch + 1] = 0xFF0000FFu;
    f->data[0] += f->linesize[0];
    f->linesize[0] = -f->linesize[0];
    RenderObjectId picture = 0;
    ASSERT_TRUE(renderer->CreateTexture(2, 2, 0, 0, &picture));
    ASSERT_EQ(renderer->UpdateTexture(f.get(), 0, nullptr, picture), 0);
    f->linesize[0] = -f->linesize[0];
    f->data[0] -= f->linesize[0];
    const RenderObjectId target = makeTarget(2, 2);
    ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, 2, 2), "main", "NoEffect"));
    const std::vector<uint32_t> pixels = readPixels(target);
    EXPECT_EQ(pixels[0], 0xFF0000FFu);
    EXPECT_EQ(pixels[2], 0xFFFF0000u);
}

TEST_F(GlFixture, ATextureWithoutAPictureDrawsNothing)
{
    RenderObjectId empty = 0;
    ASSERT_TRUE(renderer->CreateTexture(4, 4, 0, 0, &empty));
    const RenderObjectId target = makeTarget(4, 4, 0xFF000000u);
    DrawProperties p = neutral();
    EXPECT_FALSE(drawWith(empty, rectQuad(0, 0, 4, 4), "main", "auto", &p));
    EXPECT_EQ(readPixels(target)[5], 0xFF000000u) << "no red quad";
}

TEST_F(GlFixture, MatteKeysInsideItsRangeAndSoftensTheBand)
{
    // Key blue; the colours sit at growing U,V distances from it.
    const std::vector<uint32_t> colours = {0xFF0000FFu, 0xFF0A0AF0u, 0xFF00FF00u};
    const RenderObjectId picture = makePicture(3, 1, colours);
    const RenderObjectId target = makeTarget(3, 1, 0x00000000u);
    ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, 3, 1), "Matte", "main", nullptr,
                         {{1, {"r", "FLOAT", "0"}}, {2, {"g", "FLOAT", "0"}}, {3, {"b", "FLOAT", "1"}},
                          {4, {"range", "FLOAT", "0.5"}}, {5, {"g_Long", "FLOAT", "3"}}, {6, {"g_Wide", "FLOAT", "1"}}}));
    const std::vector<uint32_t> pixels = readPixels(target);
    EXPECT_EQ(pixels[0] >> 24, 0u) << "the key colour";
    // (10, 10, 240): U,V distance 0.0645 from the key: inside 0.5 * 0.08 + 0.06, so half faded.
    const double du = (-0.147 * 10 - 0.289 * 10 + 0.436 * 240) / 255.0 - 0.436;
    const double dv = (0.615 * 10 - 0.515 * 10 - 0.100 * 240) / 255.0 + 0.100;
    const double k = (std::hypot(du, dv) - 0.04) / 0.06;
    EXPECT_NEAR(int(pixels[1] >> 24), int(std::lround(k * k * 255)), 3) << "alpha k, drawn over nothing";
    EXPECT_EQ(pixels[2] >> 24, 255u) << "far from the key";
}

TEST_F(GlFixture, ItemsStillBlendAfterTheVectorLayer)
{
    RenderObjectId font = 0;
    ASSERT_TRUE(renderer->CreateFont(L"DejaVu Sans", 12, 0, &font));
    const RenderObjectId picture = makePicture(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu));
    const RenderObjectId target = makeTarget(8, 8, 0xFF000000u);
    const FillRect rect{0, 0, 1, 1};
    ASSERT_TRUE(renderer->FillRects(&rect, 1, 0xFF00FF00u));
    EXPECT_TRUE(renderer->FillRects(nullptr, 0, 0xFF00FF00u)) << "nothing to fill is fine";
    const TextPlacement placement{0xFFFFFFFFu, 0, 0, rectQuad(0, 0, 8, 8)};
    ASSERT_TRUE(renderer->DrawText(font, L"x", &placement));
    const PointRect quad = rectQuad(0, 0, 2, 2);
    const ShapeStyle filled{0xFF0000FFu, 1, 3, 0};
    ASSERT_TRUE(renderer->DrawShape(&quad, &filled));
    DrawProperties p = neutral();
    p.videoProperty.alpha = 0.5f;
    ASSERT_TRUE(renderer->Clear(0xFF000000u));
    ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, 8, 8), "main", "auto", &p));
    EXPECT_NEAR(int((readPixels(target)[9] >> 16) & 255), 128, 1) << "half white over black";
}

TEST_F(GlFixture, PolylineNeedsTwoPointsAndTextNeedsAFontAndText)
{
    makeTarget(10, 10);
    const LineStyle style{0xFFFFFFFFu, 1};
    PointList one = {{1, 1}};
    EXPECT_FALSE(renderer->DrawPolygon(&one, &style));
    PointList two = {{1, 1}, {8, 1}};
    EXPECT_TRUE(renderer->DrawPolygon(&two, &style));
    RenderObjectId font = 0;
    EXPECT_FALSE(renderer->CreateFont(nullptr, 12, 0, &font));
    EXPECT_FALSE(renderer->CreateFont(L"DejaVu Sans", 0, 0, &font));
    ASSERT_TRUE(renderer->CreateFont(L"simkai", 24, 0, &font)) << "a Kai face or the system's substitute";
    const TextPlacement placement{0xFFFFFFFFu, 0, 0, rectQuad(0, 0, 10, 10)};
    EXPECT_FALSE(renderer->DrawText(font, L"", &placement));
    EXPECT_FALSE(renderer->DrawText(font + 7, L"x", &placement));
    EXPECT_TRUE(renderer->ReleaseFont(font));
    EXPECT_FALSE(renderer->ReleaseFont(font));
}

TEST_F(GlFixture, TextWiderThanItsAreaIsCutAtTheAreaAndCentredOnIt)
{
    RenderObjectId font = 0;
    ASSERT_TRUE(renderer->CreateFont(L"DejaVu Sans", 30, 0, &font));
    const RenderObjectId target = makeTarget(200, 60, 0xFF000000u);
    const TextPlacement placement{0xFFFFFFFFu, 0, 0, rectQuad(80, 10, 120, 50)};
    ASSERT_TRUE(renderer->DrawText(font, L"WWWWWWWWWW", &placement));
    const QRect box = inkBox(readPixels(target), 200, 60, 0xFF000000u);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GE(box.left(), 80);
    EXPECT_LE(box.right(), 119);
    EXPECT_NEAR(box.center().y(), 30, 4);
}

// Chinese in a text whose font lacks it is drawn from an installed font that
// has it, as that font draws it (on the text font's baseline), instead of
// as empty boxes. (The font found may be another cut of the same family, so
// a few strokes may differ.)
TEST_F(GlFixture, CharactersTheFontLacksComeFromAFontThatHasThem)
{
    constexpr int width = 120, height = 40;
    // The coverage inside the ink's box, row by row.
    const auto ink = [&](const wchar_t *family) {
        RenderObjectId font = 0;
        EXPECT_TRUE(renderer->CreateFont(family, 24, 0, &font));
        const RenderObjectId target = makeTarget(width, height, 0xFF000000u);
        const TextPlacement placement{0xFFFFFFFFu, 1, 4, rectQuad(0, 0, width, height)};
        EXPECT_TRUE(renderer->DrawText(font, L"本机", &placement));
        const std::vector<uint32_t> pixels = readPixels(target);
        renderer->ReleaseFont(font);
        const QRect box = inkBox(pixels, width, height, 0xFF000000u);
        std::vector<int> covered;
        for (int y = box.top(); y <= box.bottom() && !box.isEmpty(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                covered.push_back(int((pixels[size_t(y * width + x)] >> 16) & 255));
        return std::make_pair(box.size(), covered);
    };
    const auto chinese = ink(L"Noto Sans CJK SC");
    if (chinese.second.size() < 40)
        GTEST_SKIP() << "no installed font draws Chinese";
    const auto fromLatinFont = ink(L"DejaVu Sans");
    ASSERT_EQ(fromLatinFont.first, chinese.first) << "the ink's box";
    int different = 0;
    for (size_t i = 0; i < chinese.second.size(); ++i)
        different += std::abs(fromLatinFont.second[i] - chinese.second[i]) > 64;
    EXPECT_LT(different, int(chinese.second.size() / 10)) << different << " of " << chinese.second.size() << " pixels differ";
}

// The main program's colour adjustment, video levels, alpha and feather,
// each form of the program it builds for them, against the adjustment
// worked out here on every pixel: colour = c * 8bsk + grey * 2k(1 - 2s)
// + 0.5 - k (b, s, k around 0.5), after the levels when they are on; alpha
// the item's, times the file's when it has one, times the feather's
// quarter sines over f / 2 at each edge; drawn over opaque black. A mirror
// (of a picture of one colour: it changes nothing) takes the draw to the
// full program, which gets the same terms.
TEST_F(GlFixture, ItemColourAlphaAndFeatherMatchTheirFormulasInEveryProgramForm)
{
    struct Case {
        const char* name;
        float brightness, contrast, saturation, alpha, feather;
        int ycStretch, alphaChannel, mirror;
    } cases[] = {
        {"brightness alone", 0.2f, 0, 0, 1, 0.25f, 0, 1},
        {"brightness and contrast", 0.1f, -0.3f, 0, 1, 0.25f, 0, 1},
        {"saturation", 0, 0, 0.4f, 1, 0.25f, 0, 1},
        {"video levels", 0, 0, 0, 1, 0.25f, 1, 1},
        {"half transparent", 0.2f, 0, 0, 0.5f, 0.25f, 0, 1},
        {"without the file's alpha", 0.2f, 0, 0, 0.75f, 0.25f, 0, 0},
        {"without the file's alpha or a feather", 0.2f, 0, 0, 0.75f, 0, 0, 0},
        {"full program: all of them", 0.1f, -0.3f, 0.4f, 0.75f, 0.25f, 1, 1, 1},
        {"full program: without the file's alpha", 0.2f, 0, 0, 0.75f, 0.25f, 0, 0, 1},
    };
    constexpr int n = 16;
    const uint32_t colour = 0xB0406090u;  // the file's alpha 0xB0
    const RenderObjectId picture = makePicture(n, n, std::vector<uint32_t>(size_t(n) * n, colour));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RenderObjectId target = makeTarget(n, n, 0xFF000000u);
        DrawProperties p = neutral();
        p.videoProperty.brightness = c.brightness;
        p.videoProperty.contrast = c.contrast;
        p.videoProperty.saturation = c.saturation;
        p.videoProperty.alpha = c.alpha;
        p.videoProperty.feather = c.feather;
        p.ycStretch = c.ycStretch;
        p.alphaChannel = c.alphaChannel;
        p.mirrorHorizontal = c.mirror;
        ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, n, n), "main", "auto", &p));
        if (c.mirror)
            EXPECT_EQ(renderer->lastTechnique(), "high");
        const std::vector<uint32_t> pixels = readPixels(target);
        ASSERT_EQ(pixels.size(), size_t(n) * n);
        const double b = 0.5 + c.brightness * 0.5, s = 0.5 + c.saturation * 0.5, k = 0.5 + c.contrast * 0.5;
        const auto ramp = [&](double t) {
            const double x = std::min(1.0, std::min(t, 1.0 - t) * 2.0 / c.feather);
            return std::sin(x * M_PI / 2);
        };
        int worst = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                double rgb[3] = {double(colour >> 16 & 255) / 255, double(colour >> 8 & 255) / 255,
                                 double(colour & 255) / 255};
                for (double& v : rgb)
                    v = c.ycStretch ? v * 255 / 219 - 16.0 / 219 : v;
                const double grey = 0.2125 * rgb[0] + 0.7154 * rgb[1] + 0.0721 * rgb[2];
                const double a = (c.alphaChannel ? c.alpha * double(colour >> 24) / 255 : c.alpha)
                    * ramp((x + 0.5) / n) * ramp((y + 0.5) / n);
                const uint32_t shown = pixels[size_t(y) * n + x];
                for (int ch = 0; ch < 3; ++ch) {
                    const double adjusted = std::clamp(rgb[ch] * 8 * b * s * k + grey * 2 * k * (1 - 2 * s) + 0.5 - k,
                                                       0.0, 1.0);
                    const int expected = int(std::lround(adjusted * a * 255));
                    worst = std::max(worst, std::abs(int(shown >> (16 - 8 * ch) & 255) - expected));
                }
            }
        EXPECT_LE(worst, 2);
    }
}

} // namespace
