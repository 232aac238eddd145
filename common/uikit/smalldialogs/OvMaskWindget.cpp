#include "smalldialogs/OvMaskWindget.h"

#include "widgetart/OvWidgetArt.h"

OvMaskWindget::OvMaskWindget(QWidget *parent) : QLabel(parent)
{
    OvWidgetArt::ensureLoaded();
    setStyleSheet(QStringLiteral("QLabel{ background-color: rgba(255, 255, 255, 0%); }"));
    setPixmap(QPixmap(QStringLiteral(":/mediaitem/Resources/mediaItem/medialib_mask_background.png")));
}

void OvMaskWindget::hide()
{
    setVisible(false);
}

void OvMaskWindget::setVisible(bool visible)
{
    QLabel::setVisible(visible);
    repaint();
}
