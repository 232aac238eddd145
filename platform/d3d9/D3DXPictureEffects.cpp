#include "d3d9/D3DXPictureEffects.h"

#include "d3d9/D3DXPixelFunction.h"
#include "d3d9/ID3DXEffect.h"

using namespace D3DXColor;

namespace {

using T = D3DXParameterType;
using Params = std::vector<std::pair<const char*, T>>;

// Parameters every picture effect has, read once per pass.
struct PictureBase {
    D3D9Sampler tex;
    float L, W, texW, texH;
    explicit PictureBase(const ID3DXEffect& e)
        : tex(e.sampler("g_Tex")), L(e.floatValue("g_Long")), W(e.floatValue("g_Wide")),
          texW(e.floatValue("g_TexWidth")), texH(e.floatValue("g_TexHeight"))
    {
    }
    D3D9Color s(float u, float v) const { return tex.sample(u, v); }
    float aspect() const { return L != 0 ? W / L : 1.0f; }
};

float wrapOnce(float t)
{
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    return t;
}

// Clockwise angle of (u - 0.5, v - 0.5) from straight up, 0 .. 360 degrees.
float clockAngle(float u, float v)
{
    float a = std::atan2(u - 0.5f, -(v - 0.5f)) * 180.0f / kPi;
    return a < 0 ? a + 360.0f : a;
}

D3D9Color premultipliedAverage(const D3D9Color* samples, int n)
{
    float r = 0, g = 0, b = 0, a = 0;
    for (int i = 0; i < n; ++i) {
        r += samples[i].r * samples[i].a;
        g += samples[i].g * samples[i].a;
        b += samples[i].b * samples[i].a;
        a += samples[i].a;
    }
    if (a <= 0)
        return {0, 0, 0, 0};
    return {r / a, g / a, b / a, a / float(n)};
}

// A wipe: shows the picture where visible(u, v, progress) says so.
template <class Visible>
D3DXProgramFactory wipe(Visible visible)
{
    return [visible](const ID3DXEffect& e) {
        auto base = std::make_shared<PictureBase>(e);
        const float p = e.floatValue("progress");
        const bool in = e.boolValue("effectIn");
        const int type = e.intValue("effectType");
        const int way = e.intValue("lineWay");
        return makePixelFunction([base, p, in, type, way, visible](const D3DXPixelInput& px) {
            return visible(*base, px.u, px.v, p, in, type, way) ? base->s(px.u, px.v) : transparent();
        });
    };
}

struct Entry {
    const char* name;
    Params params;
    D3DXProgramFactory program;
    D3DTEXTUREFILTERTYPE filter;
};

D3DXProgramFactory emboss()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        return makePixelFunction([b](const D3DXPixelInput& p) {
            const float dx = 1 / b->L, dy = 1 / b->W;
            const D3D9Color s1 = b->s(p.u + dx, p.v), s2 = b->s(p.u, p.v + dy), s3 = b->s(p.u + dx, p.v + dy);
            const D3D9Color s4 = b->s(p.u - dx, p.v - dy), s5 = b->s(p.u, p.v - dy), s6 = b->s(p.u - dx, p.v);
            const float er = s1.r + s2.r + s3.r - s4.r - s5.r - s6.r;
            const float eg = s1.g + s2.g + s3.g - s4.g - s5.g - s6.g;
            const float eb = s1.b + s2.b + s3.b - s4.b - s5.b - s6.b;
            const float grey = (er + eg + eb) / 3 + 0.5f;
            return D3D9Color{grey, grey, grey, b->s(p.u, p.v).a};
        });
    };
}

D3D9Color neighbourSum(const PictureBase& b, float u, float v, float dx, float dy)
{
    const float offsets[8][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    D3D9Color sum;
    for (const auto& o : offsets) {
        const D3D9Color c = b.s(u + o[0] * dx, v + o[1] * dy);
        sum.r += c.r;
        sum.g += c.g;
        sum.b += c.b;
        sum.a += c.a;
    }
    return sum;
}

D3DXProgramFactory sharpen()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        return makePixelFunction([b](const D3DXPixelInput& p) {
            const D3D9Color c = b->s(p.u, p.v);
            const D3D9Color n = neighbourSum(*b, p.u, p.v, 1.6f / b->L, 1.6f / b->W);
            return D3D9Color{2 * c.r - 0.125f * n.r, 2 * c.g - 0.125f * n.g, 2 * c.b - 0.125f * n.b, c.a};
        });
    };
}

D3DXProgramFactory denoise()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        return makePixelFunction([b](const D3DXPixelInput& p) {
            const D3D9Color c = b->s(p.u, p.v);
            D3D9Color a = c;
            for (int k = 0; k < 16; ++k) {
                const float t = 0.1f + 0.1f * float(k);
                const D3D9Color n = neighbourSum(*b, p.u, p.v, t / b->L, t / b->W);
                a.r += 0.125f * n.r;
                a.g += 0.125f * n.g;
                a.b += 0.125f * n.b;
            }
            return D3D9Color{a.r / 16, a.g / 16, a.b / 16, c.a};
        });
    };
}

