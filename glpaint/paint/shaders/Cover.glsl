// The picture's alpha times the cover picture's (or its complement).
uniform bool reverse;
uniform sampler2D coverImage[3];
uniform int coverImageType;

vec4 auto(vec2 t)
{
    vec4 c = plain(t);
    float m = coverImageType == 0 ? 1.0 : SAMPLE(coverImage, coverImageType, t).a;
    c.a *= reverse ? 1.0 - m : m;
    return c;
}
