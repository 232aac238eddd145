// The picture plus sixteen rings of neighbours (0.1 to 1.6 pixels away), averaged.
vec4 neighbours(vec2 t, vec2 d)
{
    return plain(t + vec2(-d.x, -d.y)) + plain(t + vec2(d.x, -d.y)) + plain(t + vec2(-d.x, d.y))
        + plain(t + vec2(d.x, d.y)) + plain(t + vec2(-d.x, 0.0)) + plain(t + vec2(d.x, 0.0))
        + plain(t + vec2(0.0, -d.y)) + plain(t + vec2(0.0, d.y));
}

vec4 auto(vec2 t)
{
    vec4 c = plain(t);
    vec3 sum = c.rgb;
    for (int k = 1; k <= 16; ++k) {
        float ring = 0.1 * float(k);
        sum += 0.125 * neighbours(t, vec2(ring / g_Long, ring / g_Wide)).rgb;
    }
    return vec4(sum / 16.0, c.a);
}
