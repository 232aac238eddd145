// The picture turned over left to right (bx) and top to bottom (by), as the
// software renderer's mirror samples it.
uniform bool bx;
uniform bool by;

vec4 auto(vec2 t)
{
    return plain(vec2(bx ? 1.0 - t.x : t.x, by ? 1.0 - t.y : t.y));
}
