// Draws the transcoding assistant's pictures into resources/assistant/pictures:
// the nine-patch window body, the four-state button strips (disabled, normal,
// hovered, pressed from left to right), the tip box's icons, the framed
// dialog's shadow, the combo box and spin box arrows and the pictures of the
// empty page and the task rows. The pictures are committed; this program only
// runs when their look changes (resources/assistant/make_pictures.sh).
#include "artgen/OvArtOutput.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace {

using OvArtOutput::blank;
using OvArtOutput::fourStateStrip;
using OvArtOutput::save;

const QColor kBackground("#080a1e");
const QColor kText("#c1d1f2");
const QColor kHover("#514464");
const QColor kPressed("#413552");
const QColor kBorder("#7d8ca9");
const QColor kDisabled("#4e5871");

// The title-strip buttons: no fill at rest, the hover and press colours of
// the palette, the glyph pale, and dimmed when disabled.
const QColor kGlyphBackgrounds[4] = {Qt::transparent, Qt::transparent, kHover, kPressed};
const QColor kGlyphColours[4] = {kDisabled, kText, Qt::white, Qt::white};

QPen glyphPen(const QColor &colour, qreal width = 1.6)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void closeGlyph(QPainter &p, const QRectF &f, const QColor &c)
{
    p.setPen(glyphPen(c));
    const QRectF cross = f.adjusted(f.width() * 0.32, f.height() * 0.32, -f.width() * 0.32, -f.height() * 0.32);
    p.drawLine(cross.topLeft(), cross.bottomRight());
    p.drawLine(cross.topRight(), cross.bottomLeft());
}

void maximiseGlyph(QPainter &p, const QRectF &f, const QColor &c)
{
    p.setPen(glyphPen(c, 1.4));
    p.drawRect(f.adjusted(7, 7, -7, -7));
}

void restoreGlyph(QPainter &p, const QRectF &f, const QColor &c)
{
    // Two windows, the one behind showing only its top and right edges.
    p.setPen(glyphPen(c, 1.3));
    const QRectF back = f.adjusted(9, 6, -6, -9);
    const QRectF front = f.adjusted(6, 9, -9, -6);
    p.drawPolyline(QPolygonF({QPointF(back.left(), front.top()), back.topLeft(), back.topRight(),
                              back.bottomRight(), QPointF(front.right(), back.bottom())}));
    p.drawRect(front);
}

void minimiseGlyph(QPainter &p, const QRectF &f, const QColor &c)
{
    p.setPen(glyphPen(c));
    const qreal y = f.center().y() + 1;
    p.drawLine(QPointF(f.left() + 7, y), QPointF(f.right() - 7, y));
}

void gearGlyph(QPainter &p, const QRectF &f, const QColor &c)
{
    const QPointF centre = f.center();
    const qreal outer = f.width() * 0.30;
    const qreal inner = f.width() * 0.21;
    QPainterPath teeth;
    for (int i = 0; i < 16; ++i) {
        const qreal angle = i * M_PI / 8;
        const qreal radius = i % 2 == 0 ? outer : inner;
        const QPointF point = centre + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
        i == 0 ? teeth.moveTo(point) : teeth.lineTo(point);
    }
    teeth.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(centre, f.width() * 0.09, f.width() * 0.09);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(teeth.subtracted(hole));
}

void restartGlyph(QPainter &p, const QRectF &f, const QColor &c)
{
    p.setPen(glyphPen(c, 1.5));
    const QRectF ring = f.adjusted(5, 5, -5, -5);
    p.drawArc(ring, 60 * 16, 280 * 16);
    const QPointF tip(ring.center().x() + ring.width() / 2 * std::cos(M_PI / 3),
                      ring.center().y() - ring.height() / 2 * std::sin(M_PI / 3));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF({tip + QPointF(-4, -2), tip + QPointF(2, -3), tip + QPointF(1, 3)}));
}

void folderGlyph(QPainter &p, const QRectF &f, const QColor &c)
{
    p.setPen(glyphPen(c, 1.3));
    p.setBrush(Qt::NoBrush);
    QPainterPath folder;
    folder.moveTo(f.left() + 4, f.top() + 6);
    folder.lineTo(f.left() + 8, f.top() + 6);
    folder.lineTo(f.left() + 10, f.top() + 8);
    folder.lineTo(f.right() - 4, f.top() + 8);
    folder.lineTo(f.right() - 4, f.bottom() - 5);
    folder.lineTo(f.left() + 4, f.bottom() - 5);
    folder.closeSubpath();
    p.drawPath(folder);
}

