#include "shell/OvStandbyMask.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QPainter>

OvStandbyMask::OvStandbyMask(QWidget *parent)
    : OvOverlayFrame(parent, QStringLiteral(":/dialog/Resources/dialog/icon_standbybg.png"), QSize(140, 118),
                     QColor(0, 1, 20, 100), QColor(19, 187, 246))
{
    actionButton->setText(tr("点击切为主端"));
    // The text sits under the icon of the picture strip.
    OvUILIB::OvToolButton *button = actionButton;
    auto drawText = [button](QPainter &painter, const QString &text) {
        if (!(painter.pen().color() == Qt::gray))
            painter.setPen(Qt::white);
        painter.drawText(QRect(QPoint(0, 0), button->size()).adjusted(0, 70, 0, -1), Qt::AlignCenter, text);
    };
    OvUILIB::setImagePainters(actionButton,
                              QImage(QStringLiteral(":/dialog/Resources/dialog/btn_standytomian_dis_nor_hot_pre.png")),
                              OvUILIB::ImageDrawer(), drawText);
}
