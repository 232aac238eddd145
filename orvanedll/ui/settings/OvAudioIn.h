#pragma once
// The audio inputs that linear time code (LTC) can come from, as Qt
// Multimedia lists them. An open input records into a small buffer that
// the time-code reader drains; the external-control subsystem installs its
// own object here when it runs.
#include "ui/settings/OvTimeCodeDeviceFamily.h"
#include "ui/settings/OvInstalledDevice.h"

#include <QAudioDeviceInfo>

#include <map>
#include <memory>

class QAudioInput;

class OvAudioIn : public OvTimeCodeDeviceFamily, public OvInstalledDevice<OvAudioIn>
{
    Q_OBJECT
public:
    OvAudioIn();
    ~OvAudioIn() override;

protected:
    QMap<int, QString> listDevices() override;
    bool openDevice(int id) override;
    void closeDevice(int id) override;

private:
    QList<QAudioDeviceInfo> m_found;
    std::map<int, std::unique_ptr<QAudioInput>> m_open;
};
