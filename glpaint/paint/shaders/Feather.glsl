uniform float feather;

vec4 auto(vec2 t)
{
    vec4 c = plain(t);
    c.a *= featherFactor(t, feather);
    return c;
}
