#include "media/OvTextPicture.h"

#include "media/OvMediaLog.h"

#include <QPainter>

QImage OvTextPicture::draw(const QSize &size, const QColor &background, const QColor &pen, const QFont &font,
                           const QStringList &rows)
{
    if (size.isEmpty() || size.width() > maxSide || size.height() > maxSide || rows.isEmpty()) {
        qCWarning(lcMedia) << "text picture of" << size << "is out of bounds; not drawn";
        return QImage();
    }
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(picture.rect(), background);
    painter.setPen(pen);
    painter.setFont(font);
    const int rowHeight = size.height() / rows.size();
    for (int row = 0; row < rows.size(); ++row)
        painter.drawText(QRect(0, row * rowHeight, size.width(), rowHeight), Qt::AlignCenter, rows.at(row));
    return picture;
}
