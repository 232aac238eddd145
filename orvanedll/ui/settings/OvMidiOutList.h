#pragma once
// The MIDI outputs that send time code (MTC), as the MIDI
// platform layer lists them. The external-control subsystem installs its
// own object here when it runs.
#include "ui/settings/OvTimeCodeDeviceFamily.h"
#include "ui/settings/OvInstalledDevice.h"

#include <map>
#include <memory>

class OvMidiOutputPort;

class OvMidiOutList : public OvTimeCodeDeviceFamily, public OvInstalledDevice<OvMidiOutList>
{
    Q_OBJECT
public:
    OvMidiOutList();
    ~OvMidiOutList() override;

protected:
    QMap<int, QString> listDevices() override;
    bool openDevice(int id) override;
    void closeDevice(int id) override;

private:
    std::map<int, std::unique_ptr<OvMidiOutputPort>> m_open;
};
