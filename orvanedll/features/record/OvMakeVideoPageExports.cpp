#include "features/record/OvMakeVideoPageExports.h"

#include "features/record/OvMakeVideoPage.h"

extern "C" {
__attribute__((visibility("default"))) QWidget *OvCreateMakeVideoPage(QWidget *parent)
{
    return new OvMakeVideoPage(parent);
}
}
