// Draws the program editing area's pictures into resources/programeditor/
// pictures. The pictures are committed; this program only runs when their
// look changes (resources/programeditor/make_pictures.sh). Button strips
// hold four frames from left to right: disabled, normal, hovered, pressed.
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

QPen pen(const QColor &c, qreal w = 1.6)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A strip of four frames of the size, each on its state's background.
QImage strip(int w, int h, const Glyph &glyph, const QColor (&backs)[4], qreal radius = 4)
{
    QImage image = blank(4 * w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 4; ++i) {
        const QRectF frame(i * w, 0, w, h);
        QPainterPath round;
        round.addRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        p.fillPath(round, backs[i]);
        p.save();
        glyph(p, frame, glyphColours[i]);
        p.restore();
    }
    return image;
}

QImage toolStrip(int w, int h, const Glyph &glyph)
{
    const QColor backs[4] = {Qt::transparent, Qt::transparent, QColor(58, 58, 58), QColor(44, 45, 46)};
    return strip(w, h, glyph, backs);
}

QImage checkedStrip(int w, int h, const Glyph &glyph)
{
    const QColor backs[4] = {QColor(30, 60, 100), QColor(35, 114, 212), QColor(52, 132, 232), QColor(28, 96, 180)};
    return strip(w, h, glyph, backs);
}

QRectF centred(const QRectF &r, qreal size)
{
    return QRectF(r.center().x() - size / 2, r.center().y() - size / 2, size, size);
}

// Four arrows pushing out to a frame: stretch over the screens.
void fillGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    const QRectF g = centred(r, 16);
    p.setPen(pen(c, 1.3));
    p.drawRect(g);
    const QPointF m = g.center();
    p.setPen(pen(c, 1.6));
    for (const QPointF &d : {QPointF(5, 0), QPointF(-5, 0), QPointF(0, 5), QPointF(0, -5)}) {
        p.drawLine(m, m + d);
        const QPointF n(d.y() / 5 * 2, d.x() / 5 * 2);
        p.drawLine(m + d, m + d * 0.55 + n);
        p.drawLine(m + d, m + d * 0.55 - n);
    }
}

// An open hand: drag the canvas.
void handGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    const QRectF g = centred(r, 16);
    p.setPen(pen(c, 1.5));
    for (int i = 0; i < 4; ++i) {
        const qreal x = g.left() + 4 + i * 3;
        p.drawLine(QPointF(x, g.top() + 3 + (i == 0 || i == 3 ? 2 : 0)), QPointF(x, g.top() + 10));
    }
    p.drawLine(QPointF(g.left() + 1, g.top() + 8), QPointF(g.left() + 4, g.top() + 12));
    QPainterPath palm;
    palm.moveTo(g.left() + 4, g.top() + 10);
    palm.quadTo(g.left() + 4, g.bottom(), g.left() + 9, g.bottom());
    palm.quadTo(g.left() + 13, g.bottom(), g.left() + 13, g.top() + 10);
    p.drawPath(palm);
}

void textGlyph(QPainter &p, const QRectF &r, const QColor &c, const QString &text, int pixelSize)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setBold(true);
    p.setFont(font);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, text);
}

// A KV key: a coloured dot and "KV".
Glyph kvGlyph(const QColor &dot)
{
    return [dot](QPainter &p, const QRectF &r, const QColor &c) {
        p.setPen(Qt::NoPen);
        p.setBrush(dot);
        p.drawEllipse(QPointF(r.left() + 6, r.center().y()), 3, 3);
        textGlyph(p, r.adjusted(8, 0, 0, 0), c, QStringLiteral("KV"), 9);
    };
}

void playGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    const QRectF g = centred(r, r.height() * 0.45);
    QPainterPath tri;
    tri.moveTo(g.left() + g.width() * 0.15, g.top());
    tri.lineTo(g.right(), g.center().y());
    tri.lineTo(g.left() + g.width() * 0.15, g.bottom());
    tri.closeSubpath();
    p.fillPath(tri, c);
}

void pauseGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    const QRectF g = centred(r, r.height() * 0.42);
    p.fillRect(QRectF(g.left() + g.width() * 0.1, g.top(), g.width() * 0.28, g.height()), c);
    p.fillRect(QRectF(g.right() - g.width() * 0.38, g.top(), g.width() * 0.28, g.height()), c);
}

void stopGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    p.fillRect(centred(r, r.height() * 0.36), c);
}

void speakerGlyph(QPainter &p, const QRectF &r, const QColor &c, bool muted)
{
    const QRectF g = centred(r, 14);
    QPainterPath body;
    body.moveTo(g.left(), g.top() + 5);
    body.lineTo(g.left() + 3, g.top() + 5);
    body.lineTo(g.left() + 7, g.top() + 1);
    body.lineTo(g.left() + 7, g.bottom() - 1);
    body.lineTo(g.left() + 3, g.bottom() - 5);
    body.lineTo(g.left(), g.bottom() - 5);
    body.closeSubpath();
    p.fillPath(body, c);
    p.setPen(pen(c, 1.3));
    if (muted) {
        p.drawLine(QPointF(g.left() + 9, g.top() + 4), QPointF(g.right(), g.bottom() - 4));
        p.drawLine(QPointF(g.right(), g.top() + 4), QPointF(g.left() + 9, g.bottom() - 4));
    } else {
        p.drawArc(QRectF(g.left() + 4, g.top() + 3, 7, 8), -60 * 16, 120 * 16);
        p.drawArc(QRectF(g.left() + 3, g.top() + 0.5, 11, 13), -60 * 16, 120 * 16);
    }
}

// A monitor: screen management and the screen list.
void monitorGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    const QRectF g = centred(r, 16);
    p.setPen(pen(c, 1.4));
    p.drawRoundedRect(QRectF(g.left(), g.top() + 1, g.width(), 10), 1.5, 1.5);
    p.drawLine(QPointF(g.center().x(), g.top() + 11), QPointF(g.center().x(), g.bottom() - 1));
    p.drawLine(QPointF(g.left() + 4, g.bottom() - 1), QPointF(g.right() - 4, g.bottom() - 1));
}

// The list popup's button: three rows.
void listGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    const QRectF g = centred(r, 12);
    p.setPen(pen(c, 1.4));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(g.left(), g.top() + 2 + i * 4), QPointF(g.right(), g.top() + 2 + i * 4));
}

void arrowDownGlyph(QPainter &p, const QRectF &r, const QColor &)
{
    p.setPen(pen(Qt::white, 1.3));
    const QPointF m = r.center();
    p.drawLine(m + QPointF(-3, -1.5), m + QPointF(0, 1.5));
    p.drawLine(m + QPointF(0, 1.5), m + QPointF(3, -1.5));
}

// The work-mode tabs: a wide tab in its two looks (unchecked, checked).
QImage modeTab(bool checked, bool leftSide)
{
    const int w = 165, h = 34;
    QImage image = blank(4 * w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor plain[4] = {QColor(29, 29, 29), QColor(36, 36, 38), QColor(48, 48, 52), QColor(30, 30, 32)};
    const QColor lit[4] = {QColor(30, 50, 80), QColor(44, 45, 46), QColor(52, 54, 58), QColor(40, 40, 42)};
    for (int i = 0; i < 4; ++i) {
        const QRectF frame(i * w, 0, w, h);
        p.fillRect(frame, checked ? lit[i] : plain[i]);
        if (checked)
            p.fillRect(QRectF(frame.left(), h - 3, w, 3), leftSide ? QColor(38, 135, 254) : QColor(0, 200, 160));
        p.setPen(QColor(20, 20, 20));
        p.drawLine(QPointF(frame.right() - 0.5, 4), QPointF(frame.right() - 0.5, h - 4));
    }
    return image;
}

QImage somethingMark()
{
    QImage image = blank(12, 12);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 170, 40));
    p.drawEllipse(QRectF(3, 3, 6, 6));
    return image;
}

// The program library's row buttons: call (a play mark, a sub-program's
// with a bar before it), insert (a play mark over a line), revoke (a cross).
void callGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    playGlyph(p, r.adjusted(1, 0, 1, 0), c);
}

void subCallGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    playGlyph(p, r.adjusted(3, 0, 3, 0), c);
    p.fillRect(QRectF(r.center().x() - 5, r.center().y() - 4, 1.6, 8), c);
}

void insertGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    playGlyph(p, r.adjusted(0, -3, 0, -3), c);
    p.fillRect(QRectF(r.center().x() - 5, r.center().y() + 4, 10, 1.6), c);
}

void crossGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    const QRectF g = centred(r, 8);
    p.setPen(pen(c, 1.8));
    p.drawLine(g.topLeft(), g.bottomRight());
    p.drawLine(g.topRight(), g.bottomLeft());
}

// The folder head's open and closed marks: a triangle pointing down or right.
void foldGlyph(QPainter &p, const QRectF &r, const QColor &c, bool open)
{
    const QPointF m = r.center();
    QPainterPath tri;
    if (open) {
        tri.moveTo(m + QPointF(-4, -2));
        tri.lineTo(m + QPointF(4, -2));
        tri.lineTo(m + QPointF(0, 3));
    } else {
        tri.moveTo(m + QPointF(-2, -4));
        tri.lineTo(m + QPointF(3, 0));
        tri.lineTo(m + QPointF(-2, 4));
    }
    tri.closeSubpath();
    p.fillPath(tri, c);
}

// The panel's bottom bar: a folder with a plus, and a plus in a frame.
void addFolderGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    const QRectF g = centred(r, 14);
    p.setPen(pen(c, 1.3));
    p.drawRect(QRectF(g.left(), g.top() + 3, g.width(), g.height() - 3));
    p.drawLine(QPointF(g.left(), g.top() + 3), QPointF(g.left() + 5, g.top() + 3));
    p.drawLine(g.center() + QPointF(-3, 1.5), g.center() + QPointF(3, 1.5));
    p.drawLine(g.center() + QPointF(0, -1.5), g.center() + QPointF(0, 4.5));
}

void addProgramGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    const QRectF g = centred(r, 14);
    p.setPen(pen(c, 1.3));
    p.drawRoundedRect(g, 2, 2);
    p.drawLine(g.center() + QPointF(-4, 0), g.center() + QPointF(4, 0));
    p.drawLine(g.center() + QPointF(0, -4), g.center() + QPointF(0, 4));
}

