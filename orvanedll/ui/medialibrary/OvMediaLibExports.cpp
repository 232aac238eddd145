#include "ui/medialibrary/OvMediaLibExports.h"

#include "ui/medialibrary/OvMediaLibWidget.h"

extern "C" {
__attribute__((visibility("default"))) QWidget *OvCreateMediaLibWidget(QWidget *parent)
{
    auto *panel = new OvMediaLibWidget(parent);
    panel->setCatalogMode(OvMediaLibWidget::GroupListMode);
    panel->setModeEnabled(false);
    panel->setListThumbCanChanged(true);
    panel->setThumbViewSliderVisible(true);
    return panel;
}
}
