#include "shell/OvUdevMonitor.h"

#include <QFileInfo>
#include <QSocketNotifier>

#include <libudev.h>

namespace {

QString udevText(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

bool isRemovableDisk(udev_device *device)
{
    udev_device *disk = udev_device_get_parent_with_subsystem_devtype(device, "block", "disk");
    if (!disk)
        disk = device;
    return udevText(udev_device_get_sysattr_value(disk, "removable")) == QLatin1String("1")
        || udevText(udev_device_get_property_value(device, "ID_BUS")) == QLatin1String("usb");
}

} // namespace

OvUdevMonitor::OvUdevMonitor(QObject *parent)
    : QObject(parent)
{
}

OvUdevMonitor::~OvUdevMonitor()
{
    delete notifier;
    if (monitor)
        udev_monitor_unref(monitor);
    if (context)
        udev_unref(context);
}

bool OvUdevMonitor::start()
{
    context = udev_new();
    if (!context)
        return false;
    monitor = udev_monitor_new_from_netlink(context, "udev");
    if (!monitor)
        return false;
    udev_monitor_filter_add_match_subsystem_devtype(monitor, "tty", nullptr);
    udev_monitor_filter_add_match_subsystem_devtype(monitor, "block", nullptr);
    if (udev_monitor_enable_receiving(monitor) < 0)
        return false;
    notifier = new QSocketNotifier(udev_monitor_get_fd(monitor), QSocketNotifier::Read);
    connect(notifier, &QSocketNotifier::activated, this, &OvUdevMonitor::readEvents);
    return true;
}

void OvUdevMonitor::readEvents()
{
    while (udev_device *device = udev_monitor_receive_device(monitor)) {
        translate(device);
        udev_device_unref(device);
    }
}

void OvUdevMonitor::translate(udev_device *device)
{
    const QString subsystem = udevText(udev_device_get_subsystem(device));
    const QString action = udevText(udev_device_get_action(device));
    const QString node = udevText(udev_device_get_devnode(device));
    OvDeviceEvent event;
    if (action == QLatin1String("add"))
        event.mount = true;
    else if (action == QLatin1String("remove"))
        event.mount = false;
    else if (action != QLatin1String("change"))
        return;

    if (subsystem == QLatin1String("tty")) {
        // Virtual terminals and pseudo terminals have no hardware parent.
        if (action == QLatin1String("change") || !udev_device_get_parent(device))
            return;
        event.kind = OvDeviceEvent::SerialPort;
        event.name = QFileInfo(node).fileName();
        emit deviceEvent(event);
        return;
    }
    if (subsystem != QLatin1String("block") || node.isEmpty())
        return;
    const QString type = udevText(udev_device_get_devtype(device));
    if (udevText(udev_device_get_property_value(device, "ID_CDROM")) == QLatin1String("1")) {
        if (action != QLatin1String("change"))
            return;
        event.kind = OvDeviceEvent::MediaVolume;
        event.mount = udevText(udev_device_get_property_value(device, "ID_CDROM_MEDIA")) == QLatin1String("1");
        event.name = node;
        emit deviceEvent(event);
        return;
    }
    if (type == QLatin1String("partition") && action != QLatin1String("change") && isRemovableDisk(device)) {
        event.kind = OvDeviceEvent::RemovableVolume;
        event.name = node;
        emit deviceEvent(event);
    }
}
