#pragma once
// The two ways an output with a screen over it comes to the output manager
// in the product: the add-output dialog's AddMonitor command (which makes
// the screen through AddScreen), and a project's stored layout read back
// (loadPack). Neither announces anything itself: what the views need to
// hear comes from the manager.
#include "displays/OvMonitorCommands.h"
#include "displays/OvMonitorManager.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvPointRectGeometry.h"

#include "datapack/OvDataPack.h"
#include "safeobject/OvGuid.h"

#include <QString>

namespace OutputPaths {

enum class Path { AddCommand, StoredLayout };

// The path's name in a test's name.
inline const char *nameOf(Path path)
{
    return path == Path::AddCommand ? "AddCommand" : "StoredLayout";
}

inline st_MonitorInfoStru outputAt(const QString &name, int x)
{
    st_MonitorInfoStru record;
    record.guid = createGuid();
    record.name = name;
    record.width = 1920;
    record.height = 1080;
    record.position = OvPointRectGeometry::rectAt(x, 0, 1920, 1080);
    record.posInSrceenMangeDlg = record.position;
    return record;
}

// One output at x with its screen over it, the way the path makes them.
inline void makeOutputWithScreen(Path path, const QString &name, int x)
{
    const st_MonitorInfoStru output = outputAt(name, x);
    if (path == Path::AddCommand) {
        OvMonitorCommands::runLocally(OvMonitorCommands::addMonitor(output.guid, output, true));
        return;
    }
    st_MonitorInfoStru screen = outputAt(name + QStringLiteral(" screen"), x);
    OvDataPack layout, orvane, outputs, screens, outputPack, screenPack;
    layout.setName(QStringLiteral("MonitorLayout"));
    orvane.setName(QStringLiteral("Orvane"));
    outputs.setName(QStringLiteral("Monitors"));
    screens.setName(QStringLiteral("Screens"));
    outputPack.setName(QStringLiteral("monitor"));
    screenPack.setName(QStringLiteral("screen"));
    output.toPack(outputPack);
    screen.toPack(screenPack);
    outputs.appendChild(outputPack);
    screens.appendChild(screenPack);
    orvane.appendChild(outputs);
    orvane.appendChild(screens);
    layout.appendChild(orvane);
    OvMonitorManager::instance()->loadPack(layout);
}

} // namespace OutputPaths
