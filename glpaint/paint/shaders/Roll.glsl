// The picture rolled round by offset (rollWay 1 across, 2 down).
uniform int rollWay;
uniform float offset;

vec4 auto(vec2 t)
{
    vec2 p = t;
    if (rollWay == 1) {
        p.x += offset;
        if (p.x > 1.0)
            p.x -= 1.0;
    } else if (rollWay == 2) {
        p.y += offset;
        if (p.y > 1.0)
            p.y -= 1.0;
    }
    return plain(p);
}
