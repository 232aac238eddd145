// A running light along the border band: the position along the border,
// clockwise from the top-left corner, picks a colour of the cover picture.
uniform float borderwidth;  // pixels
uniform float offset;
uniform sampler2D coverImage[3];
uniform int coverImageType;

vec4 auto(vec2 t)
{
    float L = g_Long;
    float W = g_Wide;
    float X = L * t.x;
    float Y = W * t.y;
    float bw = borderwidth;
    bool left = X < bw;
    bool right = X >= L - bw;
    bool top = Y < bw;
    bool bottom = Y >= W - bw;
    if (!(left || right || top || bottom))
        return plain(t);
    float w = L - 2.0 * bw;
    float h = W - 2.0 * bw;
    float dist;
    if (top && left)
        dist = 0.0;
    else if (top && right)
        dist = w;
    else if (bottom && right)
        dist = w + h;
    else if (bottom && left)
        dist = 2.0 * w + h;
    else if (top)
        dist = X - bw;
    else if (right)
        dist = w + Y - bw;
    else if (bottom)
        dist = w + h + (1.0 - t.x) * L - bw;
    else
        dist = 2.0 * w + h + (1.0 - t.y) * W - bw;
    float perimeter = 2.0 * w + 2.0 * h;
    float along = perimeter > 0.0 ? dist / perimeter + offset : offset;
    if (along < 0.0)
        along += 1.0;
    if (along > 1.0)
        along -= 1.0;
    if (coverImageType == 0)
        return vec4(0.0);
    return SAMPLE(coverImage, coverImageType, vec2(along, 0.5));
}