D3DXProgramFactory simple(D3D9Color (*f)(const D3D9Color&))
{
    return [f](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        return makePixelFunction([b, f](const D3DXPixelInput& p) { return f(b->s(p.u, p.v)); });
    };
}

D3DXProgramFactory mosaic()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        const float bottom = e.floatValue("bottom"), left = e.floatValue("left"), width = e.floatValue("width"),
                    height = e.floatValue("height"), ph = e.floatValue("ph"), pv = e.floatValue("pv");
        return makePixelFunction([=](const D3DXPixelInput& p) {
            if (ph > 0 && pv > 0 && left < p.u && p.u < left + width && bottom < p.v && p.v < bottom + height)
                return b->s((std::floor(p.u / ph) + 0.5f) * ph, (std::floor(p.v / pv) + 0.5f) * pv);
            return b->s(p.u, p.v);
        });
    };
}

D3DXProgramFactory border()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        const float w = e.floatValue("border");
        const D3D9Color c{e.floatValue("color_r"), e.floatValue("color_g"), e.floatValue("color_b"), e.floatValue("color_a")};
        return makePixelFunction([=](const D3DXPixelInput& p) {
            const float q = b->aspect();
            if (p.u < w || p.u > 1 - w || p.v * q < w || p.v * q > q - w)
                return c;
            return b->s(p.u, p.v);
        });
    };
}

D3DXProgramFactory fisheye()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        const float cx = e.floatValue("centerx"), cy = e.floatValue("centery"), amount = e.floatValue("amount"),
                    radius = e.floatValue("radius");
        return makePixelFunction([=](const D3DXPixelInput& p) {
            const float dx = p.u - cx, dy = p.v - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d < radius && radius > 0) {
                const float a = std::atan2(dy, dx);
                const float r = radius * std::pow(d / radius, amount);
                return b->s(cx + r * std::cos(a), cy + r * std::sin(a));
            }
            return b->s(p.u, p.v);
        });
    };
}

D3DXProgramFactory swirl()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        const float cx = e.floatValue("cx"), cy = e.floatValue("cy"), r = e.floatValue("r"),
                    angle = e.floatValue("angle") * kPi / 180.0f;
        return makePixelFunction([=](const D3DXPixelInput& p) {
            const float q = b->aspect();
            const float dx = p.u - cx, dy = p.v * q - cy * q;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d < r && r > 0 && q > 0) {
                const float a = std::atan2(dy, dx) + (r - d) / r * angle;
                return b->s(cx + d * std::cos(a), (cy * q + d * std::sin(a)) / q);
            }
            return b->s(p.u, p.v);
        });
    };
}

D3DXProgramFactory magnify()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        const float size = e.floatValue("size"), mag = e.floatValue("mag"), cx = e.floatValue("centerx"),
                    cy = e.floatValue("centery"), fa = e.floatValue("featheramount");
        return makePixelFunction([=](const D3DXPixelInput& p) {
            const float q = b->aspect();
            const D3D9Color plain = b->s(p.u, p.v);
            const float d = std::sqrt((p.u - cx) * (p.u - cx) + (p.v - cy) * (p.v - cy) * q * q);
            if (d >= size || mag == 0)
                return plain;
            D3D9Color m = b->s(cx + (p.u - cx) / mag, cy + (p.v - cy) / mag);
            if (d > size - fa && fa > 0) {
                const float k = 1 - (d - (size - fa)) / fa;
                m = {k * m.r + (1 - k) * plain.r, k * m.g + (1 - k) * plain.g, k * m.b + (1 - k) * plain.b, m.a};
            }
            m.a = plain.a;
            return m;
        });
    };
}

D3DXProgramFactory kaleidoscope()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        const float cx = e.floatValue("centerx"), cy = e.floatValue("centery");
        const float angleIn = e.floatValue("angleIn"), offset = e.floatValue("offsetAngle") * 3.1415f / 180.0f;
        return makePixelFunction([=](const D3DXPixelInput& p) {
            const int n = int(2 * 360 / (angleIn + 0.1f));
            const float q = b->aspect();
            if (n <= 0 || q <= 0)
                return b->s(p.u, p.v);
            const float w = 3.1415f / float(n);
            const float dx = p.u - cx, dy = p.v * q - cy * q;
            const float d = std::sqrt(dx * dx + dy * dy);
            float a = std::atan2(dy, dx);
            if (a < 0)
                a += 2 * 3.1415f;
            float t = a - offset;
            if (t < 0)
                t += 2 * 3.1415f;
            const int m = int(std::ceil(t / w)) - 1;
            t -= float(m) * w;
            if (m % 2 != 0)
                t = w - t;
            t += offset;
            return b->s(cx + d * std::cos(t), (cy * q + d * std::sin(t)) / q);
        });
    };
}

