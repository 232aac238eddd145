#include "features/wordart/OvRovivizeRoreInfo.h"

#include "datapack/OvVariantStreamReader.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace RovivizeRore {

OvRovivizeRoreInfo::OvRovivizeRoreInfo()
    : text(QCoreApplication::translate("RovivizeRore::OvRovivizeRore", "请输入内容"))
{
    font.setFamily(QCoreApplication::translate("RovivizeRore::OvRovivizeRore", "方正舒体"));
    font.setPointSize(70);
    outlinePen = QPen(QBrush(QColor(255, 255, 255, 60), Qt::SolidPattern), 3.0, Qt::SolidLine, Qt::SquareCap,
                      Qt::BevelJoin);
}

// QBrush compares textures by their cache key: two brushes read from the
// same bytes differ. Textures are compared by their pixels here.
static bool sameBrush(const QBrush &a, const QBrush &b)
{
    if (a.style() != Qt::TexturePattern || b.style() != Qt::TexturePattern)
        return a == b;
    return a.transform() == b.transform()
        && a.textureImage().convertToFormat(QImage::Format_ARGB32_Premultiplied)
        == b.textureImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool OvRovivizeRoreInfo::operator==(const OvRovivizeRoreInfo &o) const
{
    return font == o.font && underline == o.underline && alignment == o.alignment
        && backgroundColor == o.backgroundColor && sameBrush(fillBrush, o.fillBrush) && textureImage == o.textureImage
        && outlineEnabled == o.outlineEnabled && outlinePen == o.outlinePen && shadowEnabled == o.shadowEnabled
        && shadowOffsetX == o.shadowOffsetX && shadowOffsetY == o.shadowOffsetY && shadowBlur == o.shadowBlur
        && shadowColor == o.shadowColor && transitionIndex == o.transitionIndex
        && transitionDuration == o.transitionDuration && stayDuration == o.stayDuration
        && displaySize == o.displaySize && text == o.text && horizontalScroll == o.horizontalScroll
        && scrollOffset == o.scrollOffset && scrollSpeed == o.scrollSpeed && scrollGap == o.scrollGap;
}

static bool within(double value, double low, double high)
{
    return std::isfinite(value) && value >= low && value <= high;
}

static bool imageWithin(const QImage &image, int side)
{
    return image.isNull() || (image.width() <= side && image.height() <= side);
}

static bool finite(const QVector<qreal> &values)
{
    return std::all_of(values.begin(), values.end(), [](qreal v) { return std::isfinite(v); });
}

static bool finiteTransform(const QTransform &t)
{
    return finite({t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()});
}

static bool finiteGradient(const QGradient &g)
{
    for (const QGradientStop &stop : g.stops()) {
        if (!std::isfinite(stop.first))
            return false;
    }
    switch (g.type()) {
    case QGradient::LinearGradient: {
        const auto &linear = static_cast<const QLinearGradient &>(g);
        return finite({linear.start().x(), linear.start().y(), linear.finalStop().x(), linear.finalStop().y()});
    }
    case QGradient::RadialGradient: {
        const auto &radial = static_cast<const QRadialGradient &>(g);
        return finite({radial.center().x(), radial.center().y(), radial.focalPoint().x(), radial.focalPoint().y(),
                       radial.radius()});
    }
    case QGradient::ConicalGradient: {
        const auto &conical = static_cast<const QConicalGradient &>(g);
        return finite({conical.center().x(), conical.center().y(), conical.angle()});
    }
    default:
        return true;
    }
}

// Every number in a brush or pen finite: a NaN never equals itself, so the
// record would not read back as the same, and it paints nothing anyone set.
static bool finiteBrush(const QBrush &brush)
{
    return finiteTransform(brush.transform()) && (!brush.gradient() || finiteGradient(*brush.gradient()));
}

static bool finitePen(const QPen &pen)
{
    return finite({pen.widthF(), pen.miterLimit(), pen.dashOffset()}) && finite(pen.dashPattern())
        && finiteBrush(pen.brush());
}

// The transition table's size; the record keeps no dependency on the table.
static constexpr int transitionCount = 38;

bool OvRovivizeRoreInfo::isSane() const
{
    const QImage texture = fillBrush.style() == Qt::TexturePattern ? fillBrush.textureImage() : QImage();
    return displaySize.width() > 0 && displaySize.height() > 0 && displaySize.width() <= maxSide
        && displaySize.height() <= maxSide && text.size() <= maxTextLength && transitionIndex >= -1
        && transitionIndex < transitionCount && transitionDuration > 0 && transitionDuration <= maxDurationMs
        && stayDuration >= 0 && stayDuration <= maxDurationMs && scrollSpeed >= 0 && scrollSpeed <= maxScroll
        && scrollGap >= 0 && scrollGap <= maxScroll && scrollOffset >= 0 && within(shadowBlur, 0, 1000)
        && within(shadowOffsetX, -maxSide, maxSide) && within(shadowOffsetY, -maxSide, maxSide)
        && within(outlinePen.widthF(), 0, 1000) && font.pointSizeF() <= 2000 && font.pixelSize() <= 4000
        && imageWithin(textureImage, maxTextureSide) && imageWithin(texture, maxTextureSide) && finiteBrush(fillBrush)
        && finitePen(outlinePen);
}

QImage OvRovivizeRoreInfo::boundedTexture(const QImage &picture)
{
    if (picture.width() <= maxTextureSide && picture.height() <= maxTextureSide)
        return picture;
    return picture.scaled(maxTextureSide, maxTextureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void OvRovivizeRoreInfo::boundTextures()
{
    textureImage = boundedTexture(textureImage);
    if (fillBrush.style() != Qt::TexturePattern)
        return;
    const QImage texture = fillBrush.textureImage();
    const QImage bounded = boundedTexture(texture);
    if (bounded.size() == texture.size())
        return;
    const QTransform transform = fillBrush.transform();
    fillBrush = QBrush(bounded);
    fillBrush.setTransform(transform);
}

// The stored form keeps one data-stream version whatever the caller's stream
// says: the fonts, brushes and pens of later versions carry more fields.
class PinnedVersion
{
public:
    explicit PinnedVersion(QDataStream &stream) : m_stream(stream), m_version(stream.version())
    {
        stream.setVersion(OvRovivizeRoreInfo::streamVersion);
    }
    ~PinnedVersion() { m_stream.setVersion(m_version); }

private:
    QDataStream &m_stream;
    int m_version;
};

void writeWordArtStyle(QDataStream &s, const OvRovivizeRoreInfo &info)
{
    const PinnedVersion pinned(s);
    s << qint32(info.alignment) << qint32(info.transitionIndex) << qint32(info.transitionDuration)
      << info.backgroundColor << info.textureImage << info.fillBrush << info.fillBrush << info.font
      << info.outlineEnabled << info.outlinePen << info.shadowBlur << info.shadowColor << info.shadowEnabled
      << info.shadowOffsetX << info.shadowOffsetY << info.displaySize << qint32(info.stayDuration) << info.text
      << info.underline << info.horizontalScroll << qint32(info.scrollOffset) << qint32(info.scrollSpeed)
      << qint32(info.scrollGap);
}

// A stored font or colour that would write back differently (values Qt
// normalises on reading) is refused, so what is read is what is stored again.
template <typename Value>
static bool writesBackTheSame(const Value &value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(OvRovivizeRoreInfo::streamVersion);
    out << value;
    QDataStream in(bytes);
    in.setVersion(OvRovivizeRoreInfo::streamVersion);
    Value again;
    in >> again;
    return in.status() == QDataStream::Ok && again == value;
}

// Qt's readers of colours, pictures, brushes and pens size their buffers by
// the counts the bytes claim; their byte forms are checked first.
template <typename Value>
static void readChecked(OvVariantStreamReader &reader, int typeId, Value &into)
{
    QVariant value;
    if (reader.ok() && reader.readCheckedValue(typeId, value))
        into = value.value<Value>();
}

void readWordArtStyle(QDataStream &s, OvRovivizeRoreInfo &info, QString *why)
{
    const PinnedVersion pinned(s);
    OvVariantStreamReader reader(s);
    OvRovivizeRoreInfo read = info;
    qint32 alignment = 0, transitionIndex = 0, transitionDuration = 0, stayDuration = 0;
    qint32 scrollOffset = 0, scrollSpeed = 0, scrollGap = 0;
    s >> alignment >> transitionIndex >> transitionDuration;
    readChecked(reader, QMetaType::QColor, read.backgroundColor);
    readChecked(reader, QMetaType::QImage, read.textureImage);
    readChecked(reader, QMetaType::QBrush, read.fillBrush);
    readChecked(reader, QMetaType::QBrush, read.fillBrush);
    s >> read.font >> read.outlineEnabled;
    readChecked(reader, QMetaType::QPen, read.outlinePen);
    s >> read.shadowBlur;
    readChecked(reader, QMetaType::QColor, read.shadowColor);
    s >> read.shadowEnabled >> read.shadowOffsetX >> read.shadowOffsetY >> read.displaySize >> stayDuration >> read.text
        >> read.underline >> read.horizontalScroll >> scrollOffset >> scrollSpeed >> scrollGap;
    read.alignment = alignment;
    read.transitionIndex = transitionIndex;
    read.transitionDuration = transitionDuration;
    read.stayDuration = stayDuration;
    read.scrollOffset = scrollOffset;
    read.scrollSpeed = scrollSpeed;
    read.scrollGap = scrollGap;
    if (!reader.streamOk()) {
        if (why)
            *why = reader.errorString();
        return;
    }
    if (!read.isSane() || !writesBackTheSame(read.font) || !writesBackTheSame(read.backgroundColor)
        || !writesBackTheSame(read.shadowColor)) {
        if (why)
            *why = QStringLiteral("the settings are outside the bounds the engine keeps to");
        s.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    info = read;
}

QDataStream &operator<<(QDataStream &stream, const OvRovivizeRoreInfo &info)
{
    writeWordArtStyle(stream, info);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, OvRovivizeRoreInfo &info)
{
    readWordArtStyle(stream, info);
    return stream;
}

} // namespace RovivizeRore
