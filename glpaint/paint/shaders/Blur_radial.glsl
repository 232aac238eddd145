// The picture and 42 rotations about the centre by steps of sampleSpeed / 2 degrees.
uniform float centerx;
uniform float centery;
uniform float sampleSpeed;

vec4 auto(vec2 t)
{
    float ratio = g_Long != 0.0 ? g_Wide / g_Long : 1.0;
    vec2 c = vec2(centerx, centery);
    vec2 d = t - c;
    vec4 sum = weighted(plain(t));
    for (int k = 1; k <= 42; ++k) {
        float a = float(k) * 0.5 * sampleSpeed * PI / 180.0;
        float cs = cos(a);
        float sn = sin(a);
        vec2 p = vec2(c.x + d.x * cs - ratio * d.y * sn, c.y + (ratio != 0.0 ? d.x * sn / ratio : 0.0) + d.y * cs);
        sum += weighted(plain(p));
    }
    return weightedAverage(sum, 43.0);
}