D3DXProgramFactory adjustRgb()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        const float r = e.floatValue("r"), g = e.floatValue("g"), bl = e.floatValue("b");
        return makePixelFunction([=](const D3DXPixelInput& p) {
            D3D9Color c = b->s(p.u, p.v);
            return D3D9Color{c.r + r, c.g + g, c.b + bl, c.a};
        });
    };
}

D3DXProgramFactory blurZoom()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        const float cx = e.floatValue("centerx"), cy = e.floatValue("centery"), speed = e.floatValue("sampleSpeed");
        return makePixelFunction([=](const D3DXPixelInput& p) {
            D3D9Color samples[49];
            float dx = p.u - cx, dy = p.v - cy;
            const float k = 1 - 0.007f * speed;
            for (int i = 0; i < 49; ++i) {
                samples[i] = b->s(cx + dx, cy + dy);
                dx *= k;
                dy *= k;
            }
            return premultipliedAverage(samples, 49);
        });
    };
}

D3DXProgramFactory blurRadial()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        const float cx = e.floatValue("centerx"), cy = e.floatValue("centery"), speed = e.floatValue("sampleSpeed");
        return makePixelFunction([=](const D3DXPixelInput& p) {
            D3D9Color samples[43];
            const float dx = p.u - cx, dy = p.v - cy;
            const float q = b->aspect();
            samples[0] = b->s(p.u, p.v);
            for (int k = 1; k <= 42; ++k) {
                const float a = float(k) * 0.5f * speed * kPi / 180.0f;
                const float c = std::cos(a), s = std::sin(a);
                samples[k] = b->s(cx + dx * c - q * dy * s, cy + (q != 0 ? dx * s / q : 0) + dy * c);
            }
            return premultipliedAverage(samples, 43);
        });
    };
}

D3DXProgramFactory blur()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        const float speed = e.floatValue("sampleSpeed");
        return makePixelFunction([=](const D3DXPixelInput& p) {
            D3D9Color samples[50];
            samples[0] = b->s(p.u, p.v);
            int i = 1;
            for (int n = 0; n < 7; ++n)
                for (int m = 0; m < 7; ++m)
                    samples[i++] = b->s(p.u + float(n - 3) * speed / b->L, p.v + float(m - 3) * speed / b->W);
            return premultipliedAverage(samples, 50);
        });
    };
}

D3DXProgramFactory offsetEffect()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        const float ox = e.floatValue("offx"), oy = e.floatValue("offy"), blend = e.floatValue("blend");
        return makePixelFunction([=](const D3DXPixelInput& p) {
            const D3D9Color a = b->s(p.u, p.v);
            const D3D9Color t = b->s(wrapOnce(p.u - ox), wrapOnce(p.v - oy));
            return D3D9Color{blend * a.r + (1 - blend) * t.r, blend * a.g + (1 - blend) * t.g,
                             blend * a.b + (1 - blend) * t.b, blend * a.a + (1 - blend) * t.a};
        });
    };
}

float clockPhase(const ID3DXEffect& e)
{
    const int period = e.intValue("period");
    if (period <= 0)
        return 0.0f;
    const int clock = e.intValue("clock");
    const int mod = ((clock % period) + period) % period;
    return float(mod) * 2 * kPi / float(period);
}

D3DXProgramFactory wave()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        const float s = std::sin(clockPhase(e));
        const float x = e.floatValue("x"), y = e.floatValue("y");
        return makePixelFunction([=](const D3DXPixelInput& p) {
            const float u = p.u + s * x, v = p.v + s * y;
            if (u < 0 || u > 1 || v < 0 || v > 1)
                return transparent();
            return b->s(u, v);
        });
    };
}

D3DXProgramFactory screenBlink()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        const float r = e.floatValue("r"), g = e.floatValue("g"), bl = e.floatValue("b"), a = e.floatValue("a");
        return makePixelFunction([=](const D3DXPixelInput& p) {
            const D3D9Color s = b->s(p.u, p.v);
            return D3D9Color{r * a + s.r * s.a * (1 - a), g * a + s.g * s.a * (1 - a), bl * a + s.b * s.a * (1 - a),
                             std::max(a, s.a)};
        });
    };
}

D3DXProgramFactory scaleShake()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        const float m = 1 + std::sin(clockPhase(e)) * e.floatValue("intensity");
        return makePixelFunction([=](const D3DXPixelInput& p) {
            if (m == 0)
                return transparent();
            const float u = 0.5f + (p.u - 0.5f) / m, v = 0.5f + (p.v - 0.5f) / m;
            if (u <= 0 || u >= 1 || v <= 0 || v >= 1)
                return transparent();
            return b->s(u, v);
        });
    };
}

