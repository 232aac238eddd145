// Draws the toolkit's pictures: four-frame button strips (disabled, normal,
// hovered, pressed), the shadow pieces of the framed dialogs, the message-box
// icons and the frames of the loading animation. The pictures are committed;
// this program only runs when their look changes (resources/uikit/make_art.sh).
#include "artgen/OvArtOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

enum FrameState { Disabled, Normal, Hovered, Pressed };

using FramePainter = std::function<void(QPainter &, const QRectF &, FrameState)>;

using OvArtOutput::save;
using OvArtOutput::blank;

QImage strip(int w, int h, const FramePainter &paint)
{
    QImage image = blank(4 * w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(i * w, 0);
        paint(p, QRectF(0, 0, w, h), FrameState(i));
        p.restore();
    }
    return image;
}

// Soft highlight behind a title-bar glyph: light on hover, dark when pressed.
void titleButtonBackground(QPainter &p, const QRectF &r, FrameState s)
{
    QColor fill;
    if (s == Hovered)
        fill = QColor(255, 255, 255, 44);
    else if (s == Pressed)
        fill = QColor(0, 0, 0, 72);
    else
        return;
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 3, 3);
}

QColor titleGlyphColour(FrameState s)
{
    switch (s) {
    case Disabled: return QColor(0x6a, 0x6c, 0x72);
    case Normal: return QColor(0xdc, 0xdf, 0xe4);
    default: return QColor(Qt::white);
    }
}

void drawCross(QPainter &p, const QPointF &c, qreal half, qreal width, const QColor &colour)
{
    QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(c + QPointF(-half, -half), c + QPointF(half, half));
    p.drawLine(c + QPointF(-half, half), c + QPointF(half, -half));
}

void closeStrip()
{
    save(strip(24, 24, [](QPainter &p, const QRectF &r, FrameState s) {
             if (s == Hovered || s == Pressed) {
                 p.setPen(Qt::NoPen);
                 p.setBrush(s == Hovered ? QColor(0xe0, 0x43, 0x43) : QColor(0xb0, 0x2e, 0x2e));
                 p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 3, 3);
             }
             drawCross(p, r.center(), 4.0, 1.6, titleGlyphColour(s));
         }),
         "dialog/btn_close_dis_nor_hot_pre.png");
}

void maximiseStrips()
{
    save(strip(24, 24, [](QPainter &p, const QRectF &r, FrameState s) {
             titleButtonBackground(p, r, s);
             p.setPen(QPen(titleGlyphColour(s), 1.5));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(7.25, 7.25, 9.5, 9.5));
             p.setPen(QPen(titleGlyphColour(s), 2.5));
             p.drawLine(QPointF(7.25, 8.0), QPointF(16.75, 8.0));
         }),
         "dialog/btn_zuidahua_dis_nor_hot_pre.png");
    save(strip(24, 24, [](QPainter &p, const QRectF &r, FrameState s) {
             titleButtonBackground(p, r, s);
             const QColor c = titleGlyphColour(s);
             p.setBrush(Qt::NoBrush);
             p.setPen(QPen(c, 1.4));
             // Back window: only the parts the front window does not cover.
             QPainterPath back;
             back.moveTo(9.5, 9.0);
             back.lineTo(9.5, 6.5);
             back.lineTo(17.5, 6.5);
             back.lineTo(17.5, 14.5);
             back.lineTo(15.0, 14.5);
             p.drawPath(back);
             p.drawRect(QRectF(6.5, 9.5, 8.0, 8.0));
         }),
         "dialog/btn_huanyuan_dis_nor_hot_pre.png");
}

// Close button of the display-station and touch-screen frames, whose title
// bar is white: dark glyph, red disc on hover.
void touchCloseStrip()
{
    save(strip(52, 52, [](QPainter &p, const QRectF &r, FrameState s) {
             QColor glyph(0x50, 0x52, 0x58);
             if (s == Disabled)
                 glyph = QColor(0xc4, 0xc6, 0xca);
             if (s == Hovered || s == Pressed) {
                 p.setPen(Qt::NoPen);
                 p.setBrush(s == Hovered ? QColor(0xe8, 0x11, 0x23) : QColor(0xb5, 0x0e, 0x1c));
                 p.drawEllipse(r.adjusted(5, 5, -5, -5));
                 glyph = Qt::white;
             } else {
                 p.setPen(QPen(QColor(0xd6, 0xd8, 0xdc), 2.0));
                 p.setBrush(Qt::NoBrush);
                 p.drawEllipse(r.adjusted(6, 6, -6, -6));
             }
             drawCross(p, r.center(), 9.0, 3.6, glyph);
         }),
         "display/btn_touchclose_dis_nor_hot_pre.png");
}

