#pragma once
// Qt's own reading of the output records' corner and rectangle texts
// (numbers joined by commas, each piece trimmed and read by Qt), which the
// records' faster reading must match value for value. Header-only, for the
// tests and the fuzz targets alike.
#include "interfaces/PlayerTypes.h"

#include <QRect>
#include <QString>
#include <QVector>

#include <cmath>
#include <cstring>
#include <limits>

namespace OvTest {

// Eight values or more: the first eight, each read as a float, a value that
// is no finite number as 0; fewer: all 0.
inline PointRect qtCornersFromText(const QString &text)
{
    PointRect rect{};
    const QVector<QStringRef> pieces = text.splitRef(QLatin1Char(','), Qt::KeepEmptyParts);
    if (pieces.size() < 8)
        return rect;
    for (int i = 0; i < 8; ++i) {
        const double value = double(pieces.at(i).trimmed().toFloat());
        (i % 2 ? rect.pt[i / 2].y : rect.pt[i / 2].x) = std::isfinite(value) ? value : 0.0;
    }
    return rect;
}

// Four values or more: x, y, width, height, each read as an int; fewer, or a
// right or bottom edge outside the int range: the null rectangle.
inline QRect qtRectFromText(const QString &text)
{
    const QVector<QStringRef> pieces = text.splitRef(QLatin1Char(','));
    if (pieces.size() < 4)
        return QRect();
    const qint64 left = pieces.at(0).trimmed().toInt(), top = pieces.at(1).trimmed().toInt();
    const qint64 width = pieces.at(2).trimmed().toInt(), height = pieces.at(3).trimmed().toInt();
    const auto fits = [](qint64 value) {
        return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    };
    if (!fits(left + width - 1) || !fits(top + height - 1))
        return QRect();
    return QRect(int(left), int(top), int(width), int(height));
}

// Bit for bit, so that the sign of a zero counts.
inline bool sameCorners(const PointRect &a, const PointRect &b)
{
    return std::memcmp(&a, &b, sizeof(PointRect)) == 0;
}

} // namespace OvTest
