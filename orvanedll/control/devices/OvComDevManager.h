#pragma once
// The serial control devices, one per serial port the system lists (and
// per present path of "SerialPortExtra"). It recognises the hardware on
// each port by its answers to two probe frames, gives a recognised device
// its protocol, keeps the kinds set by hand in "ComList", and reaches a
// device by its port name for the pages and the central-control panels.
//
// Probing is bounded: an idle port (no user) is sent the probes every
// 100 ms for probeWindowMs after it appears or the list is refreshed, and
// is closed when that window ends without a user; only the ports of
// "ComProbePorts" stay open and probed all the time. One object for the
// process, on the main thread.
#include "control/devices/OvDeviceTypes.h"
#include "control/devices/OvSerialPort.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>

class OvControlDev;
class OvDevProtocol;
class OvExtraSerialPorts;
class OvRcConsumptionDetector;
class OvSerialControlDev;
class OvUSBDeviceManger;
class QTimer;

class OvComDevManager : public QObject
{
    Q_OBJECT
public:
    using ProtocolMaker = std::function<OvDevProtocol *(OvControlDev *)>;
    static constexpr int probeIntervalMs = 100;
    static inline int probeWindowMs = 10000;

    OvComDevManager();
    ~OvComDevManager() override;
    static OvComDevManager *instance();

    // The protocol of a recognised kind (the protocols' start-up fills the
    // table); `className` tells an attached one of that kind.
    static void setProtocolMaker(COM::eDeviceType type, const char *className, ProtocolMaker maker);
    // What a splicer is put back on when its protocol is attached: the
    // stored user mode, or -1 (none stored: nothing is recalled).
    static inline std::function<int()> storedUserMode;
    // A splicer protocol's recall of a user mode.
    static inline std::function<void(OvDevProtocol *, int)> recallUserMode;

    bool autoRelease = false;

    virtual void shutdown();
    virtual void setObserver(QObject *detector);
    virtual QList<OvControlDev *> sortedDevices();

    // Watches the system's port list (the shell's by default) and the extra
    // paths, makes a device for every present port and starts probing.
    void start(OvUSBDeviceManger *ports = nullptr);
    bool started() const { return m_started; }
    QStringList portNames() const;
    OvSerialControlDev *getOrCreate(const QString &name);
    void refresh();
    void saveComList();
    QList<OvControlDev *> devices() const { return m_devices; }
    OvControlDev *deviceByName(const QString &name) const;
    OvControlDev *deviceByType(COM::eDeviceType type) const;
    void acquireByName(const QString &name);
    void releaseByName(const QString &name);
    void setTypeByName(const QString &name, int type);
    void setPortSettingsByName(const QString &name, const OvSerialPort::Settings &settings);
    // Opens the port for the write and closes it again unless it is in use
    // or being probed. True when the bytes were queued.
    bool send(const QString &name, const char *data, qint64 length, bool create);
    void setSplicerUserMode(int mode);
    static QStringList baudRates();

    void attachProtocol(OvControlDev *device, int type);
    void onPortStateChanged(const QString &name, bool present);
    void onDeviceStateChanged(OvControlDev *device, COM::DeviceState state);
    void probeTick();
    // Probed now: idle, and within its window or named in "ComProbePorts".
    bool isProbing(OvControlDev *device) const;

signals:
    void devsChanged();

private:
    struct ProtocolKind
    {
        QByteArray className;
        ProtocolMaker make;
    };
    static QHash<int, ProtocolKind> &protocolKinds();

    void stopWatching();
    void connectDevice(OvSerialControlDev *device);
    void restoreStoredType(OvSerialControlDev *device);
    void openProbeWindow(OvControlDev *device);
    void closeIfIdle(OvControlDev *device);
    bool probesAlways(const OvControlDev *device) const;
    // A W2 unit whose port failed leaves the register; its protocol starts
    // over, so the unit is listed again once it reports on a port that
    // came back.
    void forgetW2Unit(OvControlDev *device);
    OvDevProtocol *makeProtocol(OvControlDev *device, int type);

    QList<OvControlDev *> m_devices;
    QPointer<OvRcConsumptionDetector> m_observer;
    QPointer<OvUSBDeviceManger> m_systemPorts;
    OvExtraSerialPorts *m_extraPorts = nullptr;
    QTimer *m_probeTimer = nullptr;
    QSet<OvControlDev *> m_inProbeWindow;
    bool m_started = false;
};
