#pragma once
// The MIDI outputs: the machine's output ports, scanned every 100 ms; a new
// port opens at once and stays open only when its name is among
// "MTCOutDevs". Three kinds of traffic: one message to one device (the
// controller introduction), pad LED messages to every open device that is
// not a loop-back, and MIDI time code to every open device except a
// loop-back carrying the name of the time-code input.
//
// Loop-back test: an output whose name is also an input's gets a system
// exclusive message for non-commercial use (F0 7D, four random bytes, F7),
// once more when no echo came within the window; when that message comes
// back on the input, the output is marked as a loop-back. Until the test's window closes such an output counts as one,
// and the change (deviceChanged) or the opening (deviceOpended) is told
// only then, so no LED message reaches a loop before it is known. Nothing
// else is ever sent on its own account. Main thread only.
#include "control/external/OvExternalControlDevice.h"

#include "singleton/Instance.h"

#include <QHash>
#include <QSet>
#include <QTimer>

#include <map>
#include <memory>

class OvMidiBackend;
class OvMidiIn;
class OvMidiOutputPort;

class OvMidiOut : public OvExternalControlDevice, public Instance<OvMidiOut>
{
    Q_OBJECT
public:
    bool deleteAtRelease = true;
    static constexpr int scanIntervalMs = 100;
    // How long an echo of the loop-back probe is waited for.
    static int probeWindowMs;

    OvMidiOut();
    // The inputs whose echoes the loop-back test hears (not owned).
    explicit OvMidiOut(OvMidiIn *inputs);
    ~OvMidiOut() override;

    bool open(const ECD_ID &id) override;
    bool close(const ECD_ID &id) override;
    bool isOpened(const ECD_ID &id) const override;
    void enumerate() override;

    void sendMessage(const ECD_ID &id, const QByteArray &bytes);
    void sendNoteMessage(const QByteArray &bytes);
    void sendTimeCodeMessage(const QByteArray &bytes);
    // Closes every open listed device whose name is not in "MTCOutDevs".
    void setMidiOutDevState(const QMap<ECD_ID, QString> &devices);
    // Probes the open outputs that share a name with an input.
    void midiOutloopTest();
    bool isLoopback(const ECD_ID &id) const;
    bool isProbing() const { return m_probeWindow.isActive(); }

    static QByteArray probeMessage(quint32 nonce);

public slots:
    void onLoopTestEcho(ECD_ID inputId, QByteArray message);

private:
    OvMidiOutputPort *openPort(int index) const;
    void addPort(int index);
    bool probe(int index);
    void endProbe();
    bool sendTo(int index, const QByteArray &bytes, const char *operation);
    QStringList enabledNames() const;

    OvMidiBackend *m_backend;  // as the input's
    OvMidiIn *m_inputs;
    std::map<int, std::unique_ptr<OvMidiOutputPort>> m_ports;
    QSet<int> m_loopbacks;
    QHash<int, QByteArray> m_probes;
    QTimer m_probeWindow;
    bool m_changePending = false;
    bool m_probeRepeated = false;
    QList<int> m_openedPending;
};