// A push-button background: square corners, the palette's border and fills.
QImage buttonBackground(int w, int h, const QColor &normal)
{
    QImage image = blank(4 * w, h);
    QPainter p(&image);
    const QColor fills[4] = {kBackground, normal, kHover, kPressed};
    const QColor borders[4] = {kDisabled, kBorder, kBorder, kBorder};
    for (int i = 0; i < 4; ++i) {
        const QRect frame(i * w, 0, w, h);
        p.fillRect(frame, fills[i]);
        p.setPen(borders[i]);
        p.drawRect(frame.adjusted(0, 0, -1, -1));
    }
    return image;
}

// The round start and stop buttons of the control bar.
QImage roundButton(int size, const QColor &rim, const QColor &core)
{
    QImage image = blank(4 * size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor cores[4] = {kDisabled, core, core.lighter(125), core.darker(125)};
    for (int i = 0; i < 4; ++i) {
        const QRectF frame(i * size, 0, size, size);
        QRadialGradient glow(frame.center(), size / 2.0);
        glow.setColorAt(0, cores[i].lighter(115));
        glow.setColorAt(1, cores[i]);
        p.setPen(QPen(i == 0 ? kDisabled : rim, 2));
        p.setBrush(glow);
        p.drawEllipse(frame.adjusted(1.5, 1.5, -1.5, -1.5));
    }
    return image;
}

void drawButtonStrips()
{
    save(fourStateStrip(24, 24, kGlyphBackgrounds, kGlyphColours, closeGlyph), "btn_close_dis_nor_hot_press.png");
    save(fourStateStrip(24, 24, kGlyphBackgrounds, kGlyphColours, restoreGlyph), "btn_zoom_dis_nor_hot_press.png");
    save(fourStateStrip(24, 24, kGlyphBackgrounds, kGlyphColours, maximiseGlyph), "btn_max_dis_nor.png");
    save(fourStateStrip(24, 24, kGlyphBackgrounds, kGlyphColours, minimiseGlyph), "btn_narrow_dis_nor_hot_press.png");
    save(fourStateStrip(24, 24, kGlyphBackgrounds, kGlyphColours, gearGlyph), "btn_set_dis_nor_hot_press.png");
    save(fourStateStrip(20, 20, kGlyphBackgrounds, kGlyphColours, restartGlyph), "btn_restart_dis_nor_hot_press.png");
    save(fourStateStrip(20, 20, kGlyphBackgrounds, kGlyphColours, folderGlyph), "btn_file_dis_nor_hot_press.png");
    save(fourStateStrip(20, 20, kGlyphBackgrounds, kGlyphColours, gearGlyph), "btn_main_set_dis_nor_hot_press.png");
    save(buttonBackground(74, 22, kBackground), "btn_btnbg_dis_nor_hot_press.png");
    save(roundButton(42, QColor("#8a6fb0"), kHover), "btn_startbg_dis_nor_hot_press.png");
    save(roundButton(42, QColor("#c25a8c"), QColor("#7a3158")), "btn_stopbg_dis_nor_hot_press.png");
}

// The window body, cut in nine with corners of 250 x 80: a rounded dark
// panel with a 1 px border, the 40 px title band with a purple glow at its
// left; the edges and the middle stretch evenly.
void drawHomeBackground()
{
    const int w = 640;
    const int h = 400;
    QImage image = blank(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 4, 4);
    p.fillPath(panel, kBackground);
    p.save();
    p.setClipPath(panel);
    p.fillRect(QRectF(0, 0, w, 40), QColor("#14172e"));
    QRadialGradient glow(QPointF(60, 20), 190);
    glow.setColorAt(0, QColor(0x51, 0x44, 0x64, 110));
    glow.setColorAt(1, QColor(0x51, 0x44, 0x64, 0));
    // Kept inside the title band: below it the left edge stretches downwards.
    p.fillRect(QRectF(0, 0, 250, 40), glow);
    p.setPen(QColor(0x7d, 0x8c, 0xa9, 90));
    p.drawLine(QPointF(0, 40.5), QPointF(w, 40.5));
    p.restore();
    p.setPen(QPen(kBorder, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(panel);
    save(image, "home_bg.png");
}

// The tip box's icons, 40 x 40: a ring in the icon's colour with its mark.
void drawIcon(const char *file, const QColor &colour, const QString &mark)
{
    QImage image = blank(40, 40);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 2.5));
    p.setBrush(QColor(colour.red(), colour.green(), colour.blue(), 40));
    p.drawEllipse(QRectF(3, 3, 34, 34));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRectF(3, 2, 34, 34), Qt::AlignCenter, mark);
    save(image, QString::fromLatin1(file));
}

