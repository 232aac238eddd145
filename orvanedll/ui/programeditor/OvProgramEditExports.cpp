#include "ui/programeditor/OvProgramEditExports.h"

#include "ui/programeditor/OvProgramEditWidget.h"

extern "C" {
__attribute__((visibility("default"))) QWidget *OvCreateProgramEditWidget(QWidget *parent)
{
    return new OvProgramEditWidget(parent);
}
}
