// The project's "Programs" part. Kept out of the unity batches, so that only
// what links the programs area whole (the library, its tests) links the
// project area for it.
#include "programs/OvProgramManager.h"

#include "project/OvProjectParts.h"

void OvProgramManager::installProjectPart()
{
    OvProjectParts::Part part;
    part.pack = [] { return OvProgramManager::instance()->programsPack(); };
    // A project opened from its file carries no run state.
    part.load = [](const OvDataPack &programs, bool) { OvProgramManager::instance()->loadPrograms(programs, false); };
    part.clear = [] { OvProgramManager::instance()->closeAllPrograms(); };
    OvProjectParts::shared().install(QStringLiteral("Programs"), part);
}

namespace {
const bool programsPartInstalled = (OvProgramManager::installProjectPart(), true);
} // namespace
