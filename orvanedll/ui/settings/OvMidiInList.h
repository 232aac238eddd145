#pragma once
// The MIDI inputs that time code (MTC) can come from, as the MIDI
// platform layer lists them. The external-control subsystem installs its
// own object here when it runs.
#include "ui/settings/OvTimeCodeDeviceFamily.h"
#include "ui/settings/OvInstalledDevice.h"

#include <map>
#include <memory>

class OvMidiInputPort;

class OvMidiInList : public OvTimeCodeDeviceFamily, public OvInstalledDevice<OvMidiInList>
{
    Q_OBJECT
public:
    OvMidiInList();
    ~OvMidiInList() override;

protected:
    QMap<int, QString> listDevices() override;
    bool openDevice(int id) override;
    void closeDevice(int id) override;

private:
    std::map<int, std::unique_ptr<OvMidiInputPort>> m_open;
};
