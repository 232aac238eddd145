vec4 auto(vec2 t)
{
    vec4 c = plain(t);
    return vec4(0.0, dot(c, vec4(0.375, 0.5, 0.125, 0.0)), 0.0, c.a);
}
