// 49 samples towards the centre, each offset shrunk by (1 - sampleSpeed * 0.007).
uniform float centerx;
uniform float centery;
uniform float sampleSpeed;

vec4 auto(vec2 t)
{
    vec2 c = vec2(centerx, centery);
    vec2 d = t - c;
    float k = 1.0 - 0.007 * sampleSpeed;
    vec4 sum = vec4(0.0);
    for (int i = 0; i < 49; ++i) {
        sum += weighted(plain(c + d));
        d *= k;
    }
    return weightedAverage(sum, 49.0);
}
