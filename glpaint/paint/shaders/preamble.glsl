// Shared top of every effect text: sampling of each texture kind (with YUV
// converted to RGB), the picture's sizes and the fragment's input and output.
precision highp float;

const int KIND_BGRA = 1;
const int KIND_RGBA = 2;
const int KIND_YUV420 = 3;
const int KIND_NV12 = 7;
const int KIND_DXT1 = 9;
const int KIND_YCOCG_DXT5 = 10;
const int KIND_DXT5 = 12;
const int KIND_FLOAT_MAP = 11;
const float PI = 3.1415926;

uniform sampler2D _texture[3];
uniform int _textureType;
// The picture's size in pixels (sent with the effect's parameters) and the
// texture's size (set by the renderer).
uniform float g_Long;
uniform float g_Wide;
uniform float g_TexWidth;
uniform float g_TexHeight;

in vec2 _outUV;
in vec2 _outUV1;
out vec4 _fragColor;

vec4 yuvToRgb(float y, float u, float v)
{
    return vec4(y + 1.13983 * v, y - 0.39465 * u - 0.58060 * v, y + 2.03211 * u, 1.0);
}

// Scaled YCoCg in DXT5 blocks: Co and Cg in red and green around 128/255,
// their scale in blue (in steps of 8), Y in alpha.
vec4 scaledYCoCgToRgb(vec4 c)
{
    float scale = c.b * (255.0 / 8.0) + 1.0;
    float co = (c.r - 0.50196078) / scale;
    float cg = (c.g - 0.50196078) / scale;
    return vec4(c.a + co - cg, c.a + cg, c.a - co - cg, 1.0);
}

// The colour of a texture of a kind at t; an unknown kind is opaque red.
vec4 sampleKind(sampler2D plane0, sampler2D plane1, sampler2D plane2, int kind, vec2 t)
{
    if (kind == KIND_BGRA || kind == KIND_RGBA || kind == KIND_FLOAT_MAP || kind == KIND_DXT1 || kind == KIND_DXT5)
        return texture(plane0, t);
    if (kind == KIND_YCOCG_DXT5)
        return scaledYCoCgToRgb(texture(plane0, t));
    if (kind == KIND_YUV420)
        return yuvToRgb(texture(plane0, t).r, texture(plane1, t).r - 0.5, texture(plane2, t).r - 0.5);
    if (kind == KIND_NV12) {
        vec2 uv = texture(plane1, t).rg - 0.5;
        return yuvToRgb(texture(plane0, t).r, uv.x, uv.y);
    }
    return vec4(1.0, 0.0, 0.0, 1.0);
}

#define SAMPLE(name, kind, t) sampleKind(name[0], name[1], name[2], kind, t)

// The picture at t. A program built for one kind of picture (PICTURE_KIND
// defined) samples it without asking for the kind on every fragment.
vec4 plain(vec2 t)
{
#if defined(PICTURE_KIND) && (PICTURE_KIND == 1 || PICTURE_KIND == 2 || PICTURE_KIND == 9 || PICTURE_KIND == 11 || PICTURE_KIND == 12)
    return texture(_texture[0], t);
#elif defined(PICTURE_KIND) && PICTURE_KIND == 10
    return scaledYCoCgToRgb(texture(_texture[0], t));
#elif defined(PICTURE_KIND) && PICTURE_KIND == 3
    return yuvToRgb(texture(_texture[0], t).r, texture(_texture[1], t).r - 0.5, texture(_texture[2], t).r - 0.5);
#elif defined(PICTURE_KIND) && PICTURE_KIND == 7
    vec2 uv = texture(_texture[1], t).rg - 0.5;
    return yuvToRgb(texture(_texture[0], t).r, uv.x, uv.y);
#else
    return SAMPLE(_texture, _textureType, t);
#endif
}

