// The picture moved along (x, y) by the sine of the clock's phase in the period.
uniform int clock;
uniform int period;
uniform float x;
uniform float y;

vec4 auto(vec2 t)
{
    float phase = clockPhase(clock, period);
    vec2 p = t + sin(phase) * vec2(x, y);
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0)
        return vec4(0.0);
    return plain(p);
}
