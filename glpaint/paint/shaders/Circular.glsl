// Switch effect: a circle growing from the middle to the corners.
uniform float progress;
uniform bool effectIn;

vec4 auto(vec2 t)
{
    vec2 d = (t - vec2(0.5)) * vec2(g_TexWidth, g_TexHeight);
    float corner = 0.5 * length(vec2(g_TexWidth, g_TexHeight));
    float s = corner > 0.0 ? length(d) / corner : 0.0;
    return wiped(t, effectIn ? s < progress : !(s < progress));
}
