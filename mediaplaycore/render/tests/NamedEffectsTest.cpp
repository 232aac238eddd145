#include "RenderTestSupport.h"

#include "render/D3DEasyBlend.h"
#include "interfaces/RenderParamText.h"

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

std::vector<EffectCase> effectCases()
{
    std::vector<EffectCase> cases;
    // The switch effects (Linear, Wheel, Sector, Cross, Blinds, Close, Circular,
    // Chessboard) and Roll are golden cases shared with every renderer (rendergolden).
    cases.push_back({"Mirror horizontally", "Mirror",
                     {{1, param("bx", "BOOL", "true")}, {2, param("by", "BOOL", "false")}},
                     [](int x, int y, float, float) { return pictureAt(kSize - 1 - x, y); }});
    cases.push_back({"Mirror flag in capitals is false", "Mirror", {{1, param("bx", "BOOL", "True")}},
                     [](int x, int y, float, float) { return pictureAt(x, y); }});
    // So are Invert, NightVision, Adjust_rgb, Border, Mosaic, Clip, Offset and Screen_blink.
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
        EXPECT_DOUBLE_EQ(RenderParamText::toDouble("1920.000000"), 1920.0);
        EXPECT_DOUBLE_EQ(RenderParamText::toDouble(" 0.25"), 0.25);
        EXPECT_EQ(RenderParamText::fromDouble(1920.0), "1920.000000");
        EXPECT_EQ(RenderParamText::fromDouble(0.5), "0.500000");
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_DOUBLE_EQ(RenderParamText::toDouble("junk"), 0.0);
    EXPECT_EQ(RenderParamText::toInt64("4294967295"), 4294967295LL);
    EXPECT_EQ(RenderParamText::toInt("12abc"), 12);
    EXPECT_EQ(RenderParamText::toInt("99999999999"), 2147483647);
    EXPECT_TRUE(RenderParamText::toBool("true"));
    EXPECT_FALSE(RenderParamText::toBool("True"));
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
