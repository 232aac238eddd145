// The picture scaled about its centre by 1 + sin(phase) * intensity.
uniform int clock;
uniform int period;
uniform float intensity;

vec4 auto(vec2 t)
{
    float phase = clockPhase(clock, period);
    float mag = 1.0 + sin(phase) * intensity;
    if (mag == 0.0)
        return vec4(0.0);
    vec2 p = vec2(0.5) + (t - vec2(0.5)) / mag;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0)
        return vec4(0.0);
    return plain(p);
}
