#include "d3d9/D3DXPictureEffects.h"

#include "d3d9/D3DXPictureEffectPrograms.h"

using namespace D3DXColor;

namespace D3DXPictureEffectPrograms {

namespace {

using T = D3DXParameterType;

using Params = std::vector<std::pair<const char*, T>>;

// Clockwise angle of (u - 0.5, v - 0.5) from straight up, 0 .. 360 degrees.
float clockAngle(float u, float v)
{
    float a = std::atan2(u - 0.5f, -(v - 0.5f)) * 180.0f / kPi;
    return a < 0 ? a + 360.0f : a;
}

// A wipe: shows the picture where visible(u, v, progress) says so.
template <class Visible>
D3DXProgramFactory wipe(Visible visible)
{
    return [visible](const ID3DXEffect& e) {
        auto base = std::make_shared<PictureBase>(e);
        const float p = e.floatValue("progress");
        const bool in = e.boolValue("effectIn");
        const int type = e.intValue("effectType");
        const int way = e.intValue("lineWay");
        return makePixelFunction([base, p, in, type, way, visible](const D3DXPixelInput& px) {
            return visible(*base, px.u, px.v, p, in, type, way) ? base->s(px.u, px.v) : transparent();
        });
    };
}

struct Entry {
    const char* name;
    Params params;
    D3DXProgramFactory program;
    D3DTEXTUREFILTERTYPE filter;
};

bool wheelVisible(const PictureBase&, float u, float v, float p, bool in, int, int)
{
    const float a = clockAngle(u, v);
    return in ? a < 360 * p : a > 360 * p;
}

bool crossVisible(const PictureBase&, float u, float v, float p, bool in, int, int)
{
    const bool inside = std::fabs(u - 0.5f) < p / 2 || std::fabs(v - 0.5f) < p / 2;
    return in ? inside : !inside;
}

bool blindsVisible(const PictureBase&, float u, float v, float p, bool in, int type, int)
{
    const float t = fract(10 * (type == 1 ? u : v));
    return in ? t < p : !(t < p);
}

bool circularVisible(const PictureBase& b, float u, float v, float p, bool in, int, int)
{
    const float dx = (u - 0.5f) * b.texW, dy = (v - 0.5f) * b.texH;
    const float half = 0.5f * std::sqrt(b.texW * b.texW + b.texH * b.texH);
    const float t = half > 0 ? std::sqrt(dx * dx + dy * dy) / half : 0.0f;
    return in ? t < p : !(t < p);
}

bool closeVisible(const PictureBase&, float u, float v, float p, bool in, int type, int)
{
    const float t = std::fabs((type == 1 ? u : v) - 0.5f) / 0.5f;
    return in ? t < p : !(t < p);
}

bool linearVisible(const PictureBase&, float u, float v, float p, bool in, int, int way)
{
    const float t = way == 1 ? u : (way == 2 ? 1 - u : (way == 3 ? v : 1 - v));
    return in ? t < p : t > p;
}

bool chessboardVisible(const PictureBase&, float u, float v, float p, bool in, int, int)
{
    const bool inside = fract(10 * u) < p && fract(10 * v) < p;
    return in ? inside : !inside;
}

bool sectorVisible(const PictureBase&, float u, float v, float p, bool in, int, int)
{
    const float a = clockAngle(u, v);
    return in ? (a < 180 * p || a > 360 - 180 * p) : (180 * p < a && a < 360 - 180 * p);
}

const Params kWipe = {{"progress", T::Float}, {"effectIn", T::Bool}};

const Params kWipeTyped = {{"progress", T::Float}, {"effectIn", T::Bool}, {"effectType", T::Int}};

const Entry* entryFor(int id)
{
    static const std::vector<Entry> entries = {
        {"Emboss", {}, emboss(), D3DTEXF_LINEAR},
        {"Invert", {}, simple([](const D3D9Color& c) { return D3D9Color{1 - c.r, 1 - c.g, 1 - c.b, c.a}; }), D3DTEXF_LINEAR},
        {"Sharpen", {}, sharpen(), D3DTEXF_LINEAR},
        {"Denoise", {}, denoise(), D3DTEXF_LINEAR},
        {"NightVision", {}, simple([](const D3D9Color& c) {
             return D3D9Color{0, 0.375f * c.r + 0.5f * c.g + 0.125f * c.b, 0, c.a};
         }), D3DTEXF_LINEAR},
        {"Mosaic", {{"bottom", T::Float}, {"left", T::Float}, {"width", T::Float}, {"height", T::Float},
                    {"ph", T::Float}, {"pv", T::Float}}, mosaic(), D3DTEXF_LINEAR},
        {"Border", {{"border", T::Float}, {"color_r", T::Float}, {"color_g", T::Float}, {"color_b", T::Float},
                    {"color_a", T::Float}}, border(), D3DTEXF_LINEAR},
        {"Fisheye", {{"centerx", T::Float}, {"centery", T::Float}, {"amount", T::Float}, {"radius", T::Float}},
         fisheye(), D3DTEXF_LINEAR},
        {"Swirl", {{"cx", T::Float}, {"cy", T::Float}, {"r", T::Float}, {"angle", T::Float}}, swirl(), D3DTEXF_LINEAR},
        {"Magnify", {{"size", T::Float}, {"mag", T::Float}, {"centerx", T::Float}, {"centery", T::Float},
                     {"featheramount", T::Float}}, magnify(), D3DTEXF_LINEAR},
        {"Kaleidoscope", {{"centerx", T::Float}, {"centery", T::Float}, {"angleIn", T::Float}, {"offsetAngle", T::Float}},
         kaleidoscope(), D3DTEXF_LINEAR},
        {"Adjust_rgb", {{"r", T::Float}, {"g", T::Float}, {"b", T::Float}}, adjustRgb(), D3DTEXF_LINEAR},
        {"Blur_zoom", {{"centerx", T::Float}, {"centery", T::Float}, {"sampleSpeed", T::Float}}, blurZoom(), D3DTEXF_LINEAR},
        {"Blur_radial", {{"centerx", T::Float}, {"centery", T::Float}, {"sampleSpeed", T::Float}}, blurRadial(), D3DTEXF_LINEAR},
        {"Blur", {{"sampleSpeed", T::Float}}, blur(), D3DTEXF_LINEAR},
        {"Offset", {{"offx", T::Float}, {"offy", T::Float}, {"blend", T::Float}}, offsetEffect(), D3DTEXF_LINEAR},
        {"Wave", {{"clock", T::Int}, {"period", T::Int}, {"x", T::Float}, {"y", T::Float}}, wave(), D3DTEXF_LINEAR},
        {"Screen_blink", {{"r", T::Float}, {"g", T::Float}, {"b", T::Float}, {"a", T::Float}}, screenBlink(), D3DTEXF_LINEAR},
        {"Scale_shake", {{"clock", T::Int}, {"period", T::Int}, {"intensity", T::Float}}, scaleShake(), D3DTEXF_LINEAR},
        {"Matte", {{"r", T::Float}, {"g", T::Float}, {"b", T::Float}, {"range", T::Float}}, matte(), D3DTEXF_LINEAR},
        {"Mirror", {{"bx", T::Bool}, {"by", T::Bool}}, mirror(), D3DTEXF_LINEAR},
        {"Cover", {{"coverImage", T::Texture}, {"reverse", T::Bool}}, cover(), D3DTEXF_LINEAR},
        {"Feather", {{"feather", T::Float}}, feather(), D3DTEXF_LINEAR},
        {"Hsla", {{"alpha", T::Float}, {"bright", T::Float}, {"saturation", T::Float}, {"contrast", T::Float}}, hsla(), D3DTEXF_LINEAR},
        {"Clip", {{"stretch", T::Bool}, {"left", T::Float}, {"right", T::Float}, {"up", T::Float}, {"down", T::Float}},
         clip(), D3DTEXF_LINEAR},
        {"Shadow", {{"r", T::Float}, {"g", T::Float}, {"b", T::Float}, {"a", T::Float}, {"size", T::Float},
                    {"gram", T::Int}, {"angle", T::Int}, {"distance", T::Int}}, shadow(), D3DTEXF_LINEAR},
        {"Adjust_rgb2", {{"p0_r", T::Float}, {"p0_g", T::Float}, {"p0_b", T::Float}, {"p1_r", T::Float},
                         {"p1_g", T::Float}, {"p1_b", T::Float}, {"p2_r", T::Float}, {"p2_g", T::Float},
                         {"p2_b", T::Float}, {"p3_r", T::Float}, {"p3_g", T::Float}, {"p3_b", T::Float},
                         {"p4_r", T::Float}, {"p4_g", T::Float}, {"p4_b", T::Float}}, adjustRgb2(), D3DTEXF_LINEAR},
        {"Horse_race_lamp", {{"coverImage", T::Texture}, {"borderwidth", T::Float}, {"offset", T::Float}},
         horseRaceLamp(), D3DTEXF_LINEAR},
        {"rgb_to_yuv", {{"g_Width", T::Int}, {"g_Height", T::Int}}, rgbToYuvEffect(), D3DTEXF_POINT},
        {"Adjust_rgb3", {{"r", T::Float}, {"g", T::Float}, {"b", T::Float}}, adjustRgb3(), D3DTEXF_LINEAR},
        {"Roll", {{"rollWay", T::Int}, {"offset", T::Float}}, roll(), D3DTEXF_LINEAR},
        {"Wheel", kWipe, wipe(wheelVisible), D3DTEXF_LINEAR},
        {"Cross", kWipe, wipe(crossVisible), D3DTEXF_LINEAR},
        {"Blinds", kWipeTyped, wipe(blindsVisible), D3DTEXF_LINEAR},
        {"Circular", kWipe, wipe(circularVisible), D3DTEXF_LINEAR},
        {"Close", kWipeTyped, wipe(closeVisible), D3DTEXF_LINEAR},
        {"ScrollText", {{"dstTexBackColor", T::Vector}, {"srcTexPerHeight", T::Int}, {"srcTexTotalWidth", T::Int},
                        {"dstTexPerHeight", T::Int}, {"dstTexTotalWidth", T::Int}, {"displayTexTotalWidth", T::Int},
                        {"horAlignment", T::Int}, {"verAlignment", T::Int}, {"periodLength", T::Int},
                        {"scrollType", T::Int}, {"offset", T::Int}}, scrollText(), D3DTEXF_POINT},
        {"Linear", {{"lineWay", T::Int}, {"progress", T::Float}, {"effectIn", T::Bool}}, wipe(linearVisible), D3DTEXF_LINEAR},
        {"Chessboard", kWipe, wipe(chessboardVisible), D3DTEXF_LINEAR},
        {"Sector", kWipe, wipe(sectorVisible), D3DTEXF_LINEAR},
    };
    const int index = id - D3DXPictureEffects::kFirstResource;
    if (index < 0 || index >= int(entries.size()))
        return nullptr;
    return &entries[index];
}

} // namespace

} // namespace D3DXPictureEffectPrograms

bool D3DXPictureEffects::declaration(int resourceId, D3DXEffectDecl* decl)
{
    const D3DXPictureEffectPrograms::Entry* entry = D3DXPictureEffectPrograms::entryFor(resourceId);
    if (!entry || !decl)
        return false;
    *decl = D3DXEffectDecl();
    decl->parameters.push_back({"g_Tex", D3DXParameterType::Texture, entry->filter});
    for (const char* name : {"g_Long", "g_Wide", "g_TexWidth", "g_TexHeight"})
        decl->parameters.push_back({name, D3DXParameterType::Float, D3DTEXF_LINEAR});
    for (const auto& [name, type] : entry->params)
        decl->parameters.push_back({name, type, D3DTEXF_LINEAR});
    D3DXPassDecl pass;
    pass.program = entry->program;
    decl->techniques.push_back({"main", {pass}});
    return true;
}

const char* D3DXPictureEffects::name(int resourceId)
{
    const D3DXPictureEffectPrograms::Entry* entry = D3DXPictureEffectPrograms::entryFor(resourceId);
    return entry ? entry->name : nullptr;
}
