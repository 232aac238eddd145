// Draws the pictures of the output and screen editor and its add-output
// dialog into resources/displays/pictures. The pictures are committed; this
// program only runs when their look changes (resources/displays/
// make_pictures.sh). Button strips hold four frames from left to right:
// disabled, normal, hovered, pressed.
#include "artgen/OvArtOutput.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

using OvArtOutput::blank;
using OvArtOutput::save;

QPen pen(const QColor &c, qreal w = 1.5) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

using Glyph = std::function<void(QPainter &, const QRectF &, const QColor &)>;

const QColor glyphColours[4] = {QColor(100, 100, 104), QColor(200, 204, 210), Qt::white, QColor(0x25, 0x7f, 0xed)};

QImage strip(int w, int h, const Glyph &glyph, const QColor &hover = QColor(255, 255, 255, 30),
             const QColor &press = QColor(255, 255, 255, 50))
{
    const QColor backgrounds[4] = {Qt::transparent, Qt::transparent, hover, press};
    return OvArtOutput::fourStateStrip(w, h, backgrounds, glyphColours, glyph);
}

QRectF inset(const QRectF &r, qreal d) { return r.adjusted(d, d, -d, -d); }

void plusGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    const QRectF g = inset(r, r.width() * 0.18);
    p.setPen(pen(c, 1.6));
    p.drawLine(QPointF(g.center().x(), g.top()), QPointF(g.center().x(), g.bottom()));
    p.drawLine(QPointF(g.left(), g.center().y()), QPointF(g.right(), g.center().y()));
}

void arrowGlyph(QPainter &p, const QRectF &r, const QColor &c, bool up)
{
    const QRectF g = inset(r, r.width() * 0.2);
    const qreal tipY = up ? g.top() : g.bottom(), baseY = up ? g.center().y() + 1 : g.center().y() - 1;
    p.setPen(pen(c, 1.6));
    p.drawLine(QPointF(g.center().x(), g.top()), QPointF(g.center().x(), g.bottom()));
    p.drawPolyline(QPolygonF({QPointF(g.left(), baseY), QPointF(g.center().x(), tipY), QPointF(g.right(), baseY)}));
}

void crossGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    const QRectF g = inset(r, r.width() * 0.22);
    p.setPen(pen(c, 1.5));
    p.drawLine(g.topLeft(), g.bottomRight());
    p.drawLine(g.topRight(), g.bottomLeft());
}

// An eye, open or struck through.
void eyeGlyph(QPainter &p, const QRectF &r, const QColor &c, bool open)
{
    const QRectF g = inset(r, 1.5);
    QPainterPath eye;
    eye.moveTo(g.left(), g.center().y());
    eye.quadTo(g.center().x(), g.top() - 1, g.right(), g.center().y());
    eye.quadTo(g.center().x(), g.bottom() + 1, g.left(), g.center().y());
    p.setPen(pen(c, 1.3));
    p.drawPath(eye);
    p.setBrush(c);
    p.drawEllipse(g.center(), g.width() * 0.14, g.width() * 0.14);
    if (!open) {
        p.setPen(pen(c, 1.5));
        p.drawLine(g.topLeft(), g.bottomRight());
    }
}

// Two screens joined by a link; with `on` the link is filled.
void linkGlyph(QPainter &p, const QRectF &r, const QColor &c, bool on)
{
    const QRectF g = inset(r, 6);
    const qreal w = g.width() * 0.42;
    p.setPen(pen(on ? QColor(0x25, 0x7f, 0xed) : c, 1.4));
    p.drawRect(QRectF(g.left(), g.top(), w, g.height() * 0.6));
    p.drawRect(QRectF(g.right() - w, g.bottom() - g.height() * 0.6, w, g.height() * 0.6));
    p.drawLine(QPointF(g.left() + w, g.top() + g.height() * 0.3), QPointF(g.right() - w, g.bottom() - g.height() * 0.3));
}

// A picture frame with a mountain; without `on` it is struck through.
void previewGlyph(QPainter &p, const QRectF &r, const QColor &c, bool on)
{
    const QRectF g = inset(r, 6);
    p.setPen(pen(on ? QColor(0x25, 0x7f, 0xed) : c, 1.4));
    p.drawRect(g);
    p.drawPolyline(QPolygonF({QPointF(g.left() + 2, g.bottom() - 2), QPointF(g.center().x() - 2, g.center().y()),
                              QPointF(g.center().x() + 2, g.bottom() - 4), QPointF(g.right() - 2, g.top() + 5)}));
    if (!on)
        p.drawLine(g.topLeft(), g.bottomRight());
}

