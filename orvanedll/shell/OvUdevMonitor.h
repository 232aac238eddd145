#pragma once
// Turns udev's netlink events into device events: tty devices with a
// hardware parent (real serial ports, USB adapters) arriving or leaving,
// partitions of removable disks, and media changes of optical drives.
#include "shell/OvUSBDeviceManger.h"

#include <QObject>

struct udev;
struct udev_monitor;
struct udev_device;
class QSocketNotifier;

class OvUdevMonitor : public QObject
{
    Q_OBJECT
public:
    explicit OvUdevMonitor(QObject *parent = nullptr);
    ~OvUdevMonitor() override;

    // False when udev cannot be reached (no events will come).
    bool start();

Q_SIGNALS:
    void deviceEvent(const OvDeviceEvent &event);

private:
    void readEvents();
    void translate(udev_device *device);

    udev *context = nullptr;
    udev_monitor *monitor = nullptr;
    QSocketNotifier *notifier = nullptr;
};
