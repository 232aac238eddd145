#pragma once
// One link to control hardware (a serial port or a UDP port): it knows which
// kind of hardware answers on it, counts its users and hands every piece of
// received bytes to its protocol, or to its type probes while it has none.
// The device owns its protocol. Main thread only.
#include "control/devices/OvDeviceTypes.h"
#include "safeobject/OvSafeObject.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class OvDevProtocol;
class QTimer;

class OvControlDev : public QObject, public OvSafeObject
{
    Q_OBJECT
public:
    enum ConnectionKind { Serial = 1, Network = 2 };
    using Probe = std::function<COM::eDeviceType(const QByteArray &)>;

    OvControlDev(int id, int connectionKind);
    ~OvControlDev() override;

    virtual bool open() = 0;
    virtual bool close() = 0;
    // True when all `length` bytes were accepted.
    virtual bool write(const char *data, qint64 length, const QByteArray &replyTo) = 0;
    virtual void setHeartbeat(bool on) = 0;
    // Detaches the protocol, leaves the message bus and closes the link.
    virtual bool release();

    int id() const { return m_id; }
    int connectionKind() const { return m_connectionKind; }
    QString portName() const { return m_portName; }
    // A serial device's port name as the system gives it, else "COM" and
    // the id: serial devices are found by it.
    QString comName() const;
    QString name() const { return m_name; }
    void setName(const QString &text);
    COM::eDeviceType type() const { return m_type; }
    void setType(COM::eDeviceType type, bool manual);
    bool autoDetected() const { return m_autoDetected; }
    OvDevProtocol *protocol() const { return m_protocol; }
    void setProtocol(OvDevProtocol *protocol);
    int lastState() const { return m_lastState; }
    void setState(COM::DeviceState state, const QString &error);

    // Probes run in the order added on bytes that arrive while the device
    // has no protocol and no known type.
    void addProbe(Probe probe);

    int useCount() const { return m_useCount; }
    void adjustUse(int delta);
    // A device that nobody takes into use within the window runs onUnused.
    void startRegistering(int milliseconds);

    void onReceived(const QByteArray &data, const QByteArray &replyTo);
    void onPortResponse(const QByteArray &data);

    std::function<void()> onUnused;
    std::function<void()> onUsed;

signals:
    void deviceTypeConfirm(COM::OvDeviceType type);
    void deviceStateChanged(COM::DeviceState state, const QString &error);
    void deviceNameChanged(const QString &name);
    void registeringTimeOut();

protected:
    void setId(int id) { m_id = id; }
    void setPortName(const QString &name) { m_portName = name; }

private:
    void runProbes(const QByteArray &data);

    int m_id;
    QString m_portName;
    QString m_name;
    const int m_connectionKind;
    COM::eDeviceType m_type = COM::Unrecognised;
    int m_lastState = 0;
    std::vector<Probe> m_probes;
    OvDevProtocol *m_protocol = nullptr;
    bool m_autoDetected = true;
    int m_useCount = 0;
    QTimer *m_registerTimer = nullptr;
};
