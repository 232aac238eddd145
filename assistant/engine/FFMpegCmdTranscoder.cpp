#include "engine/FFMpegCmdTranscoder.h"

#include "engine/CmdRunner.h"
#include "engine/ITranscodeNotify.h"
#include "engine/OvAssistantLog.h"

#include <QFileInfo>
#include <QThread>

namespace MediaCodec {

namespace {

const char *const kVideoCodecs[] = {"copy", "h264", "hevc", "vp9", "hap"};
const char *const kAudioCodecs[] = {"copy", "aac", "mp3", "opus"};
const char *const kFormats[] = {"mp4", "mov"};
const char *const kCrf[] = {"15", "20", "25"};

template <size_t N>
const char *pick(const char *const (&table)[N], int index, int fallback)
{
    return table[(index >= 0 && index < int(N)) ? index : fallback];
}

QString filePathArgument(const QString &path)
{
    return QStringLiteral("file:") + QFileInfo(path).absoluteFilePath();
}

QString quoted(const QString &path)
{
    return QLatin1Char('"') + path + QLatin1Char('"');
}

} // namespace

// Builds the argument vector and the log's text of the same command at once.
struct FFMpegCmdTranscoder::CommandPieces
{
    QStringList vector;
    QString text;
    void add(const QString &argument, const QString &shown)
    {
        vector << argument;
        text += shown + QLatin1Char(' ');
    }
    void add(const QString &argument) { add(argument, argument); }
};

const char *FFMpegCmdTranscoder::videoCodecName(int codec)
{
    return pick(kVideoCodecs, codec, 1);
}

const char *FFMpegCmdTranscoder::audioCodecName(int codec)
{
    return pick(kAudioCodecs, codec, 1);
}

const char *FFMpegCmdTranscoder::crfValue(int quality)
{
    return pick(kCrf, quality, 1);
}

FFMpegCmdTranscoder::~FFMpegCmdTranscoder()
{
    stop();
}

void FFMpegCmdTranscoder::buildCommand(QStringList *vector, QString *text) const
{
    CommandPieces pieces;
    pieces.add(QStringLiteral("-y"));
    pieces.add(QStringLiteral("-i"));
    pieces.add(filePathArgument(input), quoted(input));
    if (codec == 0) {
        pieces.add(QStringLiteral("-c:v"));
        pieces.add(QStringLiteral("copy"));
    } else {
        addVideoPart(pieces);
    }
    if (removeAudio) {
        pieces.add(QStringLiteral("-an"));
    } else {
        pieces.add(QStringLiteral("-c:a"));
        pieces.add(QString::fromLatin1(audioCodecName(audioCodec)));
    }
    pieces.add(QStringLiteral("-f"));
    pieces.add(QString::fromLatin1(pick(kFormats, outputFormat(), 0)));
    pieces.vector << filePathArgument(output);
    pieces.text += quoted(output);
    *vector = pieces.vector;
    *text = pieces.text;
}

void FFMpegCmdTranscoder::addVideoPart(CommandPieces &pieces) const
{
    if (width != 0 && height != 0) {
        pieces.add(QStringLiteral("-s"));
        pieces.add(QStringLiteral("%1*%2").arg(width).arg(height));
    }
    if (frameRate != 0) {
        pieces.add(QStringLiteral("-r"));
        pieces.add(QString::asprintf("%g", double(frameRate)));
    }
    pieces.add(QStringLiteral("-c:v"));
    pieces.add(QString::fromLatin1(videoCodecName(codec)));
    if (codec == 4)
        return;
    pieces.add(QStringLiteral("-pix_fmt"));
    pieces.add(QStringLiteral("yuv420p"));
    if (bitRate != 0) {
        pieces.add(QStringLiteral("-b:v"));
        pieces.add(QStringLiteral("%1K").arg(bitRate));
        return;
    }
    pieces.add(QStringLiteral("-crf"));
    pieces.add(QString::fromLatin1(crfValue(quality)));
    if (codec == 3) {
        pieces.add(QStringLiteral("-b:v"));
        pieces.add(QStringLiteral("0"));
    }
}

QStringList FFMpegCmdTranscoder::arguments() const
{
    QStringList vector;
    QString text;
    buildCommand(&vector, &text);
    return vector;
}

QString FFMpegCmdTranscoder::argumentText() const
{
    QStringList vector;
    QString text;
    buildCommand(&vector, &text);
    return text;
}

QString FFMpegCmdTranscoder::logText() const
{
    return QStringLiteral("ffmepg ") + argumentText() + QLatin1Char('\n');
}

void FFMpegCmdTranscoder::start()
{
    if (worker)
        return;
    stopFlag = false;
    parser.reset();
    worker.reset(QThread::create([this] { runProcedure(); }));
    worker->setObjectName(QStringLiteral("ffmpeg run %1").arg(run));
    worker->start();
}

void FFMpegCmdTranscoder::stop()
{
    if (!worker)
        return;
    stopFlag = true;
    // The child has CmdRunner::kTerminateGraceMs to end before it is killed.
    if (!worker->wait(CmdRunner::kTerminateGraceMs + 3000)) {
        qCWarning(lcAssistant) << "ffmpeg run" << run << "is slow to end; still waiting";
        worker->wait();
    }
    worker.reset();
}

void FFMpegCmdTranscoder::runProcedure()
{
    CmdRunner runner;
    runner.setStopFlag(&stopFlag);
    runner.setOutputHandler([this](const char *bytes, int count) { onChunk(bytes, count); });
    parser.setLogHandler([this](const char *bytes, int count) {
        if (notifier)
            notifier->output(run, bytes, count);
    });
    const QByteArray log = logText().toUtf8();
    qCInfo(lcAssistant).noquote() << "run" << run << log.trimmed();
    if (notifier)
        notifier->output(run, log.constData(), log.size());
    const quint32 exitCode = runner.run(QStringLiteral("ffmpeg"), arguments());
    qCInfo(lcAssistant) << "run" << run << "ended with" << exitCode;
    if (notifier)
        notifier->finished(run, exitCode);
}

void FFMpegCmdTranscoder::onChunk(const char *bytes, int count)
{
    parser.feed(bytes, count);
    quint64 positionMs = 0;
    if (notifier && parser.position(&positionMs))
        notifier->progress(run, positionMs);
}

} // namespace MediaCodec
