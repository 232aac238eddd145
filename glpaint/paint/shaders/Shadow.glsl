// A drop shadow: the picture scaled by size and moved distance pixels in the
// direction angle, softened over gram pixels at its edges. The bounding box of
// picture and shadow, widened to the picture's aspect, fills the quad.
uniform float r;
uniform float g;
uniform float b;
uniform float a;
uniform float size;
uniform int gram;
uniform int angle;     // degrees
uniform int distance;  // pixels

vec4 auto(vec2 t)
{
    int L = int(g_Long);
    int W = int(g_Wide);
    int sw = int(float(L) * size);
    int sh = int(float(W) * size);
    float turn = float(angle) * PI / 180.0;
    int scx = L / 2 + int(float(distance) * cos(turn));
    int scy = W / 2 + int(float(distance) * sin(turn));
    float left = float(min(0, scx - sw / 2));
    float top = float(min(0, scy - sh / 2));
    float right = float(max(L, scx + sw / 2));
    float bottom = float(max(W, scy + sh / 2));
    if (L > 0 && W > 0) {
        float aw = right - left;
        float ah = bottom - top;
        float aspect = float(L) / float(W);
        if (aw / ah < aspect) {
            float grow = (ah * aspect - aw) / 2.0;
            left -= grow;
            right += grow;
        } else {
            float grow = (aw / aspect - ah) / 2.0;
            top -= grow;
            bottom += grow;
        }
    }
    float X = t.x * (right - left) + left;
    float Y = t.y * (bottom - top) + top;
    if (X >= 0.0 && X < float(L) && Y >= 0.0 && Y < float(W))
        return plain(vec2(X / float(L), Y / float(W)));
    float hx = float(sw) / 2.0 - abs(X - float(scx));
    float hy = float(sh) / 2.0 - abs(Y - float(scy));
    if (hx >= 0.0 && hy >= 0.0) {
        float fx = gram > 0 ? min(1.0, hx / float(gram)) : 1.0;
        float fy = gram > 0 ? min(1.0, hy / float(gram)) : 1.0;
        return vec4(r, g, b, a * fx * fy);
    }
    return vec4(r, g, b, 0.0);
}
