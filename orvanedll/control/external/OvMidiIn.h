#pragma once
// The MIDI inputs: every input port of the machine is kept open (a port
// plugged in while the program runs opens at the next 100 ms scan). Notes
// and controllers become control actions of device type 1 with a text key
// ("1/C0", "10/CC7") and their three raw bytes; MIDI time code from the port
// named by "MTCDeviceName" becomes time-code actions, each port with its
// own decoder. A system reset from any port is reported as time-code kind 6.
// The loop-back probe of the MIDI output coming back on a port is reported
// by loopTestEcho.
//
// Ports are opened and closed on the main thread; the decoding runs on the
// system's MIDI thread, which reads the port names through a lock and emits
// queued signals.
#include "control/external/OvExternalControlDevice.h"
#include "control/external/OvMtcDecoder.h"

#include "singleton/Instance.h"

#include <QHash>

#include <map>
#include <memory>
#include <mutex>

class OvMidiBackend;
class OvMidiInputPort;

class OvMidiIn : public OvExternalControlDevice, public Instance<OvMidiIn>
{
    Q_OBJECT
public:
    bool deleteAtRelease = true;
    static constexpr int scanIntervalMs = 100;

    OvMidiIn();
    ~OvMidiIn() override;

    bool open(const ECD_ID &id) override;
    bool close(const ECD_ID &id) override;
    bool isOpened(const ECD_ID &id) const override;
    void enumerate() override;

    // What the port's callback does with one complete message.
    void takeMessage(int port, const unsigned char *bytes, std::size_t size, OvMtcDecoder &decoder);
    // "1/C0" for note 60 on channel 1, "10/CC7" for controller 7 on channel 10.
    static QString noteKey(int channel, int note);
    static QString controllerKey(int channel, int controller);

signals:
    void loopTestEcho(ECD_ID id, QByteArray message);

private:
    struct Port
    {
        std::unique_ptr<OvMtcDecoder> decoder;
        // Destroyed before the decoder: closing ends the callbacks.
        std::unique_ptr<OvMidiInputPort> port;
    };
    void addPort(int index);
    void removePort(int index);
    bool openPort(int index, QString *error);
    void publishNames(const QMap<ECD_ID, QString> &names);
    QString nameOf(int index) const;
    void takeChannelMessage(int port, const unsigned char *bytes, std::size_t size);
    void takeSystemMessage(int port, const unsigned char *bytes, std::size_t size, OvMtcDecoder &decoder);
    void emitTimeCode(int port, const OvMtcDecoder &decoder);

    // The backend installed when the device was made: a test's backend
    // installed later belongs to the test's own devices.
    OvMidiBackend *m_backend;
    std::map<int, Port> m_ports;
    mutable std::mutex m_namesLock;
    QHash<int, QString> m_callbackNames;
};