D3DXProgramFactory matte()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        float ky, ku, kv;
        rgbToYuv({e.floatValue("r"), e.floatValue("g"), e.floatValue("b"), 1}, &ky, &ku, &kv);
        const float z = e.floatValue("range") * 0.08f;
        return makePixelFunction([=](const D3DXPixelInput& p) {
            const D3D9Color c = b->s(p.u, p.v);
            float y, u, v;
            rgbToYuv(c, &y, &u, &v);
            if (std::fabs(y - ky) > 0.5f)
                return c;
            const float d = std::sqrt((u - ku) * (u - ku) + (v - kv) * (v - kv));
            if (d <= z)
                return D3D9Color{y, y, y, 0};
            if (d < z + 0.03f)
                return D3D9Color{y, y, y, c.a * (d - z) / 0.03f};
            return c;
        });
    };
}

D3DXProgramFactory mirror()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        const bool bx = e.boolValue("bx"), by = e.boolValue("by");
        return makePixelFunction([=](const D3DXPixelInput& p) { return b->s(bx ? 1 - p.u : p.u, by ? 1 - p.v : p.v); });
    };
}

D3DXProgramFactory cover()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        const D3D9Sampler coverImage = e.sampler("coverImage");
        const bool reverse = e.boolValue("reverse");
        return makePixelFunction([=](const D3DXPixelInput& p) {
            D3D9Color c = b->s(p.u, p.v);
            const float m = coverImage.valid() ? coverImage.sample(p.u, p.v).a : 1.0f;
            c.a *= reverse ? 1 - m : m;
            return c;
        });
    };
}

D3DXProgramFactory feather()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        const float f = e.floatValue("feather");
        return makePixelFunction([=](const D3DXPixelInput& p) {
            D3D9Color c = b->s(p.u, p.v);
            if (f > 0) {
                const float dx = 0.5f - std::fabs(p.u - 0.5f), dy = 0.5f - std::fabs(p.v - 0.5f);
                c.a *= std::sin(std::min(dx / (f / 2), 1.0f) * kPi / 2) * std::sin(std::min(dy / (f / 2), 1.0f) * kPi / 2);
            }
            return c;
        });
    };
}

D3DXProgramFactory hsla()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        const float alpha = e.floatValue("alpha"), bright = e.floatValue("bright"),
                    saturation = e.floatValue("saturation"), contrast = e.floatValue("contrast");
        return makePixelFunction([=](const D3DXPixelInput& p) {
            const D3D9Color c = b->s(p.u, p.v);
            const float gray = 0.2125f * c.r + 0.7154f * c.g + 0.0721f * c.b;
            float f[3] = {c.r * 2 * bright, c.g * 2 * bright, c.b * 2 * bright};
            for (float& x : f) {
                x = gray + (x - gray) * 2 * saturation;
                x = 0.5f + (x - 0.5f) * 2 * contrast;
            }
            return D3D9Color{f[0], f[1], f[2], c.a * alpha};
        });
    };
}

D3DXProgramFactory clip()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        const bool stretch = e.boolValue("stretch");
        const float l = e.floatValue("left"), r = e.floatValue("right"), t = e.floatValue("up"), d = e.floatValue("down");
        return makePixelFunction([=](const D3DXPixelInput& p) {
            if (stretch)
                return b->s(l + (1 - r - l) * p.u, t + (1 - d - t) * p.v);
            D3D9Color c = b->s(p.u, p.v);
            if (p.u < l || p.u > 1 - r || p.v < t || p.v > 1 - d)
                c.a = 0;
            return c;
        });
    };
}

D3DXProgramFactory shadow()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        const D3D9Color colour{e.floatValue("r"), e.floatValue("g"), e.floatValue("b"), e.floatValue("a")};
        const float size = e.floatValue("size");
        const int gram = e.intValue("gram"), distance = e.intValue("distance");
        const float angle = float(e.intValue("angle")) * kPi / 180.0f;
        const int L = int(b->L), W = int(b->W);
        const int sw = int(float(L) * size), sh = int(float(W) * size);
        const int scx = L / 2 + int(float(distance) * std::cos(angle));
        const int scy = W / 2 + int(float(distance) * std::sin(angle));
        float left = float(std::min(0, scx - sw / 2)), top = float(std::min(0, scy - sh / 2));
        float right = float(std::max(L, scx + sw / 2)), bottom = float(std::max(W, scy + sh / 2));
        // Widen the area about its centre to the picture's aspect.
        if (L > 0 && W > 0) {
            const float aw = right - left, ah = bottom - top;
            const float target = float(L) / float(W);
            if (aw / ah < target) {
                const float grow = (ah * target - aw) / 2;
                left -= grow;
                right += grow;
            } else {
                const float grow = (aw / target - ah) / 2;
                top -= grow;
                bottom += grow;
            }
        }
        return makePixelFunction([=](const D3DXPixelInput& p) {
            const float X = p.u * (right - left) + left, Y = p.v * (bottom - top) + top;
            if (X >= 0 && X < float(L) && Y >= 0 && Y < float(W))
                return b->s(X / float(L), Y / float(W));
            const float hx = float(sw) / 2 - std::fabs(X - float(scx));
            const float hy = float(sh) / 2 - std::fabs(Y - float(scy));
            if (hx >= 0 && hy >= 0) {
                const float fx = gram > 0 ? std::min(1.0f, hx / float(gram)) : 1.0f;
                const float fy = gram > 0 ? std::min(1.0f, hy / float(gram)) : 1.0f;
                return D3D9Color{colour.r, colour.g, colour.b, colour.a * fx * fy};
            }
            return D3D9Color{colour.r, colour.g, colour.b, 0};
        });
    };
}

