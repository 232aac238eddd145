#include "ui/programeditor/OvProgramListExports.h"

#include "ui/programeditor/OvProgramListWidget.h"

extern "C" {
__attribute__((visibility("default"))) QWidget *OvCreateProgramListWidget(QWidget *parent)
{
    return new OvProgramListWidget(parent);
}
}
