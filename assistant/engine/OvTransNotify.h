#pragma once
// Carries a transcoder's reports from its worker thread to the queue on the
// main thread, through the process-wide invoker. Reports reaching a queue
// that is gone are dropped.
#include "engine/ITranscodeNotify.h"

#include <QPointer>

class OvTransDispatch;

class OvTransNotify : public MediaCodec::ITranscodeNotify
{
public:
    explicit OvTransNotify(OvTransDispatch *dispatch);

    void progress(quint64 run, quint64 positionMs) override;
    void finished(quint64 run, quint32 exitCode) override;
    void output(quint64 run, const char *text, int length) override;

private:
    QPointer<OvTransDispatch> dispatch;
};
