#include "rendergolden/RenderGoldenCases.h"

#include "rendergolden/RenderGoldenReference.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

#include <QRect>

#include <algorithm>
#include <cmath>

using namespace RenderGoldenReference;
using Harness = RenderGoldenHarness;

namespace {

using Cases = std::vector<RenderGoldenCase>;

// ---- clear and viewport ---------------------------------------------------------------

void addClearCases(Cases& cases)
{
    cases.push_back({"Clear_KeepsTheArgbColourAndItsAlpha", 4, 4, 0x80FF0000u,
                     [](Harness&, RenderObjectId) { return true; },
                     pixelsMatch([](int, int) { return 0x80FF0000u; }, 0)});
    cases.push_back({"Clear_StaysInsideTheViewport", 8, 8, 0xFF000000u,
                     [](Harness& h, RenderObjectId) {
                         const RenderViewport viewport{2, 1, 4, 5};
                         return h.renderer()->SetViewport(&viewport) && h.renderer()->Clear(0xFFFFFFFFu);
                     },
                     pixelsMatch([](int x, int y) {
                         return (x >= 2 && x < 6 && y >= 1 && y < 6) ? 0xFFFFFFFFu : 0xFF000000u;
                     }, 0)});
    cases.push_back({"Viewport_TwoDimensionalDrawStaysInside", 8, 8, 0xFF000000u,
                     [](Harness& h, RenderObjectId) {
                         const RenderObjectId white = h.picture(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu));
                         const RenderViewport viewport{2, 2, 4, 4};
                         return h.renderer()->SetViewport(&viewport)
                             && h.draw(white, Harness::quad(0, 0, 8, 8), "main", "TextureColor_2D_Tech");
                     },
                     pixelsMatch([](int x, int y) {
                         return (x >= 2 && x < 6 && y >= 2 && y < 6) ? 0xFFFFFFFFu : 0xFF000000u;
                     }, 0)});
}

// ---- frame upload ---------------------------------------------------------------------

void addUploadCases(Cases& cases)
{
    const struct {
        const char* name;
        int format;
    } formats[] = {{"Yuv420p", AV_PIX_FMT_YUV420P}, {"Yuvj420p", AV_PIX_FMT_YUVJ420P}, {"Nv12", AV_PIX_FMT_NV12},
                   {"Rgba", AV_PIX_FMT_RGBA},       {"Bgra", AV_PIX_FMT_BGRA}};
    for (const auto& f : formats) {
        const int format = f.format;
        cases.push_back({std::string("Upload_") + f.name + "_ColourBarsDrawAsTheMatrixSays", kBarsWidth, kBarsHeight,
                         0xFF000000u,
                         [format](Harness& h, RenderObjectId) {
                             GoldenFrame frame = colourBarsFrame(format);
                             const RenderObjectId picture = frame ? h.frame(*frame) : 0;
                             // A renderer that keeps RGBA pictures as they came names them with format code 2
                             // and draws them with the technique that reads them so.
                             const char* technique = h.renderer()->GetTextureFormat(picture) == 2
                                 ? "TextureColor_Abgr_2D_Tech"
                                 : "TextureColor_2D_Tech";
                             return picture
                                 && h.draw(picture, Harness::quad(0, 0, kBarsWidth, kBarsHeight), "main", technique);
                         },
                         pixelsMatch([](int x, int) { return colourBar(x / (kBarsWidth / 8)); }, 2,
                                     [](int x, int y) { return y == kBarsHeight / 2 && x % 8 == 4; })});
    }
}

// ---- the main program's techniques ----------------------------------------------------

// A 4 x 4 picture of sixteen different opaque colours.
std::vector<uint32_t> patchwork()
{
    std::vector<uint32_t> p(16);
    for (int i = 0; i < 16; ++i)
        p[size_t(i)] = 0xFF000000u | uint32_t(i * 15 + 10) << 16 | uint32_t(250 - i * 13) << 8 | uint32_t(i * 7 + 40);
    return p;
}

RenderGoldenCase itemCase(const std::string& name, int width, int height, uint32_t clear,
                          std::vector<uint32_t> picture, int pictureWidth, int pictureHeight,
                          std::function<void(DrawProperties&)> change,
                          std::function<testing::AssertionResult(const std::vector<uint32_t>&, int, int)> check)
{
    return {name, width, height, clear,
            [=](Harness& h, RenderObjectId) {
                const RenderObjectId texture = h.picture(pictureWidth, pictureHeight, picture);
                DrawProperties p = Harness::defaultProperties();
                change(p);
                return texture && h.draw(texture, Harness::quad(0, 0, width, height), "main", "auto", &p);
            },
            check};
}

