// Draws the pictures of the menus, the widget kit, the small dialogs and the
// preview player: menu icons, button strips (disabled, normal, hovered,
// pressed), the port-card variants and a few backgrounds. The pictures are
// committed; this program only runs when their look changes
// (resources/kit/make_art.sh).
#include "artgen/OvArtOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <functional>

namespace {

using OvArtOutput::save;
using OvArtOutput::blank;

using Glyph = std::function<void(QPainter &, const QRectF &)>;

// Colour of a strip frame: 0 disabled, 1 normal, 2 hovered, 3 pressed.
QColor frameColour(int frame, const QColor &base)
{
    switch (frame) {
    case 0: return QColor(110, 110, 112);
    case 2: return base.lighter(130);
    case 3: return base.darker(130);
    default: return base;
    }
}

QImage strip(int w, int h, const QColor &base, const std::function<void(QPainter &, const QRectF &, const QColor &)> &draw)
{
    QImage image = blank(4 * w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(i * w, 0);
        draw(p, QRectF(0, 0, w, h), frameColour(i, base));
        p.restore();
    }
    return image;
}

QImage icon(const Glyph &glyph, int size = 18)
{
    QImage image = blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    glyph(p, QRectF(0, 0, size, size).adjusted(2, 2, -2, -2));
    return image;
}

const QColor kLight(214, 216, 220);
const QColor kBlue(38, 135, 254);
const QColor kTeal(139, 239, 219);

QPen pen(const QColor &c, qreal w = 1.5) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void page(QPainter &p, const QRectF &r)
{
    p.setPen(pen(kLight));
    p.drawRect(r.adjusted(2, 0, -2, 0));
}
void plusMark(QPainter &p, const QRectF &r, const QColor &c = kBlue)
{
    const QPointF m = r.center();
    p.setPen(pen(c, 2));
    p.drawLine(QPointF(m.x() - 4, m.y()), QPointF(m.x() + 4, m.y()));
    p.drawLine(QPointF(m.x(), m.y() - 4), QPointF(m.x(), m.y() + 4));
}
void folder(QPainter &p, const QRectF &r)
{
    QPainterPath path;
    path.moveTo(r.left(), r.top() + 3);
    path.lineTo(r.left() + 5, r.top() + 3);
    path.lineTo(r.left() + 7, r.top() + 5);
    path.lineTo(r.right(), r.top() + 5);
    path.lineTo(r.right(), r.bottom() - 1);
    path.lineTo(r.left(), r.bottom() - 1);
    path.closeSubpath();
    p.setPen(pen(kLight));
    p.drawPath(path);
}
void disk(QPainter &p, const QRectF &r)
{
    p.setPen(pen(kLight));
    p.drawRoundedRect(r, 2, 2);
    p.drawRect(QRectF(r.left() + 3, r.top(), r.width() - 6, 4));
    p.fillRect(QRectF(r.left() + 3, r.bottom() - 5, r.width() - 6, 4), kBlue);
}
void screen(QPainter &p, const QRectF &r, const QColor &c = kLight)
{
    p.setPen(pen(c));
    p.drawRect(QRectF(r.left(), r.top() + 1, r.width(), r.height() - 5));
    p.drawLine(QPointF(r.center().x(), r.bottom() - 4), QPointF(r.center().x(), r.bottom()));
    p.drawLine(QPointF(r.center().x() - 3, r.bottom()), QPointF(r.center().x() + 3, r.bottom()));
}
void letters(QPainter &p, const QRectF &r, const QString &text, const QColor &c = kLight, int px = 10)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(true);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, text);
}
void arrowCircle(QPainter &p, const QRectF &r)
{
    p.setPen(pen(kLight));
    p.drawArc(r.adjusted(1, 1, -1, -1), 30 * 16, 300 * 16);
    const QPointF tip(r.right() - 1, r.top() + 4);
    p.drawLine(tip, tip + QPointF(-4, 0));
    p.drawLine(tip, tip + QPointF(0, 4));
}

