// Filters and blurs among the built-in picture effects: emboss, invert and
// night vision through one colour function, sharpen, denoise, mosaic, border
// and the zoom, radial and plain blurs.
#include "d3d9/D3DXPictureEffectPrograms.h"

using namespace D3DXColor;

namespace D3DXPictureEffectPrograms {

namespace {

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

} // namespace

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

} // namespace D3DXPictureEffectPrograms
