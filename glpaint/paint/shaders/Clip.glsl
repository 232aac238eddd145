// Cuts the picture's edges away, or stretches what is left over the quad.
uniform bool stretch;
uniform float left;
uniform float right;
uniform float up;
uniform float down;

vec4 auto(vec2 t)
{
    if (stretch)
        return plain(vec2(left + (1.0 - right - left) * t.x, up + (1.0 - down - up) * t.y));
    vec4 c = plain(t);
    if (t.x < left || t.x > 1.0 - right || t.y < up || t.y > 1.0 - down)
        c.a = 0.0;
    return c;
}
