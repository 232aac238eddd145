// Fuzz target: a cover shape's text as a project file's cover effect or a
// peer's effect command carries it. Any text reads into a bounded shape (a
// known kind, at most 8192 a side, at most 40 finite points), and what was
// read writes a text that reads back into the same text.
#include "effects/OvCoverShape.h"

#include "OvFuzzQt.h"

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    CoverShape shape;
    coverShapeFromString(text, shape);
    OvFuzz::require(shape.kind >= CoverShape::Logo && shape.kind <= CoverShape::Transparent);
    OvFuzz::require(shape.size.width() >= -1 && shape.size.width() <= CoverShape::largestSide);
    OvFuzz::require(shape.size.height() >= -1 && shape.size.height() <= CoverShape::largestSide);
    OvFuzz::require(shape.points.size() <= CoverShape::largestPointCount);
    for (const QPointF &point : shape.points)
        OvFuzz::require(std::isfinite(point.x()) && std::isfinite(point.y()));
    const QString written = coverShapeToString(shape);
    CoverShape again;
    coverShapeFromString(written, again);
    OvFuzz::require(again.kind == shape.kind && again.size == shape.size && again.reverse == shape.reverse
                    && again.picturePath == shape.picturePath && again.points.size() == shape.points.size());
    OvFuzz::require(coverShapeToString(again) == written);
    return 0;
}
