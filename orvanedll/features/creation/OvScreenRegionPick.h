#pragma once
// How the screen capture's settings reach the region picker of the main
// window, which installs itself here when its library loads: the picker
// covers the display, lets the operator drag the region, posts bus message
// 1631 with the settings and answers the region it ends with.
#include "shell/OvInstalledHook.h"

#include <QRect>
#include <QString>

class QScreen;

struct OvScreenRegionRequest
{
    int editMode = 0;
    QString editTarget;
    int screenIndex = 0;
    QString name;
    QRect region;            // on the display, its corner at 0, 0
    bool fullScreen = false;
    QRect display;           // in desktop coordinates
    QScreen *screen = nullptr;
};

using OvScreenRegionPicker = QRect (*)(const OvScreenRegionRequest &request);
using OvScreenRegionPick = OvInstalledHook<OvScreenRegionPicker, OvScreenRegionRequest>;
