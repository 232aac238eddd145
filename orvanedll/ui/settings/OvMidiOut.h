#pragma once
// The MIDI outputs that send time code (MTC), as the system's MIDI
// sequencer lists them. The external-control subsystem installs its own
// object here when it runs.
#include "ui/settings/OvTimeCodeDeviceFamily.h"
#include "ui/settings/OvInstalledDevice.h"

#include <memory>

class RtMidiOut;
template <class Port>
class OvRtMidiPorts;

class OvMidiOut : public OvTimeCodeDeviceFamily, public OvInstalledDevice<OvMidiOut>
{
    Q_OBJECT
public:
    OvMidiOut();
    ~OvMidiOut() override;

protected:
    QMap<int, QString> listDevices() override;
    bool openDevice(int id) override;
    void closeDevice(int id) override;

private:
    std::unique_ptr<OvRtMidiPorts<RtMidiOut>> m_ports;
};
