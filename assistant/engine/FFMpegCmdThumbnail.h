#pragma once
// One picture job: ffmpeg writes the first frame of the input, scaled to
// 300 x 240, as one picture at the output path (its suffix picks the format),
// on a worker thread; the notifier hears the exit code. Started once; the
// destructor waits for the worker.
#include <QString>
#include <QStringList>

#include <memory>

class QThread;

namespace MediaCodec {

class IThumbnailNotify;

class FFMpegCmdThumbnail
{
public:
    FFMpegCmdThumbnail() = default;
    ~FFMpegCmdThumbnail();

    void setInput(const QString &path) { input = path; }
    void setOutput(const QString &path) { output = path; }
    void setNotify(IThumbnailNotify *value) { notifier = value; }
    void setJob(quint64 value) { job = value; }
    quint64 jobNumber() const { return job; }

    void start();
    // ffmpeg's argument vector; the paths absolute behind "file:".
    QStringList arguments() const;

private:
    void runProcedure();

    std::unique_ptr<QThread> worker;
    IThumbnailNotify *notifier = nullptr;
    QString input;
    QString output;
    quint64 job = 0;
};

} // namespace MediaCodec
