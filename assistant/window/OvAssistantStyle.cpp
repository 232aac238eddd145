#include "window/OvAssistantStyle.h"

#include <QLinearGradient>
#include <QPainter>

namespace OvAssistantStyle {

QString styleSheet()
{
    return QStringLiteral(
        "QWidget{background:#080a1e;color:#c1d1f2;font-family:'微软雅黑';font-size:13px;}"
        "QLabel{background:transparent;}"
        "#frame_head{background:#14172e;}"
        "QPushButton{border:1px solid #7d8ca9;border-radius:2px;padding:2px 8px;background:#14172e;}"
        "QPushButton:hover{background:#514464;}"
        "QPushButton:pressed{background:#413552;}"
        "QPushButton:disabled{color:#4e5871;border-color:#4e5871;}"
        "QPushButton:focus{border-color:#c1d1f2;}"
        "QPushButton#_major_{background:#514464;}"
        "QMenu{background:#080a1e;color:#eeeeee;border:1px solid rgb(62,68,83);}"
        "QMenu::item{padding:4px 30px;background:transparent;}"
        "QMenu::item:selected{background:#514464;}"
        "QMenu::item:disabled{color:#4e5871;}"
        "QToolTip{border:1px solid black;background:rgb(24,28,37);color:white;}"
        "QProgressBar{border:1px solid #32b6c0;border-radius:2px;background:#000000;}"
        "QProgressBar::chunk{background:#32b6c0;}"
        "QScrollBar:vertical{width:4px;background:#4e5871;border-radius:2px;}"
        "QScrollBar::handle:vertical{background:#7d8ca9;border-radius:2px;min-height:30px;}"
        "QScrollBar::add-line,QScrollBar::sub-line{height:0px;}");
}

QImage placeholderThumbnail()
{
    QImage image(84, 50, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient fill(0, 0, 84, 50);
    fill.setColorAt(0, QColor("#2d2741"));
    fill.setColorAt(1, QColor("#14172e"));
    painter.fillRect(image.rect(), fill);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor("#7d8ca9"));
    for (int x = 4; x < 84; x += 12) {
        painter.drawRect(x, 3, 6, 5);
        painter.drawRect(x, 42, 6, 5);
    }
    painter.setBrush(QColor("#c1d1f2"));
    const QPolygon play({QPoint(36, 16), QPoint(36, 34), QPoint(52, 25)});
    painter.drawPolygon(play);
    return image;
}

} // namespace OvAssistantStyle
