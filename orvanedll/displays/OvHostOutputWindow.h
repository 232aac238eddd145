#pragma once
// For the library's by-name entries of the test host: one simulated output
// window, an output of 800 x 450 bound to no display, as the add-output
// dialog's "无" row adds it through the AddMonitor command. Main thread only.
#include "displays/OvMonitorCommands.h"
#include "displays/OvMonitorManager.h"
#include "shell/OvHostCommandWait.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvPointRectGeometry.h"

#include "safeobject/OvGuid.h"

inline void addHostOutputWindow()
{
    st_MonitorInfoStru output;
    output.guid = createGuid();
    output.name = OvMonitorManager::instance()->newMonitorName();
    output.width = 800;
    output.height = 450;
    output.iBindPort = -1;
    output.address = QStringLiteral("127.0.0.1");
    output.posInSrceenMangeDlg = output.position = OvPointRectGeometry::rectAt(0, 0, 800, 450);
    OvMonitorCommands::runLocally(OvMonitorCommands::addMonitor(output.guid, output, true));
    turnHostEventsFor(800);
}
