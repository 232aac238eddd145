// Inside the radius the distance from the centre is bent by a power.
uniform float centerx;
uniform float centery;
uniform float amount;
uniform float radius;

vec4 auto(vec2 t)
{
    vec2 c = vec2(centerx, centery);
    vec2 d = t - c;
    float dis = length(d);
    if (radius > 0.0 && dis < radius) {
        float a = atan(d.y, d.x);
        float r = pow(dis / radius, amount) * radius;
        return plain(c + r * vec2(cos(a), sin(a)));
    }
    return plain(t);
}
