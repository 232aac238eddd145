// The picture shifted by (offx, offy), wrapped around once, blended with itself.
uniform float offx;
uniform float offy;
uniform float blend;

float wrapOnce(float v)
{
    if (v < 0.0)
        v += 1.0;
    if (v > 1.0)
        v -= 1.0;
    return v;
}

vec4 auto(vec2 t)
{
    vec4 shifted = plain(vec2(wrapOnce(t.x - offx), wrapOnce(t.y - offy)));
    return blend * plain(t) + (1.0 - blend) * shifted;
}
