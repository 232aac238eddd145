#pragma once
// Picture comparison for the suites that read frames back: the PSNR of two
// pictures of one size over their red, green and blue channels. Header-only,
// like the other helpers of this folder.
#include <QHash>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace OvTest {

// 99 for equal pictures; 0 when the sizes differ or one is empty.
inline double psnr(const QImage &a, const QImage &b)
{
    if (a.isNull() || a.size() != b.size())
        return 0;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
                sum += double(d) * d;
        }
    const double mse = sum / (3.0 * a.width() * a.height());
    return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}


// Pixels of `seen` outside what `picture` holds within `radius` pixels of
// their place, channel by channel, with `rounding` to spare; -1 when the
// sizes differ. For a core that resamples a picture: a one-pixel line lands
// a pixel or two off and blends with its neighbours, but no colour comes in
// that the picture does not have there.
inline int pixelsBeyondNeighbourhood(const QImage &seen, const QImage &picture, int radius = 2, int rounding = 40)
{
    if (seen.size() != picture.size())
        return -1;
    int beyond = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
            for (int dy = -radius; dy <= radius; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    if (!picture.valid(x + dx, y + dy))
                        continue;
                    const QRgb near = picture.pixel(x + dx, y + dy);
                    const int channels[3] = {qRed(near), qGreen(near), qBlue(near)};
                    for (int c = 0; c < 3; ++c) {
                        low[c] = std::min(low[c], channels[c]);
                        high[c] = std::max(high[c], channels[c]);
                    }
                }
            }
            const QRgb pixel = seen.pixel(x, y);
            const int channels[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
            bool inside = true;
            for (int c = 0; c < 3; ++c)
                inside = inside && channels[c] >= low[c] - rounding && channels[c] <= high[c] + rounding;
            beyond += !inside;
        }
    }
    return beyond;
}

// The relative luminance of a colour (sRGB, 0 to 1).
inline double luminance(QRgb colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

// How far what is drawn stands out from its ground: the contrast ratio (1
// to 21) between the picture's commonest colour and the pixel that differs
// most from it. Text is readable from 4.5, a mark from 3.
inline double strongestContrast(const QImage &picture)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y) | 0xff000000u];
    if (counts.isEmpty())
        return 1;
    QRgb ground = counts.constBegin().key();
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        if (it.value() > counts.value(ground))
            ground = it.key();
    const double groundLight = luminance(ground);
    double best = 1;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        const double light = luminance(it.key());
        best = std::max(best, (std::max(light, groundLight) + 0.05) / (std::min(light, groundLight) + 0.05));
    }
    return best;
}

}
