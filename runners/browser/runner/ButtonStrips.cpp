#include "runner/ButtonStrips.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>

QImage styleIconStrip(QStyle::StandardPixmap kind, int side)
{
    const QIcon icon = QApplication::style()->standardIcon(kind);
    QImage strip(side * 4, side, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    const QIcon::Mode modes[] = {QIcon::Disabled, QIcon::Normal, QIcon::Active, QIcon::Selected};
    for (int state = 0; state < 4; ++state)
        painter.drawPixmap(state * side, 0, icon.pixmap(side, side, modes[state]));
    return strip;
}