void drawMenuIcons()
{
    save(blank(18, 18), QStringLiteral("menu/icon_null.png"));
    save(icon([](QPainter &p, const QRectF &r) {
             p.setPen(pen(kBlue, 2.2));
             p.drawLine(QPointF(r.left() + 1, r.center().y()), QPointF(r.left() + 5, r.bottom() - 2));
             p.drawLine(QPointF(r.left() + 5, r.bottom() - 2), QPointF(r.right() - 1, r.top() + 2));
         }),
         QStringLiteral("menu/icon_gouxuan.png"));
    const std::pair<const char *, Glyph> icons[] = {
        {"icon_xinjian", [](QPainter &p, const QRectF &r) { page(p, r); plusMark(p, r); }},
        {"icon_openfile", [](QPainter &p, const QRectF &r) { folder(p, r); }},
        {"icon_dakaizuijin", [](QPainter &p, const QRectF &r) {
             p.setPen(pen(kLight)); p.drawEllipse(r);
             p.drawLine(r.center(), r.center() + QPointF(0, -5));
             p.drawLine(r.center(), r.center() + QPointF(4, 0)); }},
        {"icon_baocun", [](QPainter &p, const QRectF &r) { disk(p, r); }},
        {"icon_lingcunwei", [](QPainter &p, const QRectF &r) { disk(p, r.adjusted(0, 0, -4, -4)); plusMark(p, r.adjusted(6, 6, 0, 0)); }},
        {"icon_dabao", [](QPainter &p, const QRectF &r) {
             p.setPen(pen(kLight)); p.drawRect(r.adjusted(0, 3, 0, 0));
             p.drawLine(QPointF(r.center().x(), r.top() + 3), QPointF(r.center().x(), r.bottom())); }},
        {"icon_zidongbeifen", [](QPainter &p, const QRectF &r) {
             p.setPen(pen(kLight, 2));
             p.drawLine(r.topLeft() + QPointF(2, 2), r.bottomRight() - QPointF(2, 2));
             p.drawLine(r.topRight() + QPointF(-2, 2), r.bottomLeft() + QPointF(2, -2)); }},
        {"icon_tuichu", [](QPainter &p, const QRectF &r) {
             p.setPen(pen(kLight)); p.drawArc(r.adjusted(1, 2, -1, 0), 120 * 16, 300 * 16);
             p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.center().y())); }},
        {"icon_suofang", [](QPainter &p, const QRectF &r) {
             p.setPen(pen(kLight)); p.drawEllipse(QRectF(r.left(), r.top(), 9, 9));
             p.drawLine(QPointF(r.left() + 8, r.top() + 8), r.bottomRight()); }},
        {"icon_fanhuiyuandian", [](QPainter &p, const QRectF &r) {
             p.setPen(pen(kLight)); p.drawEllipse(r.adjusted(2, 2, -2, -2));
             p.setBrush(kBlue); p.drawEllipse(r.center(), 1.5, 1.5); }},
        {"icon_gengxin", [](QPainter &p, const QRectF &r) { arrowCircle(p, r); }},
        {"icon_tianjiameitiziyuan", [](QPainter &p, const QRectF &r) { folder(p, r); plusMark(p, r.adjusted(4, 4, 0, 0)); }},
        {"icon_tianjiawenben", [](QPainter &p, const QRectF &r) { letters(p, r, QStringLiteral("T"), kLight, 13); }},
        {"icon_office", [](QPainter &p, const QRectF &r) { page(p, r); letters(p, r, QStringLiteral("W"), kBlue, 9); }},
        {"icon_tianjiacaijika", [](QPainter &p, const QRectF &r) {
             p.setPen(pen(kLight)); p.drawRect(QRectF(r.left(), r.top() + 3, 9, 8));
             p.drawLine(QPointF(r.left() + 9, r.center().y()), QPointF(r.right(), r.top() + 3));
             p.drawLine(QPointF(r.left() + 9, r.center().y()), QPointF(r.right(), r.bottom() - 3)); }},
        {"icon_tianjiawangluo", [](QPainter &p, const QRectF &r) {
             p.setPen(pen(kLight)); p.drawEllipse(r);
             p.drawEllipse(r.adjusted(4, 0, -4, 0));
             p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y())); }},
        {"icon_tianjiabendipingmu", [](QPainter &p, const QRectF &r) { screen(p, r); }},
        {"icon_playlist", [](QPainter &p, const QRectF &r) {
             p.setPen(pen(kLight));
             for (int i = 0; i < 3; ++i)
                 p.drawLine(QPointF(r.left(), r.top() + 2 + 4 * i), QPointF(r.right() - 5, r.top() + 2 + 4 * i));
             p.setBrush(kBlue);
             p.drawPolygon(QPolygonF({QPointF(r.right() - 4, r.bottom() - 6), QPointF(r.right(), r.bottom() - 3),
                                      QPointF(r.right() - 4, r.bottom())})); }},
        {"icon_browser", [](QPainter &p, const QRectF &r) {
             p.setPen(pen(kLight)); p.drawRect(r);
             p.drawLine(QPointF(r.left(), r.top() + 4), QPointF(r.right(), r.top() + 4)); }},
        {"icon_tianjiazijiemu", [](QPainter &p, const QRectF &r) { screen(p, r); plusMark(p, r.adjusted(2, 0, -2, -4)); }},
        {"icon_gengxinjiemu", [](QPainter &p, const QRectF &r) { screen(p, r); arrowCircle(p, r.adjusted(4, 2, -4, -6)); }},
        {"icon_setting", [](QPainter &p, const QRectF &r) {
             p.setPen(pen(kLight, 2.5));
             for (int i = 0; i < 4; ++i) {
                 p.save(); p.translate(r.center()); p.rotate(45 * i);
                 p.drawLine(QPointF(-7, 0), QPointF(7, 0)); p.restore();
             }
             p.setPen(Qt::NoPen); p.setBrush(QColor(40, 40, 42)); p.drawEllipse(r.center(), 3.5, 3.5);
             p.setPen(pen(kLight)); p.setBrush(Qt::NoBrush); p.drawEllipse(r.center(), 4.5, 4.5); }},
        {"icon_dingshishezhi", [](QPainter &p, const QRectF &r) {
             p.setPen(pen(kLight)); p.drawEllipse(r);
             p.drawLine(r.center(), r.center() + QPointF(0, -5));
             p.drawLine(r.center(), r.center() + QPointF(3, 3)); }},
        {"icon_shebeiliandong", [](QPainter &p, const QRectF &r) {
             p.setPen(pen(kLight)); p.drawRect(QRectF(r.left(), r.top(), 6, 6));
             p.drawRect(QRectF(r.right() - 6, r.bottom() - 6, 6, 6));
             p.setPen(pen(kBlue)); p.drawLine(QPointF(r.left() + 6, r.top() + 3), QPointF(r.right() - 3, r.bottom() - 6)); }},
        {"icon_shebeimoshi", [](QPainter &p, const QRectF &r) {
             screen(p, QRectF(r.left(), r.top(), 9, 10)); screen(p, QRectF(r.left() + 6, r.top() + 4, 9, 10), kBlue); }},
        {"icon_shanchu", [](QPainter &p, const QRectF &r) {
             p.setPen(pen(kLight)); p.drawRect(r.adjusted(3, 3, -3, 0));
             p.drawLine(QPointF(r.left() + 1, r.top() + 2), QPointF(r.right() - 1, r.top() + 2));
             p.drawLine(QPointF(r.center().x() - 2, r.top()), QPointF(r.center().x() + 2, r.top())); }},
    };
    for (const auto &entry : icons)
        save(icon(entry.second), QStringLiteral("menu/%1.png").arg(QLatin1String(entry.first)));
    save(icon([](QPainter &p, const QRectF &r) { screen(p, r, kTeal); }, 22), QStringLiteral("toolbar/icon_dakaixsk.png"));
    save(icon([](QPainter &p, const QRectF &r) {
             screen(p, r, QColor(160, 160, 164));
             p.setPen(pen(QColor(255, 80, 80), 2));
             p.drawLine(r.topLeft() + QPointF(3, 3), r.bottomRight() - QPointF(3, 7)); }, 22),
         QStringLiteral("toolbar/icon_gbixsk.png"));
}

