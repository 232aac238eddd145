#pragma once
// Where the LTC input's samples come from: one sound-card input started in
// pull mode, whose bytes are read as they arrive. The product's sources are
// the machine's audio inputs through Qt Multimedia (OvQtAudioSampleSources);
// tests install sources they feed themselves.
#include <QAudioFormat>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class OvAudioSampleSource
{
public:
    virtual ~OvAudioSampleSource() = default;
    // False when the input does not start.
    virtual bool start() = 0;
    virtual void stop() = 0;
    // Started and not stopped since (the audio input's active or idle).
    virtual bool isRunning() const = 0;
    // Every byte that arrived since the last read.
    virtual QByteArray readAll() = 0;
};

// The inputs of the machine that can deliver a format, and a source for one.
class OvAudioSampleSources
{
public:
    virtual ~OvAudioSampleSources() = default;
    virtual QStringList inputNames(const QAudioFormat &format) = 0;
    // Made on the thread that reads it; null for an index not in the last
    // list.
    virtual std::unique_ptr<OvAudioSampleSource> create(int index, const QAudioFormat &format) = 0;

    // The installed sources (not owned), else the machine's.
    static OvAudioSampleSources *shared();
    static void install(OvAudioSampleSources *sources);
};
