// Draws the shell's pictures (product logos per language and the splash
// picture) into resources/shell. The pictures are committed; this program
// only runs when their look changes (resources/shell/make_art.sh).
#include "artgen/OvArtOutput.h"
#include "smalldialogs/OvProductInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

using OvArtOutput::save;

// The mark: a rounded square with a play triangle cut by two light bars.
void drawMark(QPainter &p, const QRectF &r)
{
    QLinearGradient fill(r.topLeft(), r.bottomRight());
    fill.setColorAt(0, QColor("#2687fe"));
    fill.setColorAt(1, QColor("#00c2d3"));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(r, r.width() * 0.22, r.height() * 0.22);
    QPainterPath play;
    play.moveTo(r.left() + r.width() * 0.36, r.top() + r.height() * 0.26);
    play.lineTo(r.left() + r.width() * 0.74, r.center().y());
    play.lineTo(r.left() + r.width() * 0.36, r.top() + r.height() * 0.74);
    play.closeSubpath();
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawPath(play);
}

QImage logo(const QString &caption)
{
    QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawMark(p, QRectF(4, 4, 32, 32));
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(20);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor("#ffffff"));
    p.drawText(QRectF(44, 0, 156, 40), Qt::AlignVCenter | Qt::AlignLeft, caption);
    return image;
}

QImage splash()
{
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient back(0, 0, 0, 300);
    back.setColorAt(0, QColor("#1b2433"));
    back.setColorAt(1, QColor("#101114"));
    p.fillRect(image.rect(), back);
    // A wall of screens in perspective behind the mark.
    p.setPen(QPen(QColor(38, 135, 254, 90), 1));
    for (int i = 0; i < 5; ++i)
        p.drawRect(QRectF(30 + i * 70, 200, 60, 36));
    drawMark(p, QRectF(164, 60, 72, 72));
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(30);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor("#ffffff"));
    p.drawText(QRectF(0, 140, 400, 40), Qt::AlignCenter, QStringLiteral("Orvane"));
    font.setPixelSize(13);
    font.setBold(false);
    p.setFont(font);
    p.setPen(QColor("#9fb3cc"));
    p.drawText(QRectF(0, 176, 400, 20), Qt::AlignCenter, QStringLiteral("Media server · Show control"));
    p.setPen(QColor("#6b7788"));
    p.drawText(QRectF(0, 270, 390, 20), Qt::AlignRight | Qt::AlignVCenter, QString::fromLatin1(ovProgramVersion));
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!OvArtOutput::takeRoot(argc, argv, "resources/shell folder"))
        return 2;
    save(logo(QStringLiteral("Orvane")), QStringLiteral("logo/Y4_en.png"));
    save(logo(QStringLiteral("Orvane 奥梵")), QStringLiteral("logo/Y4_zh_cn.png"));
    save(splash(), QStringLiteral("splash/splash.png"));
    return 0;
}