void addTechniqueCases(Cases& cases)
{
    const std::vector<uint32_t> four = patchwork();
    cases.push_back(itemCase("Technique_Low_NeutralPropertiesLeaveThePicture", 4, 4, 0xFF000000u, four, 4, 4,
                             [](DrawProperties&) {},
                             pixelsMatch([four](int x, int y) { return four[size_t(y) * 4 + x]; }, 1)));
    cases.push_back(itemCase("Technique_Low_ColourAdjustment", 4, 4, 0xFF000000u,
                             std::vector<uint32_t>(16, 0xFF604020u), 4, 4,
                             [](DrawProperties& p) {
                                 p.videoProperty.brightness = 0.2f;
                                 p.videoProperty.contrast = -0.4f;
                                 p.videoProperty.saturation = 0.5f;
                             },
                             pixelsMatch([](int, int) { return adjusted(0xFF604020u, 0.2f, -0.4f, 0.5f); }, 1)));
    cases.push_back(itemCase("Technique_Low_PresetColourReplacesTheValues", 4, 4, 0xFF000000u,
                             std::vector<uint32_t>(16, 0xFF406080u), 4, 4,
                             [](DrawProperties& p) {
                                 p.videoProperty.brightness = 0.9f;
                                 p.hdrToSdr = 1;
                             },
                             pixelsMatch([](int, int) { return adjusted(0xFF406080u, 0.08f, 0.5f, 0.6f); }, 1)));
    cases.push_back(itemCase("Technique_Low_VideoLevelsStretchToFullRange", 4, 4, 0xFF000000u,
                             std::vector<uint32_t>(16, 0xFF10EB7Eu), 4, 4, [](DrawProperties& p) { p.ycStretch = 1; },
                             pixelsMatch([](int, int) { return 0xFF00FF80u; }, 1)));
    cases.push_back(itemCase("Technique_Low_AlphaBlendsOverTheTarget", 4, 4, 0xFF0000FFu,
                             std::vector<uint32_t>(16, 0xFFC86432u), 4, 4,
                             [](DrawProperties& p) { p.videoProperty.alpha = 0.5f; },
                             pixelsMatch([](int, int) { return sourceOver(0x80C86432u, 0xFF0000FFu); }, 1,
                                         {}, false)));
    cases.push_back(itemCase("Technique_Middle_WithoutOwnAlphaThePictureIsOpaque", 4, 4, 0xFF0000FFu,
                             std::vector<uint32_t>(16, 0x40FF0000u), 4, 4,
                             [](DrawProperties& p) { p.alphaChannel = 0; },
                             pixelsMatch([](int, int) { return 0xFFFF0000u; }, 1)));
    cases.push_back(itemCase("Technique_Middle_FeatherFadesTheEdges", 20, 20, 0xFF000000u,
                             std::vector<uint32_t>(400, 0xFFFFFFFFu), 20, 20,
                             [](DrawProperties& p) { p.videoProperty.feather = 0.5f; },
                             pixelsMatch([](int x, int y) {
                                 const double f = featherFactor((x + 0.5) / 20, (y + 0.5) / 20, 0.5);
                                 return pack(f, f, f, 1);
                             }, 2, {}, false)));
    std::vector<uint32_t> ramp(8);
    for (int x = 0; x < 8; ++x)
        ramp[size_t(x)] = 0xFF000000u | uint32_t(x * 30) << 8;
    cases.push_back(itemCase("Technique_High_ClipCutsTheEdge", 8, 1, 0xFF0000FFu, ramp, 8, 1,
                             [](DrawProperties& p) { p.videoProperty.clipLeft = 2; },
                             pixelsMatch([ramp](int x, int) { return x < 2 ? 0xFF0000FFu : ramp[size_t(x)]; }, 0)));
    cases.push_back(itemCase("Technique_High_ClipStretchScalesTheRest", 8, 1, 0xFF000000u, ramp, 8, 1,
                             [](DrawProperties& p) {
                                 p.videoProperty.clipLeft = 4;
                                 p.clipStretch = 1;
                             },
                             pixelsMatch([ramp](int x, int) {
                                 return sampleBilinear(ramp, 8, 1, 0.5 + 0.5 * (x + 0.5) / 8, 0.5);
                             }, 2)));
    cases.push_back(itemCase("Technique_High_MirrorHorizontal", 4, 4, 0xFF000000u, four, 4, 4,
                             [](DrawProperties& p) { p.mirrorHorizontal = 1; },
                             pixelsMatch([four](int x, int y) { return four[size_t(y) * 4 + (3 - x)]; }, 1)));
    cases.push_back(itemCase("Technique_High_MirrorVertical", 4, 4, 0xFF000000u, four, 4, 4,
                             [](DrawProperties& p) { p.mirrorVertical = 1; },
                             pixelsMatch([four](int x, int y) { return four[size_t(3 - y) * 4 + x]; }, 1)));
    cases.push_back(itemCase("Technique_High_ChromaKeyRemovesTheKeyColour", 2, 2, 0xFF000000u,
                             {0xFF00FF00u, 0xFF00FF00u, 0xFFFF0000u, 0xFF0000FFu}, 2, 2,
                             [](DrawProperties& p) {
                                 p.matteEnabled = 1;
                                 p.matteColor = 0xFF00FF00u;
                                 p.matteRange = 0.2f;
                             },
                             pixelsMatch([](int x, int y) {
                                 return y == 0 ? 0xFF000000u : (x == 0 ? 0xFFFF0000u : 0xFF0000FFu);
                             }, 1, {}, false)));
    cases.push_back(itemCase("Technique_High_DarkCompensationLiftsTheBlacks", 4, 4, 0xFF000000u,
                             std::vector<uint32_t>(16, 0xFF204060u), 4, 4,
                             [](DrawProperties& p) {
                                 p.darkCompensate = 1;
                                 p.darkColor = 0xFF404040u;
                             },
                             pixelsMatch([](int, int) { return darkCompensated(0xFF204060u, 0xFF404040u); }, 1)));
    for (const bool reversed : {false, true}) {
        cases.push_back({std::string("Technique_High_CoverMask") + (reversed ? "Reversed" : ""), 4, 1, 0xFF000000u,
                         [reversed](Harness& h, RenderObjectId) {
                             const RenderObjectId picture = h.picture(4, 1, std::vector<uint32_t>(4, 0xFFFFFFFFu));
                             const RenderObjectId mask =
                                 h.picture(4, 1, {0xFFFFFFFFu, 0xFFFFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu});
                             DrawProperties p = Harness::defaultProperties();
                             p.maskEnabled = 1;
                             p.maskReversed = reversed ? 1 : 0;
                             p.maskTexture = mask;
                             return picture && mask && h.draw(picture, Harness::quad(0, 0, 4, 1), "main", "auto", &p);
                         },
                         pixelsMatch([reversed](int x, int) {
                             return (x < 2) != reversed ? 0xFFFFFFFFu : 0xFF000000u;
                         }, 1, {}, false)});
    }
    cases.push_back({"Technique_High_FourCornerMappingPutsTheCornersOnTheQuad", 40, 40, 0xFF000000u,
                     [](Harness& h, RenderObjectId) {
                         const RenderObjectId picture =
                             h.picture(2, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u});
                         DrawProperties p = Harness::defaultProperties();
                         p.fourCorner = 1;
                         PointRect dest;
                         dest.pt[0] = {0, 0};
                         dest.pt[1] = {40, 0};
                         dest.pt[2] = {10, 40};
                         dest.pt[3] = {30, 40};
                         return picture && h.draw(picture, dest, "main", "auto", &p);
                     },
                     pixelsAt({{3, 2, 0xFFFF0000u}, {36, 2, 0xFF00FF00u}, {13, 37, 0xFF0000FFu},
                               {27, 37, 0xFFFFFF00u}, {3, 37, 0xFF000000u}})});
}

