#pragma once
// Adds an output from its record; with the screens flag also its screens:
// one per port area for a W2 output, else one covering the output. On a
// slave or display station those screens stay here; elsewhere they go to
// the peers as commands of their own.
#include "commands/MonitorCommand.h"

#include "shell/st_MonitorInfoStru.h"

#include <QList>

namespace CmdImpl::Monitor {

class AddMonitor : public MonitorCommand
{
public:
    AddMonitor(const QString &guid, const st_MonitorInfoStru &record, bool withScreens);
    explicit AddMonitor(const OvDataPack &pack);
    void redo() override;
    int type() const override { return AddMonitorId; }
    std::any getResult() const override { return m_created; }

    QString guid() const { return m_guid; }
    bool withScreens() const { return m_withScreens; }
    // The screen records of a new output, before they get their GUIDs.
    static QList<st_MonitorInfoStru> screenRecordsFor(OvMonitorItem *output, const st_MonitorInfoStru &record);

private:
    QString m_guid;
    std::unique_ptr<st_MonitorInfoStru> m_record;
    bool m_withScreens = false;
    OvMonitorItem *m_created = nullptr;
};

} // namespace CmdImpl::Monitor
