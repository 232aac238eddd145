// Cells of ph x pv inside the region show the colour at their centre.
uniform float left;
uniform float bottom;
uniform float width;
uniform float height;
uniform float ph;
uniform float pv;

vec4 auto(vec2 t)
{
    if (ph > 0.0 && pv > 0.0 && left < t.x && t.x < left + width && bottom < t.y && t.y < bottom + height)
        return plain(vec2((floor(t.x / ph) + 0.5) * ph, (floor(t.y / pv) + 0.5) * pv));
    return plain(t);
}
