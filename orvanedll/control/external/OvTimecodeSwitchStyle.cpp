#include "control/external/OvTimecodeSwitchStyle.h"

#include "control/external/OvTimecodePrePlanOrderListDelegate.h"

#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <QStyleOption>

namespace {
constexpr int switchWidth = 32;
constexpr int switchHeight = 16;
} // namespace

// Over the platform's style (made for the proxy, which owns it).
OvTimecodeSwitchStyle::OvTimecodeSwitchStyle()
{
    setParent(qApp);
}

void OvTimecodeSwitchStyle::apply(QCheckBox *box)
{
    static OvTimecodeSwitchStyle *shared = new OvTimecodeSwitchStyle;
    box->setStyle(shared);
}

int OvTimecodeSwitchStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (metric == PM_IndicatorWidth)
        return switchWidth;
    if (metric == PM_IndicatorHeight)
        return switchHeight;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void OvTimecodeSwitchStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                          const QWidget *widget) const
{
    if (element != PE_IndicatorCheckBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const bool on = option->state & State_On;
    const QPixmap picture =
        OvTimecodePrePlanOrderListDelegate::picture(on ? QStringLiteral("icon_openxu.png") : QStringLiteral("icon_closexu.png"));
    painter->drawPixmap(option->rect.topLeft(), picture.scaled(option->rect.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
