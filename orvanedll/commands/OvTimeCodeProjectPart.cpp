// The project's "TimeCode" part. Kept out of the unity batches, as the other
// areas' project parts are.
#include "commands/OvTimeCodeManager.h"

#include "project/OvProjectParts.h"

void OvTimeCodeManager::installProjectPart()
{
    OvProjectParts::Part part;
    // A station that never took the project's orders saves them as loaded.
    part.pack = [] {
        OvTimeCodeManager *manager = instance();
        return manager->m_holdsProject ? manager->toPack() : OvDataPack::nullHandle();
    };
    part.load = [](const OvDataPack &child, bool) { instance()->loadPack(child); };
    part.clear = [] { instance()->clear(); };
    OvProjectParts::shared().install(QStringLiteral("TimeCode"), part);
}

namespace {
const bool timeCodePartInstalled = (OvTimeCodeManager::installProjectPart(), true);
} // namespace