// ---- aspect modes ---------------------------------------------------------------------

void addAspectCases(Cases& cases)
{
    cases.push_back(itemCase("Aspect_FitWithBars_WidePictureBetweenBars", 20, 20, 0xFF000000u,
                             {0xFFFF0000u, 0xFFFF0000u}, 2, 1,
                             [](DrawProperties& p) {
                                 p.aspectMode = 1;
                                 p.barColor = 0xFF00FF00u;
                             },
                             pixelsMatch([](int, int y) { return (y >= 5 && y < 15) ? 0xFFFF0000u : 0xFF00FF00u; }, 0,
                                         [](int x, int) { return x == 10; })));
    cases.push_back(itemCase("Aspect_FitWithBars_SixteenByNineInASquare", 100, 100, 0xFF000000u,
                             std::vector<uint32_t>(4, 0xFFFF0000u), 2, 2,
                             [](DrawProperties& p) {
                                 p.aspectMode = 1;
                                 p.ratio = 16.0f / 9.0f;
                                 p.barColor = 0xFF0000FFu;
                             },
                             pixelsMatch([](int, int y) { return (y >= 22 && y < 78) ? 0xFFFF0000u : 0xFF0000FFu; }, 0,
                                         [](int x, int) { return x == 50; })));
    cases.push_back(itemCase("Aspect_FitWithBars_NoBarsLeavesTheTarget", 20, 20, 0xFF000000u,
                             {0xFFFF0000u, 0xFFFF0000u}, 2, 1,
                             [](DrawProperties& p) {
                                 p.aspectMode = 1;
                                 p.noBars = 1;
                                 p.barColor = 0xFF00FF00u;
                             },
                             pixelsMatch([](int, int y) { return (y >= 5 && y < 15) ? 0xFFFF0000u : 0xFF000000u; }, 0,
                                         [](int x, int) { return x == 10; })));
    std::vector<uint32_t> small(8);
    for (int i = 0; i < 8; ++i)
        small[size_t(i)] = 0xFF000000u | uint32_t(i * 30) << 16;
    cases.push_back(itemCase("Aspect_OneToOne_SmallTextureCentred", 16, 8, 0xFF0000FFu, small, 4, 2,
                             [](DrawProperties& p) { p.aspectMode = 2; },
                             pixelsMatch([small](int x, int y) {
                                 const bool inside = x >= 6 && x < 10 && y >= 3 && y < 5;
                                 return inside ? small[size_t(y - 3) * 4 + (x - 6)] : 0xFF0000FFu;
                             }, 0)));
    std::vector<uint32_t> large(8 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            large[size_t(y) * 8 + x] = 0xFF000000u | uint32_t(x * 30) << 16 | uint32_t(y * 60) << 8;
    cases.push_back(itemCase("Aspect_OneToOne_LargeTextureCroppedAboutItsCentre", 4, 4, 0xFF000000u, large, 8, 4,
                             [](DrawProperties& p) { p.aspectMode = 2; },
                             pixelsMatch([large](int x, int y) { return large[size_t(y) * 8 + x + 2]; }, 1)));
}

// ---- named effects --------------------------------------------------------------------

constexpr int kEffectSize = 20;

EffectParamText param(const char* name, const char* type, const std::string& value)
{
    return {name, type, value};
}

RenderGoldenCase effectCase(const std::string& label, const char* effect, std::map<int, EffectParamText> params,
                            std::function<uint32_t(int x, int y, double u, double v)> expected,
                            std::vector<uint32_t> picture = effectPicture(), int tolerance = 1)
{
    params[100] = param("g_Long", "FLOAT", "20.000000");
    params[101] = param("g_Wide", "FLOAT", "20.000000");
    return {"Effect_" + label, kEffectSize, kEffectSize, 0x00000000u,
            [effect, params, picture](Harness& h, RenderObjectId) {
                const RenderObjectId texture = h.picture(kEffectSize, kEffectSize, picture);
                return texture
                    && h.draw(texture, Harness::quad(0, 0, kEffectSize, kEffectSize), effect, "main", nullptr, params);
            },
            pixelsMatch([expected](int x, int y) {
                return expected(x, y, (x + 0.5) / kEffectSize, (y + 0.5) / kEffectSize);
            }, tolerance)};
}

uint32_t visibleIf(bool visible, int x, int y)
{
    return visible ? effectPictureAt(x, y) : 0u;
}

// Clockwise angle of (u - 0.5, v - 0.5) from straight up, 0 .. 360 degrees.
double clockAngleDegrees(double u, double v)
{
    const double a = std::atan2(u - 0.5, -(v - 0.5)) * 180.0 / M_PI;
    return a < 0 ? a + 360.0 : a;
}

double fract(double t)
{
    return t - std::floor(t);
}

void addSwitchEffectCases(Cases& cases)
{
    auto wipe = [](const char* progress, bool in, std::map<int, EffectParamText> more = {}) {
        more[1] = param("progress", "FLOAT", progress);
        more[2] = param("effectIn", "BOOL", in ? "true" : "false");
        return more;
    };
    for (const char* p : {"0", "0.5", "1"}) {
        const double progress = std::stod(p);
        cases.push_back(effectCase(std::string("Linear_In_") + (p[0] == '0' && p[1] == '.' ? "Half" : p), "Linear",
                                   wipe(p, true, {{3, param("lineWay", "INT", "1")}}),
                                   [progress](int x, int y, double u, double) { return visibleIf(u < progress, x, y); }));
    }
    cases.push_back(effectCase("Linear_OutRightToLeft", "Linear", wipe("0.25", false, {{3, param("lineWay", "INT", "2")}}),
                               [](int x, int y, double u, double) { return visibleIf(1 - u > 0.25, x, y); }));
    cases.push_back(effectCase("Wheel_In", "Wheel", wipe("0.25", true), [](int x, int y, double u, double v) {
        return visibleIf(clockAngleDegrees(u, v) < 90, x, y);
    }));
    cases.push_back(effectCase("Wheel_Out", "Wheel", wipe("0.25", false), [](int x, int y, double u, double v) {
        return visibleIf(clockAngleDegrees(u, v) > 90, x, y);
    }));
    cases.push_back(effectCase("Sector_In", "Sector", wipe("0.3", true), [](int x, int y, double u, double v) {
        const double a = clockAngleDegrees(u, v);
        return visibleIf(a < 54 || a > 306, x, y);
    }));
    cases.push_back(effectCase("Cross_In", "Cross", wipe("0.4", true), [](int x, int y, double u, double v) {
        return visibleIf(std::fabs(u - 0.5) < 0.2 || std::fabs(v - 0.5) < 0.2, x, y);
    }));
    cases.push_back(effectCase("Blinds_Across", "Blinds", wipe("0.5", true, {{3, param("effectType", "INT", "1")}}),
                               [](int x, int y, double u, double) { return visibleIf(fract(10 * u) < 0.5, x, y); }));
    cases.push_back(effectCase("Close_Across", "Close", wipe("0.5", true, {{3, param("effectType", "INT", "1")}}),
                               [](int x, int y, double u, double) {
                                   return visibleIf(std::fabs(u - 0.5) / 0.5 < 0.5, x, y);
                               }));
    cases.push_back(effectCase("Circular_In", "Circular", wipe("0.5", true), [](int x, int y, double u, double v) {
        const double dx = (u - 0.5) * kEffectSize, dy = (v - 0.5) * kEffectSize;
        return visibleIf(std::hypot(dx, dy) / (0.5 * std::sqrt(2.0 * kEffectSize * kEffectSize)) < 0.5, x, y);
    }));
    cases.push_back(effectCase("Chessboard_In", "Chessboard", wipe("0.5", true), [](int x, int y, double u, double v) {
        return visibleIf(fract(10 * u) < 0.5 && fract(10 * v) < 0.5, x, y);
    }));
    cases.push_back(effectCase("Roll_LeftByAQuarter", "Roll",
                               {{1, param("rollWay", "INT", "1")}, {2, param("offset", "FLOAT", "0.25")}},
                               [](int x, int y, double, double) { return effectPictureAt((x + 5) % kEffectSize, y); }));
}

// The subtitles' scrolling text: a line of text rows cut from the picture,
// moved, repeated, aligned and folded into the target's rows; the back colour
// where no text is.
void addScrollTextCases(Cases& cases)
{
    constexpr uint32_t back = 0xFF0000FFu;
    // Every parameter is given: an effect keeps the values of its last draw.
    auto scroll = [](std::map<int, EffectParamText> given) {
        std::map<int, EffectParamText> all{{1, param("dstTexBackColor", "FLOAT4", std::to_string(back))}};
        int key = 2;
        for (const char* name : {"srcTexPerHeight", "srcTexTotalWidth", "dstTexPerHeight", "dstTexTotalWidth",
                                 "displayTexTotalWidth", "horAlignment", "verAlignment", "periodLength",
                                 "scrollType", "offset"}) {
            all[key] = param(name, "INT", "0");
            for (const auto& [k, p] : given)
                if (p.name == name)
                    all[key] = p;
            ++key;
        }
        return all;
    };
    auto n = [](int v) { return std::to_string(v); };
    cases.push_back(effectCase("ScrollText_LeftRepeatsEveryPeriod", "ScrollText",
                               scroll({{2, param("srcTexPerHeight", "INT", n(20))},
                                       {3, param("srcTexTotalWidth", "INT", n(20))},
                                       {4, param("dstTexPerHeight", "INT", n(20))},
                                       {5, param("dstTexTotalWidth", "INT", n(20))},
                                       {6, param("displayTexTotalWidth", "INT", n(20))},
                                       {7, param("scrollType", "INT", n(2))},
                                       {8, param("offset", "INT", n(17))},
                                       {9, param("periodLength", "INT", n(30))}}),
                               [](int x, int y, double, double) {
                                   const int along = (x + 17) % 30;
                                   return along < 20 ? effectPictureAt(along, y) : back;
                               }));
    cases.push_back(effectCase("ScrollText_AShortLineStandsCentredAtTheBottom", "ScrollText",
                               scroll({{2, param("srcTexPerHeight", "INT", n(10))},
                                       {3, param("srcTexTotalWidth", "INT", n(10))},
                                       {4, param("dstTexPerHeight", "INT", n(20))},
                                       {5, param("dstTexTotalWidth", "INT", n(20))},
                                       {6, param("displayTexTotalWidth", "INT", n(20))},
                                       {7, param("horAlignment", "INT", n(2))},
                                       {8, param("verAlignment", "INT", n(3))}}),
                               [](int x, int y, double, double) {
                                   const int u = x - 5, v = y - 10;
                                   return u >= 0 && u < 10 && v >= 0 && v < 10 ? effectPictureAt(u, v) : back;
                               }));
    // A 30-pixel line whose second 20 pixels are the picture's lower half,
    // folded into two target rows of 10: the second row shows its rest.
    cases.push_back(effectCase("ScrollText_ALongLineFoldsIntoTheTargetsRows", "ScrollText",
                               scroll({{2, param("srcTexPerHeight", "INT", n(10))},
                                       {3, param("srcTexTotalWidth", "INT", n(30))},
                                       {4, param("dstTexPerHeight", "INT", n(10))},
                                       {5, param("dstTexTotalWidth", "INT", n(40))},
                                       {6, param("displayTexTotalWidth", "INT", n(40))}}),
                               [](int x, int y, double, double) {
                                   return y < 10 || x < 10 ? effectPictureAt(x, y) : back;
                               }));
}

void addEffectCases(Cases& cases)
{
    auto same = [](int x, int y, double, double) { return effectPictureAt(x, y); };
    cases.push_back(effectCase("Invert", "Invert", {}, [](int x, int y, double, double) {
        return 0xFF000000u | (~effectPictureAt(x, y) & 0x00FFFFFFu);
    }));
    cases.push_back(effectCase("NightVision", "NightVision", {}, [](int x, int y, double, double) {
        const uint32_t c = effectPictureAt(x, y);
        const double g = 0.375 * ((c >> 16) & 255) + 0.5 * ((c >> 8) & 255) + 0.125 * (c & 255);
        return 0xFF000000u | uint32_t(std::lround(g)) << 8;
    }));
    cases.push_back(effectCase("Adjust_rgb", "Adjust_rgb",
                               {{1, param("r", "FLOAT", "0.1")}, {2, param("g", "FLOAT", "-1")}, {3, param("b", "FLOAT", "0")}},
                               [](int x, int y, double, double) {
                                   const uint32_t c = effectPictureAt(x, y);
                                   const int r = std::min(255, int(std::lround(((c >> 16) & 255) + 25.5)));
                                   return 0xFF000000u | uint32_t(r) << 16 | (c & 255);
                               }));
    cases.push_back(effectCase("Border", "Border",
                               {{1, param("border", "FLOAT", "0.1")}, {2, param("color_r", "FLOAT", "1")},
                                {3, param("color_g", "FLOAT", "0")}, {4, param("color_b", "FLOAT", "0")},
                                {5, param("color_a", "FLOAT", "1")}},
                               [](int x, int y, double u, double v) {
                                   return (u < 0.1 || u > 0.9 || v < 0.1 || v > 0.9) ? 0xFFFF0000u : effectPictureAt(x, y);
                               }));
    cases.push_back(effectCase("Mosaic", "Mosaic",
                               {{1, param("bottom", "FLOAT", "0")}, {2, param("left", "FLOAT", "0")},
                                {3, param("width", "FLOAT", "0.5")}, {4, param("height", "FLOAT", "1")},
                                {5, param("ph", "FLOAT", "0.2")}, {6, param("pv", "FLOAT", "0.2")}},
                               [](int x, int y, double u, double) {
                                   // Cells of 4 x 4 texels sample their centre, between texels 1 and 2.
                                   if (u >= 0.5)
                                       return effectPictureAt(x, y);
                                   const int cx = x / 4 * 4, cy = y / 4 * 4;
                                   return average(effectPictureAt(cx + 1, cy + 1), effectPictureAt(cx + 2, cy + 2));
                               }));
    cases.push_back(effectCase("Clip_Cut", "Clip",
                               {{1, param("stretch", "BOOL", "false")}, {2, param("left", "FLOAT", "0.25")},
                                {3, param("right", "FLOAT", "0")}, {4, param("up", "FLOAT", "0")},
                                {5, param("down", "FLOAT", "0.5")}},
                               [](int x, int y, double u, double v) { return visibleIf(u >= 0.25 && v <= 0.5, x, y); }));
    cases.push_back(effectCase("Clip_Stretch", "Clip",
                               {{1, param("stretch", "BOOL", "true")}, {2, param("left", "FLOAT", "0.5")},
                                {3, param("right", "FLOAT", "0")}, {4, param("up", "FLOAT", "0")},
                                {5, param("down", "FLOAT", "0")}},
                               [](int, int, double u, double v) {
                                   return sampleBilinear(effectPicture(), kEffectSize, kEffectSize, 0.5 + 0.5 * u, v);
                               }, effectPicture(), 2));
    cases.push_back(effectCase("Offset_HalfAcross", "Offset",
                               {{1, param("offx", "FLOAT", "0.5")}, {2, param("offy", "FLOAT", "0")},
                                {3, param("blend", "FLOAT", "0")}},
                               [](int x, int y, double, double) { return effectPictureAt((x + 10) % kEffectSize, y); }));
    cases.push_back(effectCase("Screen_blink", "Screen_blink",
                               {{1, param("r", "FLOAT", "0")}, {2, param("g", "FLOAT", "0")},
                                {3, param("b", "FLOAT", "1")}, {4, param("a", "FLOAT", "0.5")}},
                               [](int x, int y, double, double) {
                                   const uint32_t c = effectPictureAt(x, y);
                                   auto half = [&](int shift) { return uint32_t(std::lround(((c >> shift) & 255) * 0.5)); };
                                   return 0xFF000000u | half(16) << 16 | half(8) << 8
                                       | uint32_t(std::lround(255 * 0.5 + (c & 255) * 0.5));
                               }));
    cases.push_back(effectCase("Feather", "Feather", {{1, param("feather", "FLOAT", "0.4")}},
                               [](int x, int y, double u, double v) {
                                   return premultipliedOverTransparent(effectPictureAt(x, y), featherFactor(u, v, 0.4));
                               }, effectPicture(), 2));
    cases.push_back(effectCase("Hsla", "Hsla",
                               {{1, param("alpha", "FLOAT", "1")}, {2, param("bright", "FLOAT", "0.6")},
                                {3, param("saturation", "FLOAT", "0.2")}, {4, param("contrast", "FLOAT", "0.7")}},
                               [](int x, int y, double, double) {
                                   // bright 0.6 = 0.5 + 0.2 * 0.5, and so on.
                                   return adjusted(effectPictureAt(x, y), 0.2f, 0.4f, -0.6f);
                               }));
    cases.push_back(effectCase("Adjust_rgb3", "Adjust_rgb3",
                               {{1, param("r", "FLOAT", "1")}, {2, param("g", "FLOAT", "0")}, {3, param("b", "FLOAT", "0")}},
                               [](int x, int y, double, double) { return withHueOf(effectPictureAt(x, y), 1, 0, 0); },
                               effectPicture(), 2));
    // Parameters that leave the picture as it is.
    cases.push_back(effectCase("Wave_AtPhaseZero", "Wave",
                               {{1, param("clock", "INT", "0")}, {2, param("period", "INT", "1000")},
                                {3, param("x", "FLOAT", "0.3")}, {4, param("y", "FLOAT", "0.1")}}, same));
    cases.push_back(effectCase("Scale_shake_WithoutIntensity", "Scale_shake",
                               {{1, param("clock", "INT", "250")}, {2, param("period", "INT", "1000")},
                                {3, param("intensity", "FLOAT", "0")}}, same));
    cases.push_back(effectCase("Swirl_WithoutAngle", "Swirl",
                               {{1, param("cx", "FLOAT", "0.5")}, {2, param("cy", "FLOAT", "0.5")},
                                {3, param("r", "FLOAT", "0.4")}, {4, param("angle", "FLOAT", "0")}}, same));
    cases.push_back(effectCase("Fisheye_WithAmountOne", "Fisheye",
                               {{1, param("centerx", "FLOAT", "0.5")}, {2, param("centery", "FLOAT", "0.5")},
                                {3, param("amount", "FLOAT", "1")}, {4, param("radius", "FLOAT", "0.4")}}, same));
    cases.push_back(effectCase("Magnify_WithoutMagnification", "Magnify",
                               {{1, param("size", "FLOAT", "0.3")}, {2, param("mag", "FLOAT", "1")},
                                {3, param("centerx", "FLOAT", "0.5")}, {4, param("centery", "FLOAT", "0.5")},
                                {5, param("featheramount", "FLOAT", "0")}}, same));
    cases.push_back(effectCase("Blur_zoom_WithoutSpeed", "Blur_zoom",
                               {{1, param("centerx", "FLOAT", "0.5")}, {2, param("centery", "FLOAT", "0.5")},
                                {3, param("sampleSpeed", "FLOAT", "0")}}, same));
    cases.push_back(effectCase("Blur_radial_WithoutSpeed", "Blur_radial",
                               {{1, param("centerx", "FLOAT", "0.5")}, {2, param("centery", "FLOAT", "0.5")},
                                {3, param("sampleSpeed", "FLOAT", "0")}}, same));
    cases.push_back(effectCase("Adjust_rgb2_WithoutColours", "Adjust_rgb2", {}, same));
    cases.push_back(effectCase("Horse_race_lamp_WithoutBorder", "Horse_race_lamp",
                               {{1, param("borderwidth", "FLOAT", "0")}, {2, param("offset", "FLOAT", "0.2")}}, same));
    // On a picture of one colour the neighbourhood effects have closed forms.
    const std::vector<uint32_t> flat(size_t(kEffectSize) * kEffectSize, 0xFF406080u);
    cases.push_back(effectCase("Blur_OneColour", "Blur", {{1, param("sampleSpeed", "FLOAT", "2")}},
                               [](int, int, double, double) { return 0xFF406080u; }, flat));
    cases.push_back(effectCase("Sharpen_OneColour", "Sharpen", {},
                               [](int, int, double, double) { return 0xFF406080u; }, flat));
    cases.push_back(effectCase("Denoise_OneColour", "Denoise", {},
                               [](int, int, double, double) { return scaled(0xFF406080u, 17.0 / 16.0); }, flat));
    cases.push_back(effectCase("Emboss_OneColourIsMiddleGrey", "Emboss", {},
                               [](int, int, double, double) { return pack(0.5, 0.5, 0.5, 1); }, flat));
    addSwitchEffectCases(cases);
    addScrollTextCases(cases);
    cases.push_back({"Effect_Matte_KeysTheExactColourWithoutRange", 2, 2, 0x00000000u,
                     [](Harness& h, RenderObjectId) {
                         const RenderObjectId picture =
                             h.picture(2, 2, {0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u, 0xFFFF0000u});
                         return picture
                             && h.draw(picture, Harness::quad(0, 0, 2, 2), "Matte", "main", nullptr,
                                       {{1, param("r", "FLOAT", "0")}, {2, param("g", "FLOAT", "1")},
                                        {3, param("b", "FLOAT", "0")}, {4, param("range", "FLOAT", "0")}});
                     },
                     pixelsAt({{0, 0, 0x00000000u, true}, {1, 1, 0xFFFF0000u}}, 2)});
    for (const bool reverse : {false, true}) {
        cases.push_back({std::string("Effect_Cover") + (reverse ? "_Reversed" : ""), 4, 1, 0x00000000u,
                         [reverse](Harness& h, RenderObjectId) {
                             const RenderObjectId picture = h.picture(4, 1, std::vector<uint32_t>(4, 0xFFFF0000u));
                             const RenderObjectId cover =
                                 h.picture(4, 1, {0xFFFFFFFFu, 0xFFFFFFFFu, 0x00FFFFFFu, 0x00FFFFFFu});
                             return picture && cover
                                 && h.draw(picture, Harness::quad(0, 0, 4, 1), "Cover", "main", nullptr,
                                           {{1, param("reverse", "BOOL", reverse ? "true" : "false")},
                                            {2, param("coverImage", "TEXTURE", std::to_string(cover))}});
                         },
                         pixelsMatch([reverse](int x, int) { return (x < 2) != reverse ? 0xFFFF0000u : 0u; }, 1)});
    }
}

// ---- text, camera, shapes, textures ---------------------------------------------------

void addTextCases(Cases& cases)
{
    const struct {
        const char* name;
        int h, v;
    } placements[] = {{"LeftTop", 1, 4}, {"RightBottom", 2, 5}, {"Centred", 0, 0}};
    for (const auto& place : placements) {
        const int hAlign = place.h, vAlign = place.v;
        cases.push_back({std::string("Text_PlacedByItsAlignment_") + place.name, 200, 100, 0xFF000000u,
                         [hAlign, vAlign](Harness& h, RenderObjectId) {
                             RenderObjectId font = 0;
                             if (!h.renderer()->CreateFont(L"Arial", 20, 0, &font))
                                 return false;
                             const TextPlacement placement{0xFFFFFFFFu, hAlign, vAlign, Harness::quad(10, 10, 190, 90)};
                             const bool drawn = h.renderer()->DrawText(font, L"Orvane", &placement);
                             h.renderer()->ReleaseFont(font);
                             return drawn;
                         },
                         [hAlign, vAlign](const std::vector<uint32_t>& pixels, int width, int height) {
                             const QRect box = inkBox(pixels, width, height, 0xFF000000u);
                             if (box.isEmpty())
                                 return testing::AssertionFailure() << "no text drawn";
                             if (!QRect(10, 10, 180, 80).contains(box))
                                 return testing::AssertionFailure() << "text outside its area: " << describe(box);
                             const bool horizontal = hAlign == 1 ? box.left() <= 13
                                 : hAlign == 2                    ? box.right() >= 186
                                                                  : std::abs(box.center().x() - 100) <= 3;
                             const bool vertical = vAlign == 4 ? box.top() <= 16
                                 : vAlign == 5                  ? box.bottom() >= 80
                                                                : std::abs(box.center().y() - 50) <= 5;
                             if (!horizontal || !vertical)
                                 return testing::AssertionFailure() << "text at " << describe(box);
                             return testing::AssertionSuccess();
                         }});
    }
}

void addCameraCases(Cases& cases)
{
    const std::vector<uint32_t> corners = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};
    cases.push_back({"Camera_LooksAlongDepthWithYUp", 20, 20, 0xFF000000u,
                     [corners](Harness& h, RenderObjectId) {
                         const RenderObjectId picture = h.picture(2, 2, corners);
                         RenderCamera camera{{0, 0, -10}, {0, 0, 0}, {0, 1, 0}, 1.0f, 3.14159265f / 2, 1.0f, 100.0f};
                         // Camera space: the visible half-width at z = 0 is 10; the quad covers the middle half.
                         return picture && h.renderer()->SetCamera(&camera) && h.renderer()->SetDrawMode(DRAW_MODE_3D)
                             && h.draw(picture, Harness::quad(-5, 5, 5, -5), "main", "TextureColor_3D_Tech");
                     },
                     pixelsAt({{6, 6, 0xFFFF0000u}, {13, 6, 0xFF00FF00u}, {6, 13, 0xFF0000FFu},
                               {13, 13, 0xFFFFFF00u}, {1, 1, 0xFF000000u}, {18, 18, 0xFF000000u}})});
    cases.push_back({"Camera_PixelCameraShowsThePictureUpright", 20, 20, 0xFF000000u,
                     [corners](Harness& h, RenderObjectId) {
                         const RenderObjectId picture = h.picture(2, 2, corners);
                         // One world unit per pixel, looking down on the picture with y growing downwards.
                         RenderCamera camera{{10, 10, 10}, {10, 10, 0}, {0, -1, 0}, 1.0f, 3.14159265f / 2, 1.0f, 20.0f};
                         return picture && h.renderer()->SetCamera(&camera) && h.renderer()->SetDrawMode(DRAW_MODE_3D)
                             && h.draw(picture, Harness::quad(0, 0, 20, 20), "main", "TextureColor_3D_Tech");
                     },
                     pixelsAt({{1, 1, 0xFFFF0000u}, {18, 1, 0xFF00FF00u}, {1, 18, 0xFF0000FFu}, {18, 18, 0xFFFFFF00u}})});
}

