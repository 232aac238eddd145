// The picture plus sixteen rings of neighbours (0.1 to 1.6 pixels away), averaged.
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
