#include "engine/FFMpegCmdThumbnail.h"

#include "engine/CmdRunner.h"
#include "engine/IThumbnailNotify.h"

#include <QFileInfo>
#include <QThread>

namespace MediaCodec {

FFMpegCmdThumbnail::~FFMpegCmdThumbnail()
{
    if (worker)
        worker->wait();
}

QStringList FFMpegCmdThumbnail::arguments() const
{
    return {QStringLiteral("-i"),
            QStringLiteral("file:") + QFileInfo(input).absoluteFilePath(),
            QStringLiteral("-y"),
            QStringLiteral("-f"),
            QStringLiteral("image2"),
            QStringLiteral("-t"),
            QStringLiteral("0.001"),
            QStringLiteral("-s"),
            QStringLiteral("300x240"),
            QStringLiteral("file:") + QFileInfo(output).absoluteFilePath()};
}

void FFMpegCmdThumbnail::start()
{
    if (worker)
        return;
    worker.reset(QThread::create([this] { runProcedure(); }));
    worker->start();
}

void FFMpegCmdThumbnail::runProcedure()
{
    CmdRunner runner;
    const quint32 exitCode = runner.run(QStringLiteral("ffmpeg"), arguments());
    if (notifier)
        notifier->finished(job, exitCode);
}

} // namespace MediaCodec
