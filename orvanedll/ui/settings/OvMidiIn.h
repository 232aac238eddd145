#pragma once
// The MIDI inputs that time code (MTC) can come from, as the system's MIDI
// sequencer lists them. The external-control subsystem installs its own
// object here when it runs.
#include "ui/settings/OvTimeCodeDeviceFamily.h"
#include "ui/settings/OvInstalledDevice.h"

#include <memory>

class RtMidiIn;
template <class Port>
class OvRtMidiPorts;

class OvMidiIn : public OvTimeCodeDeviceFamily, public OvInstalledDevice<OvMidiIn>
{
    Q_OBJECT
public:
    OvMidiIn();
    ~OvMidiIn() override;

protected:
    QMap<int, QString> listDevices() override;
    bool openDevice(int id) override;
    void closeDevice(int id) override;

private:
    std::unique_ptr<OvRtMidiPorts<RtMidiIn>> m_ports;
};
