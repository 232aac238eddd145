// Switch effect: a sector opening both ways from twelve o'clock.
uniform float progress;
uniform bool effectIn;

vec4 auto(vec2 t)
{
    float a = clockAngle(t);
    float edge = 180.0 * progress;
    return wiped(t, effectIn ? (a < edge || a > 360.0 - edge) : (edge < a && a < 360.0 - edge));
}
