#include "features/audio/play/OvAudioPlayWidgetExports.h"

#include "features/audio/play/OvAudioPlayWidget.h"

extern "C" {
__attribute__((visibility("default"))) QWidget *OvCreateAudioPlayWidget(QWidget *parent)
{
    return new OvAudioPlayWidget(parent);
}
}
