// The picture doubled minus an eighth of each of its eight neighbours.
vec4 neighbours(vec2 t, vec2 d)
{
    return plain(t + vec2(-d.x, -d.y)) + plain(t + vec2(d.x, -d.y)) + plain(t + vec2(-d.x, d.y))
        + plain(t + vec2(d.x, d.y)) + plain(t + vec2(-d.x, 0.0)) + plain(t + vec2(d.x, 0.0))
        + plain(t + vec2(0.0, -d.y)) + plain(t + vec2(0.0, d.y));
}

vec4 auto(vec2 t)
{
    vec4 c = plain(t);
    vec4 n = neighbours(t, vec2(1.6 / g_Long, 1.6 / g_Wide));
    return vec4(2.0 * c.rgb - 0.125 * n.rgb, c.a);
}
