#pragma once
// The end of a picture job, on the job's worker thread; the job is named by
// its number.
#include <QtGlobal>

namespace MediaCodec {

class IThumbnailNotify
{
public:
    virtual ~IThumbnailNotify() = default;
    virtual void finished(quint64 job, quint32 exitCode) = 0;
};

} // namespace MediaCodec
