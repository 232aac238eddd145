// Switch effect: ten blinds opening (effectType 1 across, else down).
uniform float progress;
uniform bool effectIn;
uniform int effectType;

vec4 auto(vec2 t)
{
    float s = fract(10.0 * (effectType == 1 ? t.x : t.y));
    return wiped(t, effectIn ? s < progress : !(s < progress));
}
