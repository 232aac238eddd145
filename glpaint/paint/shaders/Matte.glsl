// Chroma key in YUV: colours whose U and V lie within range * 0.08 of the
// key's become transparent, with a soft band of 0.06 beyond.
uniform float r;
uniform float g;
uniform float b;
uniform float range;

vec4 auto(vec2 t)
{
    vec4 c = plain(t);
    vec3 key = rgbToYuv601(vec3(r, g, b));
    vec3 yuv = rgbToYuv601(c.rgb);
    float d = distance(yuv.yz, key.yz);
    float z = range * 0.08;
    if (d <= z)
        return vec4(yuv.x, yuv.x, yuv.x, 0.0);
    float k = min((d - z) / 0.06, 1.0);
    return vec4(yuvToRgb601(vec3(yuv.x, yuv.yz * k)), c.a * k);
}
