#include "rendergolden/RenderEffectSheet.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr int kCell = 96;

std::vector<uint32_t> sheetPicture()
{
    std::vector<uint32_t> p(kCell * kCell);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            const bool check = ((x / 12) + (y / 12)) % 2 == 0;
            const uint32_t r = uint32_t(x * 255 / kCell), g = uint32_t(y * 255 / kCell);
            p[size_t(y) * kCell + x] = 0xFF000000u | r << 16 | g << 8 | (check ? 0xC0u : 0x40u);
        }
    return p;
}

struct Entry {
    const char* name;
    std::map<int, EffectParamText> params;
};

std::vector<Entry> entries()
{
    auto f = [](const char* n, const char* v) { return EffectParamText{n, "FLOAT", v}; };
    auto i = [](const char* n, const char* v) { return EffectParamText{n, "INT", v}; };
    auto b = [](const char* n, const char* v) { return EffectParamText{n, "BOOL", v}; };
    return {
        {"Emboss", {}}, {"Invert", {}}, {"Sharpen", {}}, {"Denoise", {}}, {"NightVision", {}},
        {"Mosaic", {{1, f("left", "0")}, {2, f("bottom", "0")}, {3, f("width", "1")}, {4, f("height", "1")}, {5, f("ph", "0.1")}, {6, f("pv", "0.1")}}},
        {"Border", {{1, f("border", "0.08")}, {2, f("color_r", "1")}, {3, f("color_a", "1")}}},
        {"Fisheye", {{1, f("centerx", "0.5")}, {2, f("centery", "0.5")}, {3, f("amount", "2")}, {4, f("radius", "0.4")}}},
        {"Swirl", {{1, f("cx", "0.5")}, {2, f("cy", "0.5")}, {3, f("r", "0.45")}, {4, f("angle", "180")}}},
        {"Magnify", {{1, f("size", "0.3")}, {2, f("mag", "2")}, {3, f("centerx", "0.5")}, {4, f("centery", "0.5")}, {5, f("featheramount", "0.05")}}},
        {"Kaleidoscope", {{1, f("centerx", "0.5")}, {2, f("centery", "0.5")}, {3, f("angleIn", "60")}, {4, f("offsetAngle", "0")}}},
        {"Adjust_rgb", {{1, f("r", "0.3")}}},
        {"Blur_zoom", {{1, f("centerx", "0.5")}, {2, f("centery", "0.5")}, {3, f("sampleSpeed", "2")}}},
        {"Blur_radial", {{1, f("centerx", "0.5")}, {2, f("centery", "0.5")}, {3, f("sampleSpeed", "1")}}},
        {"Blur", {{1, f("sampleSpeed", "1.5")}}},
        {"Offset", {{1, f("offx", "0.3")}, {2, f("offy", "0.2")}, {3, f("blend", "0.5")}}},
        {"Wave", {{1, i("clock", "250")}, {2, i("period", "1000")}, {3, f("x", "0.1")}, {4, f("y", "0")}}},
        {"Screen_blink", {{1, f("r", "1")}, {2, f("g", "1")}, {3, f("b", "1")}, {4, f("a", "0.5")}}},
        {"Scale_shake", {{1, i("clock", "250")}, {2, i("period", "1000")}, {3, f("intensity", "0.3")}}},
        {"Matte", {{1, f("r", "0.5")}, {2, f("g", "0.5")}, {3, f("b", "0.75")}, {4, f("range", "2")}}},
        {"Mirror", {{1, b("bx", "true")}}},
        {"Cover", {}},
        {"Feather", {{1, f("feather", "0.3")}}},
        {"Hsla", {{1, f("alpha", "1")}, {2, f("bright", "0.6")}, {3, f("saturation", "0.2")}, {4, f("contrast", "0.5")}}},
        {"Clip", {{1, f("left", "0.2")}, {2, f("right", "0.2")}, {3, f("up", "0.1")}, {4, f("down", "0.1")}}},
        {"Shadow", {{1, f("a", "0.8")}, {2, f("size", "1")}, {3, i("gram", "6")}, {4, i("angle", "45")}, {5, i("distance", "12")}}},
        {"Adjust_rgb2", {{1, f("p1_r", "0.5")}, {2, f("p4_b", "0.5")}}},
        {"Horse_race_lamp", {{1, f("borderwidth", "8")}, {2, f("offset", "0.2")}}},
        {"rgb_to_yuv", {{1, i("g_Width", "96")}, {2, i("g_Height", "96")}}},
        {"Adjust_rgb3", {{1, f("r", "1")}, {2, f("g", "0")}, {3, f("b", "0")}}},
        {"Roll", {{1, i("rollWay", "1")}, {2, f("offset", "0.25")}}},
        {"Wheel", {{1, f("progress", "0.3")}, {2, b("effectIn", "true")}}},
        {"Cross", {{1, f("progress", "0.4")}, {2, b("effectIn", "true")}}},
        {"Blinds", {{1, f("progress", "0.5")}, {2, b("effectIn", "true")}, {3, i("effectType", "1")}}},
        {"Circular", {{1, f("progress", "0.6")}, {2, b("effectIn", "true")}}},
        {"Close", {{1, f("progress", "0.5")}, {2, b("effectIn", "true")}, {3, i("effectType", "2")}}},
        {"ScrollText", {{1, i("srcTexPerHeight", "96")}, {2, i("srcTexTotalWidth", "96")}, {3, i("dstTexPerHeight", "96")},
                        {4, i("dstTexTotalWidth", "96")}, {5, i("displayTexTotalWidth", "96")}, {6, i("scrollType", "1")},
                        {7, i("offset", "30")}, {8, i("periodLength", "120")}}},
        {"Linear", {{1, i("lineWay", "3")}, {2, f("progress", "0.5")}, {3, b("effectIn", "true")}}},
        {"Chessboard", {{1, f("progress", "0.5")}, {2, b("effectIn", "true")}}},
        {"Sector", {{1, f("progress", "0.3")}, {2, b("effectIn", "true")}}},
    };
}

} // namespace