void drawPrePlanButtons()
{
    const std::pair<const char *, Glyph> buttons[] = {
        {"btn_xunhuan_nor", [](QPainter &p, const QRectF &r) {
             arrowCircle(p, r); p.setPen(Qt::NoPen); p.setBrush(kTeal); p.drawEllipse(r.center(), 2.0, 2.0); }},
        {"btn_zuihou_nor", [](QPainter &p, const QRectF &r) {
             p.setPen(pen(kLight)); p.drawRect(r.adjusted(2, 2, -2, -2));
             p.fillRect(QRectF(r.right() - 6, r.top() + 4, 2, r.height() - 8), kBlue); }},
        {"btn_zanting_nor", [](QPainter &p, const QRectF &r) { p.fillRect(r.adjusted(3, 3, -3, -3), kLight); }},
        {"btn_xiayige_nor", [](QPainter &p, const QRectF &r) {
             p.setPen(Qt::NoPen); p.setBrush(kLight);
             p.drawPolygon(QPolygonF({r.topLeft() + QPointF(2, 2), QPointF(r.right() - 4, r.center().y()), r.bottomLeft() + QPointF(2, -2)}));
             p.fillRect(QRectF(r.right() - 3, r.top() + 2, 2, r.height() - 4), kLight); }},
        {"btn_tiaozhuan_nor", [](QPainter &p, const QRectF &r) {
             p.setPen(pen(kLight)); p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
             p.drawLine(QPointF(r.right(), r.center().y()), QPointF(r.right() - 4, r.center().y() - 4));
             p.drawLine(QPointF(r.right(), r.center().y()), QPointF(r.right() - 4, r.center().y() + 4)); }},
    };
    for (const auto &entry : buttons)
        save(icon(entry.second), QStringLiteral("prePlanInfo/%1.png").arg(QLatin1String(entry.first)));
}

