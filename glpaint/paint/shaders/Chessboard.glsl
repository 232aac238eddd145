// Switch effect: a ten by ten chessboard of growing squares.
uniform float progress;
uniform bool effectIn;

vec4 auto(vec2 t)
{
    bool inside = fract(10.0 * t.x) < progress && fract(10.0 * t.y) < progress;
    return wiped(t, effectIn ? inside : !inside);
}