// ITU-R BT.601 conversions of the keying effects.
vec3 rgbToYuv601(vec3 c)
{
    return vec3(0.299 * c.r + 0.587 * c.g + 0.114 * c.b, -0.147 * c.r - 0.289 * c.g + 0.436 * c.b,
                0.615 * c.r - 0.515 * c.g - 0.100 * c.b);
}

vec3 yuvToRgb601(vec3 c)
{
    return vec3(c.x + 1.140 * c.z, c.x - 0.395 * c.y - 0.581 * c.z, c.x + 2.032 * c.y);
}

// The colour adjustment of the main program with b, s, c around 0.5
// (0.5 leaves the colour unchanged); alpha becomes 1.
// Brightness scales the colour by 2 b, saturation mixes it with the grey
// (of the colour before scaling) by 2 s, contrast with mid grey by 2 k; the
// three folded into one scale of the colour and one of its grey, worked out
// once from the parameters instead of per fragment.
vec4 colourAdjust(vec4 c, float b, float s, float k)
{
    float grey = dot(c.rgb, vec3(0.2125, 0.7154, 0.0721));
    float scale = 8.0 * b * s * k;
    float greyScale = 2.0 * k * (1.0 - 2.0 * s);
    float offset = 0.5 - k;
    return vec4(c.rgb * scale + vec3(grey * greyScale + offset), 1.0);
}

// sin(x * PI / 2) for x in 0 .. 1 as its odd series to x^7 (off by under
// 0.0002): a software rasterizer's sin() costs several times as much, and
// the feather runs on every fragment of an item.
float quarterSine(float x)
{
    float x2 = x * x;
    return x * (1.5707963 + x2 * (-0.6459641 + x2 * (0.0796926 + x2 * -0.0046817)));
}

// The feather profile with its ramp's steepness given (2 / f for a feather
// f, 0 for none): 1 inside, falling to 0 at the edges over f / 2. A program
// built with FEATHERED is drawn with a feather only, and skips the test.
float edgeFeather(vec2 t, float perEdge)
{
#ifndef FEATHERED
    if (perEdge <= 0.0)
        return 1.0;
#endif
    vec2 ramp = clamp(min(t, 1.0 - t) * perEdge, 0.0, 1.0);
    return quarterSine(ramp.x) * quarterSine(ramp.y);
}

float featherFactor(vec2 t, float f)
{
    return f <= 0.0 ? 1.0 : edgeFeather(t, 2.0 / f);
}

// Alpha-weighted average of n samples: (sum rgb * a / sum a, sum a / n).
vec4 weightedAverage(vec4 sum, float n)
{
    if (sum.a <= 0.0)
        return vec4(0.0);
    return vec4(sum.rgb / sum.a, sum.a / n);
}

vec4 weighted(vec4 c)
{
    return vec4(c.rgb * c.a, c.a);
}

// The phase (0..2 pi) of a millisecond clock in a period of milliseconds.
float clockPhase(int clock, int period)
{
    if (period <= 0)
        return 0.0;
    int m = clock - period * (clock / period);
    if (m < 0)
        m += period;
    return float(m) * 2.0 * PI / float(period);
}

// The sum of the eight neighbours of t at a distance d.
vec4 neighbours(vec2 t, vec2 d)
{
    return plain(t + vec2(-d.x, -d.y)) + plain(t + vec2(d.x, -d.y)) + plain(t + vec2(-d.x, d.y))
        + plain(t + vec2(d.x, d.y)) + plain(t + vec2(-d.x, 0.0)) + plain(t + vec2(d.x, 0.0))
        + plain(t + vec2(0.0, -d.y)) + plain(t + vec2(0.0, d.y));
}

// The clockwise angle of t around the middle from straight up, 0 to 360 degrees.
float clockAngle(vec2 t)
{
    float a = degrees(atan(t.x - 0.5, -(t.y - 0.5)));
    return a < 0.0 ? a + 360.0 : a;
}

// What a switch effect shows: the picture where the wipe lets it through.
vec4 wiped(vec2 t, bool visible)
{
    return visible ? plain(t) : vec4(0.0);
}
