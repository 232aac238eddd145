#pragma once
// The stages the program items open on, looked up among the registered
// stage items by GUID, installed for the life of the object.
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvStages.h"
#include "programs/OvSwitchDetector.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"

#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvSafeObject.h"

#include "OvHostProgramRegistry.h"
#include "OvHostStageRegistry.h"

namespace CommandsTest {

struct RegisteredStages : OvStages
{
    RegisteredStages() { install(this); }
    ~RegisteredStages() override { install(nullptr); }
    OvStageItem *stage(const QString &guid) const override { return OvSafeObject::castGet<OvStageItem>(guid); }
};

// The host's stages (its fixed ones made) and program classes, without a
// player core.
inline void installHostRegistries()
{
    OvSetStageRegistry(new OvHostStageRegistry([](const QString &id, const QString &name) {
        return OvCreateStage(&id, &name);
    }));
    OvProgramManager *manager = OvProgramManager::instance();
    manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
}

// Without a player core a stage's cut never completes: the output switch it
// began is ended, so that later suites start idle; then every program
// closes and both registries go.
inline void releaseHostRegistries()
{
    OvMsgEngine::instance()->sendMessage(OvSwitchDetector::MsgOutputEnd, std::any(), false);
    OvProgramManager *manager = OvProgramManager::instance();
    for (OvProgramItem *program : manager->programs())
        program->close();
    manager->setRegistry(nullptr);
    OvSetStageRegistry(nullptr);
}

} // namespace CommandsTest
