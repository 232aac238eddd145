#include "control/external/OvQtAudioSampleSources.h"

#include <QAudioInput>
#include <QIODevice>
#include <QMutexLocker>

namespace {

class QtAudioSampleSource : public OvAudioSampleSource
{
public:
    QtAudioSampleSource(const QAudioDeviceInfo &device, const QAudioFormat &format) : m_input(device, format) {}
    bool start() override
    {
        m_device = m_input.start();
        return m_device && isRunning();
    }
    void stop() override
    {
        m_input.stop();
        m_device = nullptr;
    }
    bool isRunning() const override
    {
        return m_input.state() == QAudio::ActiveState || m_input.state() == QAudio::IdleState;
    }
    QByteArray readAll() override { return m_device ? m_device->readAll() : QByteArray(); }

private:
    QAudioInput m_input;
    QIODevice *m_device = nullptr;
};

} // namespace

QStringList OvQtAudioSampleSources::inputNames(const QAudioFormat &format)
{
    QList<QAudioDeviceInfo> usable;
    QStringList names;
    for (const QAudioDeviceInfo &device : QAudioDeviceInfo::availableDevices(QAudio::AudioInput)) {
        if (device.isNull() || !device.isFormatSupported(format))
            continue;
        usable.append(device);
        names.append(device.deviceName());
    }
    QMutexLocker lock(&m_mutex);
    m_found = usable;
    return names;
}

std::unique_ptr<OvAudioSampleSource> OvQtAudioSampleSources::create(int index, const QAudioFormat &format)
{
    QMutexLocker lock(&m_mutex);
    if (index < 0 || index >= m_found.size())
        return nullptr;
    return std::make_unique<QtAudioSampleSource>(m_found.at(index), format);
}
