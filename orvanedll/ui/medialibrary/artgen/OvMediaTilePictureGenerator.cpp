// Draws the media tile's and its preview's pictures into
// resources/medialibrary/pictures/tile: the bar's button strips (four frames
// from left to right: disabled, normal, hovered, pressed), the page and
// pre-plan play buttons over the preview, the pre-plan number badges, the
// loading frames, the KV marks and the preview's pre-plan marks. The
// pictures are committed; this program only runs when their look changes
// (resources/medialibrary/make_tile_pictures.sh).
#include "artgen/OvArtOutput.h"

#include <QGuiApplication>
#include <QPainterPath>

#include <cmath>
#include <functional>

namespace {

using OvArtOutput::blank;
using OvArtOutput::save;
using Glyph = std::function<void(QPainter &, const QRectF &, const QColor &)>;

const QColor glyphColours[4] = {QColor(90, 92, 98), QColor(150, 154, 166), Qt::white, QColor(38, 135, 254)};
const QColor clearBacks[4] = {Qt::transparent, Qt::transparent, Qt::transparent, Qt::transparent};

QPen pen(const QColor &c, qreal w = 1.4)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QImage barStrip(int w, int h, const Glyph &glyph)
{
    return OvArtOutput::fourStateStrip(w, h, clearBacks, glyphColours, glyph);
}

// A round button over the preview: a dark disc under the glyph.
QImage discStrip(int size, const Glyph &glyph)
{
    QImage image = blank(4 * size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor discs[4] = {QColor(20, 20, 22, 120), QColor(20, 20, 22, 170), QColor(38, 135, 254, 210),
                             QColor(28, 96, 180, 230)};
    const QColor marks[4] = {QColor(120, 120, 124), Qt::white, Qt::white, Qt::white};
    for (int i = 0; i < 4; ++i) {
        const QRectF frame(i * size, 0, size, size);
        p.setPen(Qt::NoPen);
        p.setBrush(discs[i]);
        p.drawEllipse(frame.adjusted(1, 1, -1, -1));
        glyph(p, frame, marks[i]);
    }
    return image;
}

QPainterPath triangle(const QPointF &a, const QPointF &b, const QPointF &c)
{
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    return path;
}

void play(QPainter &p, const QRectF &r, const QColor &c)
{
    const qreal s = std::min(r.width(), r.height());
    const QPointF m = r.center();
    p.fillPath(triangle(m + QPointF(-s * 0.3, -s * 0.36), m + QPointF(-s * 0.3, s * 0.36), m + QPointF(s * 0.36, 0)), c);
}

// Back to the start: a bar and a triangle pointing at it.
void toStart(QPainter &p, const QRectF &r, const QColor &c)
{
    const QPointF m = r.center();
    p.fillRect(QRectF(m.x() - 5, m.y() - 5, 2, 10), c);
    p.fillPath(triangle(m + QPointF(-3, 0), m + QPointF(5, -5), m + QPointF(5, 5)), c);
}

void speaker(QPainter &p, const QRectF &r, const QColor &c, bool muted)
{
    const QPointF m = r.center();
    QPainterPath body;
    body.moveTo(m + QPointF(-6, -2));
    body.lineTo(m + QPointF(-3, -2));
    body.lineTo(m + QPointF(1, -6));
    body.lineTo(m + QPointF(1, 6));
    body.lineTo(m + QPointF(-3, 2));
    body.lineTo(m + QPointF(-6, 2));
    body.closeSubpath();
    p.fillPath(body, c);
    p.setPen(pen(c, 1.2));
    if (muted) {
        p.drawLine(m + QPointF(3, -2.5), m + QPointF(6.5, 2.5));
        p.drawLine(m + QPointF(3, 2.5), m + QPointF(6.5, -2.5));
    } else {
        p.drawArc(QRectF(m.x() - 2, m.y() - 4, 7, 8), -60 * 16, 120 * 16);
    }
}

QPainterPath heartPath(const QRectF &r)
{
    const QPointF m = r.center();
    QPainterPath path;
    path.moveTo(m + QPointF(0, 5));
    path.cubicTo(m + QPointF(-8, -1), m + QPointF(-4, -7), m + QPointF(0, -2.5));
    path.cubicTo(m + QPointF(4, -7), m + QPointF(8, -1), m + QPointF(0, 5));
    return path;
}

void heart(QPainter &p, const QRectF &r, const QColor &c, bool solid)
{
    if (solid) {
        p.fillPath(heartPath(r), QColor(232, 72, 85));
        return;
    }
    p.setPen(pen(c, 1.2));
    p.drawPath(heartPath(r));
}

void cross(QPainter &p, const QRectF &r, const QColor &c)
{
    const QPointF m = r.center();
    p.setPen(pen(c, 1.3));
    p.drawEllipse(m, 7.5, 7.5);
    p.drawLine(m + QPointF(-3, -3), m + QPointF(3, 3));
    p.drawLine(m + QPointF(-3, 3), m + QPointF(3, -3));
}

void pencil(QPainter &p, const QRectF &r, const QColor &c)
{
    const QPointF m = r.center();
    p.setPen(pen(c, 1.6));
    p.drawLine(m + QPointF(-4, 4), m + QPointF(3.5, -3.5));
    p.setPen(pen(c, 1.0));
    p.drawLine(m + QPointF(-5, 5), m + QPointF(-3, 5));
}

// Push up onto the stage, or take down from it.
void pushArrow(QPainter &p, const QRectF &r, const QColor &c, bool up)
{
    const QPointF m = r.center();
    const qreal d = up ? -1 : 1;
    p.fillRect(QRectF(m.x() - 5, up ? r.top() + 1 : r.bottom() - 2, 10, 1.2), c);
    p.fillPath(triangle(m + QPointF(0, 4 * d), m + QPointF(-4, -1 * d), m + QPointF(4, -1 * d)), c);
    p.fillRect(QRectF(m.x() - 1, m.y() - (up ? 1 : 4), 2, 5), c);
}

// Insert: an arrow down into a bar.
void insertInto(QPainter &p, const QRectF &r, const QColor &c)
{
    const QPointF m = r.center();
    p.setPen(pen(c, 1.4));
    p.drawLine(m + QPointF(-6, 5), m + QPointF(6, 5));
    p.drawLine(m + QPointF(0, -6), m + QPointF(0, 2));
    p.drawLine(m + QPointF(-3, -1), m + QPointF(0, 2));
    p.drawLine(m + QPointF(3, -1), m + QPointF(0, 2));
}

void chevron(QPainter &p, const QRectF &r, const QColor &c, bool left)
{
    const QPointF m = r.center();
    const qreal d = left ? 1 : -1;
    p.setPen(pen(c, 3));
    p.drawLine(m + QPointF(4 * d, -8), m + QPointF(-4 * d, 0));
    p.drawLine(m + QPointF(-4 * d, 0), m + QPointF(4 * d, 8));
}

void badge(const QColor &fill, const QColor &edge, int w, const QString &name)
{
    QImage image = blank(w, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, 15), 4, 4);
    save(image, name);
}

void badges()
{
    const struct {
        const char *state;
        QColor fill, edge;
    } looks[] = {{"load", QColor(139, 239, 219), QColor(88, 196, 170)},
                 {"over", QColor(86, 88, 96), QColor(120, 122, 130)},
                 {"nor", QColor(38, 135, 254), QColor(82, 160, 255)}};
    const struct {
        const char *digits;
        int width;
    } sizes[] = {{"one", 23}, {"two", 31}, {"three", 40}};
    for (const auto &look : looks) {
        for (const auto &size : sizes)
            badge(look.fill, look.edge, size.width, QStringLiteral("bg_%1%2.png").arg(QLatin1String(look.state), QLatin1String(size.digits)));
        const QString plain = QLatin1String(look.state) == QLatin1String("nor") ? QStringLiteral("normal") : QLatin1String(look.state);
        badge(look.fill, look.edge, 8, QStringLiteral("bg_%1_nonum.png").arg(plain));
    }
}

void labelMark(const QString &text, const QColor &fill, int w, int h, const QString &name)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0, 0, w, h), 3, 3);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(h - 6);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, text);
    save(image, name);
}

