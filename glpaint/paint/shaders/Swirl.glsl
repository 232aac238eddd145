// Points near the centre turn further than points near the radius.
uniform float cx;
uniform float cy;
uniform float r;
uniform float angle;  // degrees

vec4 auto(vec2 t)
{
    float ratio = g_Long != 0.0 ? g_Wide / g_Long : 1.0;
    vec2 centre = vec2(cx, cy * ratio);
    vec2 d = vec2(t.x, t.y * ratio) - centre;
    float dis = length(d);
    if (r > 0.0 && ratio > 0.0 && dis < r) {
        float a = atan(d.y, d.x) + (r - dis) / r * angle * 3.141592654 / 180.0;
        vec2 p = centre + dis * vec2(cos(a), sin(a));
        return plain(vec2(p.x, p.y / ratio));
    }
    return plain(t);
}
