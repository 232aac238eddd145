// The project's "TimeCode" part. Kept out of the unity batches, as the other
// areas' project parts are.
#include "commands/OvTimeCodeManager.h"

#include "project/OvProjectParts.h"

#include "ovconfig/OvConfiger.h"

void OvTimeCodeManager::installProjectPart()
{
    OvProjectParts::Part part;
    // A station that never took the project's orders saves them as loaded.
    part.pack = [] {
        OvTimeCodeManager *manager = instance();
        return manager->m_holdsProject ? manager->toPack() : OvDataPack::nullHandle();
    };
    // The display station's host shows what its master sends and acts on no
    // time code: it keeps the part as loaded and takes no sequences.
    part.load = [](const OvDataPack &child, bool) {
        if (OvConfiger::instance()->stringValue(QStringLiteral("ExeName")) == QLatin1String("Display"))
            instance()->clear();
        else
            instance()->loadPack(child);
    };
    part.clear = [] { instance()->clear(); };
    OvProjectParts::shared().install(QStringLiteral("TimeCode"), part);
}

namespace {
const bool timeCodePartInstalled = (OvTimeCodeManager::installProjectPart(), true);
} // namespace
