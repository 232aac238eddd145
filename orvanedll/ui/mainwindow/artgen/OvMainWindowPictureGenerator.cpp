// Draws the pictures of the tool bar, the station footer, the echo window's
// control pane and the screen region picker into resources/mainwindow/
// pictures. The pictures are committed; this program only runs when their
// look changes (resources/mainwindow/make_pictures.sh). Button strips hold
// four frames from left to right: disabled, normal, hovered, pressed.
#include "artgen/OvArtOutput.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

using OvArtOutput::blank;
using OvArtOutput::save;

using Glyph = std::function<void(QPainter &, const QRectF &, const QColor &)>;

const QColor glyphColours[4] = {QColor(92, 92, 94), QColor(200, 202, 206), Qt::white, QColor(38, 135, 254)};

QImage strip(int w, int h, const Glyph &glyph, const QColor (&backs)[4])
{
    return OvArtOutput::fourStateStrip(w, h, backs, glyphColours, glyph);
}

QImage plainStrip(int w, int h, const Glyph &glyph)
{
    const QColor backs[4] = {Qt::transparent, Qt::transparent, QColor(58, 58, 58), QColor(44, 45, 46)};
    return strip(w, h, glyph, backs);
}

QImage checkedStrip(int w, int h, const Glyph &glyph)
{
    const QColor backs[4] = {QColor(30, 60, 100), QColor(35, 114, 212), QColor(52, 132, 232), QColor(28, 96, 180)};
    return strip(w, h, glyph, backs);
}

// A glyph of one or two characters of the default font, centred.
Glyph text(const QString &characters, int pixelSize)
{
    return [characters, pixelSize](QPainter &p, const QRectF &r, const QColor &c) {
        QFont font;
        font.setPixelSize(pixelSize);
        font.setBold(true);
        p.setFont(font);
        p.setPen(c);
        p.drawText(r, Qt::AlignCenter, characters);
    };
}

QPen pen(const QColor &c, qreal w = 1.6)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QRectF centred(const QRectF &r, qreal size)
{
    return QRectF(r.center().x() - size / 2, r.center().y() - size / 2, size, size);
}

void monitorGlyph(QPainter &p, const QRectF &r, const QColor &c, bool crossed)
{
    const QRectF g = centred(r, r.height() * 0.55);
    p.setPen(pen(c));
    p.drawRoundedRect(g.adjusted(0, 0, 0, -g.height() * 0.25), 2, 2);
    p.drawLine(QPointF(g.center().x(), g.bottom() - g.height() * 0.25), QPointF(g.center().x(), g.bottom()));
    p.drawLine(QPointF(g.left() + g.width() * 0.25, g.bottom()), QPointF(g.right() - g.width() * 0.25, g.bottom()));
    if (crossed)
        p.drawLine(g.topLeft(), QPointF(g.right(), g.bottom() - g.height() * 0.25));
}

void stationGlyph(QPainter &p, const QRectF &r, const QColor &c, int peers)
{
    const QRectF g = centred(r, r.height() * 0.6);
    p.setPen(pen(c));
    const QRectF main(g.left(), g.top(), g.width() * 0.45, g.height() * 0.4);
    p.drawRect(main);
    for (int i = 0; i < peers; ++i) {
        const QRectF peer(g.right() - g.width() * 0.35, g.top() + g.height() * (0.35 + 0.3 * i), g.width() * 0.35,
                          g.height() * 0.25);
        p.drawRect(peer);
        p.drawLine(main.center(), peer.center());
    }
}

void speakerGlyph(QPainter &p, const QRectF &r, const QColor &c, bool muted)
{
    const QRectF g = centred(r, r.height() * 0.5);
    QPainterPath body;
    body.moveTo(g.left(), g.top() + g.height() * 0.35);
    body.lineTo(g.left() + g.width() * 0.3, g.top() + g.height() * 0.35);
    body.lineTo(g.left() + g.width() * 0.6, g.top());
    body.lineTo(g.left() + g.width() * 0.6, g.bottom());
    body.lineTo(g.left() + g.width() * 0.3, g.top() + g.height() * 0.65);
    body.lineTo(g.left(), g.top() + g.height() * 0.65);
    body.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(body);
    p.setPen(pen(c));
    if (muted) {
        p.drawLine(QPointF(g.right() - 4, g.center().y() - 3), QPointF(g.right(), g.center().y() + 3));
        p.drawLine(QPointF(g.right() - 4, g.center().y() + 3), QPointF(g.right(), g.center().y() - 3));
    } else {
        p.drawArc(QRectF(g.right() - 6, g.center().y() - 4, 6, 8), -60 * 16, 120 * 16);
    }
}

