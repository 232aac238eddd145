#include "menus/OvDynamicMenuStyle.h"

OvDynamicMenuStyle::OvDynamicMenuStyle(int size) : smallIconSize(size) {}

int OvDynamicMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (metric == PM_SmallIconSize)
        return smallIconSize;
    return QProxyStyle::pixelMetric(metric, option, widget);
}
