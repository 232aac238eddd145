// Switch effect: a straight wipe from one side (lineWay 1 left, 2 right, 3 top, 4 bottom).
uniform int lineWay;
uniform float progress;
uniform bool effectIn;

vec4 auto(vec2 t)
{
    float s = lineWay == 1 ? t.x : (lineWay == 2 ? 1.0 - t.x : (lineWay == 3 ? t.y : 1.0 - t.y));
    return wiped(t, effectIn ? s < progress : s > progress);
}
