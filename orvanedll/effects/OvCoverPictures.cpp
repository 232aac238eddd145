#include "effects/OvCoverPictures.h"

#include "effects/OvCoverShape.h"
#include "effects/OvMaskImageFile.h"

#include "effects/OvCoverLog.h"

#include <QMap>
#include <QPainter>
#include <QPainterPath>

// The generated pictures live in this library's own resource; naming it
// links it in wherever the shapes are used.
static void registerCoverPictures()
{
    Q_INIT_RESOURCE(effect_pictures);
}

namespace {

const QString pictureFolder = QStringLiteral(":/effect/Resources/effect/");

struct BuiltInPicture
{
    int kind;
    const char *file;
};

constexpr BuiltInPicture builtInPictures[] = {
    {CoverShape::Logo, "vmd_logo.png"},         {CoverShape::Flower, "flower.png"},
    {CoverShape::Rhombus, "rhombus.png"},       {CoverShape::Triangle, "triangle.png"},
    {CoverShape::Hexagon, "hexagon.png"},       {CoverShape::Ellipse, "ellipse.png"},
    {CoverShape::FivePointedStar, "fivepointer.png"}, {CoverShape::Heart, "heart.png"},
    {CoverShape::RoundedRectangle, "rounded.png"}, {CoverShape::Circle, "circle.png"},
    {CoverShape::Transparent, "transparent.png"},
};

// Filled once with every built-in kind and never emptied: the pictures are
// shared by value with whoever holds one.
const QMap<int, QImage> &pictureCache()
{
    static const QMap<int, QImage> cache = [] {
        registerCoverPictures();
        QMap<int, QImage> pictures;
        for (const BuiltInPicture &entry : builtInPictures) {
            const QString path = pictureFolder + QLatin1String(entry.file);
            QImage picture(path, "PNG");
            if (picture.isNull())
                qCWarning(lcCover, "cover picture %s is missing from the resources", qUtf8Printable(path));
            pictures.insert(entry.kind, picture.convertToFormat(QImage::Format_ARGB32));
        }
        return pictures;
    }();
    return cache;
}

// The picture a polygon's mask of the size is drawn into: one of the last
// two masks made on this thread, when nothing else holds it any more, or a
// new one. A drag makes a mask of one size on every move while the mask
// before is still the file's, so the one before that is free by then; a
// fresh 8 MB picture per move cost its page faults, more than the drawing.
// Two masks of the last size made stay held here (16 MB at full HD).
QImage &maskSlot(const QSize &size)
{
    thread_local QImage kept[2];
    thread_local int oldest = 0;
    for (QImage &slot : kept)
        if (slot.size() == size && slot.isDetached())
            return slot;
    QImage &slot = kept[oldest];
    oldest ^= 1;
    return slot;
}

QImage pictureFileMask(const QString &path)
{
    const QImage picture = path.isEmpty() ? QImage() : maskFromImageFile(path);
    return picture.isNull() ? builtInCoverPicture(CoverShape::Transparent) : picture;
}

} // namespace

QImage builtInCoverPicture(int kind)
{
    return pictureCache().value(kind);
}

QImage coverShapePicture(const CoverShape &shape)
{
    switch (shape.kind) {
    case CoverShape::Polygon:
        return maskFromPolygon(shape.size, shape.points);
    case CoverShape::PictureFile:
        return pictureFileMask(shape.picturePath);
    case CoverShape::NoPicture:
        return QImage();
    default:
        return builtInCoverPicture(shape.kind);
    }
}

QImage maskFromPolygon(const QSize &size, const QVector<QPointF> &polygon)
{
    if (!size.isValid() || size.isEmpty())
        return QImage();
    const QSize bounded = size.boundedTo(QSize(CoverShape::largestSide, CoverShape::largestSide));
    // Drawn premultiplied, where QPainter fills fastest: black and clear
    // pixels have the same bytes in both forms, so the picture then only
    // takes the plain form's name. Opaque black everywhere, then the
    // polygon's inside cut out (antialiased at its edges), costs a fill
    // less than painting the area minus the polygon.
    QImage &slot = maskSlot(bounded);
    QImage mask = std::move(slot);
    if (mask.size() == bounded && mask.isDetached())
        mask.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    else
        mask = QImage(bounded, QImage::Format_ARGB32_Premultiplied);
    if (mask.isNull())
        return mask;
    mask.fill(QColor(0, 0, 0, 255));
    if (!polygon.isEmpty()) {
        QPainterPath inside;
        inside.addPolygon(QPolygonF(polygon));
        inside.closeSubpath();
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter.fillPath(inside, QColor(0, 0, 0, 255));
    }
    mask.reinterpretAsFormat(QImage::Format_ARGB32);
    slot = mask;
    return mask;
}