void drawPlayerPictures()
{
    auto roundButton = [](const std::function<void(QPainter &, const QRectF &, const QColor &)> &glyph) {
        return [glyph](QPainter &p, const QRectF &r, const QColor &c) {
            p.setPen(pen(c, 2));
            p.drawEllipse(r.adjusted(3, 3, -3, -3));
            glyph(p, r, c);
        };
    };
    save(strip(50, 50, kLight, roundButton([](QPainter &p, const QRectF &r, const QColor &c) {
             p.setPen(Qt::NoPen); p.setBrush(c);
             p.drawPolygon(QPolygonF({QPointF(20, 15), QPointF(36, 25), QPointF(20, 35)})); (void)r; })),
         QStringLiteral("display/btn_play_dis_nor_hot_pre.png"));
    save(strip(50, 50, kLight, roundButton([](QPainter &p, const QRectF &, const QColor &c) {
             p.fillRect(QRectF(18, 16, 5, 18), c); p.fillRect(QRectF(28, 16, 5, 18), c); })),
         QStringLiteral("display/btn_pause_dis_nor_hot_pre.png"));
    save(strip(50, 50, kLight, roundButton([](QPainter &p, const QRectF &, const QColor &c) {
             p.fillRect(QRectF(18, 18, 14, 14), c); })),
         QStringLiteral("display/btn_stop_dis_nor_hot_pre.png"));
    auto speaker = [](QPainter &p, const QRectF &r, const QColor &c) {
        p.setPen(Qt::NoPen); p.setBrush(c);
        p.drawPolygon(QPolygonF({QPointF(10, 16), QPointF(15, 16), QPointF(22, 10), QPointF(22, 30), QPointF(15, 24), QPointF(10, 24)}));
        (void)r;
    };
    save(strip(40, 40, kLight, [speaker](QPainter &p, const QRectF &r, const QColor &c) {
             speaker(p, r, c); p.setPen(pen(c)); p.setBrush(Qt::NoBrush);
             p.drawArc(QRectF(18, 12, 10, 16), -60 * 16, 120 * 16); p.drawArc(QRectF(18, 8, 16, 24), -60 * 16, 120 * 16); }),
         QStringLiteral("display/btn_voice_dis_nor_hot_pre.png"));
    save(strip(40, 40, kLight, [speaker](QPainter &p, const QRectF &r, const QColor &c) {
             speaker(p, r, c); p.setPen(pen(QColor(255, 90, 90), 2));
             p.drawLine(QPointF(25, 15), QPointF(33, 25)); p.drawLine(QPointF(33, 15), QPointF(25, 25)); }),
         QStringLiteral("display/btn_novoice_dis_nor_hot_pre.png"));
    QImage dot = blank(16, 16);
    {
        QPainter p(&dot);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(2, 2, 12, 12));
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(5, 5, 6, 6));
    }
    save(dot, QStringLiteral("display/icon_sliderdoat.png"));
    QImage fail(460, 289, QImage::Format_ARGB32_Premultiplied);
    fail.fill(QColor(24, 24, 26));
    {
        QPainter p(&fail);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(pen(QColor(90, 90, 94), 6));
        p.drawRect(QRectF(150, 50, 160, 120));
        p.setPen(pen(QColor(255, 80, 80), 8));
        p.drawLine(QPointF(190, 80), QPointF(270, 140));
        p.drawLine(QPointF(270, 80), QPointF(190, 140));
    }
    save(fail, QStringLiteral("display/img_failfile.png"));
}

