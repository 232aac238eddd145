// Draws the pictures of the media kinds into resources/media/pictures: the
// small icon of each kind, the larger blank picture shown while a kind has
// no thumbnail of its own, and the pictures of an item's states (default,
// failed, source missing). The pictures are committed; this program only
// runs when their look changes (resources/media/make_pictures.sh).
#include "artgen/OvArtOutput.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

using OvArtOutput::blank;
using OvArtOutput::save;

struct Kind
{
    const char *icon;   // small icon, below mediaItem/ (empty: none)
    const char *blank;  // blank picture, below mediaItem/ (empty: none)
    QColor colour;
    QString glyph;
};

// A symbol, or its fallback letters when the font has no such glyph.
QString symbol(const QString &wanted, const QString &fallback)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    const QFontMetricsF metrics(font);
    for (const QChar c : wanted)
        if (!c.isSpace() && !metrics.inFont(c))
            return fallback;
    return wanted;
}

const QVector<Kind> &kinds()
{
    static const QVector<Kind> table = {
        {"icon_mv.png", "", QColor(0x2f, 0x80, 0xed), symbol("▶", "V")},
        {"icon_mp3.png", "icon_mp3_bokong.png", QColor(0x65, 0xb3, 0xe9), symbol("♪", "A")},
        {"icon_jpg.png", "", QColor(0x27, 0xae, 0x60), symbol("☀", "P")},
        {"icon_jietusucai.png", "icon_jietusucaida.png", QColor(0x16, 0xa0, 0x85), symbol("⬚", "S")},
        {"icon_txt.png", "icon_txt_bokong.png", QColor(0x8e, 0x44, 0xad), QStringLiteral("T")},
        {"icon_caijika.png", "icon_caijika_bokong.png", QColor(0xd3, 0x54, 0x00), symbol("◉", "C")},
        {"icon_ppt.png", "icon_ppt_bokong.png", QColor(0xe6, 0x7e, 0x22), QStringLiteral("P")},
        {"icon_wangluoshipin.png", "icon_webvideo_bokong.png", QColor(0x29, 0x80, 0xb9), symbol("⊕", "W")},
        {"", "icon_zijiemu_bokong.png", QColor(0x34, 0x49, 0x5e), symbol("☰", "≡")},
        {"icon_debug.png", "icon_debug_bokong.png", QColor(11, 195, 117), symbol("⚙", "D")},
        {"icon_bofangliebiao.png", "icon_bofangliebiaoda.png", QColor(0x9b, 0x59, 0xb6), symbol("☰", "L")},
        {"icon_clock2.png", "icon_clockda2.png", QColor(218, 188, 77), QStringLiteral("12:00")},
        {"icon_zijiemu.png", "", QColor(0x34, 0x49, 0x5e), symbol("☰", "≡")},
        {"icon_countdown.png", "icon_countdownda.png", QColor(0xc0, 0x39, 0x2b), symbol("⌛", "-")},
        {"icon_table.png", "icon_tableda.png", QColor(0x7f, 0x8c, 0x8d), symbol("▦", "#")},
        {"icon_weather.png", "icon_weatherda.png", QColor(0x3d, 0x9b, 0xe9), symbol("☁", "W")},
        {"icon_clock.png", "icon_clockda.png", QColor(0xf3, 0x9c, 0x12), symbol("◷", "O")},
        {"icon_countdown2.png", "icon_countdownda2.png", QColor(0x27, 0xae, 0x60), symbol("⌛", "+")},
        {"iconNDI.png", "iconToolsNDIB.png", QColor(0x1a, 0xbc, 0x9c), QStringLiteral("NDI")},
        {"icon_goods.png", "icon_tools_choujiang.png", QColor(0xe7, 0x4c, 0x3c), symbol("★", "*")},
        {"", "icon_pingmu.png", QColor(0x5d, 0x6d, 0x7e), symbol("▭", "[]")},
        {"icon_lhuancaizi.png", "icon_huancaizi.png", QColor(0xff, 0x5d, 0x79), QStringLiteral("A")},
        {"icon_boxBodyS.png", "icon_boxBodyB.png", QColor(0x46, 0x31, 0xa1), symbol("▦", "#")},
        {"", "icon_SpoutNormalB.png", QColor(0x0f, 0xaf, 0xef), QStringLiteral("S")},
        {"", "icon_sunhuaiwenjian.png", QColor(0x95, 0x3b, 0x3b), QStringLiteral("?")},
    };
    return table;
}

void drawGlyph(QPainter &p, const QRectF &area, const QString &glyph, const QColor &colour, qreal scale)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(qMax(6, int(area.height() * scale / qMax(1.0, glyph.size() * 0.55))));
    p.setFont(font);
    p.setPen(colour);
    p.drawText(area, Qt::AlignCenter, glyph);
}

// A rounded tile in the kind's colour with the glyph in white.
QImage icon(const Kind &kind, int side)
{
    QImage image = blank(side, side);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF tile(1, 1, side - 2, side - 2);
    QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
    fill.setColorAt(0, kind.colour.lighter(120));
    fill.setColorAt(1, kind.colour.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(tile, side * 0.2, side * 0.2);
    drawGlyph(p, tile, kind.glyph, Qt::white, 0.62);
    return image;
}

// The dark picture of a kind that has no thumbnail yet, glyph in its colour.
QImage blankPicture(const Kind &kind)
{
    QImage image(160, 90, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0x1e, 0x1f, 0x22));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QPen(QColor(0x3a, 0x3b, 0x40), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, 158, 88));
    drawGlyph(p, QRectF(40, 15, 80, 60), kind.glyph, kind.colour, 0.7);
    return image;
}

// Pictures of an item's states, 48 x 28 (the default one larger, it is scaled).
QImage statePicture(int w, int h, const QColor &back, const QString &glyph, const QColor &glyphColour)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), h * 0.15, h * 0.15);
    drawGlyph(p, QRectF(0, 0, w, h), glyph, glyphColour, 0.7);
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!OvArtOutput::takeRoot(argc, argv, "output folder"))
        return 2;
    const QString folder = QStringLiteral("mediaItem/");
    for (const Kind &kind : kinds()) {
        if (*kind.icon)
            save(icon(kind, 32), folder + QLatin1String(kind.icon));
        if (*kind.blank)
            save(blankPicture(kind), folder + QLatin1String(kind.blank));
    }
    const Kind frames{"", "", QColor(0x2c, 0x3e, 0x50), symbol("▤", "F")};
    save(icon(frames, 32), QStringLiteral("menu/icon_menuxuliezheng.png"));
    save(statePicture(48, 28, QColor(0x5a, 0x1e, 0x22), QStringLiteral("!"), QColor(0xff, 0x6b, 0x6b)),
         folder + QStringLiteral("icon_fail_num.png"));
    save(statePicture(48, 28, QColor(0x3a, 0x3b, 0x40), QStringLiteral("?"), QColor(0xf3, 0x9c, 0x12)),
         folder + QStringLiteral("icon_tools_lossfile.png"));
    save(statePicture(96, 56, QColor(0x26, 0x28, 0x2d), symbol("▶", ">"), QColor(0x2f, 0x80, 0xed)),
         QStringLiteral("groupNavi/icon_morenshiping.png"));
    return 0;
}
