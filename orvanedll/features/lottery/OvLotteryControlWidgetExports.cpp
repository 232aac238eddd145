#include "features/lottery/OvLotteryControlWidgetExports.h"

#include "features/lottery/OvLotteryControlWidget.h"

extern "C" {
__attribute__((visibility("default"))) QWidget *OvCreateLotteryControlWidget(QWidget *parent)
{
    return new OvLotteryControlWidget(parent);
}
}
