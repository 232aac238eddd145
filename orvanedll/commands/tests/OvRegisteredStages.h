#pragma once
// The stages the program items open on, looked up among the registered
// stage items by GUID, installed for the life of the object.
#include "programs/OvStages.h"
#include "stage/OvStageItem.h"

#include "safeobject/OvSafeObject.h"

namespace CommandsTest {

struct RegisteredStages : OvStages
{
    RegisteredStages() { install(this); }
    ~RegisteredStages() override { install(nullptr); }
    OvStageItem *stage(const QString &guid) const override { return OvSafeObject::castGet<OvStageItem>(guid); }
};

} // namespace CommandsTest
