#pragma once
// The capture devices of the machine as the capture items reach them: video
// and audio devices, each with a friendly name (shown to the user) and a
// unique name (what the player core opens). The device-linkage subsystem
// installs its lists here; until then video devices come from V4L2 (the node
// path as unique name, the card's name as friendly name) and no audio
// devices are listed.
#include "shell/OvInstalledSeam.h"

#include <QList>
#include <QString>

struct OvCaptureDevice
{
    QString friendlyName;
    QString uniqueName;
};

class OvCaptureDevices : public OvInstalledSeam<OvCaptureDevices>
{
public:
    static OvCaptureDevices *instance() { return shared(); }

    virtual ~OvCaptureDevices();
    // Fresh copies on every call.
    virtual QList<OvCaptureDevice> videoDevices() const;
    virtual QList<OvCaptureDevice> audioDevices() const;
};
