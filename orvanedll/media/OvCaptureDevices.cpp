#include "media/OvCaptureDevices.h"

#include "process/OvV4l2Devices.h"

OvCaptureDevices::~OvCaptureDevices() = default;

QList<OvCaptureDevice> OvCaptureDevices::videoDevices() const
{
    QList<OvCaptureDevice> devices;
    for (const OvCaptureDeviceInfo &info : OvV4l2Devices::list())
        devices.append({info.name, info.path});
    return devices;
}

QList<OvCaptureDevice> OvCaptureDevices::audioDevices() const
{
    return {};
}