// An output split into n columns.
void splitGlyph(QPainter &p, const QRectF &r, const QColor &c, int columns)
{
    const QRectF g = inset(r, 6);
    p.setPen(pen(c, 1.4));
    p.drawRect(g);
    for (int i = 1; i < columns; ++i) {
        const qreal x = g.left() + g.width() * i / columns;
        p.drawLine(QPointF(x, g.top()), QPointF(x, g.bottom()));
    }
}

void restoreGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    const QRectF g = inset(r, r.width() * 0.18);
    p.setPen(pen(c, 1.4));
    p.drawArc(g, 60 * 16, 290 * 16);
    p.drawLine(QPointF(g.right() - 1, g.top()), QPointF(g.right() - 1, g.top() + g.height() * 0.35));
    p.drawLine(QPointF(g.right() - 1, g.top() + g.height() * 0.35), QPointF(g.right() - g.width() * 0.35, g.top() + g.height() * 0.35));
}

// A rounded button face for buttons that carry their own text.
void faceGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(pen(c, 1));
    p.setBrush(QColor(c.red(), c.green(), c.blue(), 40));
    p.drawRoundedRect(inset(r, 0.5), 2, 2);
}

void w2Glyph(QPainter &p, const QRectF &r, const QColor &c)
{
    faceGlyph(p, r, c);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("W2"));
}

QImage outputIcon()
{
    QImage image = blank(22, 22);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(pen(Qt::white, 1.4));
    p.drawRoundedRect(QRectF(3, 4, 16, 11), 1.5, 1.5);
    p.drawLine(QPointF(11, 15), QPointF(11, 18));
    p.drawLine(QPointF(7, 18.5), QPointF(15, 18.5));
    return image;
}

QImage screenIcon()
{
    QImage image = blank(22, 22);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(pen(Qt::white, 1.3));
    p.drawRect(QRectF(3, 5, 7, 5));
    p.drawRect(QRectF(12, 5, 7, 5));
    p.drawRect(QRectF(3, 12, 7, 5));
    p.drawRect(QRectF(12, 12, 7, 5));
    return image;
}

// The W6 card port buttons: one four-frame strip per state, side by side.
// A port button draws frame 0 while it is inactive, 1 under the mouse, 2
// pressed and 3 idle. `accents` gives each state its colour, `glyph` the
// connector drawn on the port.
QImage portStrips(const QList<QColor> &accents, const Glyph &glyph)
{
    constexpr int side = 36;
    QImage image = blank(accents.size() * 4 * side, side);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int state = 0; state < accents.size(); ++state)
        for (int frame = 0; frame < 4; ++frame) {
            const QRectF r((state * 4 + frame) * side + 3, 3, side - 6, side - 6);
            QColor edge = frame == 0 ? QColor(90, 90, 94) : accents.at(state);
            if (frame == 1)
                edge = edge.lighter(130);
            QColor fill = edge.darker(frame == 2 ? 200 : 320);
            p.setPen(pen(edge, 2));
            p.setBrush(fill);
            p.drawRoundedRect(r, 4, 4);
            glyph(p, inset(r, 6), frame == 0 ? QColor(120, 120, 124) : QColor(230, 232, 236));
        }
    return image;
}

void connectorGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(pen(c, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(r.left(), r.center().y() - r.height() * 0.25, r.width(), r.height() * 0.5), 2, 2);
    for (int i = 0; i < 3; ++i)
        p.drawPoint(QPointF(r.left() + r.width() * (0.3 + 0.2 * i), r.center().y()));
}

void usbGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(pen(c, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(r.center().x() - r.width() * 0.3, r.top() + 2, r.width() * 0.6, r.height() * 0.4));
    p.drawLine(QPointF(r.center().x(), r.top() + 2 + r.height() * 0.4), QPointF(r.center().x(), r.bottom() - 2));
}