void stageMarks()
{
    const QColor output(214, 48, 49, 230), edit(38, 135, 254, 230);
    labelMark(QStringLiteral("输出"), output, 44, 20, QStringLiteral("iconPrePlanOutput.png"));
    labelMark(QStringLiteral("OUT"), output, 44, 20, QStringLiteral("iconPrePlanOutputen.png"));
    labelMark(QStringLiteral("预编"), edit, 44, 20, QStringLiteral("iconPrePlanEdit.png"));
    labelMark(QStringLiteral("EDIT"), edit, 44, 20, QStringLiteral("iconPrePlanEditen.png"));
}

// A small mark on a dark rounded square, for the preview's corners.
void cornerMark(int size, const QString &name, const Glyph &glyph)
{
    QImage image = blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawRoundedRect(QRectF(0, 0, size, size), 3, 3);
    glyph(p, QRectF(0, 0, size, size), Qt::white);
    save(image, name);
}

void endModeMarks()
{
    cornerMark(16, QStringLiteral("icon_tingzhi.png"), [](QPainter &p, const QRectF &r, const QColor &c) {
        p.fillRect(QRectF(r.center().x() - 4, r.center().y() - 4, 8, 8), c);
    });
    cornerMark(16, QStringLiteral("icon_zuihouyizhen.png"), [](QPainter &p, const QRectF &r, const QColor &c) {
        const QPointF m = r.center();
        p.fillPath(triangle(m + QPointF(-5, -5), m + QPointF(-5, 5), m + QPointF(2, 0)), c);
        p.fillRect(QRectF(m.x() + 2.5, m.y() - 5, 2.5, 10), c);
    });
    cornerMark(16, QStringLiteral("icon_xiayige.png"), [](QPainter &p, const QRectF &r, const QColor &c) {
        const QPointF m = r.center();
        p.fillPath(triangle(m + QPointF(-6, -5), m + QPointF(-6, 5), m + QPointF(-1, 0)), c);
        p.fillPath(triangle(m + QPointF(0, -5), m + QPointF(0, 5), m + QPointF(5, 0)), c);
    });
    cornerMark(16, QStringLiteral("icon_zhiding.png"), [](QPainter &p, const QRectF &r, const QColor &c) {
        const QPointF m = r.center();
        p.setPen(pen(c, 1.3));
        p.drawEllipse(m, 5, 5);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(m, 2, 2);
    });
    cornerMark(16, QStringLiteral("icon_xunhuan.png"), [](QPainter &p, const QRectF &r, const QColor &c) {
        const QPointF m = r.center();
        p.setPen(pen(c, 1.5));
        p.drawArc(QRectF(m.x() - 5, m.y() - 5, 10, 10), 30 * 16, 300 * 16);
        p.fillPath(triangle(m + QPointF(5.5, -5), m + QPointF(5.5, 0.5), m + QPointF(1, -2)), c);
    });
    cornerMark(16, QStringLiteral("icon_novoice.png"), [](QPainter &p, const QRectF &r, const QColor &c) {
        speaker(p, r, c, true);
    });
}

