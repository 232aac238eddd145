#include "ui/programeditor/OvProgramEchoExports.h"

#include "ui/programeditor/OvProgramEchoContainer.h"

extern "C" {
__attribute__((visibility("default"))) QWidget *OvCreateProgramEchoContainer(QWidget *parent)
{
    return new OvProgramEchoContainer(parent);
}
}
