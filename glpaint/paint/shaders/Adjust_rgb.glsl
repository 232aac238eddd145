uniform float r;
uniform float g;
uniform float b;

vec4 auto(vec2 t)
{
    vec4 c = plain(t);
    return vec4(c.rgb + vec3(r, g, b), c.a);
}
