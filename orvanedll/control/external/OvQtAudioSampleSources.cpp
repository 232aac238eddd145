#include "control/external/OvQtAudioSampleSources.h"

#include "logging/OvLogging.h"

#include <QAudioInput>
#include <QIODevice>
#include <QMutexLocker>

namespace {

class QtAudioSampleSource : public OvAudioSampleSource
{
public:
    QtAudioSampleSource(const QAudioDeviceInfo &device, const QAudioFormat &format)
        : m_name(device.deviceName()), m_input(device, format)
    {
        // The show's log says when and why a time-code input stopped: the
        // operator sees the time code end, the log says it was the card.
        QObject::connect(&m_input, &QAudioInput::stateChanged, &m_input, [this](QAudio::State state) {
            if (state == QAudio::StoppedState && m_input.error() != QAudio::NoError)
                qCWarning(lcOrvane) << "The audio input" << m_name << "stopped with error" << m_input.error();
        });
    }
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
    QString m_name;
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