void drawWidgetPictures()
{
    QImage live = blank(10, 10);
    {
        QPainter p(&live);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0x44, 0x4D));
        p.drawEllipse(QRectF(0.5, 0.5, 9, 9));
    }
    save(live, QStringLiteral("control/icon_live.png"));
    QImage checker(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            checker.setPixel(x, y, ((x / 8) + (y / 8)) % 2 ? qRgb(204, 204, 204) : qRgb(255, 255, 255));
    save(checker, QStringLiteral("public/trans_background.png"));
    save(strip(9, 15, kLight, [](QPainter &p, const QRectF &r, const QColor &c) {
             p.setPen(pen(c, 1));
             p.setBrush(Qt::NoBrush);
             p.drawPolygon(QPolygonF({QPointF(r.center().x(), 0.5), QPointF(r.right() - 0.5, 4), QPointF(r.right() - 0.5, r.bottom() - 0.5),
                                      QPointF(0.5, r.bottom() - 0.5), QPointF(0.5, 4)})); }),
         QStringLiteral("subtitledialog/btn_gradientarrow_dis_nor_hot_pre.png"));
    QImage mask(320, 180, QImage::Format_ARGB32_Premultiplied);
    mask.fill(QColor(0, 0, 0, 120));
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawPolygon(QPolygonF({QPointF(145, 65), QPointF(185, 90), QPointF(145, 115)}));
    }
    save(mask, QStringLiteral("mediaItem/medialib_mask_background.png"));
    // Port card: four variants (unavailable, free, selected, in use), each a
    // four-frame strip of 40 x 40 frames.
    const QColor variantColours[4] = {QColor(90, 90, 94), QColor(160, 162, 168), kBlue, kTeal};
    QImage ports = blank(4 * 4 * 40, 40);
    {
        QPainter p(&ports);
        p.setRenderHint(QPainter::Antialiasing);
        for (int v = 0; v < 4; ++v)
            for (int f = 0; f < 4; ++f) {
                const QRectF r(v * 160 + f * 40 + 4, 4, 32, 32);
                p.setPen(pen(frameColour(f, variantColours[v]), 2));
                p.setBrush(frameColour(f, variantColours[v]).darker(300));
                p.drawRoundedRect(r, 4, 4);
            }
    }
    save(ports, QStringLiteral("OvComboBoxButton/btn_w6_inoutput.png"));
    auto playGlyph = [](QPainter &p, const QRectF &r, const QColor &c) {
        p.setPen(Qt::NoPen); p.setBrush(c);
        const qreal s = r.height() / 3;
        p.drawPolygon(QPolygonF({r.center() + QPointF(-s / 2, -s), r.center() + QPointF(s, 0), r.center() + QPointF(-s / 2, s)}));
    };
    auto pauseGlyph = [](QPainter &p, const QRectF &r, const QColor &c) {
        const qreal s = r.height() / 3;
        p.fillRect(QRectF(r.center().x() - s * 0.8, r.center().y() - s, s * 0.5, 2 * s), c);
        p.fillRect(QRectF(r.center().x() + s * 0.3, r.center().y() - s, s * 0.5, 2 * s), c);
    };
    save(strip(24, 24, kLight, playGlyph), QStringLiteral("PlayProgressItem/btn_bofang_dis_nor_hot_press.png"));
    save(strip(36, 36, kTeal, playGlyph), QStringLiteral("PlayProgressItem/btn_bofanghigh_dis_nor_hot_press.png"));
    save(strip(24, 24, kLight, pauseGlyph), QStringLiteral("PlayProgressItem/btn_stop_dis_nor_hot_press.png"));
    save(strip(36, 36, kTeal, pauseGlyph), QStringLiteral("PlayProgressItem/btn_zantinghigh_dis_nor_hot_pre.png"));
    auto chevron = [](bool up) {
        return [up](QPainter &p, const QRectF &r, const QColor &c) {
            p.setPen(pen(c, 2));
            const QPointF m = r.center();
            const qreal d = up ? -3 : 3;
            p.drawLine(m + QPointF(-5, -d), m + QPointF(0, d));
            p.drawLine(m + QPointF(0, d), m + QPointF(5, -d));
        };
    };
    save(strip(20, 20, kLight, chevron(true)), QStringLiteral("PlayProgressItem/btn_closelist_dis_nor_hot_pre.png"));
    save(strip(20, 20, kLight, chevron(false)), QStringLiteral("PlayProgressItem/btn_openlist_dis_nor_hot_pre.png"));
}

