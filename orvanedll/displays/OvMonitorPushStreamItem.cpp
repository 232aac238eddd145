#include "displays/OvMonitorPushStreamItem.h"

#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorSendInputs.h"

namespace {

const QString nullGuid = QStringLiteral("{nullptr_guid}");

} // namespace

OvMonitorItem *OvMonitorPushStreamItem::monitorItem() const
{
    const QString guid = settings().monitor;
    return guid.isEmpty() || guid == nullGuid ? nullptr : OvSafeObject::castGet<OvMonitorItem>(guid);
}

void OvMonitorPushStreamItem::correct(st_PushStreamStru &settings) const
{
    if (!settings.monitor.isEmpty() && settings.monitor != nullGuid
        && !OvSafeObject::castGet<OvMonitorItem>(settings.monitor))
        settings.monitor = nullGuid;
}

void OvMonitorPushStreamItem::onProjectOpen()
{
    if (settings().enable)
        restartPush();
}

OvPushSreamItem::State OvMonitorPushStreamItem::startPush(bool inputsOnly)
{
    const st_PushStreamStru wanted = settings();
    if (!wanted.enable)
        return PushIdle;
    OvMonitorItem *output = monitorItem();
    int width = 0, height = 0;
    if (wanted.address.isEmpty() || !output || !wanted.pictureSize(&width, &height))
        return PushSetupFailed;
    // The worker holds the output while it starts or stops it.
    if (inputsOnly && jobInFlight())
        return PushStarting;
    if (!ensureOutput())
        return PushSetupFailed;
    OvMonitorSendInputs inputs;
    if (output->sendInputs(width, height, &inputs))
        feed(inputs);
    if (!inputsOnly)
        setStream(wanted, width, height, soundDevice());
    return PushStarting;
}