void shortcutKey()
{
    QImage image = blank(34, 22);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 154, 166), 1));
    p.setBrush(QColor(40, 42, 48, 220));
    p.drawRoundedRect(QRectF(0.5, 0.5, 33, 21), 4, 4);
    p.setPen(QPen(QColor(70, 72, 80), 1));
    p.drawLine(QPointF(3, 19.5), QPointF(31, 19.5));
    save(image, QStringLiteral("btn_kuaijiejian_dis_nor_hover_press.png"));
}

void loadingSucceeded()
{
    QImage image = blank(18, 18);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(52, 199, 120));
    p.drawEllipse(QRectF(1, 1, 16, 16));
    p.setPen(pen(Qt::white, 2));
    p.drawLine(QPointF(5, 9.5), QPointF(8, 12.5));
    p.drawLine(QPointF(8, 12.5), QPointF(13, 6));
    save(image, QStringLiteral("icon_loadsuc.png"));
}

// Twelve frames of a turning ring of dots; the script joins them into
// icon_load.gif.
void loadingFrames()
{
    for (int frame = 0; frame < 12; ++frame) {
        QImage image(30, 30, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0, 0, 0));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        for (int dot = 0; dot < 12; ++dot) {
            const double angle = (dot * 30.0) * M_PI / 180.0;
            const int age = (frame - dot + 12) % 12;
            p.setBrush(QColor(38, 135, 254, 255 - age * 20));
            p.drawEllipse(QPointF(15 + 10 * std::cos(angle), 15 + 10 * std::sin(angle)), 2.2, 2.2);
        }
        save(image, QStringLiteral("load_frames/%1.png").arg(frame, 2, 10, QLatin1Char('0')));
    }
}