// In-use marks of a row: a red dot on the output, a green one in pre-edit.
QImage usingMark(bool output, bool preEdit)
{
    QImage image = blank(18, 15);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (output) {
        p.setBrush(QColor(235, 64, 64));
        p.drawEllipse(QRectF(preEdit ? 1 : 5, 3.5, 8, 8));
    }
    if (preEdit) {
        p.setBrush(QColor(60, 200, 90));
        p.drawEllipse(QRectF(output ? 9 : 5, 3.5, 8, 8));
    }
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!OvArtOutput::takeRoot(argc, argv, "output folder"))
        return 2;
    save(toolStrip(28, 28, fillGlyph), QStringLiteral("canvas/btn_tianchong_dis_nor_hot_press.png"));
    save(toolStrip(28, 28, handGlyph), QStringLiteral("canvas/btn_tuozhuai_dis_nor_hot_press.png"));
    save(checkedStrip(28, 28, handGlyph), QStringLiteral("canvas/btn_seltuozhuai_dis_nor_hot_press.png"));
    save(modeTab(false, true), QStringLiteral("control/btn_bgpingmu1_dis_nor_hot_pre.png"));
    save(modeTab(true, true), QStringLiteral("control/btn_bgpingmu2_dis_nor_hot_pre.png"));
    save(modeTab(false, false), QStringLiteral("control/btn_bgpingmu3_dis_nor_hot_pre.png"));
    save(modeTab(true, false), QStringLiteral("control/btn_bgpingmu4_dis_nor_hot_pre.png"));
    save(somethingMark(), QStringLiteral("control/icon_something.png"));
    save(toolStrip(25, 21, kvGlyph(QColor(235, 64, 64))), QStringLiteral("control/btn_kv_red.png"));
    save(toolStrip(25, 21, kvGlyph(QColor(60, 200, 90))), QStringLiteral("control/btn_kv_green.png"));
    save(toolStrip(25, 21, kvGlyph(QColor(60, 130, 240))), QStringLiteral("control/btn_kv_blue.png"));
    // A key with a bound main KV shows the checked background.
    save(checkedStrip(25, 21, kvGlyph(QColor(235, 64, 64))), QStringLiteral("control/btn_kv_redsel.png"));
    save(checkedStrip(25, 21, kvGlyph(QColor(60, 200, 90))), QStringLiteral("control/btn_kv_greensel.png"));
    save(checkedStrip(25, 21, kvGlyph(QColor(60, 130, 240))), QStringLiteral("control/btn_kv_bluesel.png"));
    save(toolStrip(38, 23, [](QPainter &p, const QRectF &r, const QColor &c) {
             textGlyph(p, r, c, QStringLiteral("■"), 12);
         }),
         QStringLiteral("control/btn_black.png"));
    save(checkedStrip(38, 23, [](QPainter &p, const QRectF &r, const QColor &c) {
             textGlyph(p, r, c, QStringLiteral("■"), 12);
         }),
         QStringLiteral("control/btn_selblack.png"));
    save(checkedStrip(34, 23, playGlyph), QStringLiteral("control/btn_output_keep.png"));
    save(checkedStrip(12, 23, arrowDownGlyph), QStringLiteral("control/btn_output_menu.png"));
    save(toolStrip(36, 36, playGlyph), QStringLiteral("control/btn_play.png"));
    save(checkedStrip(36, 36, playGlyph), QStringLiteral("control/btn_selplay.png"));
    save(toolStrip(28, 28, pauseGlyph), QStringLiteral("control/btn_pause.png"));
    save(checkedStrip(28, 28, pauseGlyph), QStringLiteral("control/btn_selpause.png"));
    save(toolStrip(28, 28, stopGlyph), QStringLiteral("control/btn_stop.png"));
    save(checkedStrip(28, 28, stopGlyph), QStringLiteral("control/btn_selstop.png"));
    save(toolStrip(18, 18, [](QPainter &p, const QRectF &r, const QColor &c) { speakerGlyph(p, r, c, false); }),
         QStringLiteral("control/btn_volume.png"));
    save(toolStrip(18, 18, [](QPainter &p, const QRectF &r, const QColor &c) { speakerGlyph(p, r, c, true); }),
         QStringLiteral("control/btn_selvolume.png"));
    save(toolStrip(24, 23, monitorGlyph), QStringLiteral("control/btn_monitor_edit.png"));
    save(toolStrip(30, 30, monitorGlyph), QStringLiteral("control/btn_monitor_list.png"));
    save(toolStrip(20, 20, listGlyph), QStringLiteral("control/btn_prog_list.png"));
    save(toolStrip(22, 22, callGlyph), QStringLiteral("project/btn_diaoyong_dis_nor_hot_pre.png"));
    save(toolStrip(22, 22, subCallGlyph), QStringLiteral("project/btn_diaoyong2_dis_nor_hot_pre.png"));
    save(toolStrip(22, 22, insertGlyph), QStringLiteral("project/btn_chabo_dis_nor_hot_pre.png"));
    save(toolStrip(22, 22, crossGlyph), QStringLiteral("project/btn_chexiaodiaoyong_dis_nor_hot_pre.png"));
    save(toolStrip(22, 22, crossGlyph), QStringLiteral("project/btn_jinzhichabo_dis_nor_hot_pre.png"));
    save(toolStrip(24, 24, addFolderGlyph), QStringLiteral("project/btn_addfile_dis_nor_hover_press.png"));
    save(toolStrip(24, 24, addProgramGlyph), QStringLiteral("project/btn_listaddyuan_dis_nor_hover_press.png"));
    save(usingMark(true, true), QStringLiteral("project/icon_yubianshishi.png"));
    save(usingMark(true, false), QStringLiteral("project/icon_shishi.png"));
    save(usingMark(false, true), QStringLiteral("project/icon_yubian.png"));
    save(toolStrip(16, 16, [](QPainter &p, const QRectF &r, const QColor &c) { foldGlyph(p, r, c, false); }),
         QStringLiteral("timeline/btn_closemodel_dis_nor_hot_pre.png"));
    save(toolStrip(16, 16, [](QPainter &p, const QRectF &r, const QColor &c) { foldGlyph(p, r, c, true); }),
         QStringLiteral("timeline/btn_openmodel_dis_nor_hot_pre.png"));
    return 0;
}
