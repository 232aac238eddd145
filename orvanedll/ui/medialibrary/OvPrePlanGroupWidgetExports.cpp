#include "ui/medialibrary/OvPrePlanGroupWidgetExports.h"

#include "ui/medialibrary/OvPrePlanGroupWidget.h"

#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"

extern "C" {
__attribute__((visibility("default"))) QWidget *OvCreatePrePlanGroupWidget(QWidget *parent, bool layout4Y)
{
    return new OvPrePlanGroupWidget(parent, layout4Y);
}
}
