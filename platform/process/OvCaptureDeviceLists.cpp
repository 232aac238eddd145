#include "process/OvCaptureDeviceLists.h"

#include "process/OvAlsaCaptureDevices.h"
#include "process/OvV4l2Devices.h"

#include <algorithm>

namespace {

struct Lists
{
    std::shared_ptr<OvCaptureDeviceEnumerator> enumerator;
    QList<VideoCaptureDevice> video;
    QList<AudioCaptureDevice> audio;
};

Lists &lists()
{
    static Lists kept;
    return kept;
}

const OvCaptureDeviceEnumerator &enumerator()
{
    static const OvCaptureDeviceEnumerator system;
    return lists().enumerator ? *lists().enumerator : system;
}

} // namespace

QList<OvCaptureDeviceEnumerator::Video> OvCaptureDeviceEnumerator::videoDevices() const
{
    QList<Video> devices;
    for (const OvCaptureDeviceInfo &info : OvV4l2Devices::list())
        devices.append({info.name, info.path, OvV4l2Devices::frameSizes(info.path)});
    return devices;
}

QList<OvCaptureDeviceEnumerator::Audio> OvCaptureDeviceEnumerator::audioDevices() const
{
    QList<Audio> devices;
    for (const OvCaptureDeviceInfo &info : OvAlsaCaptureDevices::list())
        devices.append({info.name, info.path});
    return devices;
}

void setCaptureDeviceEnumerator(std::shared_ptr<OvCaptureDeviceEnumerator> enumerator)
{
    lists().enumerator = std::move(enumerator);
}

// A device without a name to show or a path to open is left out and takes
// no index.
int refreshCaptureDeviceLists()
{
    Lists &kept = lists();
    kept.video.clear();
    kept.audio.clear();
    for (const OvCaptureDeviceEnumerator::Video &found : enumerator().videoDevices()) {
        if (found.name.isEmpty() || found.path.isEmpty())
            continue;
        VideoCaptureDevice device;
        device.index = kept.video.size();
        device.friendlyName = found.name.left(VideoCaptureDevice::friendlyNameLength);
        device.displayName = found.path.left(VideoCaptureDevice::displayNameLength);
        for (const VideoCaptureFormat &format : found.offered)
            device.insertFormat(format);
        kept.video.append(device);
    }
    for (const OvCaptureDeviceEnumerator::Audio &found : enumerator().audioDevices()) {
        if (found.name.isEmpty() || found.path.isEmpty())
            continue;
        kept.audio.append({kept.audio.size(), found.name.left(VideoCaptureDevice::friendlyNameLength),
                           found.path.left(VideoCaptureDevice::displayNameLength)});
    }
    return kept.audio.size();
}

QList<VideoCaptureDevice> captureDeviceList()
{
    return lists().video;
}

QList<AudioCaptureDevice> audioCaptureDeviceList()
{
    QList<AudioCaptureDevice> devices = lists().audio;
    devices.erase(std::remove_if(devices.begin(), devices.end(),
                                 [](const AudioCaptureDevice &device) {
                                     return device.friendlyName.contains(QLatin1String("Blackmagic"));
                                 }),
                  devices.end());
    return devices;
}