D3DXProgramFactory adjustRgb2()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        D3D9Color pts[5];
        for (int i = 0; i < 5; ++i) {
            const std::string k = "p" + std::to_string(i) + "_";
            pts[i] = {e.floatValue((k + "r").c_str()), e.floatValue((k + "g").c_str()), e.floatValue((k + "b").c_str()), 0};
        }
        return makePixelFunction([=](const D3DXPixelInput& p) {
            constexpr float pi = 3.1415926f;
            D3D9Color c = b->s(p.u, p.v);
            const float dx = (p.u - 0.5f) * b->L, dy = (p.v - 0.5f) * b->W;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float D = std::sqrt(b->L * b->L + b->W * b->W) / 2;
            D3D9Color off = pts[0];
            if (d > 0 && D > 0) {
                float a = std::acos(std::clamp(dx / d, -1.0f, 1.0f));
                if (dy < 0)
                    a = 2 * pi - a;
                const float r = std::acos(std::clamp((b->L / 2) / D, -1.0f, 1.0f));
                D3D9Color c1, c2;
                float t;
                if (a <= r || a > 2 * pi - r) {
                    if (a > 2 * pi - r)
                        a -= 2 * pi;
                    c1 = pts[2], c2 = pts[4], t = (r - a) / (2 * r);
                } else if (a <= pi - r) {
                    c1 = pts[4], c2 = pts[3], t = (pi - r - a) / (pi - 2 * r);
                } else if (a <= pi + r) {
                    c1 = pts[3], c2 = pts[1], t = (pi + r - a) / (2 * r);
                } else {
                    c1 = pts[1], c2 = pts[2], t = (2 * pi - r - a) / (pi - 2 * r);
                }
                const float k = d / D;
                auto mix = [&](float x1, float x2, float x0) { return t * (k * x1 + (1 - k) * x0) + (1 - t) * (k * x2 + (1 - k) * x0); };
                off = {mix(c1.r, c2.r, pts[0].r), mix(c1.g, c2.g, pts[0].g), mix(c1.b, c2.b, pts[0].b), 0};
            }
            return D3D9Color{c.r + off.r, c.g + off.g, c.b + off.b, c.a};
        });
    };
}

D3DXProgramFactory horseRaceLamp()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        const D3D9Sampler coverImage = e.sampler("coverImage");
        const float bw = e.floatValue("borderwidth"), offset = e.floatValue("offset");
        return makePixelFunction([=](const D3DXPixelInput& p) {
            const float L = b->L, W = b->W;
            const float X = L * p.u, Y = W * p.v;
            const bool left = X < bw, right = X >= L - bw, top = Y < bw, bottom = Y >= W - bw;
            if (!(left || right || top || bottom))
                return b->s(p.u, p.v);
            const float w = L - 2 * bw, h = W - 2 * bw;
            float dist;
            if (top && left)
                dist = 0;
            else if (top && right)
                dist = w;
            else if (bottom && right)
                dist = w + h;
            else if (bottom && left)
                dist = 2 * w + h;
            else if (top)
                dist = L * p.u - bw;
            else if (right)
                dist = w + W * p.v - bw;
            else if (bottom)
                dist = w + h + (1 - p.u) * L - bw;
            else
                dist = 2 * w + h + (1 - p.v) * W - bw;
            const float perimeter = 2 * w + 2 * h;
            const float t = wrapOnce(perimeter > 0 ? dist / perimeter + offset : offset);
            return coverImage.valid() ? coverImage.sample(t, 0.5f) : transparent();
        });
    };
}

D3DXProgramFactory rgbToYuvEffect()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        const int gw = e.intValue("g_Width"), gh = e.intValue("g_Height");
        const int outWidth = std::max(1, int(b->L));
        return makePixelFunction([=](const D3DXPixelInput& p) {
            if (gw <= 0 || gh <= 0)
                return transparent();
            const int64_t lumaBytes = int64_t(gw) * gh;
            const int64_t chromaBytes = int64_t(gw / 2) * (gh / 2);
            const int64_t texel = int64_t(p.y) * outWidth + p.x;
            float bytes[4];
            for (int k = 0; k < 4; ++k) {
                const int64_t n = texel * 4 + k;
                if (n >= lumaBytes + 2 * chromaBytes)
                    return transparent();
                float y, u, v;
                if (n < lumaBytes) {
                    const D3D9Color c = b->s((float(n % gw) + 0.5f) / float(gw), (float(n / gw) + 0.5f) / float(gh));
                    rgbToYuv(c, &y, &u, &v);
                    bytes[k] = y;
                } else {
                    const int64_t m = (n - lumaBytes) % std::max<int64_t>(1, chromaBytes);
                    const int cw = std::max(1, gw / 2);
                    const D3D9Color c = b->s((float(2 * (m % cw)) + 1.0f) / float(gw), (float(2 * (m / cw)) + 1.0f) / float(gh));
                    rgbToYuv(c, &y, &u, &v);
                    bytes[k] = (n - lumaBytes < chromaBytes ? u : v) + 0.5f;
                }
            }
            // A texel's bytes 0..3 are its blue, green, red and alpha channels.
            return D3D9Color{bytes[2], bytes[1], bytes[0], bytes[3]};
        });
    };
}

