#include "RenderTestSupport.h"

#include "render/D3DEasyBlend.h"
#include "render/D3DEffectParamText.h"

#include <QImage>

#include <clocale>
#include <functional>

using namespace RenderTest;

namespace {

constexpr int kSize = 20;

// The test picture: red from x, green from y, opaque.
uint32_t pictureAt(int x, int y)
{
    return 0xFF000000u | uint32_t(x * 12) << 16 | uint32_t(y * 12) << 8 | 0x64u;
}

std::vector<uint32_t> testPicture()
{
    std::vector<uint32_t> p(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            p[size_t(y) * kSize + x] = pictureAt(x, y);
    return p;
}

// Reference of one effect: the expected pixel at (x, y) given the texel
// centre coordinate (u, v); 0 means transparent.
using Reference = std::function<uint32_t(int x, int y, float u, float v)>;

struct EffectCase {
    const char* label;
    const char* effect;
    std::map<int, EffectParamText> params;
    Reference expected;
};

EffectParamText param(const char* name, const char* type, const std::string& value)
{
    return {name, type, value};
}

uint32_t visibleIf(bool visible, int x, int y)
{
    return visible ? pictureAt(x, y) : 0u;
}

float clockAngleDegrees(float u, float v)
{
    float a = std::atan2(u - 0.5f, -(v - 0.5f)) * 180.0f / 3.14159265f;
    return a < 0 ? a + 360.0f : a;
}

std::vector<EffectCase> effectCases()
{
    auto wipe = [](const char* progress, bool in) {
        return std::map<int, EffectParamText>{{1, param("progress", "FLOAT", progress)},
                                              {2, param("effectIn", "BOOL", in ? "true" : "false")}};
    };
    std::vector<EffectCase> cases;
    for (const char* p : {"0", "0.5", "1"}) {
        const float progress = std::stof(p);
        auto params = wipe(p, true);
        params[3] = param("lineWay", "INT", "1");
        cases.push_back({"Linear in", "Linear", params,
                         [progress](int x, int y, float u, float) { return visibleIf(u < progress, x, y); }});
    }
    cases.push_back({"Linear out, right to left", "Linear",
                     [&] {
                         auto m = wipe("0.25", false);
                         m[3] = param("lineWay", "INT", "2");
                         return m;
                     }(),
                     [](int x, int y, float u, float) { return visibleIf(1 - u > 0.25f, x, y); }});
    cases.push_back({"Wheel in", "Wheel", wipe("0.25", true),
                     [](int x, int y, float u, float v) { return visibleIf(clockAngleDegrees(u, v) < 90, x, y); }});
    cases.push_back({"Wheel out", "Wheel", wipe("0.25", false),
                     [](int x, int y, float u, float v) { return visibleIf(clockAngleDegrees(u, v) > 90, x, y); }});
    cases.push_back({"Sector in", "Sector", wipe("0.3", true), [](int x, int y, float u, float v) {
                         const float a = clockAngleDegrees(u, v);
                         return visibleIf(a < 54 || a > 306, x, y);
                     }});
    cases.push_back({"Cross in", "Cross", wipe("0.4", true), [](int x, int y, float u, float v) {
                         return visibleIf(std::fabs(u - 0.5f) < 0.2f || std::fabs(v - 0.5f) < 0.2f, x, y);
                     }});
    cases.push_back({"Blinds vertical", "Blinds",
                     [&] {
                         auto m = wipe("0.5", true);
                         m[3] = param("effectType", "INT", "1");
                         return m;
                     }(),
                     [](int x, int y, float u, float) {
                         const float t = 10 * u - std::floor(10 * u);
                         return visibleIf(t < 0.5f, x, y);
                     }});
    cases.push_back({"Close horizontal", "Close",
                     [&] {
                         auto m = wipe("0.5", true);
                         m[3] = param("effectType", "INT", "1");
                         return m;
                     }(),
                     [](int x, int y, float u, float) { return visibleIf(std::fabs(u - 0.5f) / 0.5f < 0.5f, x, y); }});
    cases.push_back({"Circular in", "Circular", wipe("0.5", true), [](int x, int y, float u, float v) {
                         const float dx = (u - 0.5f) * kSize, dy = (v - 0.5f) * kSize;
                         return visibleIf(std::sqrt(dx * dx + dy * dy) / (0.5f * std::sqrt(2.0f * kSize * kSize)) < 0.5f, x, y);
                     }});
    cases.push_back({"Chessboard in", "Chessboard", wipe("0.5", true), [](int x, int y, float u, float v) {
                         auto fract = [](float t) { return t - std::floor(t); };
                         return visibleIf(fract(10 * u) < 0.5f && fract(10 * v) < 0.5f, x, y);
                     }});
    cases.push_back({"Roll left by a quarter", "Roll",
                     {{1, param("rollWay", "INT", "1")}, {2, param("offset", "FLOAT", "0.25")}},
                     [](int x, int y, float, float) { return pictureAt((x + 5) % kSize, y); }});
    cases.push_back({"Mirror horizontally", "Mirror",
                     {{1, param("bx", "BOOL", "true")}, {2, param("by", "BOOL", "false")}},
                     [](int x, int y, float, float) { return pictureAt(kSize - 1 - x, y); }});
    cases.push_back({"Mirror flag in capitals is false", "Mirror", {{1, param("bx", "BOOL", "True")}},
                     [](int x, int y, float, float) { return pictureAt(x, y); }});
    cases.push_back({"Invert", "Invert", {}, [](int x, int y, float, float) {
                         return 0xFF000000u | (~pictureAt(x, y) & 0x00FFFFFFu);
                     }});
    cases.push_back({"NightVision", "NightVision", {}, [](int x, int y, float, float) {
                         const uint32_t c = pictureAt(x, y);
                         const float g = 0.375f * ((c >> 16) & 255) + 0.5f * ((c >> 8) & 255) + 0.125f * (c & 255);
                         return 0xFF000000u | uint32_t(std::lround(g)) << 8;
                     }});
    cases.push_back({"Adjust_rgb", "Adjust_rgb",
                     {{1, param("r", "FLOAT", "0.1")}, {2, param("g", "FLOAT", "-1")}, {3, param("b", "FLOAT", "0")}},
                     [](int x, int y, float, float) {
                         const uint32_t c = pictureAt(x, y);
                         const int r = std::min(255, int(std::lround(((c >> 16) & 255) + 25.5f)));
                         return 0xFF000000u | uint32_t(r) << 16 | (c & 255);
                     }});
    cases.push_back({"Border", "Border",
                     {{1, param("border", "FLOAT", "0.1")}, {2, param("color_r", "FLOAT", "1")},
                      {3, param("color_g", "FLOAT", "0")}, {4, param("color_b", "FLOAT", "0")},
                      {5, param("color_a", "FLOAT", "1")}},
                     [](int x, int y, float u, float v) {
                         return (u < 0.1f || u > 0.9f || v < 0.1f || v > 0.9f) ? 0xFFFF0000u : pictureAt(x, y);
                     }});
    cases.push_back({"Mosaic", "Mosaic",
                     {{1, param("bottom", "FLOAT", "0")}, {2, param("left", "FLOAT", "0")},
                      {3, param("width", "FLOAT", "0.5")}, {4, param("height", "FLOAT", "1")},
                      {5, param("ph", "FLOAT", "0.2")}, {6, param("pv", "FLOAT", "0.2")}},
                     [](int x, int y, float u, float) {
                         // Cells of 4 x 4 texels sample their centre, between texels 1 and 2.
                         if (u >= 0.5f)
                             return pictureAt(x, y);
                         const int cx = x / 4 * 4, cy = y / 4 * 4;
                         const uint32_t a = pictureAt(cx + 1, cy + 1), b = pictureAt(cx + 2, cy + 2);
                         auto mid = [](uint32_t p, uint32_t q, int shift) {
                             return uint32_t(std::lround((((p >> shift) & 255) + ((q >> shift) & 255)) / 2.0)) << shift;
                         };
                         return 0xFF000000u | mid(a, b, 16) | mid(a, b, 8) | mid(a, b, 0);
                     }});
    cases.push_back({"Clip cut", "Clip",
                     {{1, param("stretch", "BOOL", "false")}, {2, param("left", "FLOAT", "0.25")},
                      {3, param("right", "FLOAT", "0")}, {4, param("up", "FLOAT", "0")}, {5, param("down", "FLOAT", "0.5")}},
                     [](int x, int y, float u, float v) { return visibleIf(u >= 0.25f && v <= 0.5f, x, y); }});
    cases.push_back({"Offset half", "Offset",
                     {{1, param("offx", "FLOAT", "0.5")}, {2, param("offy", "FLOAT", "0")}, {3, param("blend", "FLOAT", "0")}},
                     [](int x, int y, float, float) { return pictureAt((x + 10) % kSize, y); }});
    cases.push_back({"Screen_blink", "Screen_blink",
                     {{1, param("r", "FLOAT", "0")}, {2, param("g", "FLOAT", "0")}, {3, param("b", "FLOAT", "1")},
                      {4, param("a", "FLOAT", "0.5")}},
                     [](int x, int y, float, float) {
                         const uint32_t c = pictureAt(x, y);
                         auto half = [&](int shift) { return uint32_t(std::lround(((c >> shift) & 255) * 0.5)); };
                         return 0xFF000000u | half(16) << 16 | half(8) << 8 | uint32_t(std::lround(255 * 0.5 + (c & 255) * 0.5));
                     }});
    return cases;
}

TEST_F(RendererFixture, NamedEffectsMatchTheirReference)
{
    const RenderObjectId picture = makePicture(kSize, kSize, testPicture());
    for (const EffectCase& c : effectCases()) {
        const RenderObjectId target = makeTarget(kSize, kSize, 0x00000000u);
        std::map<int, EffectParamText> params = c.params;
        params[100] = param("g_Long", "FLOAT", "20.000000");
        params[101] = param("g_Wide", "FLOAT", "20.000000");
        ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, kSize, kSize), c.effect, "main", nullptr, params)) << c.label;
        const std::vector<uint32_t> pixels = readPixels(target);
        int wrong = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const uint32_t want = c.expected(x, y, (x + 0.5f) / kSize, (y + 0.5f) / kSize);
                const Rgb got = unpack(pixels[size_t(y) * kSize + x]), exp = unpack(want);
                if (std::abs(got.r - exp.r) > 1 || std::abs(got.g - exp.g) > 1 || std::abs(got.b - exp.b) > 1
                    || std::abs(got.a - exp.a) > 1) {
                    if (++wrong <= 3)
                        ADD_FAILURE() << c.label << " at " << x << "," << y << ": got " << std::hex
                                      << pixels[size_t(y) * kSize + x] << " want " << want;
                }
            }
        EXPECT_EQ(wrong, 0) << c.label;
    }
}

