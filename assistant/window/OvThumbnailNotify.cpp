#include "window/OvThumbnailNotify.h"

#include "invoker/InvokerHelper.h"
#include "window/OvThumbnailGetter.h"

OvThumbnailNotify::OvThumbnailNotify(OvThumbnailGetter *owner)
    : getter(owner)
{
}

void OvThumbnailNotify::finished(quint64 job, quint32 exitCode)
{
    const QPointer<OvThumbnailGetter> target = getter;
    InvokerHelper::instance()->invokeAction([target, job, exitCode] {
        if (target)
            target->onJobFinished(job, exitCode);
    });
}
