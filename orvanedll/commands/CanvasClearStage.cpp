#include "commands/CanvasClearStage.h"

#include "programs/OvProgramItem.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "command/OvCommandFactory.h"
#include "safeobject/OvSafeObject.h"

namespace CmdImpl::Canvas {

namespace {
const OvCMD::CommandRegistration<ClearStage> clearStageRegistration(ClearStageId);
}

ClearStage::ClearStage(const QString &stageGuid, bool clearLocked)
{
    setArg(0, stageGuid);
    setArg(1, clearLocked);
}

ClearStage::ClearStage(const OvDataPack &pack) : GlobalCtrlCommand(pack, 2) {}

void ClearStage::redo()
{
    const QString guid = arg(0).toString();
    OvStageItem *stage = guid.isEmpty() ? nullptr : OvSafeObject::castGet<OvStageItem>(guid);
    if (!stage)
        stage = OvStageManager::instance()->currentStage();
    if (!stage)
        return;
    const bool clearLocked = arg(1).toBool();
    // The program's clearing answers how many locked files it kept; what
    // was removed is what is no longer there.
    for (OvProgramItem *program : stage->programsInStage()) {
        if (!program)
            continue;
        const int before = program->fileCount();
        program->clearContent(false, clearLocked);
        m_removed += before - program->fileCount();
    }
}

} // namespace CmdImpl::Canvas
