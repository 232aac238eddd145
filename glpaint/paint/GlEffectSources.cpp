#include "paint/GlEffectSources.h"

#include "paint/GlShaderTexts.h"

#include <map>

int GlEffectSources::resourceFor(const std::string& effect)
{
    static const std::map<std::string, int> table = {
        {"main", 301},         {"Emboss", 302},       {"Invert", 303},        {"Sharpen", 304},
        {"Denoise", 305},      {"NightVision", 306},  {"Mosaic", 307},        {"Border", 308},
        {"Fisheye", 309},      {"Swirl", 310},        {"Magnify", 311},       {"Kaleidoscope", 312},
        {"Adjust_rgb", 313},   {"Blur_zoom", 314},    {"Blur_radial", 315},   {"Blur", 316},
        {"Offset", 317},       {"Wave", 318},         {"Screen_blink", 319},  {"Scale_shake", 320},
        {"Matte", 321},        {"Mirror", 322},       {"Cover", 323},         {"Feather", 324},
        {"Hsla", 325},         {"Clip", 326},         {"Shadow", 327},        {"Adjust_rgb2", 328},
        {"Horse_race_lamp", 329}, {"Adjust_rgb3", 331},
        // The play list's switch effects, as the software renderer numbers them.
        {"Roll", 332},         {"Wheel", 333},        {"Cross", 334},         {"Blinds", 335},
        {"Circular", 336},     {"Close", 337},        {"ScrollText", 338},    {"Linear", 339},
        {"Chessboard", 340},
        {"Sector", 341},
    };
    auto it = table.find(effect);
    return it == table.end() ? 0 : it->second;
}

std::string GlEffectSources::effectText(const std::string& effect)
{
    if (resourceFor(effect) == 0)
        return {};
    const std::string& own = GlShaderTexts::text(effect);
    if (own.empty())
        return {};
    return GlShaderTexts::text("preamble") + "\n" + own;
}

std::string GlEffectSources::header(const std::string& technique)
{
    return "#version 300 es \n#define effectName " + technique + " \n#line 1 \n";
}

std::string GlEffectSources::vertexText(const std::string& technique)
{
    return header(technique) + GlShaderTexts::text("vertex");
}

std::string GlEffectSources::fragmentText(const std::string& technique, const std::string& effectText,
                                          int pictureKind, const std::string& defines)
{
    const std::string kind = pictureKind > 0 ? "#define PICTURE_KIND " + std::to_string(pictureKind) + "\n" : "";
    return header(technique) + kind + defines + effectText + "\nvoid main()\n{\n    _fragColor = effectName(_outUV);\n}\n";
}
