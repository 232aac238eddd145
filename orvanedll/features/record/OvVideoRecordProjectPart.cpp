// The project's part "VideoRecord". Kept out of the unity batches, so that
// only what links this area whole links the project area for it.
#include "features/record/OvVideoRecordManager.h"

#include "project/OvProjectParts.h"

#include "ovconfig/OvConfiger.h"

void OvVideoRecordManager::installProjectPart()
{
    OvProjectParts::Part part;
    part.pack = [] {
        OvVideoRecordManager *manager = instance();
        return manager ? manager->pack() : OvDataPack::nullHandle();
    };
    // A project reloaded in place keeps the settings this station holds.
    part.load = [](const OvDataPack &child, bool reload) {
        if (OvVideoRecordManager *manager = instance(); manager && !reload)
            manager->unpack(child, reload);
    };
    part.start = [](const OvDataPack &templateChild) {
        OvVideoRecordManager *manager = instance();
        if (manager && !templateChild.isEmpty())
            manager->unpack(templateChild);
    };
    // A compose that did not end cleanly leaves the remote control deaf to
    // its clients no longer than the project it ran in.
    part.clear = [] { OvConfiger::instance()->setConfigValue(QStringLiteral("RT_VideoRecording"), false); };
    OvProjectParts::shared().install(QStringLiteral("VideoRecord"), part);
}

namespace {
const bool videoRecordPartInstalled = (OvVideoRecordManager::installProjectPart(), true);
} // namespace
