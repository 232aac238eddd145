// The main program's colour adjustment with these values (0.5 leaves a value unchanged).
uniform float alpha;
uniform float bright;
uniform float saturation;
uniform float contrast;

vec4 auto(vec2 t)
{
    vec4 c = plain(t);
    vec4 adjusted = colourAdjust(c, bright, saturation, contrast);
    return vec4(adjusted.rgb, c.a * alpha);
}
