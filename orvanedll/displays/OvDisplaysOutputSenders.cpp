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
    QList<PushStream> listed;
    for (int key = 0; streams && key < OvPushStreamManager::itemCount; ++key) {
        OvPushSreamItem *item = streams->pushItem(key);
        if (!item)
            continue;
        PushStream stream;
        stream.kind = key;
        stream.enabled = item->settings().enable;
        if (auto *output = key == OvPushStreamManager::monitorItemKey ? streams->monitorPush()->monitorItem() : nullptr)
            stream.outputKnown = m_manager->monitors().contains(output);
        stream.running = item->isRunning();
        stream.failed = item->hasFailed();
        const QPointer<OvPushSreamItem> held(item);
        stream.startPush = [held] {
            if (held)
                held->restartPush();
        };
        stream.rebindInputs = [held] {
            if (held)
                held->startPush(true);
        };
        listed.append(stream);
    }
    return listed;
}
