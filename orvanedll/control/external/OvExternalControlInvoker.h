#pragma once
// Collects the control devices and routes what they report: OSC control
// actions to the OSC bindings manager, the raw bytes of MIDI control actions
// to the MIDI bindings manager's learning and invoking, DMX channel data through the
// per-universe differ to the DMX bindings manager, and time codes of the
// MIDI and LTC inputs to the time-code manager's entry points, with the six
// values unchanged. Everything else ends here. It lives on the main thread;
// the connections are automatic, so a device emitting from another thread is
// queued here.
#include "control/external/OvExternalControlDevice.h"

#include "singleton/Instance.h"

#include <QList>
#include <QPointer>

class OvExternalControlInvoker : public QObject, public Instance<OvExternalControlInvoker>
{
    Q_OBJECT
public:
    bool deleteAtRelease = true;

    // Registers the device once; a second call only logs.
    void addDevice(OvExternalControlDevice *device);
    int deviceCount() const { return m_devices.size(); }

private slots:
    void onControlAction(ECD_Type type, ECD_ID id, QString key, int value, QByteArray oriData);
    void onTimecodeAction(ECD_Type type, ECD_ID id, int msgType, int fpsType, uchar hour, uchar min, uchar sec,
                          uchar frame);

private:
    static void takeMidi(const QByteArray &message);

    QList<QPointer<OvExternalControlDevice>> m_devices;
};
