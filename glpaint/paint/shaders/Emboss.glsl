// Relief from the difference of the neighbours on each side of a diagonal.
vec4 auto(vec2 t)
{
    vec2 d = vec2(1.0 / g_Long, 1.0 / g_Wide);
    vec4 s = -plain(t - d) - plain(t + vec2(0.0, -d.y)) - plain(t + vec2(-d.x, 0.0)) + plain(t + vec2(d.x, 0.0))
        + plain(t + vec2(0.0, d.y)) + plain(t + d);
    float grey = (s.r + s.g + s.b) / 3.0 + 0.5;
    return vec4(vec3(grey), plain(t).a);
}
