#include "effects/OvCoverShape.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

constexpr int coverEffectType = 2;
const QString separator = QStringLiteral("|");

bool isKnownKind(int kind)
{
    return kind >= CoverShape::Logo && kind <= CoverShape::Transparent;
}

// A whole number of the text, 0 when it is none.
int numberOf(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

// A coordinate as the shape keeps it: single precision widened, 0 for a
// text that is no finite number. Values below the normal range read as 0
// too: written with six digits they would not read back as themselves.
qreal coordinateOf(const QString &text)
{
    bool ok = false;
    const float value = text.toFloat(&ok);
    return ok && std::isnormal(value) ? qreal(value) : 0.0;
}

// -1 (no size) up to the largest side.
int sideOf(const QString &text)
{
    return std::clamp(numberOf(text), -1, CoverShape::largestSide);
}

QString coordinateText(qreal value)
{
    return QString::asprintf("%g", value);
}

// "W_H,x_y,x_y...": the size, then the points, at most the bound of them.
void readPolygon(const QString &field, CoverShape &shape)
{
    const QStringList items = field.split(QLatin1Char(','));
    const QStringList size = items.value(0).split(QLatin1Char('_'));
    shape.size = QSize(sideOf(size.value(0)), sideOf(size.value(1)));
    const int count = std::min<int>(items.size() - 1, CoverShape::largestPointCount);
    shape.points.reserve(count);
    for (int i = 1; i <= count; ++i) {
        const QStringList xy = items.at(i).split(QLatin1Char('_'));
        shape.points.append(QPointF(coordinateOf(xy.value(0)), coordinateOf(xy.value(1))));
    }
}

bool flagOf(const QStringList &parts, int index)
{
    return parts.size() > index && numberOf(parts.at(index)) != 0;
}

bool isFlagText(const QString &text)
{
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

// "11|path|R": the path is everything between the first and the last "|",
// so a path holding "|" comes back whole; without a flag after it, the
// rest of the text is the path.
void readPictureFile(const QStringList &parts, CoverShape &shape)
{
    if (parts.size() >= 3 && isFlagText(parts.last())) {
        shape.picturePath = parts.mid(1, parts.size() - 2).join(separator);
        shape.reverse = numberOf(parts.last()) != 0;
    } else {
        shape.picturePath = parts.mid(1).join(separator);
    }
}

} // namespace

bool CoverShape::operator==(const CoverShape &other) const
{
    return kind == other.kind && size == other.size && points == other.points && reverse == other.reverse
        && picturePath == other.picturePath;
}

QString coverShapeToString(const CoverShape &shape)
{
    QString text = QString::number(shape.kind);
    if (shape.kind == CoverShape::NoPicture)
        return text;
    text += separator;
    if (shape.kind == CoverShape::Polygon) {
        text += QString::number(shape.size.width()) + QLatin1Char('_') + QString::number(shape.size.height());
        for (const QPointF &point : shape.points)
            text += QLatin1Char(',') + coordinateText(point.x()) + QLatin1Char('_') + coordinateText(point.y());
        text += separator;
    } else if (shape.kind == CoverShape::PictureFile) {
        text += shape.picturePath + separator;
    }
    text += shape.reverse ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

void coverShapeFromString(const QString &text, CoverShape &shape)
{
    if (text.isEmpty())
        return;
    CoverShape read;
    const QStringList parts = text.split(separator);
    read.kind = numberOf(parts.at(0));
    if (!isKnownKind(read.kind))
        read.kind = CoverShape::Flower;
    if (read.kind == CoverShape::Polygon) {
        readPolygon(parts.value(1), read);
        read.reverse = flagOf(parts, 2);
    } else if (read.kind == CoverShape::PictureFile) {
        readPictureFile(parts, read);
    } else if (read.kind != CoverShape::NoPicture) {
        // "No picture" carries nothing, not even the flag: its text is the
        // kind alone, so a flag read here would not survive a save.
        read.reverse = flagOf(parts, 1);
    }
    shape = read;
}

void coverShapeFromEffectPacks(const OvDataPack &effects, CoverShape &shape)
{
    for (const OvDataPack &effect : effects.children()) {
        if (effect.value(QStringLiteral("type")).toInt() != coverEffectType)
            continue;
        coverShapeFromString(effect.valueText(QStringLiteral("coverImage")), shape);
    }
}
