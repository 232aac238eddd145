// The project's "Programs" part. Kept out of the unity batches, so that only
// what links the programs area whole (the library, its tests) links the
// project area for it.
#include "programs/OvProgramManager.h"

#include "project/OvProjectParts.h"

void OvProgramManager::installProjectPart()
{
    OvProjectParts::Part part;
    part.pack = [] { return OvProgramManager::instance()->programsPack(); };
    // Run-time values exist only in a station's data-stream pack: a project
    // opened from its file restores no run state. The project reloaded in
    // place (the master's pack of the project open here) is followed, not
    // rebuilt.
    part.load = [](const OvDataPack &programs, bool reload) {
        OvProgramManager *manager = OvProgramManager::instance();
        if (reload) {
            OvDataPack root = programs.parent();
            if (!root.isValid()) {
                root = OvDataPack();
                root.appendChild(programs);
            }
            manager->followMasterPrograms(root);
            return;
        }
        bool runState = false;
        for (const OvDataPack &record : programs.children())
            runState = runState || !record.runtimeValues().isEmpty();
        manager->loadPrograms(programs, runState);
    };
    part.start = [](const OvDataPack &) { OvProgramManager::instance()->openDefaultPreplans(); };
    part.clear = [] { OvProgramManager::instance()->closeAllPrograms(); };
    OvProjectParts::shared().install(QStringLiteral("Programs"), part);
}

namespace {
const bool programsPartInstalled = (OvProgramManager::installProjectPart(), true);
} // namespace
