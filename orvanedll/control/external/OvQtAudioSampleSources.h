#pragma once
// The machine's audio inputs through Qt Multimedia: those that support the
// format, each read through a QAudioInput in pull mode.
#include "control/external/OvAudioSampleSource.h"

#include <QAudioDeviceInfo>
#include <QList>
#include <QMutex>

class OvQtAudioSampleSources : public OvAudioSampleSources
{
public:
    QStringList inputNames(const QAudioFormat &format) override;
    std::unique_ptr<OvAudioSampleSource> create(int index, const QAudioFormat &format) override;

private:
    QMutex m_mutex;
    QList<QAudioDeviceInfo> m_found;
};
