#pragma once
// The station process that opens a pre-plan in step, as the open-pre-plan
// station test and its bench start it: its role from OV_STATION_ROLE, the
// lock-step commands on, the pre-open and push-out replaced by the caller's
// stand-in, the host's stages on the real player core, and a library whose
// pre-plan group holds this station's copy of the cue (only the master's
// carries the GUID it sends).
#include "commands/UserCommandOpenPreplan.h"
#include "commands/UserCommandIds.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "stage/OvStageExports.h"
#include "stage/OvVideoPlayerBinding.h"

#include "command/OvCommandFactory.h"
#include "datapack/OvDataPack.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "support/OvTestPaths.h"

#include "OvHostStageRegistry.h"

#include <memory>

namespace OpenPreplanStation {

constexpr int masterRole = 2;

inline int role()
{
    return qEnvironmentVariableIntValue("OV_STATION_ROLE");
}

// Settings and stand-ins; the real core, or null when it cannot be loaded
// (its reason in `missing`).
template <class StandIn>
OvVideoPlayerBinding *prepare(int loadedWaitMs, QString *missing)
{
    using namespace CmdImpl::UserCommand;
    OvConfiger *settings = OvConfiger::instance();
    settings->setConfigValue(QStringLiteral("OrvaneDeviceRole"), role());
    settings->setConfigValue(QStringLiteral("PrePlanSysnMode"), 0);
    settings->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
    for (int id : {int(PreplanPreOpenId), int(PreplanPushOutId)}) {
        OvCMD::unregisterCommandBuilder(id);
        OvCMD::registerCommandBuilder(id, [id](const OvDataPack &pack) -> OvCMD::CommandPtr {
            return std::make_shared<StandIn>(id, pack);
        });
    }
    OpenPreplan::loadedWaitMs = loadedWaitMs;
    OvSetStageRegistry(new OvHostStageRegistry([](const QString &id, const QString &name) {
        return OvCreateStage(&id, &name);
    }));
    auto *binding = new OvVideoPlayerBinding(OvTest::playerCoreLibraryPath());
    if (!binding->player()) {
        *missing = binding->missingPlayerReason();
        return nullptr;
    }
    OvVideoPlayerLoader::install(binding);
    return binding;
}

// This station's copy of the cue "Cue" with those stored programs, in a
// group of the pre-plan library (the library's own when it has its fixed
// groups).
inline void addCue(OvMediaLibraryManager &library, const QString &masterGuid, const OvDataPack &programs)
{
    constexpr int prePlansGroupType = 8;
    OvMediaGroup *root = library.groupOfType(prePlansGroupType);
    if (!root)
        root = library.createGroup(createGuid(), QStringLiteral("预案"), prePlansGroupType, nullptr, -1, false, true);
    OvMediaGroup *cues = library.createGroup(createGuid(), QStringLiteral("cues"), 1, root, -1, false, true);
    library.addItem(cues, std::make_shared<OvPrePlanMediaItem>(role() == masterRole ? masterGuid : createGuid(),
                                                               programs, QStringLiteral("Cue"), cues, 0));
}

} // namespace OpenPreplanStation
