#include "displays/OvDisplaysOutputSenders.h"

#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "displays/OvMonitorPushStreamItem.h"
#include "displays/OvPushStreamManager.h"
#include "shell/st_MonitorInfoStru.h"

#include <QPointer>

QList<OvStageOutputSenders::NdiSender> OvDisplaysOutputSenders::ndiSenders() const
{
    QList<NdiSender> senders;
    for (OvMonitorItem *output : m_manager->monitors()) {
        NdiSender sender;
        sender.stored = output->storedNdiKey();
        sender.applied = output->runningNdiKey();
        sender.apply = [output = QPointer<OvMonitorItem>(output)] {
            if (output)
                output->updateNDISetting(output->getInfo().ndiConfig, true);
        };
        senders.append(sender);
    }
    return senders;
}

QList<OvStageOutputSenders::PushStream> OvDisplaysOutputSenders::pushStreams() const
{
    OvPushStreamManager *streams = m_manager->pushStreamManager();
    OvMonitorPushStreamItem *item = streams ? streams->monitorPush() : nullptr;
    if (!item)
        return {};
    PushStream stream;
    stream.kind = 0;
    stream.enabled = item->settings().enable;
    OvMonitorItem *output = item->monitorItem();
    stream.outputKnown = output && m_manager->monitors().contains(output);
    stream.running = item->isRunning();
    stream.failed = item->hasFailed();
    const QPointer<OvMonitorPushStreamItem> held(item);
    stream.startPush = [held] {
        if (held)
            held->restartPush();
    };
    stream.rebindInputs = [held] {
        if (held)
            held->startPush(true);
    };
    return {stream};
}
