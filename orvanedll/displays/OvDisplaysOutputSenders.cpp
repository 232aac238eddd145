#include "displays/OvDisplaysOutputSenders.h"

#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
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
