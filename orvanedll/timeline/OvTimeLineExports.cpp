#include "timeline/OvTimeLineExports.h"

#include "timeline/OvTimeLineWidget.h"

extern "C" {
__attribute__((visibility("default"))) QWidget *OvCreateTimeLineWidget(QWidget *parent)
{
    return new OvTimeLineWidget(parent);
}
}
