// The picture doubled minus an eighth of each of its eight neighbours.
vec4 auto(vec2 t)
{
    vec4 c = plain(t);
    vec4 n = neighbours(t, vec2(1.6 / g_Long, 1.6 / g_Wide));
    return vec4(2.0 * c.rgb - 0.125 * n.rgb, c.a);
}
