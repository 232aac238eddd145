// Switch effect: a clock hand sweeping round from twelve o'clock.
uniform float progress;
uniform bool effectIn;

vec4 auto(vec2 t)
{
    float a = clockAngle(t);
    return wiped(t, effectIn ? a < 360.0 * progress : a > 360.0 * progress);
}