// A cross hair in a ring: back to the canvas origin.
void originGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    const QRectF g = centred(r, r.height() * 0.5);
    p.setPen(pen(c));
    p.drawEllipse(g.adjusted(2, 2, -2, -2));
    p.drawLine(QPointF(g.center().x(), g.top()), QPointF(g.center().x(), g.bottom()));
    p.drawLine(QPointF(g.left(), g.center().y()), QPointF(g.right(), g.center().y()));
}

// Two overlapping frames: the slave stations.
void stationsGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    const QRectF g = centred(r, r.height() * 0.75);
    p.setPen(pen(c, 1.2));
    p.drawRect(QRectF(g.left(), g.top() + 2, g.width() * 0.6, g.height() * 0.55));
    p.drawRect(QRectF(g.left() + g.width() * 0.4, g.top() + g.height() * 0.4, g.width() * 0.6, g.height() * 0.55));
}

// A gear of a ring and four teeth: the connection settings.
void settingsGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    const QRectF g = centred(r, r.height() * 0.7);
    p.setPen(pen(c, 1.4));
    p.drawEllipse(g.adjusted(3, 3, -3, -3));
    const QPointF m = g.center();
    for (const QPointF &d : {QPointF(0, 1), QPointF(1, 0), QPointF(0, -1), QPointF(-1, 0)})
        p.drawLine(m + d * (g.width() / 2 - 3), m + d * (g.width() / 2));
}

// A dot for the footer's station icons.
QImage dot(int w, int h, const QColor &fill, const QString &mark)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 3, 3);
    QFont font;
    font.setPixelSize(h - 5);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, mark);
    return image;
}

void saveToolBar()
{
    const QString f = QStringLiteral("toolbar/%1_dis_nor_hot_pre.png");
    const int w = 30, h = 30;
    save(plainStrip(w, h, text(QStringLiteral("+"), 20)), f.arg(QStringLiteral("btn_xinjiangongcheng")));
    save(plainStrip(w, h, text(QStringLiteral("▤"), 16)), f.arg(QStringLiteral("btn_dakaigongcheng")));
    save(plainStrip(w, h, text(QStringLiteral("▼"), 14)), f.arg(QStringLiteral("btn_baocuigongcheng")));
    save(plainStrip(w, h, text(QStringLiteral("fps"), 10)), f.arg(QStringLiteral("btn_fpsclose")));
    save(checkedStrip(w, h, text(QStringLiteral("fps"), 10)), f.arg(QStringLiteral("btn_fpsopen")));
    save(plainStrip(w, h, text(QStringLiteral("☀"), 17)), f.arg(QStringLiteral("btn_liangdu")));
    save(plainStrip(w, h, [](QPainter &p, const QRectF &r, const QColor &c) { monitorGlyph(p, r, c, false); }),
         f.arg(QStringLiteral("btn_dakaixianshikou")));
    save(plainStrip(w, h, [](QPainter &p, const QRectF &r, const QColor &c) { monitorGlyph(p, r, c, true); }),
         f.arg(QStringLiteral("btn_guanbixianshikou")));
    const struct { const char *name; int peers; } stations[] = {{"controlled", 1}, {"annex", 2}, {"backup", 1}};
    for (const auto &s : stations) {
        const int peers = s.peers;
        const Glyph glyph = [peers](QPainter &p, const QRectF &r, const QColor &c) { stationGlyph(p, r, c, peers); };
        save(plainStrip(w, h, glyph), f.arg(QStringLiteral("btn_%1").arg(QLatin1String(s.name))));
        save(checkedStrip(w, h, glyph), f.arg(QStringLiteral("btn_sel%1").arg(QLatin1String(s.name))));
    }
    save(plainStrip(w, h, text(QStringLiteral("⇪"), 16)), f.arg(QStringLiteral("btn_filetransfer")));
    save(plainStrip(w, h, text(QStringLiteral("↻"), 17)), f.arg(QStringLiteral("btn_gengxin")));
}

