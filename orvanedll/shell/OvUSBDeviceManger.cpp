#include "shell/OvUSBDeviceManger.h"

#include "shell/OvLogCategories.h"
#include "shell/OvUdevMonitor.h"

#include <QRegularExpression>
#include <QSerialPortInfo>

#include <algorithm>

OvUSBDeviceManger::OvUSBDeviceManger()
    : OvUSBDeviceManger(&OvUSBDeviceManger::scanSerialPorts, true)
{
}

OvUSBDeviceManger::OvUSBDeviceManger(PortScanner scanner, bool watchHotPlug)
{
    setObjectName(QStringLiteral("OvUSBDeviceManger"));
    for (const QString &name : scanner()) {
        if (!name.isEmpty() && !ports.contains(name))
            ports.append(name);
    }
    if (watchHotPlug) {
        monitor = new OvUdevMonitor(this);
        connect(monitor, &OvUdevMonitor::deviceEvent, this, &OvUSBDeviceManger::handleDeviceEvent);
        if (!monitor->start())
            qCWarning(orvaneCategory) << "Device hot-plug is not watched: udev monitor unavailable";
    }
}

OvUSBDeviceManger::~OvUSBDeviceManger() = default;

QStringList OvUSBDeviceManger::scanSerialPorts()
{
    QStringList names;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        if (!info.portName().isEmpty())
            names.append(info.portName());
    }
    return names;
}

int OvUSBDeviceManger::portNumber(const QString &portName)
{
    static const QRegularExpression trailing(QStringLiteral("(\\d+)$"));
    const QRegularExpressionMatch match = trailing.match(portName);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QStringList OvUSBDeviceManger::portNames()
{
    std::lock_guard<std::recursive_mutex> guard(mutex);
    std::stable_sort(ports.begin(), ports.end(), [](const QString &a, const QString &b) {
        const int na = portNumber(a);
        const int nb = portNumber(b);
        return na != nb ? na < nb : a < b;
    });
    return ports;
}

void OvUSBDeviceManger::handlePort(const QString &name, bool mount)
{
    if (name.isEmpty())
        return;
    std::lock_guard<std::recursive_mutex> guard(mutex);
    if (mount) {
        if (ports.contains(name))
            return;
        qCDebug(orvaneCategory) << "LWC port add" << name;
        ports.append(name);
        emit sigPortStateChanged(name, true);
        return;
    }
    const int index = ports.indexOf(name);
    if (index < 0)
        return;
    ports.removeAt(index);
    qCDebug(orvaneCategory) << "LWC port remove" << name;
    emit sigPortStateChanged(name, false);
}

void OvUSBDeviceManger::handleDeviceEvent(const OvDeviceEvent &event)
{
    switch (event.kind) {
    case OvDeviceEvent::SerialPort: handlePort(event.name, event.mount); break;
    case OvDeviceEvent::RemovableVolume: emit sigUDiskStateChanged(event.name, event.mount); break;
    case OvDeviceEvent::MediaVolume: emit sigCDRomDriveStateChanged(event.name, event.mount); break;
    case OvDeviceEvent::NetworkDrive: emit sigNetworkDriveStateChanged(event.name, event.mount); break;
    }
}

bool OvUSBDeviceManger::nativeEventFilter(const QByteArray &, void *, long *)
{
    return false;
}
