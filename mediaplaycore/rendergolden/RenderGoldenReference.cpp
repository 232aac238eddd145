#include "rendergolden/RenderGoldenReference.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

#include <algorithm>
#include <cmath>
#include <sstream>

namespace RenderGoldenReference {

namespace {

struct Rgba {
    double r, g, b, a;
};

Rgba unpack(uint32_t c)
{
    return {((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0, (c >> 24) / 255.0};
}

int channel(uint32_t c, int shift)
{
    return int((c >> shift) & 255);
}

std::string hex(uint32_t c)
{
    std::ostringstream s;
    s << std::hex << c;
    return s.str();
}

bool close(uint32_t got, uint32_t want, int tolerance, bool checkAlpha)
{
    for (int shift : {0, 8, 16, 24}) {
        if (shift == 24 && !checkAlpha)
            continue;
        if (std::abs(channel(got, shift) - channel(want, shift)) > tolerance)
            return false;
    }
    return true;
}

// Bars in 8-bit Y, U, V.
const int kBars[8][3] = {{180, 128, 128}, {162, 44, 142}, {131, 156, 44}, {112, 72, 58},
                         {84, 184, 198},  {65, 100, 212}, {35, 212, 114}, {16, 128, 128}};

} // namespace

uint32_t pack(double r, double g, double b, double a)
{
    auto to8 = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return to8(a) << 24 | to8(r) << 16 | to8(g) << 8 | to8(b);
}

Check pixelsMatch(std::function<uint32_t(int, int)> reference, int tolerance, std::function<bool(int, int)> mask,
                  bool checkAlpha)
{
    return [=](const std::vector<uint32_t>& pixels, int width, int height) {
        int wrong = 0;
        std::ostringstream first;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (mask && !mask(x, y))
                    continue;
                const uint32_t got = pixels[size_t(y) * width + x], want = reference(x, y);
                if (!close(got, want, tolerance, checkAlpha) && ++wrong <= 3)
                    first << " (" << x << "," << y << "): got " << hex(got) << " want " << hex(want) << ";";
            }
        if (wrong == 0)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << wrong << " pixels differ:" << first.str();
    };
}

Check pixelsAt(std::vector<PixelAt> expected, int tolerance)
{
    return [=](const std::vector<uint32_t>& pixels, int width, int) {
        std::ostringstream wrong;
        for (const PixelAt& p : expected) {
            const uint32_t got = pixels[size_t(p.y) * width + p.x];
            const bool ok = p.alphaOnly ? std::abs(channel(got, 24) - channel(p.colour, 24)) <= tolerance
                                        : close(got, p.colour, tolerance, true);
            if (!ok)
                wrong << " (" << p.x << "," << p.y << "): got " << hex(got) << " want " << hex(p.colour) << ";";
        }
        if (wrong.str().empty())
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "pixels differ:" << wrong.str();
    };
}

GoldenFrame colourBarsFrame(int format)
{
    GoldenFrame f = RenderGoldenHarness::makeFrame(format, kBarsWidth, kBarsHeight);
    if (!f)
        return nullptr;
    for (int y = 0; y < kBarsHeight; ++y)
        for (int x = 0; x < kBarsWidth; ++x) {
            const int* yuv = kBars[x / (kBarsWidth / 8)];
            const uint32_t rgb = colourBar(x / (kBarsWidth / 8));
            uint8_t* row = f->data[0] + y * f->linesize[0];
            switch (format) {
            case AV_PIX_FMT_YUV420P:
            case AV_PIX_FMT_YUVJ420P:
                row[x] = uint8_t(yuv[0]);
                f->data[1][(y / 2) * f->linesize[1] + x / 2] = uint8_t(yuv[1]);
                f->data[2][(y / 2) * f->linesize[2] + x / 2] = uint8_t(yuv[2]);
                break;
            case AV_PIX_FMT_NV12:
                row[x] = uint8_t(yuv[0]);
                f->data[1][(y / 2) * f->linesize[1] + (x & ~1)] = uint8_t(yuv[1]);
                f->data[1][(y / 2) * f->linesize[1] + (x & ~1) + 1] = uint8_t(yuv[2]);
                break;
            case AV_PIX_FMT_RGBA:
                row[4 * x] = uint8_t(rgb >> 16), row[4 * x + 1] = uint8_t(rgb >> 8), row[4 * x + 2] = uint8_t(rgb);
                row[4 * x + 3] = 255;
                break;
            case AV_PIX_FMT_BGRA:
                row[4 * x] = uint8_t(rgb), row[4 * x + 1] = uint8_t(rgb >> 8), row[4 * x + 2] = uint8_t(rgb >> 16);
                row[4 * x + 3] = 255;
                break;
            default:
                return nullptr;
            }
        }
    return f;
}

uint32_t colourBar(int i)
{
    const double y = kBars[i][0] / 255.0, u = (kBars[i][1] - 128) / 255.0, v = (kBars[i][2] - 128) / 255.0;
    return pack(y + 1.140 * v, y - 0.395 * u - 0.581 * v, y + 2.032 * u, 1.0);
}

uint32_t adjusted(uint32_t argb, float brightness, float contrast, float saturation)
{
    const double b = brightness * 0.5 + 0.5, k = contrast * 0.5 + 0.5, s = saturation * 0.5 + 0.5;
    const Rgba c = unpack(argb);
    const double grey = 0.2125 * c.r + 0.7154 * c.g + 0.0721 * c.b;
    double out[3] = {c.r, c.g, c.b};
    for (double& x : out) {
        x = x * 2 * b;
        x = grey + (x - grey) * 2 * s;
        x = 0.5 + (x - 0.5) * 2 * k;
    }
    return pack(out[0], out[1], out[2], c.a);
}

double featherFactor(double u, double v, double feather)
{
    const double h = feather / 2;
    const double fx = std::min((0.5 - std::fabs(u - 0.5)) / h, 1.0);
    const double fy = std::min((0.5 - std::fabs(v - 0.5)) / h, 1.0);
    return std::sin(fx * M_PI / 2) * std::sin(fy * M_PI / 2);
}

uint32_t darkCompensated(uint32_t argb, uint32_t dark)
{
    const Rgba c = unpack(argb), d = unpack(dark);
    return pack(c.r * (1 - d.r) + d.r, c.g * (1 - d.g) + d.g, c.b * (1 - d.b) + d.b, c.a);
}

uint32_t sourceOver(uint32_t src, uint32_t dst)
{
    const Rgba s = unpack(src), d = unpack(dst);
    return pack(s.r * s.a + d.r * (1 - s.a), s.g * s.a + d.g * (1 - s.a), s.b * s.a + d.b * (1 - s.a),
                s.a * s.a + d.a * (1 - s.a));
}

uint32_t premultipliedOverTransparent(uint32_t argb, double a)
{
    const Rgba c = unpack(argb);
    const double alpha = c.a * a;
    return pack(c.r * alpha, c.g * alpha, c.b * alpha, alpha * alpha);
}

uint32_t sampleBilinear(const std::vector<uint32_t>& pixels, int width, int height, double u, double v)
{
    const double x = u * width - 0.5, y = v * height - 0.5;
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    auto at = [&](int px, int py) {
        return unpack(pixels[size_t(std::clamp(py, 0, height - 1)) * width + size_t(std::clamp(px, 0, width - 1))]);
    };
    const Rgba a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    auto mix = [&](double p, double q, double r, double s) {
        return (p * (1 - fx) + q * fx) * (1 - fy) + (r * (1 - fx) + s * fx) * fy;
    };
    return pack(mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a));
}

uint32_t average(uint32_t a, uint32_t b)
{
    const Rgba p = unpack(a), q = unpack(b);
    return pack((p.r + q.r) / 2, (p.g + q.g) / 2, (p.b + q.b) / 2, (p.a + q.a) / 2);
}

uint32_t scaled(uint32_t argb, double factor)
{
    const Rgba c = unpack(argb);
    return pack(c.r * factor, c.g * factor, c.b * factor, c.a);
}

uint32_t withHueOf(uint32_t argb, double r, double g, double b)
{
    const Rgba c = unpack(argb);
    const double y = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    const double u = -0.147 * r - 0.289 * g + 0.436 * b;
    const double v = 0.615 * r - 0.515 * g - 0.100 * b;
    return pack(y + 1.140 * v, y - 0.395 * u - 0.581 * v, y + 2.032 * u, c.a);
}

uint32_t effectPictureAt(int x, int y)
{
    return 0xFF000000u | uint32_t(x * 12) << 16 | uint32_t(y * 12) << 8 | 0x64u;
}

std::vector<uint32_t> effectPicture()
{
    std::vector<uint32_t> p(400);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            p[size_t(y) * 20 + x] = effectPictureAt(x, y);
    return p;
}

QImage halfBlackHalfYellow()
{
    QImage picture(64, 32, QImage::Format_ARGB32);
    picture.fill(0xFF000000u);
    for (int y = 0; y < 32; ++y)
        for (int x = 32; x < 64; ++x)
            picture.setPixel(x, y, 0xFFFFFF00u);
    return picture;
}

QRect inkBox(const std::vector<uint32_t>& pixels, int width, int height, uint32_t background)
{
    QRect box;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[size_t(y) * width + x] != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

std::string describe(const QRect& box)
{
    std::ostringstream s;
    s << box.left() << "," << box.top() << " " << box.width() << "x" << box.height();
    return s.str();
}

} // namespace RenderGoldenReference