void addShapeCases(Cases& cases)
{
    cases.push_back({"Shape_FillRectsHaveExactEdges", 10, 10, 0xFF000000u,
                     [](Harness& h, RenderObjectId) {
                         const FillRect border[4] = {{1, 1, 9, 2}, {1, 8, 9, 9}, {1, 1, 2, 9}, {8, 1, 9, 9}};
                         return h.renderer()->FillRects(border, 4, 0xFFFFFFFFu)
                             && !h.renderer()->FillRects(nullptr, 1, 0);
                     },
                     pixelsMatch([](int x, int y) {
                         const bool inside = x >= 1 && x < 9 && y >= 1 && y < 9;
                         const bool edge = inside && (x == 1 || x == 8 || y == 1 || y == 8);
                         return edge ? 0xFFFFFFFFu : 0xFF000000u;
                     }, 0)});
    cases.push_back({"Shape_OutlineRunsThroughTheInnerCorners", 120, 70, 0xFF000000u,
                     [](Harness& h, RenderObjectId) {
                         const PointRect quad = Harness::quad(10, 10, 110, 60);
                         const ShapeStyle style{0xFFFFFF00u, 1, 1, 0};
                         return h.renderer()->DrawShape(&quad, &style);
                     },
                     pixelsAt({{10, 10, 0xFFFFFF00u}, {109, 10, 0xFFFFFF00u}, {109, 59, 0xFFFFFF00u},
                               {10, 59, 0xFFFFFF00u}, {60, 10, 0xFFFFFF00u}, {60, 59, 0xFFFFFF00u},
                               {10, 30, 0xFFFFFF00u}, {109, 30, 0xFFFFFF00u}, {110, 10, 0xFF000000u},
                               {10, 60, 0xFF000000u}, {60, 30, 0xFF000000u}, {110, 60, 0xFF000000u}})});
    cases.push_back({"Shape_FilledShapeReplacesWhatIsBelow", 8, 8, 0xFF000000u,
                     [](Harness& h, RenderObjectId) {
                         const PointRect quad = Harness::quad(2, 2, 6, 6);
                         const ShapeStyle style{0x80FF0000u, 1, 3, 0};
                         const ShapeStyle none{0xFFFFFFFFu, 1, 9, 0};
                         return h.renderer()->DrawShape(&quad, &style) && h.renderer()->DrawShape(&quad, &none);
                     },
                     pixelsMatch([](int x, int y) {
                         return (x >= 2 && x < 6 && y >= 2 && y < 6) ? 0x80FF0000u : 0xFF000000u;
                     }, 0)});
    cases.push_back({"Shape_PolylineJoinsItsRoundedPoints", 10, 10, 0xFF000000u,
                     [](Harness& h, RenderObjectId) {
                         const PointList points = {{1.4, 1.4}, {7.6, 1.2}, {7.4, 7.5}};
                         const LineStyle style{0xFF00FFFFu, 1};
                         return h.renderer()->DrawPolygon(&points, &style);
                     },
                     pixelsAt({{1, 1, 0xFF00FFFFu}, {8, 1, 0xFF00FFFFu}, {7, 8, 0xFF00FFFFu}, {3, 5, 0xFF000000u}})});
}

