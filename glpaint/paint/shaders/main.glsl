// The main program: one render item drawn with its properties. The function
// named by effectName is the technique: "low" (colour adjustment and alpha),
// "middle" (plus feathering), "high" (plus corner rounding, clipping,
// mirroring, chroma key, cover and coordinate maps), "projector" (the
// deformation mesh), and the plain pictures "NoEffect",
// "TextureColor_2D_Tech" / "TextureColor_3D_Tech" and "TextureOpaque".
uniform float g_fAlpha;
uniform float g_fBrightness;  // 0.5 + brightness * 0.5
uniform float g_fContrast;
uniform float g_fSaturation;
uniform float g_fFeather;
// Worked out once a draw from the values above: the video levels and the
// colour adjustment as one scale of the colour, one of its grey and an
// offset (x, y, z); the item's alpha as a factor of the file's alpha and a
// constant (x, y); the feather's ramp steepness, 2 / feather (0: none).
// Set as the uniforms g_vColourTerms, g_vAlphaTerms and g_fFeatherEdge and
// handed on flat by the vertex stage: a software rasterizer reads a flat
// input with one load a block of fragments, but each uniform past the first
// word of the stage's uniforms with a bounds-checked gather, one load per
// fragment.
flat in vec4 _outColourTerms;
flat in vec2 _outAlphaTerms;
flat in float _outFeatherEdge;
uniform float g_fCircleCorner;
uniform float g_fLeftClip;  // fractions of the texture
uniform float g_fRightClip;
uniform float g_fUpClip;
uniform float g_fDownClip;
uniform float g_fLong;  // the destination's size in pixels, for corner rounding
uniform float g_fWide;
uniform bool g_bEnableFileAlpha;
uniform bool g_bEnable16_235To0_255;
uniform bool g_bHorMirror;
uniform bool g_bVerMirror;
uniform bool g_bClipStretch;
uniform bool g_bEnableMatte;
uniform vec4 g_MatteColor;
uniform float g_fMatteRange;
uniform bool g_bEnableCover;
uniform bool g_bCoverReverse;
uniform sampler2D _textureCover[3];
uniform int _textureCoverType;
uniform bool g_bEnableMap;
uniform sampler2D _textureMap[3];
uniform int _textureMapType;
uniform bool g_bDarkCompensate;
uniform vec4 g_DarkCompColor;
uniform bool g_bEnableForeColor;
uniform vec4 g_ForeColor;
// Four-corner mapping: target position -> bilinear weights -> texture point.
uniform bool g_bFourSample;
uniform mat4 g_matFourSample;
uniform vec4 g_vecFourSampleU;
uniform vec4 g_vecFourSampleV;

// Video levels (16 .. 235) stretched to full range, as one scale and offset.
vec4 videoLevels(vec4 c)
{
    float scale = g_bEnable16_235To0_255 ? 255.0 / 219.0 : 1.0;
    float offset = g_bEnable16_235To0_255 ? -16.0 / 219.0 : 0.0;
    c.rgb = c.rgb * scale + offset;
    return c;
}

vec4 adjusted(vec4 c)
{
    return colourAdjust(c, g_fBrightness, g_fSaturation, g_fContrast);
}

// adjusted(videoLevels(c)) in three operations: the luma weights sum to 1,
// so the levels' scale and offset carry through the grey unchanged.
// Built with COLOUR_SCALE_ONLY for draws whose grey and offset terms are 0
// (brightness alone, full-range video): a software rasterizer runs both
// sides of a branch, so the form is chosen when the program is built.
vec4 levelledAndAdjusted(vec4 c)
{
#ifdef COLOUR_SCALE_ONLY
    return vec4(c.rgb * _outColourTerms.x, 1.0);
#else
    float grey = dot(c.rgb, vec3(0.2125, 0.7154, 0.0721));
    return vec4(c.rgb * _outColourTerms.x + vec3(grey * _outColourTerms.y + _outColourTerms.z), 1.0);
#endif
}

vec4 darkCompensated(vec4 c)
{
    if (g_bDarkCompensate)
        c.rgb = c.rgb * (1.0 - g_DarkCompColor.rgb) + g_DarkCompColor.rgb;
    return c;
}

