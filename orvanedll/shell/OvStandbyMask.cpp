#include "shell/OvStandbyMask.h"

#include "widgets/OvToolButton.h"

OvStandbyMask::OvStandbyMask(QWidget *parent)
    : OvOverlayFrame(parent, QStringLiteral(":/dialog/Resources/dialog/icon_standbybg.png"), QSize(140, 118),
                     QColor(0, 1, 20, 100), QColor(19, 187, 246))
{
    actionButton->setText(tr("点击切为主端"));
    actionButton->setStyleSheet(QStringLiteral("QPushButton{color:white;background:transparent;border:0px;"
                                               "padding-top:70px;padding-bottom:1px;}"));
}
