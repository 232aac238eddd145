#include "engine/OvTransNotify.h"

#include "engine/OvTransDispatch.h"
#include "invoker/InvokerHelper.h"

OvTransNotify::OvTransNotify(OvTransDispatch *owner)
    : dispatch(owner)
{
}

void OvTransNotify::progress(quint64 run, quint64 positionMs)
{
    const QPointer<OvTransDispatch> target = dispatch;
    InvokerHelper::instance()->invokeAction([target, run, positionMs] {
        if (target)
            target->onProgress(run, positionMs);
    });
}

void OvTransNotify::finished(quint64 run, quint32 exitCode)
{
    const QPointer<OvTransDispatch> target = dispatch;
    InvokerHelper::instance()->invokeAction([target, run, exitCode] {
        if (target)
            target->onFinished(run, exitCode);
    });
}

void OvTransNotify::output(quint64 run, const char *text, int length)
{
    const QPointer<OvTransDispatch> target = dispatch;
    const QString line = QString::fromUtf8(text, length) + QStringLiteral("\r\n");
    InvokerHelper::instance()->invokeAction([target, run, line] {
        if (target)
            target->onOutput(run, line);
    });
}
