// Switch effect: a cross growing from the middle.
uniform float progress;
uniform bool effectIn;

vec4 auto(vec2 t)
{
    bool inside = abs(t.x - 0.5) < progress / 2.0 || abs(t.y - 0.5) < progress / 2.0;
    return wiped(t, effectIn ? inside : !inside);
}