void addTextureCases(Cases& cases)
{
    cases.push_back({"Texture_DrawnIntoTextureShowsUpright", 4, 4, 0xFF000000u,
                     [](Harness& h, RenderObjectId target) {
                         std::vector<uint32_t> halves(16, 0xFFFF0000u);
                         std::fill(halves.begin() + 8, halves.end(), 0xFF0000FFu);
                         const RenderObjectId picture = h.picture(4, 4, halves);
                         const RenderObjectId middle = h.target(4, 4, 0xFF000000u);
                         return picture && middle && h.draw(picture, Harness::quad(0, 0, 4, 4), "main", "TextureColor_2D_Tech")
                             && h.setTarget(target)
                             && h.draw(middle, Harness::quad(0, 0, 4, 4), "main", "TextureColor_2D_Tech");
                     },
                     pixelsMatch([](int, int y) { return y < 2 ? 0xFFFF0000u : 0xFF0000FFu; }, 0)});
    cases.push_back({"Texture_CopyTakesThePicture", 4, 4, 0xFF000000u,
                     [](Harness& h, RenderObjectId target) {
                         const std::vector<uint32_t> four = patchwork();
                         const RenderObjectId picture = h.picture(4, 4, four);
                         RenderObjectId copy = 0;
                         return picture && h.renderer()->CreateTexture(4, 4, 1, 0, &copy)
                             && h.renderer()->CopyTexture(picture, copy) && !h.renderer()->CopyTexture(picture, picture)
                             && h.setTarget(target)
                             && h.draw(copy, Harness::quad(0, 0, 4, 4), "main", "TextureColor_2D_Tech");
                     },
                     pixelsMatch([](int x, int y) { return patchwork()[size_t(y) * 4 + x]; }, 0)});
}

} // namespace

