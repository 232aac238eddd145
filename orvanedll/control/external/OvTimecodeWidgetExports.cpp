#include "control/external/OvTimecodeWidgetExports.h"

#include "control/external/OvTimecodeWidget.h"

extern "C" {
__attribute__((visibility("default"))) QWidget *OvCreateTimecodeWidget(QWidget *parent)
{
    return new OvTimecodeWidget(parent);
}
}