D3DXProgramFactory adjustRgb3()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        float ky, ku, kv;
        rgbToYuv({e.floatValue("r"), e.floatValue("g"), e.floatValue("b"), 1}, &ky, &ku, &kv);
        return makePixelFunction([=](const D3DXPixelInput& p) {
            const D3D9Color c = b->s(p.u, p.v);
            float y, u, v;
            rgbToYuv(c, &y, &u, &v);
            return yuvStandard(y, ku, kv, c.a);
        });
    };
}

D3DXProgramFactory roll()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        const int way = e.intValue("rollWay");
        const float offset = e.floatValue("offset");
        return makePixelFunction([=](const D3DXPixelInput& p) {
            float u = p.u, v = p.v;
            if (way == 1) {
                u += offset;
                if (u > 1)
                    u -= 1;
            } else if (way == 2) {
                v += offset;
                if (v > 1)
                    v -= 1;
            }
            return b->s(u, v);
        });
    };
}

D3DXProgramFactory scrollText()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        const D3DXVECTOR4 back = e.vectorValue("dstTexBackColor");
        const int srcPerHeight = e.intValue("srcTexPerHeight"), srcTotal = e.intValue("srcTexTotalWidth");
        const int dstPerHeight = e.intValue("dstTexPerHeight"), dstTotal = e.intValue("dstTexTotalWidth");
        const int display = e.intValue("displayTexTotalWidth");
        const int hAlignIn = e.intValue("horAlignment"), vAlignIn = e.intValue("verAlignment");
        const int period = e.intValue("periodLength"), type = e.intValue("scrollType"), offset = e.intValue("offset");
        return makePixelFunction([=](const D3DXPixelInput& p) {
            const D3D9Color backColor{back.x, back.y, back.z, back.w};
            int64_t X = int64_t(b->L * p.u), Y = int64_t(b->W * p.v);
            if (dstPerHeight > 0 && Y >= dstPerHeight) {
                X += (Y / dstPerHeight) * int64_t(b->L);
                Y %= dstPerHeight;
            }
            if (X >= dstTotal || dstTotal <= 0)
                return transparent();
            X = X * display / dstTotal;
            const int hAlign = srcTotal > dstTotal ? 1 : hAlignIn;
            const int vAlign = srcPerHeight > dstPerHeight ? 1 : vAlignIn;
            int64_t hOff = 0, vOff = 0;
            if (type == 1)
                hOff = offset;
            else if (type == 2)
                hOff = -offset;
            else if (display > srcTotal)
                hOff = hAlign == 2 ? (display - srcTotal) / 2 : (hAlign == 3 ? display - srcTotal : 0);
            if (type == 3)
                vOff = offset;
            else if (type == 4)
                vOff = -offset;
            else if (dstPerHeight > srcPerHeight)
                vOff = vAlign == 2 ? (dstPerHeight - srcPerHeight) / 2 : (vAlign == 3 ? dstPerHeight - srcPerHeight : 0);
            int64_t x = X - hOff, y = Y - vOff;
            if (period > 0) {
                if (type == 1 || type == 2)
                    x = ((x % period) + period) % period;
                else if (type == 3 || type == 4)
                    y = ((y % period) + period) % period;
            }
            if (x < 0 || x >= srcTotal || y < 0 || y >= srcPerHeight)
                return backColor;
            const int tw = std::max(1, int(b->texW));
            const int64_t column = x % tw, row = (x / tw) * srcPerHeight + y;
            return b->tex.texel(int(column), int(row));
        });
    };
}

