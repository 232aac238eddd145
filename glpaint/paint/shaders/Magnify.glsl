// A round lens of the given size magnifying about its centre, feathered at its rim.
uniform float size;
uniform float mag;
uniform float centerx;
uniform float centery;
uniform float featheramount;

vec4 auto(vec2 t)
{
    float ratio = g_Long != 0.0 ? g_Wide / g_Long : 1.0;
    vec4 p = plain(t);
    vec2 c = vec2(centerx, centery);
    float dis = sqrt((t.x - c.x) * (t.x - c.x) + (t.y - c.y) * (t.y - c.y) * ratio * ratio);
    if (dis >= size || mag == 0.0)
        return p;
    vec4 m = plain(c + (t - c) / mag);
    if (featheramount > 0.0 && dis > size - featheramount) {
        float a = 1.0 - (dis - (size - featheramount)) / featheramount;
        m.rgb = a * m.rgb + (1.0 - a) * p.rgb;
    }
    return vec4(m.rgb, p.a);
}
