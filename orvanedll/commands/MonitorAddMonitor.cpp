#include "commands/MonitorAddMonitor.h"

#include "commands/MonitorAddScreen.h"
#include "commands/W2Manager.h"

#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

namespace CmdImpl::Monitor {

namespace {
const OvCMD::CommandRegistration<AddMonitor> addMonitorRegistration(AddMonitorId);
constexpr int stationsKeepingScreens = GlobalCtrl::SlaveRole | GlobalCtrl::DisplayRole;

PointRect movedBy(const QRect &area, const DPOINT &origin)
{
    PointRect corners{};
    const QPointF points[4] = {area.topLeft(), QPointF(area.right() + 1, area.top()),
                               QPointF(area.right() + 1, area.bottom() + 1), QPointF(area.left(), area.bottom() + 1)};
    for (int corner = 0; corner < 4; ++corner) {
        corners.pt[corner].x = points[corner].x() + origin.x;
        corners.pt[corner].y = points[corner].y() + origin.y;
    }
    return corners;
}
} // namespace

AddMonitor::AddMonitor(const QString &guid, const st_MonitorInfoStru &record, bool withScreens)
    : MonitorCommand(0x25), m_guid(guid), m_record(copyOf(record)),
      m_withScreens(withScreens)
{
    m_record->guid = guid;
    setArg(0, guid);
    setRecordArg(1, *m_record);
    setArg(2, withScreens);
}

AddMonitor::AddMonitor(const OvDataPack &pack)
    : MonitorCommand(pack, 3, 0x25), m_guid(arg(0).toString()), m_record(recordArg(1)),
      m_withScreens(arg(2).toBool())
{
    m_record->guid = m_guid;
}

QList<st_MonitorInfoStru> AddMonitor::screenRecordsFor(OvMonitorItem *output, const st_MonitorInfoStru &record)
{
    QList<st_MonitorInfoStru> screens;
    OvMonitorManager *manager = managerOf(record);
    if (output->isW2()) {
        const QSize size = output->getRealSize();
        const DPOINT origin = record.posInSrceenMangeDlg.pt[0];
        for (const W2Manager::PortArea &area : W2Manager::instance()->portLayouts(size)) {
            st_MonitorInfoStru screen;
            screen.name = record.iW2Output < 1 ? QStringLiteral("DVI-%1").arg(area.portName)
                                               : QStringLiteral("DVI%1-%2").arg(record.iW2Output).arg(area.portName);
            screen.posInSrceenMangeDlg = movedBy(area.rect, origin);
            screen.position = screen.posInSrceenMangeDlg;
            screens.append(screen);
        }
        return screens;
    }
    st_MonitorInfoStru screen;
    screen.name = manager->newScreenName();
    OvMonitorManager::copyOutputGeometry(output->getInfo(), screen);
    screens.append(screen);
    return screens;
}

void AddMonitor::redo()
{
    m_created = managerOf(*m_record)->addMonitor(*m_record);
    if (!m_created || !m_withScreens)
        return;
    const QList<st_MonitorInfoStru> screens = screenRecordsFor(m_created, *m_record);
    const bool keepHere = (settings()->getConfigInt(QStringLiteral("OrvaneDeviceRole")) & stationsKeepingScreens) != 0;
    for (const st_MonitorInfoStru &screen : screens) {
        auto command = std::make_shared<AddScreen>(createGuid(), screen);
        if (keepHere)
            OvCMD::executeCommand(command);
        else
            OvCMD::executeRemoteCommand(command);
    }
}

} // namespace CmdImpl::Monitor
