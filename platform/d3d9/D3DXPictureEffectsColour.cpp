// Colour and mask picture effects: the RGB adjustments, matte, cover,
// feather, HSLA, clip, shadow and the RGB to YUV conversion.
#include "d3d9/D3DXPictureEffectPrograms.h"

using namespace D3DXColor;

namespace D3DXPictureEffectPrograms {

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

} // namespace D3DXPictureEffectPrograms
