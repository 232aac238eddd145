#include "ui/OvFreeLayoutExports.h"

#include "ui/OvFreeLayoutWidget.h"

extern "C" {
__attribute__((visibility("default"))) QWidget *OvCreateFreeLayoutWidget(int flags, QWidget *parent)
{
    return new OvFreeLayoutWidget(flags, parent);
}
}