void saveControls()
{
    const QString f = QStringLiteral("control/%1_dis_nor_hot_press.png");
    save(plainStrip(30, 30, text(QStringLiteral("+"), 18)), f.arg(QStringLiteral("btn_fangda")));
    save(plainStrip(30, 30, text(QStringLiteral("−"), 18)), f.arg(QStringLiteral("btn_suoxiao")));
    save(plainStrip(30, 30, originGlyph), f.arg(QStringLiteral("btn_huiyuandian")));
    save(plainStrip(34, 28, text(QStringLiteral("⇄"), 16)), f.arg(QStringLiteral("btn_tihuan")));
    const struct { const char *name; const char *glyph; } transport[] = {
        {"xiankakou_zanting", "❚❚"}, {"bofang", "▶"}, {"stop", "■"}, {"heipingen_zanting", "◼"}};
    for (const auto &t : transport) {
        const Glyph glyph = text(QString::fromUtf8(t.glyph), 12);
        save(plainStrip(28, 28, glyph), f.arg(QStringLiteral("btn_%1").arg(QLatin1String(t.name))));
        save(checkedStrip(28, 28, glyph), f.arg(QStringLiteral("btn_sel%1").arg(QLatin1String(t.name))));
    }
    save(plainStrip(24, 24, [](QPainter &p, const QRectF &r, const QColor &c) { speakerGlyph(p, r, c, false); }),
         f.arg(QStringLiteral("btn_yinliang")));
    save(checkedStrip(24, 24, [](QPainter &p, const QRectF &r, const QColor &c) { speakerGlyph(p, r, c, true); }),
         f.arg(QStringLiteral("btn_yinliangjing")));
    QImage handle = blank(6, 12);
    QPainter p(&handle);
    p.fillRect(handle.rect(), QColor(230, 232, 236));
    save(handle, QStringLiteral("control/btn_yinliangtiaojie_02.png"));
}

void saveFooter()
{
    save(plainStrip(24, 18, stationsGlyph), QStringLiteral("footer/btn_zhuduan_dis_nor_hot_press.png"));
    save(plainStrip(17, 16, settingsGlyph), QStringLiteral("footer/btn_set_dis_nor_hot_press.png"));
    save(dot(19, 18, QColor(200, 60, 60), QStringLiteral("!")), QStringLiteral("footer/icon_linjie_error.png"));
    save(dot(19, 18, QColor(40, 160, 90), QStringLiteral("✓")), QStringLiteral("footer/icon_linjie_nor.png"));
    save(dot(21, 16, QColor(40, 160, 90), QStringLiteral("S")), QStringLiteral("footer/icon_cong_nor.png"));
    save(dot(21, 16, QColor(220, 160, 40), QStringLiteral("S")), QStringLiteral("footer/icon_cong_shiyibu.png"));
    save(dot(21, 16, QColor(200, 60, 60), QStringLiteral("S")), QStringLiteral("footer/icon_cong_error.png"));
}

void savePicker()
{
    const QColor white[4] = {QColor(235, 235, 235), Qt::white, QColor(240, 248, 255), QColor(225, 235, 245)};
    save(strip(64, 20, [](QPainter &, const QRectF &, const QColor &) {}, white),
         QStringLiteral("monitoredit/btn_shotcomplete_dis_nor_hot_pre.png"));
    save(strip(64, 20, [](QPainter &, const QRectF &, const QColor &) {}, white),
         QStringLiteral("monitoredit/btn_shotcancel_dis_nor_hot_pre.png"));
    QImage handle = blank(8, 8);
    {
        QPainter p(&handle);
        p.fillRect(handle.rect(), QColor(0x28, 0x81, 0xef));
        p.fillRect(QRect(2, 2, 4, 4), Qt::white);
    }
    save(handle, QStringLiteral("monitoredit/icon_screenshotdoat.png"));
    QImage dim(16, 16, QImage::Format_ARGB32);
    dim.fill(QColor(0, 0, 0, 128));
    save(dim, QStringLiteral("public/selectRegionBG.png"));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!OvArtOutput::takeRoot(argc, argv, "output folder"))
        return 2;
    saveToolBar();
    saveControls();
    saveFooter();
    savePicker();
    return 0;
}
