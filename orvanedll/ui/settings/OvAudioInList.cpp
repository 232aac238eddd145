#include "ui/settings/OvAudioInList.h"

#include "logging/OvLogging.h"

#include <QAudioInput>
#include <QIODevice>

OvAudioInList::OvAudioInList() : OvTimeCodeDeviceFamily(AudioInKind)
{
}

OvAudioInList::~OvAudioInList() = default;

QMap<int, QString> OvAudioInList::listDevices()
{
    m_found = QAudioDeviceInfo::availableDevices(QAudio::AudioInput);
    QMap<int, QString> names;
    for (int i = 0; i < m_found.size(); ++i)
        names.insert(i, m_found[i].deviceName());
    return names;
}

bool OvAudioInList::openDevice(int id)
{
    if (id < 0 || id >= m_found.size())
        return false;
    const QAudioDeviceInfo &device = m_found[id];
    auto input = std::make_unique<QAudioInput>(device, device.preferredFormat());
    input->setBufferSize(8192);
    input->start();
    if (input->error() != QAudio::NoError) {
        qCWarning(lcOrvane).noquote() << "Audio input" << device.deviceName() << "does not open, error" << input->error();
        return false;
    }
    m_open[id] = std::move(input);
    return true;
}

void OvAudioInList::closeDevice(int id)
{
    auto found = m_open.find(id);
    if (found == m_open.end())
        return;
    found->second->stop();
    m_open.erase(found);
}