void checkStrips()
{
    auto box = [](bool checked) {
        return [checked](QPainter &p, const QRectF &, FrameState s) {
            const QRectF r(1.5, 1.5, 13, 13);
            QColor border, fill;
            if (checked) {
                fill = s == Disabled  ? QColor(0x4a, 0x4c, 0x52)
                       : s == Hovered ? QColor(0x5e, 0xa6, 0xff)
                       : s == Pressed ? QColor(0x16, 0x66, 0xc9)
                                      : QColor(0x26, 0x87, 0xfe);
                border = fill;
            } else {
                border = s == Disabled  ? QColor(0x4a, 0x4c, 0x52)
                         : s == Hovered ? QColor(0x5e, 0xa6, 0xff)
                         : s == Pressed ? QColor(0x26, 0x87, 0xfe)
                                        : QColor(0x8b, 0x8e, 0x95);
                fill = s == Pressed ? QColor(0x15, 0x25, 0x3a)
                       : s == Disabled ? QColor(0x2a, 0x2a, 0x2c)
                                       : QColor(0x1c, 0x1c, 0x1f);
            }
            p.setPen(QPen(border, 1.0));
            p.setBrush(fill);
            p.drawRoundedRect(r, 2, 2);
            if (checked) {
                QPainterPath tick;
                tick.moveTo(4.4, 8.2);
                tick.lineTo(7.0, 10.8);
                tick.lineTo(11.8, 5.4);
                p.setPen(QPen(s == Disabled ? QColor(0x9a, 0x9c, 0xa0) : QColor(Qt::white), 1.8,
                              Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.setBrush(Qt::NoBrush);
                p.drawPath(tick);
            }
        };
    };
    save(strip(16, 16, box(false)), "settingPanel/btn_notcheck_dis_nor_hot_pre.png");
    save(strip(16, 16, box(true)), "settingPanel/btn_check_dis_nor_hot_pre.png");

    auto radio = [](bool selected) {
        return [selected](QPainter &p, const QRectF &, FrameState s) {
            const QColor accent = s == Disabled  ? QColor(0x4a, 0x4c, 0x52)
                                  : s == Hovered ? QColor(0x5e, 0xa6, 0xff)
                                  : s == Pressed ? QColor(0x16, 0x66, 0xc9)
                                                 : QColor(0x26, 0x87, 0xfe);
            const QColor ring = selected || s == Hovered || s == Pressed ? accent
                                : s == Disabled ? QColor(0x4a, 0x4c, 0x52)
                                                : QColor(0x8b, 0x8e, 0x95);
            p.setPen(QPen(ring, 1.2));
            p.setBrush(s == Disabled ? QColor(0x2a, 0x2a, 0x2c) : QColor(0x1c, 0x1c, 0x1f));
            p.drawEllipse(QPointF(8, 8), 6.4, 6.4);
            if (selected) {
                p.setPen(Qt::NoPen);
                p.setBrush(s == Disabled ? QColor(0x8a, 0x8c, 0x90) : accent);
                p.drawEllipse(QPointF(8, 8), 3.4, 3.4);
            }
        };
    };
    save(strip(16, 16, radio(false)), "public/btn_notradio_dis_nor_hot_pre.png");
    save(strip(16, 16, radio(true)), "public/btn_selradio_dis_nor_hot_pre.png");
}

// Colour swatch button: a paint bucket above the colour bar that the button
// draws itself along its bottom edge.
void swatchStrip()
{
    save(strip(24, 24, [](QPainter &p, const QRectF &r, FrameState s) {
             titleButtonBackground(p, r, s);
             const QColor c = titleGlyphColour(s);
             p.save();
             p.translate(10.5, 9.0);
             p.rotate(-40);
             p.setPen(QPen(c, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(-4.5, -4.0, 9.0, 9.0), 1.2, 1.2);
             p.drawLine(QPointF(-4.5, -1.0), QPointF(4.5, -1.0));
             p.drawArc(QRectF(-2.5, -8.5, 5.0, 7.0), 0, 180 * 16);
             p.restore();
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             QPainterPath drop;
             drop.moveTo(18.0, 8.0);
             drop.cubicTo(19.8, 11.0, 20.6, 12.4, 18.0, 13.6);
             drop.cubicTo(15.4, 12.4, 16.2, 11.0, 18.0, 8.0);
             p.drawPath(drop);
         }),
         "subtitledialog/icon_bgcolor.png");
}

// Shadow pieces, drawn for the top side (outer edge at y 0, the frame at
// y = size); the frame rotates them into place for the other sides.
int shadowAlpha(qreal distance, qreal size, int strongest)
{
    const qreal t = qBound<qreal>(0.0, 1.0 - distance / size, 1.0);
    return qRound(strongest * t * t * t);
}

void shadowSet(const QString &folder, const QString &prefix, const QColor &colour, int strongest)
{
    const int size = 18;
    QImage corner = blank(size, size);
    QImage edge = blank(size, size);
    QImage tile = blank(6, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const qreal d = std::hypot(size - (x + 0.5), size - (y + 0.5));
            QColor c = colour;
            c.setAlpha(shadowAlpha(d, size, strongest));
            corner.setPixelColor(x, y, c);
            c.setAlpha(shadowAlpha(size - (y + 0.5), size, strongest));
            edge.setPixelColor(x, y, c);
            if (x < tile.width())
                tile.setPixelColor(x, y, c);
        }
    }
    save(corner, folder + "/icon_" + prefix + "tanyuanjiao.png");
    save(edge, folder + "/icon_" + prefix + "tanyuanjiao2.png");
    save(edge, folder + "/icon_" + prefix + "tanyuanjiao3.png");
    save(tile, folder + "/icon_" + prefix + "tanzhi.png");
}

QPainterPath glyphPath(const QString &text, qreal pixelSize, const QPointF &centre)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(qRound(pixelSize));
    font.setBold(true);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF b = path.boundingRect();
    return path.translated(centre - b.center());
}

QImage roundIcon(int size, const QColor &top, const QColor &bottom, const QString &glyph)
{
    QImage image = blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    QLinearGradient g(0, 0, 0, s);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(bottom.darker(115), s / 36.0));
    p.setBrush(g);
    p.drawEllipse(QRectF(1, 1, s - 2, s - 2));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    if (glyph == QLatin1String("x")) {
        drawCross(p, QPointF(s / 2, s / 2), s * 0.17, s * 0.1, Qt::white);
    } else {
        p.drawPath(glyphPath(glyph, s * 0.62, QPointF(s / 2, s / 2)));
    }
    return image;
}