void kvMark(const QColor &colour, const QString &name)
{
    QImage image = blank(22, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(0, 1, 22, 14), 3, 3);
    QFont font;
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 1, 22, 14), Qt::AlignCenter, QStringLiteral("KV"));
    save(image, name);
}

void barButtons()
{
    save(barStrip(12, 14, play), QStringLiteral("btn_tianjiasucai_MV_bofang_dis_nor_hot_press.png"));
    save(barStrip(14, 14, toStart), QStringLiteral("icon_fanhuiqishi_dis_nor_hot_pre.png"));
    save(barStrip(14, 13, [](QPainter &p, const QRectF &r, const QColor &c) { speaker(p, r, c, false); }),
         QStringLiteral("btn_jingying_dis_nor_hot_press.png"));
    save(barStrip(14, 13, [](QPainter &p, const QRectF &r, const QColor &c) { speaker(p, r, c, true); }),
         QStringLiteral("btn-volum-dis_nor_hot_press.png"));
    save(barStrip(13, 12, [](QPainter &p, const QRectF &r, const QColor &c) { heart(p, r, c, false); }),
         QStringLiteral("btn_tianjiasucai_kongxinaixin_dis_nor_hot_press.png"));
    save(barStrip(13, 12, [](QPainter &p, const QRectF &r, const QColor &c) { heart(p, r, c, true); }),
         QStringLiteral("btn_tianjiasucai_shixinaixin_dis_nor_hot_press.png"));
    save(barStrip(18, 18, cross), QStringLiteral("btn_tianjiasucai_delete_dis_nor_hot_press.png"));
    save(barStrip(12, 12, pencil), QStringLiteral("btn_bianji_dis_nor_hot_press.png"));
    save(barStrip(12, 12, [](QPainter &p, const QRectF &r, const QColor &c) { pushArrow(p, r, c, true); }),
         QStringLiteral("btn_tuishang_dis_nor_hot_press.png"));
    save(barStrip(12, 12, [](QPainter &p, const QRectF &r, const QColor &c) { pushArrow(p, r, c, false); }),
         QStringLiteral("btn_tuixia_dis_nor_hot_press.png"));
    save(barStrip(16, 16, insertInto), QStringLiteral("btn_chabo_dis_nor_hot_pre.png"));
    save(discStrip(40, [](QPainter &p, const QRectF &r, const QColor &c) { chevron(p, r, c, true); }),
         QStringLiteral("prevPage.png"));
    save(discStrip(40, [](QPainter &p, const QRectF &r, const QColor &c) { chevron(p, r, c, false); }),
         QStringLiteral("nextPage.png"));
    save(discStrip(38, play), QStringLiteral("PreplanPlay_dis_nor_hot_press.png"));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!OvArtOutput::takeRoot(argc, argv, "pictures folder"))
        return 2;
    barButtons();
    badges();
    stageMarks();
    endModeMarks();
    shortcutKey();
    loadingSucceeded();
    loadingFrames();
    kvMark(QColor(214, 48, 49), QStringLiteral("icon_redzhukv.png"));
    kvMark(QColor(46, 174, 90), QStringLiteral("icon_greenzhukv.png"));
    kvMark(QColor(224, 176, 24), QStringLiteral("icon_yellowzhukv.png"));
    return 0;
}
