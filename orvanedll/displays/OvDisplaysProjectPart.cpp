// The project's "MonitorLayout" part. Kept out of the unity batches, so that
// only what installs it (the library's load, its tests) links the project area.
#include "displays/OvDisplaysSeams.h"
#include "displays/OvMonitorManager.h"
#include "project/OvProjectParts.h"
#include "w6/W6CardsManager.h"

void OvDisplaysSeams::installProjectPart(OvMonitorManager *manager, OvMonitorManager *w6Manager)
{
    OvProjectParts::Part part;
    part.pack = [manager, w6Manager] {
        OvDataPack layout;
        layout.setName(QStringLiteral("MonitorLayout"));
        layout.appendChild(manager->toPack());
        layout.appendChild(manager->pushStreamsPack());
        // The W6 part also carries the card model read from the processor.
        if (w6Manager && (w6Manager->screenCount() > 0 || !W6CardsManager::instance()->isEmpty()))
            layout.appendChild(w6Manager->toPack());
        return layout;
    };
    part.load = [manager, w6Manager](const OvDataPack &layout, bool) {
        manager->loadPack(layout);
        manager->loadPushStreams(layout);
        if (w6Manager)
            w6Manager->loadPack(layout);
    };
    // A new project takes its template's layout as a project's own; without
    // one every display but the main one gets its output and its screen.
    part.start = [manager, load = part.load](const OvDataPack &layout) {
        if (layout.isEmpty())
            manager->createDefaultOutputs(true);
        else
            load(layout, false);
    };
    part.clear = [manager, w6Manager] {
        manager->clearAll();
        if (w6Manager)
            w6Manager->clearAll();
    };
    OvProjectParts::shared().install(QStringLiteral("MonitorLayout"), part);
}