vec4 covered(vec4 c, vec2 t)
{
    vec4 m = SAMPLE(_textureCover, _textureCoverType, t);
    c.rgb *= m.rgb;
    c.a *= g_bCoverReverse ? 1.0 - m.a : m.a;
    return c;
}

bool cornerCut(vec2 t)
{
    if (g_fCircleCorner <= 0.0)
        return false;
    float hx = 0.5 * g_fLong;
    float hy = 0.5 * g_fWide;
    float dx = abs(g_fLong * t.x - hx);
    float dy = abs(g_fWide * t.y - hy);
    float r = min(hx, hy) * g_fCircleCorner * 0.5;
    float ex = hx - r;
    float ey = hy - r;
    if (ex <= 0.0 || ey <= 0.0 || dx < ex || dy < ey)
        return false;
    return length(vec2(mod(dx, ex), mod(dy, ey))) >= r;
}

float keyedAlpha(vec4 raw, float a)
{
    float d = distance(raw.rgb, g_MatteColor.rgb);
    float z = 0.5 * g_fMatteRange;
    return d <= z ? 0.0 : a * min((d - z) / 0.5, 1.0);
}

vec4 NoEffect(vec2 t)
{
    return plain(t);
}

vec4 TextureColor_2D_Tech(vec2 t)
{
    return plain(t);
}

vec4 TextureColor_3D_Tech(vec2 t)
{
    return plain(t);
}

// The picture as it is but for its alpha, which is not read: a texture the
// stage composed (a window's real texture) drawn whole over the window.
vec4 TextureOpaque(vec2 t)
{
    return vec4(plain(t).rgb, 1.0);
}

vec4 low(vec2 t)
{
    vec4 raw = plain(t);
    vec4 c = levelledAndAdjusted(raw);
    c.a = g_fAlpha * raw.a;
    return c;
}

vec4 middle(vec2 t)
{
    vec4 raw = plain(t);
    vec4 c = levelledAndAdjusted(raw);
#ifdef FILE_ALPHA_ONLY
    c.a = raw.a * edgeFeather(t, _outFeatherEdge);
#else
    c.a = (raw.a * _outAlphaTerms.x + _outAlphaTerms.y) * edgeFeather(t, _outFeatherEdge);
#endif
    return c;
}

vec4 high(vec2 t)
{
    // e: where the fragment lies in the picture (edges, clipping); s: where it samples.
    vec2 e = t;
    if (g_bFourSample) {
        vec4 w = g_matFourSample * vec4(1.0, _outUV1.x, _outUV1.y, _outUV1.x * _outUV1.y);
        e = vec2(dot(w, g_vecFourSampleU), dot(w, g_vecFourSampleV));
    }
    if (g_bHorMirror)
        e.x = 1.0 - e.x;
    if (g_bVerMirror)
        e.y = 1.0 - e.y;
    vec2 s = e;
    if (g_bClipStretch)
        s = vec2(g_fLeftClip + (1.0 - g_fRightClip - g_fLeftClip) * s.x,
                 g_fUpClip + (1.0 - g_fDownClip - g_fUpClip) * s.y);
    if (g_bEnableMap)
        s = SAMPLE(_textureMap, _textureMapType, s).rg;
    vec4 raw = plain(s);
    vec4 c = darkCompensated(raw);
    float a = c.a;
    c = levelledAndAdjusted(c);
    c.a = g_bEnableFileAlpha ? g_fAlpha * a : g_fAlpha;
    c.a *= edgeFeather(e, _outFeatherEdge);
    if (cornerCut(e))
        c.a = 0.0;
    if (!g_bClipStretch
        && (e.x < g_fLeftClip || e.x > 1.0 - g_fRightClip || e.y < g_fUpClip || e.y > 1.0 - g_fDownClip))
        c.a = 0.0;
    if (g_bEnableMatte)
        c.a = keyedAlpha(raw, c.a);
    if (g_bEnableCover)
        c = covered(c, t);
    return c;
}

vec4 projector(vec2 t)
{
    vec4 c = g_bEnableForeColor ? g_ForeColor : vec4(plain(t).rgb, 1.0);
    c = darkCompensated(c);
    if (g_bEnableCover)
        c = covered(c, t);
    float a = c.a;
    c = adjusted(c);
    c.a = a * g_fAlpha;
    return c;
}

vec4 auto(vec2 t)
{
    return high(t);
}