QImage RenderEffectSheet::draw(RenderGoldenHarness& h, const std::function<bool(const std::string&)>& hasEffect)
{
    const std::vector<Entry> list = entries();
    const RenderObjectId picture = h.picture(kCell, kCell, sheetPicture());
    std::vector<uint32_t> lamp(64 * 4);
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 4; ++y)
            lamp[size_t(y) * 64 + x] = (x / 8) % 2 ? 0xFFFFFF00u : 0xFFFF00FFu;
    const RenderObjectId cover = h.picture(64, 4, lamp);
    const int columns = 8;
    const int rows = int(list.size() + columns - 1) / columns;
    QImage sheet(columns * kCell, rows * kCell, QImage::Format_ARGB32);
    sheet.fill(0xFF303030u);
    for (size_t n = 0; n < list.size(); ++n) {
        const RenderObjectId target = h.target(kCell, kCell, 0xFF303030u);
        std::map<int, EffectParamText> params = list[n].params;
        params[100] = {"g_Long", "FLOAT", std::to_string(kCell)};
        params[101] = {"g_Wide", "FLOAT", std::to_string(kCell)};
        params[102] = {"coverImage", "TEXTURE", std::to_string(cover)};
        EXPECT_EQ(h.draw(picture, RenderGoldenHarness::quad(0, 0, kCell, kCell), list[n].name, "main", nullptr, params),
                  hasEffect(list[n].name))
            << list[n].name;
        const std::vector<uint32_t> pixels = h.pixels(target);
        if (pixels.size() != size_t(kCell) * kCell)
            continue;
        for (int y = 0; y < kCell; ++y)
            std::memcpy(sheet.scanLine(int(n) / columns * kCell + y) + (int(n) % columns) * kCell * 4,
                        pixels.data() + size_t(y) * kCell, kCell * 4);
    }
    return sheet;
}
