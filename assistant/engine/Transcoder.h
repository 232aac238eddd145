#pragma once
// The parameters of one conversion and the two operations every transcoder
// has. Indexes: codec 0 copy, 1 H.264, 2 H.265, 3 VP9, 4 HAP; audio codec
// 0 copy, 1 AAC, 2 MP3, 3 Opus; format 0 MP4, 1 QuickTime.
#include <QString>

namespace MediaCodec {

class ITranscodeNotify;

class Transcoder
{
public:
    virtual ~Transcoder() = default;
    virtual void start() = 0;
    virtual void stop() = 0;

    void setCodec(int value) { codec = value; }
    void setAudioCodec(int value) { audioCodec = value; }
    void setQuality(int value) { quality = value; }
    void setBitRate(int kbps) { bitRate = kbps; }
    void setFrameRate(float value) { frameRate = value; }
    void setRemoveAudio(bool value) { removeAudio = value; }
    void setSize(int w, int h)
    {
        width = w;
        height = h;
    }
    void setInput(const QString &path) { input = path; }
    void setOutput(const QString &path) { output = path; }
    void setNotify(ITranscodeNotify *value) { notifier = value; }
    // The run number every report carries.
    void setRun(quint64 value) { run = value; }
    quint64 runNumber() const { return run; }

protected:
    int codec = 0;
    int audioCodec = 1;
    int format = 0;
    int width = 0;
    int height = 0;
    int bitRate = 0;
    int quality = 1;
    float frameRate = 0;
    bool removeAudio = false;
    ITranscodeNotify *notifier = nullptr;
    QString input;
    QString output;
    quint64 run = 0;
};

} // namespace MediaCodec