const std::vector<RenderGoldenCase>& renderGoldenCases()
{
    static const Cases cases = [] {
        Cases all;
        addClearCases(all);
        addUploadCases(all);
        addTechniqueCases(all);
        addAspectCases(all);
        addEffectCases(all);
        addTextCases(all);
        addCameraCases(all);
        addShapeCases(all);
        addTextureCases(all);
        return all;
    }();
    return cases;
}

testing::AssertionResult runRenderGoldenCase(RenderGoldenHarness& harness, const RenderGoldenCase& golden)
{
    harness.renderer()->SetDrawMode(DRAW_MODE_2D);
    harness.renderer()->SetBlendMode(1);
    const RenderObjectId target = harness.target(golden.width, golden.height, golden.clear);
    if (!target)
        return testing::AssertionFailure() << "the target could not be made";
    if (!golden.draw(harness, target))
        return testing::AssertionFailure() << "the drawing failed";
    int width = 0, height = 0;
    const std::vector<uint32_t> pixels = harness.pixels(target, &width, &height);
    if (pixels.empty())
        return testing::AssertionFailure() << "the target could not be read back";
    return golden.check(pixels, width, height);
}

const std::vector<std::string>& renderGoldenGroups()
{
    static const std::vector<std::string> groups = [] {
        std::vector<std::string> names;
        for (const RenderGoldenCase& c : renderGoldenCases()) {
            const std::string group = c.name.substr(0, c.name.find('_'));
            if (std::find(names.begin(), names.end(), group) == names.end())
                names.push_back(group);
        }
        return names;
    }();
    return groups;
}

void runRenderGoldenGroup(RenderGoldenHarness& harness, const std::string& group)
{
    int run = 0;
    for (const RenderGoldenCase& c : renderGoldenCases()) {
        if (c.name.compare(0, group.size() + 1, group + "_") != 0)
            continue;
        ++run;
        EXPECT_TRUE(runRenderGoldenCase(harness, c)) << c.name;
    }
    EXPECT_GT(run, 0) << "no case in group " << group;
}

std::string renderGoldenGroupName(const testing::TestParamInfo<std::string>& info)
{
    return info.param;
}