// The frame's shadow, 18 x 18 pieces for the top side (the painter turns
// them for the other three): the corner, the pieces after and before it
// and the edge tile, darkest next to the frame. The selected set glows.
void drawShadow(const QString &prefix, const QColor &colour, int alpha)
{
    const int s = 18;
    auto shade = [&](qreal distance) {
        const qreal t = qBound(0.0, 1.0 - distance / s, 1.0);
        QColor c = colour;
        c.setAlpha(int(alpha * t * t));
        return c;
    };
    QImage corner = blank(s, s);
    QImage after = blank(s, s);
    QImage before = blank(s, s);
    QImage tile = blank(s, s);
    for (int y = 0; y < s; ++y) {
        for (int x = 0; x < s; ++x) {
            const qreal toFrame = s - 0.5 - y;
            corner.setPixelColor(x, y, shade(std::hypot(s - 0.5 - x, toFrame)));
            tile.setPixelColor(x, y, shade(toFrame));
            // The pieces beside the corner go over from the corner's round
            // to the straight edge.
            const qreal blend = (x + 0.5) / s;
            after.setPixelColor(x, y, shade(toFrame + (1 - blend) * 2));
            before.setPixelColor(x, y, shade(toFrame + blend * 2));
        }
    }
    save(corner, prefix + QStringLiteral("yuanjiao.png"));
    save(after, prefix + QStringLiteral("yuanjiao2.png"));
    save(tile, prefix + QStringLiteral("zhi.png"));
    save(before, prefix + QStringLiteral("yuanjiao3.png"));
}

void drawArrow(const char *file, int w, int h, const QColor &colour, bool up)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const QPolygonF down({QPointF(0.5, 0.5), QPointF(w - 0.5, 0.5), QPointF(w / 2.0, h - 0.5)});
    const QPolygonF upwards({QPointF(0.5, h - 0.5), QPointF(w - 0.5, h - 0.5), QPointF(w / 2.0, 0.5)});
    p.drawPolygon(up ? upwards : down);
    save(image, QString::fromLatin1(file));
}

// The picture of a row without a thumbnail yet: a film frame with a play mark.
void drawThumbnail()
{
    QImage image = blank(84, 50);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 84, 50);
    fill.setColorAt(0, QColor("#2d2741"));
    fill.setColorAt(1, QColor("#14172e"));
    p.fillRect(image.rect(), fill);
    p.setPen(Qt::NoPen);
    p.setBrush(kBorder);
    for (int x = 4; x < 84; x += 12) {
        p.drawRect(x, 3, 6, 5);
        p.drawRect(x, 42, 6, 5);
    }
    p.setBrush(kText);
    p.drawPolygon(QPolygonF({QPointF(36, 16), QPointF(36, 34), QPointF(52, 25)}));
    save(image, "img_thumbnail.png");
}

// The empty page's picture: an open box with a film frame floating above it.
void drawLeisure()
{
    QImage image = blank(141, 141);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor("#3b4a6b"), 2));
    p.setBrush(QColor("#14172e"));
    p.drawEllipse(QRectF(20, 104, 101, 22));
    p.setPen(QPen(kBorder, 2));
    p.setBrush(QColor("#1d1838"));
    p.drawPolygon(QPolygonF({QPointF(34, 70), QPointF(107, 70), QPointF(100, 112), QPointF(41, 112)}));
    p.setPen(QPen(kBorder, 2));
    p.drawLine(QPointF(34, 70), QPointF(22, 58));
    p.drawLine(QPointF(107, 70), QPointF(119, 58));
    p.setBrush(QColor("#2d2741"));
    p.drawRoundedRect(QRectF(48, 22, 45, 32), 3, 3);
    p.setBrush(kText);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(65, 30), QPointF(65, 46), QPointF(78, 38)}));
    save(image, "img_leisure.png");
}

void drawLogo()
{
    QImage image = blank(19, 19);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 19, 19);
    fill.setColorAt(0, QColor("#8a6fb0"));
    fill.setColorAt(1, QColor("#514464"));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, 18, 18), 4, 4);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(7, 5), QPointF(7, 14), QPointF(14, 9.5)}));
    save(image, "logo_title.png");
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (!OvArtOutput::takeRoot(argc, argv, "pictures folder"))
        return 2;
    drawButtonStrips();
    drawHomeBackground();
    drawIcon("icon_xunwen.png", QColor("#6fa8ff"), QStringLiteral("?"));
    drawIcon("icon_info.png", kText, QStringLiteral("i"));
    drawIcon("icon_jinggao.png", QColor("#f0b43c"), QStringLiteral("!"));
    drawIcon("icon_cuowu.png", QColor("#e0557f"), QStringLiteral("×"));
    drawShadow(QStringLiteral("icon_tan"), Qt::black, 150);
    drawShadow(QStringLiteral("icon_seltan"), QColor("#6b4f92"), 190);
    drawArrow("btn_menuopen_dis_nor_hot_pre_02.png", 10, 6, kText, false);
    drawArrow("btn_menuopen_dis_nor_hot_pre_03.png", 10, 6, Qt::white, false);
    drawArrow("spin_up.png", 8, 5, kText, true);
    drawArrow("spin_down.png", 8, 5, kText, false);
    drawThumbnail();
    drawLeisure();
    drawLogo();
    return 0;
}
