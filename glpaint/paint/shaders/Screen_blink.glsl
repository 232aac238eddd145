// A colour laid over the picture with weight a.
uniform float r;
uniform float g;
uniform float b;
uniform float a;

vec4 auto(vec2 t)
{
    vec4 c = plain(t);
    return vec4(vec3(r, g, b) * a + c.rgb * c.a * (1.0 - a), max(a, c.a));
}
