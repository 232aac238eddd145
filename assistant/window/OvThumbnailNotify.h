#pragma once
// Carries the end of a picture job to the thumbnail maker on the main thread.
#include "engine/IThumbnailNotify.h"

#include <QPointer>

class OvThumbnailGetter;

class OvThumbnailNotify : public MediaCodec::IThumbnailNotify
{
public:
    explicit OvThumbnailNotify(OvThumbnailGetter *getter);
    void finished(quint64 job, quint32 exitCode) override;

private:
    QPointer<OvThumbnailGetter> getter;
};