bool wheelVisible(const PictureBase&, float u, float v, float p, bool in, int, int)
{
    const float a = clockAngle(u, v);
    return in ? a < 360 * p : a > 360 * p;
}
bool crossVisible(const PictureBase&, float u, float v, float p, bool in, int, int)
{
    const bool inside = std::fabs(u - 0.5f) < p / 2 || std::fabs(v - 0.5f) < p / 2;
    return in ? inside : !inside;
}
bool blindsVisible(const PictureBase&, float u, float v, float p, bool in, int type, int)
{
    const float t = fract(10 * (type == 1 ? u : v));
    return in ? t < p : !(t < p);
}
bool circularVisible(const PictureBase& b, float u, float v, float p, bool in, int, int)
{
    const float dx = (u - 0.5f) * b.texW, dy = (v - 0.5f) * b.texH;
    const float half = 0.5f * std::sqrt(b.texW * b.texW + b.texH * b.texH);
    const float t = half > 0 ? std::sqrt(dx * dx + dy * dy) / half : 0.0f;
    return in ? t < p : !(t < p);
}
bool closeVisible(const PictureBase&, float u, float v, float p, bool in, int type, int)
{
    const float t = std::fabs((type == 1 ? u : v) - 0.5f) / 0.5f;
    return in ? t < p : !(t < p);
}
bool linearVisible(const PictureBase&, float u, float v, float p, bool in, int, int way)
{
    const float t = way == 1 ? u : (way == 2 ? 1 - u : (way == 3 ? v : 1 - v));
    return in ? t < p : t > p;
}
bool chessboardVisible(const PictureBase&, float u, float v, float p, bool in, int, int)
{
    const bool inside = fract(10 * u) < p && fract(10 * v) < p;
    return in ? inside : !inside;
}
bool sectorVisible(const PictureBase&, float u, float v, float p, bool in, int, int)
{
    const float a = clockAngle(u, v);
    return in ? (a < 180 * p || a > 360 - 180 * p) : (180 * p < a && a < 360 - 180 * p);
}

const Params kWipe = {{"progress", T::Float}, {"effectIn", T::Bool}};
const Params kWipeTyped = {{"progress", T::Float}, {"effectIn", T::Bool}, {"effectType", T::Int}};

