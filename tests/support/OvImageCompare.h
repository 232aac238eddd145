#pragma once
// Picture comparison for the suites that read frames back: the PSNR of two
// pictures of one size over their red, green and blue channels. Header-only,
// like the other helpers of this folder.
#include <QImage>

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

}