void dviGlyph(QPainter &p, const QRectF &r, const QColor &c, int rows)
{
    p.setPen(pen(c, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(r.left(), r.center().y() - r.height() * 0.3, r.width(), r.height() * 0.6));
    for (int row = 0; row < rows; ++row)
        for (int i = 0; i < 4; ++i)
            p.drawPoint(QPointF(r.left() + r.width() * (0.2 + 0.2 * i),
                                r.center().y() + (rows == 1 ? 0 : (row == 0 ? -2.5 : 2.5))));
}

void netGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(pen(c, 1.4));
    p.setBrush(Qt::NoBrush);
    QPolygonF socket({QPointF(r.left(), r.top() + 3), QPointF(r.right(), r.top() + 3), QPointF(r.right(), r.bottom() - 6),
                      QPointF(r.center().x() + 3, r.bottom() - 6), QPointF(r.center().x() + 3, r.bottom() - 2),
                      QPointF(r.center().x() - 3, r.bottom() - 2), QPointF(r.center().x() - 3, r.bottom() - 6),
                      QPointF(r.left(), r.bottom() - 6)});
    p.drawPolygon(socket);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!OvArtOutput::takeRoot(argc, argv, "output folder"))
        return 2;
    using namespace std::placeholders;
    save(strip(14, 14, plusGlyph), QStringLiteral("monitoredit/btn_add_dis_nor_hot_pre.png"));
    save(strip(14, 14, [](QPainter &p, const QRectF &r, const QColor &c) { arrowGlyph(p, r, c, true); }),
         QStringLiteral("monitoredit/btn_up_dis_nor_hot_pre.png"));
    save(strip(14, 14, [](QPainter &p, const QRectF &r, const QColor &c) { arrowGlyph(p, r, c, false); }),
         QStringLiteral("monitoredit/btn_down_dis_nor_hot_pre.png"));
    save(strip(14, 14, crossGlyph), QStringLiteral("monitoredit/btn_deleteping_dis_nor_hot_pre.png"));
    save(strip(16, 16, [](QPainter &p, const QRectF &r, const QColor &c) { eyeGlyph(p, r, c, true); }),
         QStringLiteral("monitoredit/btn_kejian_dis_nor_hot_press.png"));
    save(strip(16, 16, [](QPainter &p, const QRectF &r, const QColor &c) { eyeGlyph(p, r, c, false); }),
         QStringLiteral("monitoredit/btn_kejian2_dis_nor_hot_press.png"));
    save(outputIcon(), QStringLiteral("monitoredit/icon_xianshikou.png"));
    save(screenIcon(), QStringLiteral("monitoredit/icon_pingmu.png"));
    save(strip(28, 28, [](QPainter &p, const QRectF &r, const QColor &c) { linkGlyph(p, r, c, false); }),
         QStringLiteral("dialog/btn_screenlink_dis_nor_hot_pre.png"));
    save(strip(28, 28, [](QPainter &p, const QRectF &r, const QColor &c) { linkGlyph(p, r, c, true); }),
         QStringLiteral("dialog/btn_selscreenlink_dis_nor_hot_pre.png"));
    save(strip(28, 28, [](QPainter &p, const QRectF &r, const QColor &c) { previewGlyph(p, r, c, false); }),
         QStringLiteral("dialog/btn_noimg_dis_nor_hot_pre.png"));
    save(strip(28, 28, [](QPainter &p, const QRectF &r, const QColor &c) { previewGlyph(p, r, c, true); }),
         QStringLiteral("dialog/btn_showimg_dis_nor_hot_press.png"));
    save(strip(72, 22, faceGlyph), QStringLiteral("dialog/btn_dlianjie_dis_nor_hot_pre.png"));
    save(strip(28, 16, w2Glyph), QStringLiteral("dialog/btn_W2_dis_nor_hot_pre.png"));
    // Card ports: signal present, free, selected, special output card.
    save(portStrips({QColor(0x3c, 0xb3, 0x71), QColor(160, 162, 168), QColor(0x25, 0x7f, 0xed), QColor(0x1f, 0xb5, 0xb0)},
                    connectorGlyph),
         QStringLiteral("monitoredit/btn_w6_inoutput.png"));
    const QList<QColor> controlAccents{QColor(120, 122, 128), QColor(160, 162, 168)};
    save(portStrips(controlAccents, usbGlyph), QStringLiteral("monitoredit/btn_w6_usb.png"));
    save(portStrips(controlAccents, [](QPainter &p, const QRectF &r, const QColor &c) { dviGlyph(p, r, c, 2); }),
         QStringLiteral("monitoredit/btn_w6_dvi2.png"));
    save(portStrips(controlAccents, [](QPainter &p, const QRectF &r, const QColor &c) { dviGlyph(p, r, c, 1); }),
         QStringLiteral("monitoredit/btn_w6_dvi.png"));
    save(portStrips(controlAccents, netGlyph), QStringLiteral("monitoredit/btn_w6_netport.png"));
    const char *const splits[3] = {"btn_yiping", "btn_liangping", "btn_sanping"};
    for (int n = 1; n <= 3; ++n)
        save(strip(28, 28, [n](QPainter &p, const QRectF &r, const QColor &c) { splitGlyph(p, r, c, n); }),
             QStringLiteral("control/%1_dis_nor_hot_press.png").arg(QLatin1String(splits[n - 1])));
    save(strip(14, 14, restoreGlyph), QStringLiteral("settingPanel/btn_huanyuan_dis_nor_hot_pre.png"));
    save(strip(18, 18, restoreGlyph), QStringLiteral("public/btn_restart_dis_nor_hot_pre.png"));
    return 0;
}