const Entry* entryFor(int id)
{
    static const std::vector<Entry> entries = {
        {"Emboss", {}, emboss(), D3DTEXF_LINEAR},
        {"Invert", {}, simple([](const D3D9Color& c) { return D3D9Color{1 - c.r, 1 - c.g, 1 - c.b, c.a}; }), D3DTEXF_LINEAR},
        {"Sharpen", {}, sharpen(), D3DTEXF_LINEAR},
        {"Denoise", {}, denoise(), D3DTEXF_LINEAR},
        {"NightVision", {}, simple([](const D3D9Color& c) {
             return D3D9Color{0, 0.375f * c.r + 0.5f * c.g + 0.125f * c.b, 0, c.a};
         }), D3DTEXF_LINEAR},
        {"Mosaic", {{"bottom", T::Float}, {"left", T::Float}, {"width", T::Float}, {"height", T::Float},
                    {"ph", T::Float}, {"pv", T::Float}}, mosaic(), D3DTEXF_LINEAR},
        {"Border", {{"border", T::Float}, {"color_r", T::Float}, {"color_g", T::Float}, {"color_b", T::Float},
                    {"color_a", T::Float}}, border(), D3DTEXF_LINEAR},
        {"Fisheye", {{"centerx", T::Float}, {"centery", T::Float}, {"amount", T::Float}, {"radius", T::Float}},
         fisheye(), D3DTEXF_LINEAR},
        {"Swirl", {{"cx", T::Float}, {"cy", T::Float}, {"r", T::Float}, {"angle", T::Float}}, swirl(), D3DTEXF_LINEAR},
        {"Magnify", {{"size", T::Float}, {"mag", T::Float}, {"centerx", T::Float}, {"centery", T::Float},
                     {"featheramount", T::Float}}, magnify(), D3DTEXF_LINEAR},
        {"Kaleidoscope", {{"centerx", T::Float}, {"centery", T::Float}, {"angleIn", T::Float}, {"offsetAngle", T::Float}},
         kaleidoscope(), D3DTEXF_LINEAR},
        {"Adjust_rgb", {{"r", T::Float}, {"g", T::Float}, {"b", T::Float}}, adjustRgb(), D3DTEXF_LINEAR},
        {"Blur_zoom", {{"centerx", T::Float}, {"centery", T::Float}, {"sampleSpeed", T::Float}}, blurZoom(), D3DTEXF_LINEAR},
        {"Blur_radial", {{"centerx", T::Float}, {"centery", T::Float}, {"sampleSpeed", T::Float}}, blurRadial(), D3DTEXF_LINEAR},
        {"Blur", {{"sampleSpeed", T::Float}}, blur(), D3DTEXF_LINEAR},
        {"Offset", {{"offx", T::Float}, {"offy", T::Float}, {"blend", T::Float}}, offsetEffect(), D3DTEXF_LINEAR},
        {"Wave", {{"clock", T::Int}, {"period", T::Int}, {"x", T::Float}, {"y", T::Float}}, wave(), D3DTEXF_LINEAR},
        {"Screen_blink", {{"r", T::Float}, {"g", T::Float}, {"b", T::Float}, {"a", T::Float}}, screenBlink(), D3DTEXF_LINEAR},
        {"Scale_shake", {{"clock", T::Int}, {"period", T::Int}, {"intensity", T::Float}}, scaleShake(), D3DTEXF_LINEAR},
        {"Matte", {{"r", T::Float}, {"g", T::Float}, {"b", T::Float}, {"range", T::Float}}, matte(), D3DTEXF_LINEAR},
        {"Mirror", {{"bx", T::Bool}, {"by", T::Bool}}, mirror(), D3DTEXF_LINEAR},
        {"Cover", {{"coverImage", T::Texture}, {"reverse", T::Bool}}, cover(), D3DTEXF_LINEAR},
        {"Feather", {{"feather", T::Float}}, feather(), D3DTEXF_LINEAR},
        {"Hsla", {{"alpha", T::Float}, {"bright", T::Float}, {"saturation", T::Float}, {"contrast", T::Float}}, hsla(), D3DTEXF_LINEAR},
        {"Clip", {{"stretch", T::Bool}, {"left", T::Float}, {"right", T::Float}, {"up", T::Float}, {"down", T::Float}},
         clip(), D3DTEXF_LINEAR},
        {"Shadow", {{"r", T::Float}, {"g", T::Float}, {"b", T::Float}, {"a", T::Float}, {"size", T::Float},
                    {"gram", T::Int}, {"angle", T::Int}, {"distance", T::Int}}, shadow(), D3DTEXF_LINEAR},
        {"Adjust_rgb2", {{"p0_r", T::Float}, {"p0_g", T::Float}, {"p0_b", T::Float}, {"p1_r", T::Float},
                         {"p1_g", T::Float}, {"p1_b", T::Float}, {"p2_r", T::Float}, {"p2_g", T::Float},
                         {"p2_b", T::Float}, {"p3_r", T::Float}, {"p3_g", T::Float}, {"p3_b", T::Float},
                         {"p4_r", T::Float}, {"p4_g", T::Float}, {"p4_b", T::Float}}, adjustRgb2(), D3DTEXF_LINEAR},
        {"Horse_race_lamp", {{"coverImage", T::Texture}, {"borderwidth", T::Float}, {"offset", T::Float}},
         horseRaceLamp(), D3DTEXF_LINEAR},
        {"rgb_to_yuv", {{"g_Width", T::Int}, {"g_Height", T::Int}}, rgbToYuvEffect(), D3DTEXF_POINT},
        {"Adjust_rgb3", {{"r", T::Float}, {"g", T::Float}, {"b", T::Float}}, adjustRgb3(), D3DTEXF_LINEAR},
        {"Roll", {{"rollWay", T::Int}, {"offset", T::Float}}, roll(), D3DTEXF_LINEAR},
        {"Wheel", kWipe, wipe(wheelVisible), D3DTEXF_LINEAR},
        {"Cross", kWipe, wipe(crossVisible), D3DTEXF_LINEAR},
        {"Blinds", kWipeTyped, wipe(blindsVisible), D3DTEXF_LINEAR},
        {"Circular", kWipe, wipe(circularVisible), D3DTEXF_LINEAR},
        {"Close", kWipeTyped, wipe(closeVisible), D3DTEXF_LINEAR},
        {"ScrollText", {{"dstTexBackColor", T::Vector}, {"srcTexPerHeight", T::Int}, {"srcTexTotalWidth", T::Int},
                        {"dstTexPerHeight", T::Int}, {"dstTexTotalWidth", T::Int}, {"displayTexTotalWidth", T::Int},
                        {"horAlignment", T::Int}, {"verAlignment", T::Int}, {"periodLength", T::Int},
                        {"scrollType", T::Int}, {"offset", T::Int}}, scrollText(), D3DTEXF_POINT},
        {"Linear", {{"lineWay", T::Int}, {"progress", T::Float}, {"effectIn", T::Bool}}, wipe(linearVisible), D3DTEXF_LINEAR},
        {"Chessboard", kWipe, wipe(chessboardVisible), D3DTEXF_LINEAR},
        {"Sector", kWipe, wipe(sectorVisible), D3DTEXF_LINEAR},
    };
    const int index = id - D3DXPictureEffects::kFirstResource;
    if (index < 0 || index >= int(entries.size()))
        return nullptr;
    return &entries[index];
}

}

bool D3DXPictureEffects::declaration(int resourceId, D3DXEffectDecl* decl)
{
    const Entry* entry = entryFor(resourceId);
    if (!entry || !decl)
        return false;
    *decl = D3DXEffectDecl();
    decl->parameters.push_back({"g_Tex", T::Texture, entry->filter});
    for (const char* name : {"g_Long", "g_Wide", "g_TexWidth", "g_TexHeight"})
        decl->parameters.push_back({name, T::Float, D3DTEXF_LINEAR});
    for (const auto& [name, type] : entry->params)
        decl->parameters.push_back({name, type, D3DTEXF_LINEAR});
    D3DXPassDecl pass;
    pass.program = entry->program;
    decl->techniques.push_back({"main", {pass}});
    return true;
}

const char* D3DXPictureEffects::name(int resourceId)
{
    const Entry* entry = entryFor(resourceId);
    return entry ? entry->name : nullptr;
}
