// Geometric and moving picture effects: fisheye, swirl, magnify,
// kaleidoscope, offset, wave, screen blink, scale shake, mirror, the horse
// race lamp, roll and scrolling text.
#include "d3d9/D3DXPictureEffectPrograms.h"

using namespace D3DXColor;

namespace D3DXPictureEffectPrograms {

namespace {

float wrapOnce(float t)
{
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    return t;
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

} // namespace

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

D3DXProgramFactory mirror()
{
    return [](const ID3DXEffect& e) {
        auto b = std::make_shared<PictureBase>(e);
        const bool bx = e.boolValue("bx"), by = e.boolValue("by");
        return makePixelFunction([=](const D3DXPixelInput& p) { return b->s(bx ? 1 - p.u : p.u, by ? 1 - p.v : p.v); });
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

} // namespace D3DXPictureEffectPrograms
