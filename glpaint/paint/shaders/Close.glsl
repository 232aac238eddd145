// Switch effect: two doors opening from the middle (effectType 1 across, else down).
uniform float progress;
uniform bool effectIn;
uniform int effectType;

vec4 auto(vec2 t)
{
    float s = abs((effectType == 1 ? t.x : t.y) - 0.5) / 0.5;
    return wiped(t, effectIn ? s < progress : !(s < progress));
}
