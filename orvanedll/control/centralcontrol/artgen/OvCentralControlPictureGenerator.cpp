// Draws the central-control pages' pictures at build time and writes their
// resource list: the add icon of the panels, the default platform-name
// picture remote clients show, and the import and export button strips of
// the configuration page (four frames left to right: disabled, normal,
// hovered, pressed).
#include "artgen/OvArtOutput.h"

#include <QFile>
#include <QPainterPath>
#include <QTextStream>

namespace {

using OvArtOutput::blank;
using OvArtOutput::save;

QPen pen(const QColor &c, qreal w = 1.5) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

QImage addIcon()
{
    QImage image = blank(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(pen(QColor("#d5d5d5"), 1.8));
    p.drawLine(QPointF(8, 3), QPointF(8, 13));
    p.drawLine(QPointF(3, 8), QPointF(13, 8));
    return image;
}

// The operator's own picture replaces it: a plain emblem and title.
QImage platformName()
{
    QImage image = blank(524, 46);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x25, 0x7f, 0xed));
    p.drawRoundedRect(QRectF(4, 7, 32, 32), 6, 6);
    p.setPen(pen(Qt::white, 2.2));
    p.drawEllipse(QRectF(12, 15, 16, 16));
    p.drawLine(QPointF(20, 11), QPointF(20, 19));
    // Bars in place of lettering: the picture needs no font.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#d5d5d5"));
    for (int i = 0; i < 6; ++i)
        p.drawRoundedRect(QRectF(52 + i * 34, 16, 26, 14), 3, 3);
    return image;
}

// A tray with an arrow going into it (import) or out of it (export).
void trayGlyph(QPainter &p, const QRectF &r, const QColor &c, bool into)
{
    p.setPen(pen(c, 1.5));
    const QRectF g = r.adjusted(3, 3, -3, -3);
    p.drawPolyline(QPolygonF({QPointF(g.left(), g.center().y() + 1), QPointF(g.left(), g.bottom()),
                              QPointF(g.right(), g.bottom()), QPointF(g.right(), g.center().y() + 1)}));
    const qreal x = g.center().x();
    const qreal top = g.top(), bottom = g.bottom() - 3;
    p.drawLine(QPointF(x, top), QPointF(x, bottom));
    const qreal tip = into ? bottom : top, back = into ? bottom - 4 : top + 4;
    p.drawPolyline(QPolygonF({QPointF(x - 3.5, back), QPointF(x, tip), QPointF(x + 3.5, back)}));
}

QImage trayStrip(bool into)
{
    const QColor backgrounds[4] = {Qt::transparent, Qt::transparent, QColor(255, 255, 255, 30), QColor(255, 255, 255, 50)};
    const QColor colours[4] = {QColor(100, 100, 104), QColor(200, 204, 210), Qt::white, QColor(0x25, 0x7f, 0xed)};
    return OvArtOutput::fourStateStrip(18, 18, backgrounds, colours,
                                       [into](QPainter &p, const QRectF &r, const QColor &c) { trayGlyph(p, r, c, into); });
}

struct Picture
{
    const char *prefix;
    const char *alias;
    QImage image;
};

void writeResourceList(const std::vector<Picture> &pictures)
{
    QFile list(OvArtOutput::root() + QStringLiteral("/centralcontrol_pictures.qrc"));
    if (!list.open(QIODevice::WriteOnly | QIODevice::Text))
        std::exit(1);
    QTextStream out(&list);
    out << "<RCC>\n";
    for (const Picture &picture : pictures)
        out << "  <qresource prefix=\"" << picture.prefix << "\">\n    <file alias=\"" << picture.alias << "\">"
            << picture.prefix + 1 << '/' << picture.alias << "</file>\n  </qresource>\n";
    out << "</RCC>\n";
}

} // namespace

int main(int argc, char **argv)
{
    if (!OvArtOutput::takeRoot(argc, argv, "folder"))
        return 2;
    const std::vector<Picture> pictures{
        {"/centralctrl", "Resources/centerControl/icon_add.png", addIcon()},
        {"/centralctrl", "Resources/centerControl/icon_control_name.png", platformName()},
        {"/dialog", "Resources/dialog/btn_daoru_dis_nor_hot_pre.png", trayStrip(true)},
        {"/dialog", "Resources/dialog/btn_daochu_dis_nor_hot_pre.png", trayStrip(false)},
    };
    for (const Picture &picture : pictures)
        save(picture.image, QString::fromLatin1(picture.prefix + 1) + QLatin1Char('/') + QLatin1String(picture.alias));
    writeResourceList(pictures);
    return 0;
}
