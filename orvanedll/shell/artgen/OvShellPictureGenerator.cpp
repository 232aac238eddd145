// Draws the pictures of the main window, its title bar, status bar, start
// page and overlays into resources/shell/pictures. The pictures are
// committed; this program only runs when their look changes
// (resources/shell/make_pictures.sh). Button strips hold four frames from
// left to right: disabled, normal, hovered, pressed.
#include "artgen/OvArtOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

using OvArtOutput::save;
using OvArtOutput::blank;

QPolygonF poly(std::initializer_list<QPointF> points)
{
    return QPolygonF(QVector<QPointF>(points));
}

QPen pen(const QColor &c, qreal w = 1.5) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// One strip frame: the background of the frame's state, then the glyph in
// the frame's colour.
using Glyph = std::function<void(QPainter &, const QRectF &, const QColor &)>;

QImage strip(int w, int h, const QColor &hoverBackground, const QColor &pressBackground, const Glyph &glyph)
{
    const QColor glyphColours[4] = {QColor(110, 110, 112), QColor(214, 216, 220), Qt::white, Qt::white};
    const QColor backgrounds[4] = {Qt::transparent, Qt::transparent, hoverBackground, pressBackground};
    return OvArtOutput::fourStateStrip(w, h, backgrounds, glyphColours, glyph);
}

QRectF centred(const QRectF &r, qreal size)
{
    return QRectF(r.center().x() - size / 2, r.center().y() - size / 2, size, size);
}

void closeGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    const QRectF g = centred(r, 12);
    p.setPen(pen(c, 1.4));
    p.drawLine(g.topLeft(), g.bottomRight());
    p.drawLine(g.topRight(), g.bottomLeft());
}

void minimiseGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    const QRectF g = centred(r, 12);
    p.setPen(pen(c, 1.4));
    p.drawLine(QPointF(g.left(), g.center().y()), QPointF(g.right(), g.center().y()));
}

// Four corners pointing out: the whole screen.
void fullScreenGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    const QRectF g = centred(r, 13);
    const qreal k = 4.5;
    p.setPen(pen(c, 1.4));
    p.drawPolyline(poly({{g.left(), g.top() + k}, g.topLeft(), {g.left() + k, g.top()}}));
    p.drawPolyline(poly({{g.right() - k, g.top()}, g.topRight(), {g.right(), g.top() + k}}));
    p.drawPolyline(poly({{g.right(), g.bottom() - k}, g.bottomRight(), {g.right() - k, g.bottom()}}));
    p.drawPolyline(poly({{g.left() + k, g.bottom()}, g.bottomLeft(), {g.left(), g.bottom() - k}}));
}

// Two overlapping windows: back to a window.
void windowedGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    const QRectF g = centred(r, 12);
    p.setPen(pen(c, 1.3));
    p.drawRect(QRectF(g.left(), g.top() + 3, 9, 9));
    p.drawPolyline(poly({{g.left() + 3, g.top() + 3}, {g.left() + 3, g.top()}, {g.right(), g.top()},
                             {g.right(), g.top() + 9}, {g.left() + 9, g.top() + 9}}));
}

void helpGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    const QRectF g = centred(r, 16);
    p.setPen(pen(c, 1.3));
    p.drawEllipse(g);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.drawText(g, Qt::AlignCenter, QStringLiteral("?"));
}

// A padlock, open or shut, filling `g`.
void padlock(QPainter &p, const QRectF &g, const QColor &c, bool open, qreal width)
{
    const QRectF body(g.left(), g.top() + g.height() * 0.45, g.width(), g.height() * 0.55);
    const qreal shackleWidth = g.width() * 0.62;
    QRectF shackle(g.center().x() - shackleWidth / 2, g.top(), shackleWidth, g.height() * 0.75);
    if (open)
        shackle.translate(g.width() * 0.32, -g.height() * 0.08);
    p.setPen(pen(c, width));
    p.setBrush(Qt::NoBrush);
    QPainterPath arc;
    arc.moveTo(shackle.left(), shackle.center().y());
    arc.arcTo(shackle.left(), shackle.top(), shackle.width(), shackle.width(), 180, -180);
    arc.lineTo(shackle.right(), shackle.center().y() + (open ? -g.height() * 0.1 : 0));
    p.drawPath(arc);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(body, width, width);
    p.setBrush(QColor(0, 0, 0, 120));
    p.drawEllipse(QPointF(body.center().x(), body.center().y() - 1), width * 0.9, width * 0.9);
}

void lockToggleGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    padlock(p, centred(r, 16), c, false, 1.6);
}

QImage roundBadge(int size, const QColor &ring, const QColor &fill)
{
    QImage image = blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(QPointF(size / 2.0, size / 2.0), size / 2.0);
    glow.setColorAt(0.0, fill);
    glow.setColorAt(0.8, fill.darker(150));
    glow.setColorAt(1.0, Qt::transparent);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QRectF(0, 0, size, size));
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(ring, 4));
    p.drawEllipse(QRectF(size * 0.12, size * 0.12, size * 0.76, size * 0.76));
    p.setPen(pen(ring.darker(130), 1.5));
    p.drawEllipse(QRectF(size * 0.06, size * 0.06, size * 0.88, size * 0.88));
    return image;
}

