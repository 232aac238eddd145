#pragma once
// What a transcoder reports, on its worker thread. Every report names the run
// it belongs to (the number the queue gave the transcoder), so a receiver can
// drop the reports of a run it no longer follows.
#include <QtGlobal>

namespace MediaCodec {

class ITranscodeNotify
{
public:
    virtual ~ITranscodeNotify() = default;
    // The position ffmpeg has reached, in milliseconds.
    virtual void progress(quint64 run, quint64 positionMs) = 0;
    // The child's exit code, or CmdRunner's 88888888 and 88888889.
    virtual void finished(quint64 run, quint32 exitCode) = 0;
    // One log text (no line end), as bytes.
    virtual void output(quint64 run, const char *text, int length) = 0;
};

} // namespace MediaCodec
