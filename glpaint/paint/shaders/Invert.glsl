vec4 auto(vec2 t)
{
    vec4 c = plain(t);
    return vec4(1.0 - c.rgb, c.a);
}
