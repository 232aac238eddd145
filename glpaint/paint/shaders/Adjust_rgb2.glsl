// Adds a colour gradient: p0 at the centre, p1 to p4 at the top-left,
// top-right, bottom-left and bottom-right corners; between two corners by
// the angle around the centre, and from the centre by the distance.
uniform float p0_r;
uniform float p0_g;
uniform float p0_b;
uniform float p1_r;
uniform float p1_g;
uniform float p1_b;
uniform float p2_r;
uniform float p2_g;
uniform float p2_b;
uniform float p3_r;
uniform float p3_g;
uniform float p3_b;
uniform float p4_r;
uniform float p4_g;
uniform float p4_b;
uniform int type;

vec4 auto(vec2 t)
{
    vec3 p0 = vec3(p0_r, p0_g, p0_b);
    vec3 p1 = vec3(p1_r, p1_g, p1_b);
    vec3 p2 = vec3(p2_r, p2_g, p2_b);
    vec3 p3 = vec3(p3_r, p3_g, p3_b);
    vec3 p4 = vec3(p4_r, p4_g, p4_b);
    vec4 c = plain(t);
    float dx = (t.x - 0.5) * g_Long;
    float dy = (t.y - 0.5) * g_Wide;
    float d = sqrt(dx * dx + dy * dy);
    float D = sqrt(g_Long * g_Long + g_Wide * g_Wide) / 2.0;
    vec3 offset = p0;
    if (d > 0.0 && D > 0.0) {
        float angle = acos(clamp(dx / d, -1.0, 1.0));
        if (dy < 0.0)
            angle = 2.0 * PI - angle;
        float corner = acos(clamp((g_Long / 2.0) / D, -1.0, 1.0));
        vec3 c1;
        vec3 c2;
        float k;
        if (angle <= corner || angle > 2.0 * PI - corner) {
            if (angle > 2.0 * PI - corner)
                angle -= 2.0 * PI;
            c1 = p2;
            c2 = p4;
            k = (corner - angle) / (2.0 * corner);
        } else if (angle <= PI - corner) {
            c1 = p4;
            c2 = p3;
            k = (PI - corner - angle) / (PI - 2.0 * corner);
        } else if (angle <= PI + corner) {
            c1 = p3;
            c2 = p1;
            k = (PI + corner - angle) / (2.0 * corner);
        } else {
            c1 = p1;
            c2 = p2;
            k = (2.0 * PI - corner - angle) / (PI - 2.0 * corner);
        }
        float f = d / D;
        offset = k * (f * c1 + (1.0 - f) * p0) + (1.0 - k) * (f * c2 + (1.0 - f) * p0);
    }
    return vec4(c.rgb + offset, c.a);
}
