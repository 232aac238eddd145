// Mirrored sectors of angleIn degrees around the centre, turned by offsetAngle.
uniform float centerx;
uniform float centery;
uniform float angleIn;
uniform float offsetAngle;

vec4 auto(vec2 t)
{
    const float pi = 3.1415;
    int n = int(2.0 * 360.0 / (angleIn + 0.1));
    float ratio = g_Long != 0.0 ? g_Wide / g_Long : 1.0;
    if (n <= 0 || ratio <= 0.0)
        return plain(t);
    float w = pi / float(n);
    float offset = offsetAngle * pi / 180.0;
    vec2 d = vec2(t.x - centerx, (t.y - centery) * ratio);
    float dis = length(d);
    float a = atan(d.y, d.x);
    if (a < 0.0)
        a += 2.0 * pi;
    a -= offset;
    if (a < 0.0)
        a += 2.0 * pi;
    int k = int(ceil(a / w)) - 1;
    a -= float(k) * w;
    if (k - 2 * (k / 2) != 0)
        a = w - a;
    a += offset;
    return plain(vec2(centerx + dis * cos(a), (centery * ratio + dis * sin(a)) / ratio));
}