TEST_F(RendererFixture, LinearWipeAtHalfShowsTheLeftHalf)
{
    const RenderObjectId picture = makePicture(kSize, kSize, testPicture());
    const RenderObjectId target = makeTarget(kSize, kSize, 0x00000000u);
    ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, kSize, kSize), "Linear", "main", nullptr,
                         {{1, param("lineWay", "INT", "1")}, {2, param("progress", "FLOAT", "0.5")},
                          {3, param("effectIn", "BOOL", "true")}}));
    const std::vector<uint32_t> pixels = readPixels(target);
    EXPECT_EQ(pixels[10 * kSize + 9], pictureAt(9, 10));
    EXPECT_EQ(pixels[10 * kSize + 10], 0u);
}

TEST_F(RendererFixture, ScrollTextCentresAShortTextOnTheBackColour)
{
    // A 30 x 4 text picture drawn into a 100 x 4 line, no scrolling, centred.
    std::vector<uint32_t> text(30 * 4, 0xFFFFFFFFu);
    const RenderObjectId picture = makePicture(30, 4, text);
    const RenderObjectId target = makeTarget(100, 4, 0x00000000u);
    const std::map<int, EffectParamText> params = {
        {1, param("dstTexBackColor", "FLOAT4", std::to_string(0xFF0000FFu))},
        {2, param("srcTexPerHeight", "INT", "4")},      {3, param("srcTexTotalWidth", "INT", "30")},
        {4, param("dstTexPerHeight", "INT", "4")},      {5, param("dstTexTotalWidth", "INT", "100")},
        {6, param("displayTexTotalWidth", "INT", "100")}, {7, param("horAlignment", "INT", "2")},
        {8, param("verAlignment", "INT", "2")},         {9, param("periodLength", "INT", "30")},
        {10, param("scrollType", "INT", "0")},          {11, param("offset", "INT", "0")},
        {12, param("g_Long", "FLOAT", "100")},          {13, param("g_Wide", "FLOAT", "4")},
    };
    ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, 100, 4), "ScrollText", "main", nullptr, params));
    const std::vector<uint32_t> pixels = readPixels(target);
    for (int x = 0; x < 100; ++x)
        EXPECT_EQ(pixels[size_t(2) * 100 + x], (x >= 35 && x < 65) ? 0xFFFFFFFFu : 0xFF0000FFu) << x;
}

