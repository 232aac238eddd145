// The picture and a 7 x 7 grid of samples sampleSpeed pixels apart.
uniform float sampleSpeed;

vec4 auto(vec2 t)
{
    vec4 sum = weighted(plain(t));
    for (int n = 0; n < 7; ++n)
        for (int m = 0; m < 7; ++m)
            sum += weighted(plain(t + vec2(float(n - 3) * sampleSpeed / g_Long, float(m - 3) * sampleSpeed / g_Wide)));
    return weightedAverage(sum, 50.0);
}
