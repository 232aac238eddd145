#pragma once
// The audio inputs that linear time code (LTC) can come from, as the
// time-code page lists, opens and closes them. The built-in list only shows
// Qt Multimedia's inputs; the LTC input of external control installs its
// own list here at start-up, so that opening an input reads time code.
#include "ui/settings/OvTimeCodeDeviceFamily.h"
#include "ui/settings/OvInstalledDevice.h"

#include <QAudioDeviceInfo>

#include <map>
#include <memory>

class QAudioInput;

class OvAudioInList : public OvTimeCodeDeviceFamily, public OvInstalledDevice<OvAudioInList>
{
    Q_OBJECT
public:
    OvAudioInList();
    ~OvAudioInList() override;

protected:
    QMap<int, QString> listDevices() override;
    bool openDevice(int id) override;
    void closeDevice(int id) override;

private:
    QList<QAudioDeviceInfo> m_found;
    std::map<int, std::unique_ptr<QAudioInput>> m_open;
};
