#pragma once
// A transcoder that runs the ffmpeg program on a worker thread of its own and
// turns what it prints into progress, log lines and its end. One object
// serves one run.
#include "engine/FFMpegOutputParser.h"
#include "engine/Transcoder.h"

#include <QStringList>

#include <atomic>
#include <memory>

class QThread;

namespace MediaCodec {

class FFMpegCmdTranscoder : public Transcoder
{
public:
    FFMpegCmdTranscoder() = default;
    ~FFMpegCmdTranscoder() override;

    // Starts the run once; does nothing while a run is held.
    void start() override;
    // Ends the run: the child is signalled at once and the worker thread
    // waited for; the run still reports finished (CmdRunner::kTerminated).
    void stop() override;

    // ffmpeg's argument vector for the parameters. Paths are passed absolute
    // behind "file:", so a name that starts with "-" or holds quotes stays a
    // name.
    QStringList arguments() const;
    // The same command as one text, the paths between double quotes, as the
    // log shows it.
    QString argumentText() const;
    // The first log line of every run: "ffmepg " + argumentText + "\n".
    QString logText() const;

    static const char *videoCodecName(int codec);
    static const char *audioCodecName(int codec);
    static const char *crfValue(int quality);

private:
    struct CommandPieces;
    void buildCommand(QStringList *vector, QString *text) const;
    void addVideoPart(CommandPieces &pieces) const;
    void runProcedure();
    void onChunk(const char *bytes, int count);
    int outputFormat() const { return codec == 4 ? 1 : format; }

    std::unique_ptr<QThread> worker;
    std::atomic<bool> stopFlag{false};
    FFMpegOutputParser parser;
};

} // namespace MediaCodec