QImage logo()
{
    QImage image = blank(96, 28);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(QPointF(0, 0), QPointF(28, 28));
    fill.setColorAt(0, QColor("#2687fe"));
    fill.setColorAt(1, QColor("#00c2d3"));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(2, 2, 24, 24), 6, 6);
    p.setBrush(Qt::white);
    p.drawPolygon(poly({{10, 8}, {20, 14}, {10, 20}}));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(15);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(32, 0, 64, 28), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Orvane"));
    return image;
}

QImage testBadge()
{
    QImage image = blank(49, 29);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(pen(QColor("#e8c740"), 1.5));
    p.drawRoundedRect(QRectF(2, 5, 45, 19), 4, 4);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(2, 5, 45, 19), Qt::AlignCenter, QStringLiteral("TEST"));
    return image;
}

QImage savedIcon()
{
    QImage image = blank(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#2687fe"));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(pen(Qt::white, 1.6));
    p.drawPolyline(poly({{4.5, 8.2}, {7, 10.7}, {11.5, 5.5}}));
    return image;
}

// An empty open box with a few dashes above it.
QImage nothingPicture()
{
    QImage image = blank(218, 132);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor line(0x6b, 0x6e, 0x70);
    p.setPen(pen(line, 2));
    p.setBrush(QColor(0x35, 0x35, 0x36));
    p.drawPolygon(poly({{64, 70}, {109, 56}, {154, 70}, {109, 84}}));
    p.setBrush(QColor(0x3d, 0x3d, 0x3e));
    p.drawPolygon(poly({{64, 70}, {109, 84}, {109, 124}, {64, 110}}));
    p.drawPolygon(poly({{154, 70}, {109, 84}, {109, 124}, {154, 110}}));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(64, 70), QPointF(48, 56));
    p.drawLine(QPointF(154, 70), QPointF(170, 56));
    p.setPen(pen(line.lighter(120), 2));
    p.drawLine(QPointF(109, 20), QPointF(109, 36));
    p.drawLine(QPointF(84, 28), QPointF(92, 40));
    p.drawLine(QPointF(134, 28), QPointF(126, 40));
    return image;
}

// The unlock button: an open padlock in a ring.
QImage unlockButton()
{
    return strip(80, 100, Qt::transparent, Qt::transparent, [](QPainter &p, const QRectF &r, const QColor &c) {
        const QRectF ring = centred(r, 64);
        p.setPen(pen(c, 2.5));
        p.drawEllipse(ring);
        padlock(p, centred(r, 30), c, true, 3);
    });
}

// The switch-to-master button: a crown-like master mark in its top 70
// pixels; the text is painted under it at run time.
QImage toMasterButton()
{
    return strip(140, 118, Qt::transparent, Qt::transparent, [](QPainter &p, const QRectF &r, const QColor &c) {
        const QRectF mark(r.center().x() - 26, r.top() + 12, 52, 48);
        p.setPen(pen(c, 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(mark, 8, 8);
        p.drawPolyline(poly({{mark.left() + 12, mark.bottom() - 14}, {mark.left() + 12, mark.top() + 14},
                                 {mark.center().x(), mark.top() + 26}, {mark.right() - 12, mark.top() + 14},
                                 {mark.right() - 12, mark.bottom() - 14}}));
    });
}

}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!OvArtOutput::takeRoot(argc, argv, "output folder"))
        return 2;
    const QColor hover(0x3a, 0x3a, 0x3a), press(0x32, 0x32, 0x32);
    save(logo(), QStringLiteral("header/logo-y6.png"));
    save(testBadge(), QStringLiteral("header/icon_test.png"));
    save(strip(40, 40, QColor(0xe8, 0x11, 0x23), QColor(0xb0, 0x10, 0x1c), closeGlyph),
         QStringLiteral("header/btn_top_guanbi_nor_hot_press.png"));
    save(strip(40, 40, hover, press, fullScreenGlyph), QStringLiteral("header/btn_top_quanping_nor_hot_press.png"));
    save(strip(40, 40, hover, press, windowedGlyph), QStringLiteral("header/btn_top_chuangkouhua_nor_hot_press.png"));
    save(strip(40, 40, hover, press, minimiseGlyph), QStringLiteral("header/btn_top_zuixiaohua_nor_hot_press.png"));
    save(strip(40, 40, hover, press, helpGlyph), QStringLiteral("header/btn_top_bangzhu_nor_hot_press.png"));
    save(strip(32, 32, hover, QColor(0x26, 0x87, 0xfe), lockToggleGlyph),
         QStringLiteral("control/btn_suoding_dis_nor_hot_press.png"));
    save(savedIcon(), QStringLiteral("footer/icon_news.png"));
    save(nothingPicture(), QStringLiteral("project/icon_nothing.png"));
    save(roundBadge(376, QColor(0, 74, 136), QColor(0, 37, 68)), QStringLiteral("Orvane/img_globallockingbg.png"));
    save(unlockButton(), QStringLiteral("Orvane/btn_globallock_dis_nor_hot_pre.png"));
    save(roundBadge(376, QColor(19, 187, 246), QColor(8, 74, 110)), QStringLiteral("dialog/icon_standbybg.png"));
    save(toMasterButton(), QStringLiteral("dialog/btn_standytomian_dis_nor_hot_pre.png"));
    return 0;
}
