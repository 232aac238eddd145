#include "ui/programeditor/OvOutputsHostScene.h"

#include "ui/programeditor/OvAddOutputHint.h"
#include "ui/programeditor/OvProgramEditWidget.h"

#include "displays/OvAnalogMonitor.h"
#include "displays/OvMonitorCommands.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "shell/OvHostCommandWait.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvPointRectGeometry.h"

#include "safeobject/OvGuid.h"

#include <QStringList>

QString OvOutputsHostScene::run(OvProgramEditWidget *edit, const QString &command, const QString &argument, bool *known)
{
    *known = true;
    if (command == QLatin1String("hint"))
        return edit->addOutputHint()->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden");
    if (command == QLatin1String("addoutput"))
        return addUnboundOutput(argument);
    if (command == QLatin1String("windows"))
        return windows();
    *known = false;
    return {};
}

QString OvOutputsHostScene::addUnboundOutput(const QString &size)
{
    OvMonitorManager *outputs = OvMonitorManager::instance();
    const QStringList sides = size.split(QLatin1Char('x'));
    if (sides.size() != 2)
        return QStringLiteral("size?");
    st_MonitorInfoStru record;
    record.guid = createGuid();
    record.name = outputs->newMonitorName();
    record.width = sides.at(0).toFloat();
    record.height = sides.at(1).toFloat();
    record.iBindPort = -1;
    record.address = QStringLiteral("127.0.0.1");
    record.position = OvPointRectGeometry::rectAt(0, 0, record.width, record.height);
    record.posInSrceenMangeDlg = record.position;
    const int before = outputs->monitorCount();
    OvMonitorCommands::runLocally(OvMonitorCommands::addMonitor(record.guid, record, true));
    waitForHostState([&] { return outputs->monitorCount() > before; }, 5000);
    return outputs->monitorCount() > before ? record.name : QStringLiteral("not added");
}

QString OvOutputsHostScene::windows()
{
    // A window is placed and mapped by the window system after the show.
    turnHostEventsFor(300);
    QStringList shown;
    for (OvMonitorItem *output : OvMonitorManager::instance()->monitors()) {
        const OvAnalogMonitor *window = output->bindedAnalog();
        const QString name = output->getInfo().name;
        if (!window) {
            shown << name + QStringLiteral(" none");
            continue;
        }
        const QRect at = window->geometry();
        shown << QStringLiteral("%1@%2,%3,%4x%5 %6")
                     .arg(name)
                     .arg(at.x())
                     .arg(at.y())
                     .arg(at.width())
                     .arg(at.height())
                     .arg(window->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
    }
    return shown.join(QLatin1Char(';'));
}