void drawDialogPictures()
{
    save(strip(60, 26, kBlue, [](QPainter &p, const QRectF &r, const QColor &c) {
             p.setPen(Qt::NoPen); p.setBrush(c); p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3); }),
         QStringLiteral("dialog/btn_confirm_dis_nor_hot_pre.png"));
    QImage about(641, 321, QImage::Format_RGB32);
    {
        QPainter p(&about);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 641, 321);
        g.setColorAt(0, QColor(18, 30, 52));
        g.setColorAt(1, QColor(10, 70, 120));
        p.fillRect(about.rect(), g);
        p.setPen(QPen(QColor(139, 239, 219, 90), 2));
        for (int i = 0; i < 8; ++i)
            p.drawEllipse(QPointF(520, 80), 30.0 + 22 * i, 30.0 + 22 * i);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(56);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(50, 110, 500, 80), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Orvane"));
        f.setPixelSize(18);
        f.setBold(false);
        p.setFont(f);
        p.setPen(QColor(200, 201, 201));
        p.drawText(QRectF(54, 180, 500, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Media server and show control"));
    }
    save(about, QStringLiteral("help/about_zh_cn.png"));
    QImage qr(258, 258, QImage::Format_RGB32);
    qr.fill(Qt::white);
    {
        // A fixed pattern in the shape of a QR picture; the real code comes
        // with the product configuration.
        QPainter p(&qr);
        quint32 seed = 0x2687fe;
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < 29; ++x) {
                seed = seed * 1103515245u + 12345u;
                const bool finder = (x < 7 && y < 7) || (x > 21 && y < 7) || (x < 7 && y > 21);
                bool on = (seed >> 16) & 1;
                if (finder) {
                    const int fx = x > 21 ? x - 22 : x, fy = y > 21 ? y - 22 : y;
                    on = fx == 0 || fx == 6 || fy == 0 || fy == 6 || (fx >= 2 && fx <= 4 && fy >= 2 && fy <= 4);
                }
                if (on)
                    p.fillRect(QRect(13 + x * 8, 13 + y * 8, 8, 8), Qt::black);
            }
    }
    save(qr, QStringLiteral("help/qr_contact.png"));
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (!OvArtOutput::takeRoot(argc, argv, "resources/kit folder"))
        return 2;
    drawMenuIcons();
    drawPrePlanButtons();
    drawPlayerPictures();
    drawWidgetPictures();
    drawDialogPictures();
    return 0;
}
