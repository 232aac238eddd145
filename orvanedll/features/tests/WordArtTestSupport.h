#pragma once
// Shared set-up of the word-art tests: a record with a known font and a
// solid fill, and a clock the test moves by hand.
#include "features/wordart/OvRovivizeRore.h"

namespace WordArtTest {

inline RovivizeRore::OvRovivizeRoreInfo plainInfo(const QString &text, QSize size = QSize(320, 80))
{
    RovivizeRore::OvRovivizeRoreInfo info;
    info.font = QFont(QStringLiteral("DejaVu Sans"));
    info.font.setPixelSize(40);
    info.fillBrush = QBrush(Qt::red);
    info.displaySize = size;
    info.text = text;
    return info;
}

struct ManualClock
{
    qint64 now = 0;
    RovivizeRore::OvRovivizeRore::Clock clock()
    {
        return [this] { return now; };
    }
};

inline int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

} // namespace WordArtTest
