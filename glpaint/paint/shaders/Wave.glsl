// The picture moved along (x, y) by the sine of the clock's phase in the period.
uniform int clock;
uniform int period;
uniform float x;
uniform float y;

vec4 auto(vec2 t)
{
    float phase = 0.0;
    if (period > 0) {
        int m = clock - period * (clock / period);
        if (m < 0)
            m += period;
        phase = float(m) * 2.0 * PI / float(period);
    }
    vec2 p = t + sin(phase) * vec2(x, y);
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0)
        return vec4(0.0);
    return plain(p);
}
