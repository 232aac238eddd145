#include "media/OvCaptureDevices.h"

#include "process/CaptureCards.h"
#include "process/OvCaptureDeviceLists.h"
#include "shell/OvStartupHooks.h"

#include <atomic>

namespace {

std::atomic<bool> refreshed{false};

void refreshOnce()
{
    if (!refreshed.exchange(true))
        refreshCaptureDeviceLists();
}

// The lists are read at start-up, as the media manager comes.
const bool listsHook = earlySingletonHooks().add(OvEarlySingleton::MediaManager, [] { OvCaptureDevices::instance()->refresh(); });

} // namespace

OvCaptureDevices::~OvCaptureDevices() = default;

QList<OvCaptureDevice> OvCaptureDevices::videoDevices() const
{
    QList<OvCaptureDevice> devices;
    for (const VideoCaptureDevice &device : videoCaptureDevices())
        devices.append({device.friendlyName, device.displayName});
    return devices;
}

QList<OvCaptureDevice> OvCaptureDevices::audioDevices() const
{
    QList<OvCaptureDevice> devices;
    for (const AudioCaptureDevice &device : audioCaptureDevices())
        devices.append({device.friendlyName, device.displayName});
    return devices;
}

QList<VideoCaptureDevice> OvCaptureDevices::videoCaptureDevices() const
{
    refreshOnce();
    return captureDeviceList();
}

QList<AudioCaptureDevice> OvCaptureDevices::audioCaptureDevices() const
{
    refreshOnce();
    return audioCaptureDeviceList();
}

QList<CaptureCardInfo> OvCaptureDevices::captureCards() const
{
    QList<CaptureCardInfo> cards;
    listCaptureCards(cards);
    return cards;
}

void OvCaptureDevices::detectCardFormat(const QString &card, QString &rawFormat, std::int32_t &modeCode) const
{
    detectInputFormat(card, rawFormat, modeCode);
}

void OvCaptureDevices::refresh()
{
    refreshed = true;
    refreshCaptureDeviceLists();
}
