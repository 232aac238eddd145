// Draws the canvas editor's tool-bar pictures into resources/stage/pictures.
// The pictures are committed; this program only runs when their look
// changes (resources/stage/make_pictures.sh). Each strip holds four 28 x 28
// frames from left to right: disabled, normal, hovered, pressed.
#include "artgen/OvArtOutput.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

using OvArtOutput::blank;
using OvArtOutput::save;

constexpr int side = 28;

using Glyph = std::function<void(QPainter &, const QRectF &, const QColor &)>;

QPen pen(const QColor &c, qreal w = 1.6)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QImage strip(const Glyph &glyph)
{
    const QColor glyphs[4] = {QColor(92, 92, 94), QColor(200, 202, 206), Qt::white, QColor(38, 135, 254)};
    const QColor backgrounds[4] = {Qt::transparent, Qt::transparent, QColor(58, 58, 58), QColor(44, 45, 46)};
    QImage image = blank(4 * side, side);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 4; ++i) {
        const QRectF frame(i * side, 0, side, side);
        QPainterPath round;
        round.addRoundedRect(frame.adjusted(1, 1, -1, -1), 4, 4);
        p.fillPath(round, backgrounds[i]);
        p.save();
        glyph(p, frame, glyphs[i]);
        p.restore();
    }
    return image;
}

QRectF centred(const QRectF &r, qreal size)
{
    return QRectF(r.center().x() - size / 2, r.center().y() - size / 2, size, size);
}

// Axes meeting in a dot at the top-left: back to the canvas origin.
void originGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    const QRectF g = centred(r, 14);
    p.setPen(pen(c));
    p.drawLine(g.topLeft() + QPointF(2, 2), QPointF(g.right(), g.top() + 2));
    p.drawLine(g.topLeft() + QPointF(2, 2), QPointF(g.left() + 2, g.bottom()));
    p.drawLine(QPointF(g.right() - 3, g.top() - 1), QPointF(g.right(), g.top() + 2));
    p.drawLine(QPointF(g.right() - 3, g.top() + 5), QPointF(g.right(), g.top() + 2));
    p.drawLine(QPointF(g.left() - 1, g.bottom() - 3), QPointF(g.left() + 2, g.bottom()));
    p.drawLine(QPointF(g.left() + 5, g.bottom() - 3), QPointF(g.left() + 2, g.bottom()));
    p.setBrush(c);
    p.drawEllipse(QPointF(g.left() + 2, g.top() + 2), 2.2, 2.2);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(g.left() + 6, g.top() + 6, 6, 5));
}

// A magnifier with a plus or a minus.
void magnifier(QPainter &p, const QRectF &r, const QColor &c, bool plus)
{
    const QRectF g = centred(r, 15);
    const QRectF lens(g.left(), g.top(), 11, 11);
    p.setPen(pen(c));
    p.drawEllipse(lens);
    p.setPen(pen(c, 2.2));
    p.drawLine(lens.center() + QPointF(4.3, 4.3), g.bottomRight());
    p.setPen(pen(c, 1.5));
    p.drawLine(lens.center() - QPointF(3, 0), lens.center() + QPointF(3, 0));
    if (plus)
        p.drawLine(lens.center() - QPointF(0, 3), lens.center() + QPointF(0, 3));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!OvArtOutput::takeRoot(argc, argv, "output folder"))
        return 2;
    save(strip(originGlyph), QStringLiteral("canvas/btn_huiyuandian_dis_nor_hot_press.png"));
    save(strip([](QPainter &p, const QRectF &r, const QColor &c) { magnifier(p, r, c, true); }),
         QStringLiteral("canvas/btn_fangda_dis_nor_hot_press.png"));
    save(strip([](QPainter &p, const QRectF &r, const QColor &c) { magnifier(p, r, c, false); }),
         QStringLiteral("canvas/btn_suoxiao_dis_nor_hot_press.png"));
    return 0;
}