TEST_F(RendererFixture, MatteWithNoRangeStillKeysTheExactColour)
{
    std::vector<uint32_t> pixels(4, 0xFF00FF00u);
    pixels[3] = 0xFFFF0000u;
    const RenderObjectId picture = makePicture(2, 2, pixels);
    const RenderObjectId target = makeTarget(2, 2, 0x00000000u);
    ASSERT_TRUE(drawWith(picture, rectQuad(0, 0, 2, 2), "Matte", "main", nullptr,
                         {{1, param("r", "FLOAT", "0")}, {2, param("g", "FLOAT", "1")}, {3, param("b", "FLOAT", "0")},
                          {4, param("range", "FLOAT", "0")}}));
    const std::vector<uint32_t> out = readPixels(target);
    EXPECT_EQ(out[0] >> 24, 0u);
    EXPECT_EQ(out[3], 0xFFFF0000u);
}

TEST_F(RendererFixture, EveryNamedEffectLoadsAndDraws)
{
    const char* names[] = {"Emboss", "Invert", "Sharpen", "Denoise", "NightVision", "Mosaic", "Border", "Fisheye",
                           "Swirl", "Magnify", "Kaleidoscope", "Adjust_rgb", "Blur_zoom", "Blur_radial", "Blur",
                           "Offset", "Wave", "Screen_blink", "Scale_shake", "Matte", "Mirror", "Cover", "Feather",
                           "Hsla", "Clip", "Shadow", "Adjust_rgb2", "Horse_race_lamp", "rgb_to_yuv", "Adjust_rgb3",
                           "Roll", "Wheel", "Cross", "Blinds", "Circular", "Close", "ScrollText", "Linear",
                           "Chessboard", "Sector"};
    const RenderObjectId picture = makePicture(kSize, kSize, testPicture());
    makeTarget(kSize, kSize);
    for (const char* name : names)
        EXPECT_TRUE(drawWith(picture, rectQuad(0, 0, kSize, kSize), name, "main", nullptr,
                             {{1, param("g_Long", "FLOAT", "20")}, {2, param("g_Wide", "FLOAT", "20")},
                              {3, param("period", "INT", "1000")}, {4, param("coverImage", "TEXTURE", std::to_string(picture))}}))
            << name;
    EXPECT_FALSE(drawWith(picture, rectQuad(0, 0, kSize, kSize), "emboss", "main")) << "names are case-sensitive";
}

