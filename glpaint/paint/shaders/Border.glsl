// A frame of the border colour, as wide as a fraction of the picture's width.
uniform float border;
uniform float color_r;
uniform float color_g;
uniform float color_b;
uniform float color_a;

vec4 auto(vec2 t)
{
    float ratio = g_Long != 0.0 ? g_Wide / g_Long : 1.0;
    float y = t.y * ratio;
    if (t.x < border || t.x > 1.0 - border || y < border || y > ratio - border)
        return vec4(color_r, color_g, color_b, color_a);
    return plain(t);
}
