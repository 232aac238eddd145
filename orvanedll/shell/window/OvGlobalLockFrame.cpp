#include "shell/window/OvGlobalLockFrame.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QFile>

OvGlobalLockFrame::OvGlobalLockFrame(QWidget *parent)
    : OvOverlayFrame(parent, QStringLiteral(":/Orvane/Resources/img_globallockingbg.png"), QSize(80, 100),
                     QColor(0, 1, 20, 200), QColor(0, 37, 68))
{
    const QString strip = QStringLiteral(":/Orvane/Resources/btn_globallock_dis_nor_hot_pre.png");
    if (QFile::exists(strip))
        OvUILIB::setButtonImageFile(actionButton, strip);
    else
        actionButton->setText(tr("解锁"));
}
