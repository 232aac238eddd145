#pragma once
// Keeps the list of the machine's serial ports and reports devices that
// arrive or leave: serial ports, removable volumes and volumes whose medium
// changed (optical drives). Hot-plug events come from udev (a netlink
// monitor on the "tty" and "block" subsystems); there is no polling.
//
// The port list may be read from any thread; it is changed on the main
// thread. sigPortStateChanged is emitted while the list's recursive mutex is
// held, so a directly connected receiver may call portNames() at once.
#include "singleton/Instance.h"

#include <QAbstractNativeEventFilter>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <mutex>

class OvUdevMonitor;

struct OvDeviceEvent
{
    enum Kind { SerialPort, RemovableVolume, MediaVolume, NetworkDrive };
    Kind kind = SerialPort;
    QString name;        // port name ("ttyUSB0") or volume device ("/dev/sdb1")
    bool mount = true;   // arrived (true) or left (false)
};

class OvUSBDeviceManger : public QWidget, public QAbstractNativeEventFilter, public Instance<OvUSBDeviceManger>
{
    Q_OBJECT
public:
    using PortScanner = std::function<QStringList()>;

    bool deleteAtRelease = true;

    // Scans the serial ports and starts watching udev.
    OvUSBDeviceManger();
    // For tests: the given scanner, and no udev monitor unless asked.
    OvUSBDeviceManger(PortScanner scanner, bool watchHotPlug);
    ~OvUSBDeviceManger() override;

    static OvUSBDeviceManger *instance() { return Instance<OvUSBDeviceManger>::instance(); }

    // Sorted by the number at the end of the name (ttyS2 before ttyS10),
    // then by name; a copy.
    QStringList portNames();
    // The ports the system lists now (empty names skipped).
    static QStringList scanSerialPorts();
    // Applies one arrival or removal (the udev monitor's events come here).
    void handleDeviceEvent(const OvDeviceEvent &event);
    // Native events pass untouched: device changes come from udev.
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

    static int portNumber(const QString &portName);

Q_SIGNALS:
    void sigUDiskStateChanged(const QString &uDiskName, bool mount);
    void sigPortStateChanged(const QString &portName, bool mount);
    void sigNetworkDriveStateChanged(const QString &driveName, bool mount);
    void sigCDRomDriveStateChanged(const QString &driveName, bool mount);

private:
    void handlePort(const QString &name, bool mount);

    std::recursive_mutex mutex;
    QStringList ports;
    OvUdevMonitor *monitor = nullptr;
};