TEST_F(RendererFixture, UnknownParameterTypesAreReportedOncePerParameter)
{
    std::vector<std::string> reports;
    renderer->SetStatusSink([&](int32_t code, const std::string& text) {
        if (code == RENDER_STATUS_PARAMETER_UNKNOWN)
            reports.push_back(text);
    });
    const RenderObjectId picture = makePicture(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu));
    makeTarget(2, 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(drawWith(picture, rectQuad(0, 0, 2, 2), "Invert", "main", nullptr,
                             {{1, param("g_Long", "DOUBLE", "2")}}));
    EXPECT_EQ(reports.size(), 1u);
}

TEST(EffectParamText, ParsingAndFormattingIgnoreTheLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    for (const char* locale : {"de_DE.UTF-8", "fr_FR.UTF-8", "C"}) {
        std::setlocale(LC_NUMERIC, locale);
        EXPECT_DOUBLE_EQ(D3DEffectParamText::toDouble("1920.000000"), 1920.0);
        EXPECT_DOUBLE_EQ(D3DEffectParamText::toDouble(" 0.25"), 0.25);
        EXPECT_EQ(D3DEffectParamText::fromDouble(1920.0), "1920.000000");
        EXPECT_EQ(D3DEffectParamText::fromDouble(0.5), "0.500000");
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_DOUBLE_EQ(D3DEffectParamText::toDouble("junk"), 0.0);
    EXPECT_EQ(D3DEffectParamText::toInt64("4294967295"), 4294967295LL);
    EXPECT_EQ(D3DEffectParamText::toInt("12abc"), 12);
    EXPECT_EQ(D3DEffectParamText::toInt("99999999999"), 2147483647);
    EXPECT_TRUE(D3DEffectParamText::toBool("true"));
    EXPECT_FALSE(D3DEffectParamText::toBool("True"));
}

TEST_F(RendererFixture, WarpWithoutTheSdkDrawsUnwarpedAndReportsOnce)
{
    ASSERT_FALSE(D3DEasyBlend::IsAvailable()) << "this platform has no projector-warp SDK";
    std::vector<std::string> reports;
    renderer->SetStatusSink([&](int32_t code, const std::string& text) {
        if (code == RENDER_STATUS_WARP_UNAVAILABLE)
            reports.push_back(text);
    });
    RenderObjectId first = 0, second = 0, unused = 0;
    ASSERT_TRUE(renderer->CreateWarp(L"/missing/calibration.ol", &first));
    ASSERT_TRUE(renderer->CreateWarp(L"/missing/calibration.ol", &second));
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    EXPECT_FALSE(renderer->CreateWarp(nullptr, &unused));
    const RenderObjectId picture = makePicture(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu));
    const RenderObjectId target = makeTarget(2, 2, 0xFF000000u);
    DrawProperties p = defaultProperties();
    p.warpEnabled = 1;
    p.warpId = first;
    const uint32_t draws = D3DRenderModule::drawCount();
    const int calls = D3DEasyBlend::callCount();
    EXPECT_TRUE(drawWith(picture, rectQuad(0, 0, 2, 2), "main", "auto", &p));
    p.warpId = second;
    EXPECT_TRUE(drawWith(picture, rectQuad(0, 0, 2, 2), "main", "auto", &p));
    EXPECT_GE(D3DRenderModule::drawCount(), draws + 2) << "warp draws count too";
    EXPECT_EQ(readPixels(target), std::vector<uint32_t>(4, 0xFFFFFFFFu)) << "the picture is drawn, unwarped";
    ASSERT_EQ(reports.size(), 1u) << "the missing SDK is reported once, not per item or per frame";
    EXPECT_NE(reports[0].find("not available"), std::string::npos) << reports[0];
    EXPECT_EQ(D3DEasyBlend::callCount(), calls) << "an absent SDK is never called";
    // A warp id not in the store draws the picture as well.
    renderer->Clear(0xFF000000u);
    p.warpId = 99;
    EXPECT_TRUE(drawWith(picture, rectQuad(0, 0, 2, 2), "main", "auto", &p));
    EXPECT_EQ(readPixels(target)[0], 0xFFFFFFFFu);
    EXPECT_TRUE(renderer->RemoveWarp(second));
    EXPECT_EQ(D3DEasyBlend::callCount(), calls) << "a warp never drawn never reaches the SDK";
    EXPECT_FALSE(renderer->RemoveWarp(0));
    EXPECT_TRUE(renderer->RemoveWarp(second));
}

}
