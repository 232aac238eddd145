#include "ui/propertypanels/OvPropertyPanelExports.h"

#include "ui/propertypanels/OvProgFileQuickSettingDlg.h"

extern "C" {
__attribute__((visibility("default"))) QWidget *OvCreateProgFileQuickSettingDlg(QWidget *parent)
{
    return new OvProgFileQuickSettingDlg(parent);
}
}
