// Draws the effects area's pictures into the folder named on the command
// line; the build runs it and compiles what it writes into the library's
// resources (nothing it draws is committed). Today these are the cover
// masks, each transparent inside its shape and opaque black outside, as the
// player core's cover effect reads them. Adding a picture is one function
// and one row of `pictures` below.
#include "artgen/OvArtOutput.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <functional>

namespace {

constexpr int maskSide = 512;
const QString maskFolder = QStringLiteral("Resources/effect/");

// A mask of the shape the path outlines in a square of maskSide.
QImage maskOf(const QPainterPath &inside)
{
    QImage image(maskSide, maskSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0, 0, 0, 255));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillPath(inside, Qt::transparent);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QRectF square()
{
    return QRectF(0, 0, maskSide, maskSide);
}

QPointF centre()
{
    return square().center();
}

// The polygon of `corners` points on a circle, the first at the top;
// `inner` > 0 puts a point of that radius between each two (a star).
QPainterPath ringPolygon(int corners, qreal radius, qreal inner = 0)
{
    QPolygonF polygon;
    const int steps = inner > 0 ? 2 * corners : corners;
    for (int i = 0; i < steps; ++i) {
        const qreal angle = -M_PI / 2 + 2 * M_PI * i / steps;
        const qreal r = inner > 0 && i % 2 ? inner : radius;
        polygon << centre() + QPointF(r * qCos(angle), r * qSin(angle));
    }
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

QImage logo()
{
    // A ring with a wedge cut upwards into it: our own mark.
    QPainterPath ring;
    ring.addEllipse(centre(), maskSide * 0.45, maskSide * 0.45);
    QPainterPath hole;
    hole.addEllipse(centre(), maskSide * 0.28, maskSide * 0.28);
    QPainterPath wedge;
    wedge.moveTo(centre() + QPointF(-maskSide * 0.16, -maskSide * 0.5));
    wedge.lineTo(centre() + QPointF(0, -maskSide * 0.12));
    wedge.lineTo(centre() + QPointF(maskSide * 0.16, -maskSide * 0.5));
    wedge.closeSubpath();
    return maskOf(ring.subtracted(hole).subtracted(wedge));
}

QImage flower()
{
    QPainterPath petals;
    petals.setFillRule(Qt::WindingFill);
    for (int i = 0; i < 6; ++i) {
        const qreal angle = 2 * M_PI * i / 6;
        const QPointF at = centre() + QPointF(maskSide * 0.3 * qCos(angle), maskSide * 0.3 * qSin(angle));
        petals.addEllipse(at, maskSide * 0.18, maskSide * 0.18);
    }
    petals.addEllipse(centre(), maskSide * 0.22, maskSide * 0.22);
    return maskOf(petals.simplified());
}

QImage rhombus()
{
    QPainterPath path;
    path.addPolygon(QVector<QPointF>{QPointF(maskSide / 2.0, 0), QPointF(maskSide, maskSide / 2.0),
                              QPointF(maskSide / 2.0, maskSide), QPointF(0, maskSide / 2.0)});
    path.closeSubpath();
    return maskOf(path);
}

QImage triangle()
{
    QPainterPath path;
    path.addPolygon(QVector<QPointF>{QPointF(maskSide / 2.0, 0), QPointF(maskSide, maskSide), QPointF(0, maskSide)});
    path.closeSubpath();
    return maskOf(path);
}

QImage hexagon()
{
    return maskOf(ringPolygon(6, maskSide * 0.5));
}

QImage ellipse()
{
    QPainterPath path;
    path.addEllipse(QRectF(0, maskSide * 0.2, maskSide, maskSide * 0.6));
    return maskOf(path);
}

QImage fivePointedStar()
{
    return maskOf(ringPolygon(5, maskSide * 0.5, maskSide * 0.2));
}

QImage heart()
{
    const qreal s = maskSide;
    QPainterPath path;
    path.moveTo(s * 0.5, s * 0.28);
    path.cubicTo(s * 0.5, s * 0.05, s * 0.02, s * 0.02, s * 0.02, s * 0.32);
    path.cubicTo(s * 0.02, s * 0.58, s * 0.3, s * 0.75, s * 0.5, s * 0.96);
    path.cubicTo(s * 0.7, s * 0.75, s * 0.98, s * 0.58, s * 0.98, s * 0.32);
    path.cubicTo(s * 0.98, s * 0.02, s * 0.5, s * 0.05, s * 0.5, s * 0.28);
    path.closeSubpath();
    return maskOf(path);
}

QImage roundedRectangle()
{
    QPainterPath path;
    path.addRoundedRect(square(), maskSide * 0.15, maskSide * 0.15);
    return maskOf(path);
}

QImage circle()
{
    QPainterPath path;
    path.addEllipse(square());
    return maskOf(path);
}

QImage transparent()
{
    QPainterPath path;
    path.addRect(square());
    return maskOf(path);
}

struct Picture
{
    QString file;
    std::function<QImage()> draw;
};

const Picture pictures[] = {
    {maskFolder + "vmd_logo.png", logo},
    {maskFolder + "flower.png", flower},
    {maskFolder + "rhombus.png", rhombus},
    {maskFolder + "triangle.png", triangle},
    {maskFolder + "hexagon.png", hexagon},
    {maskFolder + "ellipse.png", ellipse},
    {maskFolder + "fivepointer.png", fivePointedStar},
    {maskFolder + "heart.png", heart},
    {maskFolder + "rounded.png", roundedRectangle},
    {maskFolder + "circle.png", circle},
    {maskFolder + "transparent.png", transparent},
};

// The resource list of every picture, under the prefix "/effect", so the
// pictures are ":/effect/Resources/effect/<file>".
void writeResourceList(const QString &name)
{
    QFile list(OvArtOutput::root() + QLatin1Char('/') + name);
    QString text = QStringLiteral("<RCC>\n  <qresource prefix=\"/effect\">\n");
    for (const Picture &picture : pictures)
        text += QStringLiteral("    <file>%1</file>\n").arg(picture.file);
    text += QStringLiteral("  </qresource>\n</RCC>\n");
    if (!list.open(QIODevice::WriteOnly) || list.write(text.toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(list.fileName()));
        std::exit(1);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (!OvArtOutput::takeRoot(argc, argv, "picture folder"))
        return 2;
    for (const Picture &picture : pictures)
        OvArtOutput::save(picture.draw(), picture.file);
    writeResourceList(QStringLiteral("effect_pictures.qrc"));
    return 0;
}
