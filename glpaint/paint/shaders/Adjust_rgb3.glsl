// The picture's brightness with the hue of the colour (r, g, b).
uniform float r;
uniform float g;
uniform float b;

vec4 auto(vec2 t)
{
    vec4 c = plain(t);
    vec3 key = rgbToYuv601(vec3(r, g, b));
    float y = rgbToYuv601(c.rgb).x;
    return vec4(yuvToRgb601(vec3(y, key.yz)), c.a);
}