QImage warningIcon(int size)
{
    QImage image = blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    QPainterPath tri;
    tri.moveTo(s / 2, 2.5);
    tri.lineTo(s - 1.5, s - 3.5);
    tri.lineTo(1.5, s - 3.5);
    tri.closeSubpath();
    QLinearGradient g(0, 0, 0, s);
    g.setColorAt(0, QColor(0xff, 0xc4, 0x3d));
    g.setColorAt(1, QColor(0xf0, 0x96, 0x10));
    p.setPen(QPen(QColor(0xd8, 0x82, 0x08), s / 24.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(tri);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2b, 0x22, 0x10));
    p.drawPath(glyphPath(QStringLiteral("!"), s * 0.52, QPointF(s / 2, s * 0.62)));
    return image;
}

void icons()
{
    const QColor blueTop(0x4c, 0x9d, 0xff), blueBottom(0x1a, 0x6c, 0xd8);
    save(roundIcon(36, blueTop, blueBottom, QStringLiteral("?")), "dialog/icon_xunwen.png");
    save(roundIcon(36, QColor(0x3c, 0xc6, 0x96), QColor(0x16, 0x94, 0x68), QStringLiteral("i")),
         "dialog/icon_info.png");
    save(warningIcon(36), "dialog/icon_jinggao.png");
    save(roundIcon(36, QColor(0xff, 0x6b, 0x6b), QColor(0xd0, 0x2e, 0x2e), QStringLiteral("x")),
         "dialog/icon_cuowu.png");
    save(roundIcon(60, blueTop, blueBottom, QStringLiteral("?")), "display/icon_xunwen.png");
}

// Twelve frames of a wave running through five dots, on the black loading panel.
void loadingFrames(const QString &frameFolder)
{
    const int frames = 12;
    for (int f = 0; f < frames; ++f) {
        QImage image(80, 21, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal head = -1.0 + 7.0 * f / frames;
        for (int i = 0; i < 5; ++i) {
            const qreal k = std::exp(-(i - head) * (i - head) / 0.9);
            const QColor dim(0x1d, 0x2c, 0x44), lit(0x4c, 0x9d, 0xff);
            const QColor c = QColor::fromRgbF(dim.redF() + (lit.redF() - dim.redF()) * k,
                                              dim.greenF() + (lit.greenF() - dim.greenF()) * k,
                                              dim.blueF() + (lit.blueF() - dim.blueF()) * k);
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawEllipse(QPointF(16 + i * 12, 10.5), 3.0 + 1.2 * k, 3.0 + 1.2 * k);
        }
        p.end();
        const QString name = QStringLiteral("%1/loading_%2.png").arg(frameFolder).arg(f, 2, 10, QLatin1Char('0'));
        image.save(name, "PNG");
    }
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: uikit_artgen <resource folder> <frame folder>\n");
        return 2;
    }
    OvArtOutput::root() = QString::fromLocal8Bit(argv[1]);
    closeStrip();
    maximiseStrips();
    touchCloseStrip();
    checkStrips();
    swatchStrip();
    shadowSet(QStringLiteral("dialog"), QString(), QColor(0, 0, 0), 150);
    shadowSet(QStringLiteral("dialog"), QStringLiteral("sel"), QColor(0x26, 0x87, 0xfe), 170);
    shadowSet(QStringLiteral("display"), QString(), QColor(0, 0, 0), 120);
    shadowSet(QStringLiteral("display"), QStringLiteral("sel"), QColor(0x26, 0x87, 0xfe), 150);
    icons();
    loadingFrames(QString::fromLocal8Bit(argv[2]));
    return 0;
}
