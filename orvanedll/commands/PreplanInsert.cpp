#include "commands/PreplanInsert.h"

#include "library/OvPrePlanMediaItem.h"
#include "media/OvVideoPlayerLoader.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvStageItem.h"

#include "command/OvCommandFactory.h"
#include "safeobject/OvSafeObjectRegistry.h"

namespace CmdImpl::Preplan {

namespace {
const OvCMD::CommandRegistration<Insert> insertRegistration(Insert::typeId);
constexpr int mostInsertCopies = 10000;
}

Insert::Insert(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    const QString prePlanGuid = reader.text();
    const QString stageGuid = reader.text();
    m_copyMap = reader.textMap(mostInsertCopies);
    takeReadResult(reader);
    m_prePlan = prePlanGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvPrePlanMediaItem>(prePlanGuid);
    m_stage = stageGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvStageItem>(stageGuid);
}

OvCMD::RemoteCommandAttributes Insert::attributes() const
{
    return OvCMD::RemoteCommandAttributes(0x27);
}

qint64 Insert::insertOffsetOn(const OvStageItem *stage)
{
    // The time line area is not part of this build: no program has a time
    // line yet, so inserted programs start at 0, as they do on a stage that
    // shows nothing.
    Q_UNUSED(stage);
    return 0;
}

void Insert::redo()
{
    m_programs.clear();
    OvSafeObjectRegistry *registry = OvSafeObjectRegistry::instance();
    if (!m_prePlan || !m_stage || !registry->isAlive(m_prePlan) || !registry->isAlive(m_stage))
        return;
    OvProgramManager *manager = OvProgramManager::instance();
    for (OvDataPack pack : m_prePlan->prePlanRecord()->programPack.children()) {
        const bool w6 = pack.value(QStringLiteral("bIsW6"), false).toBool();
        if (!w6)
            pack.setValue(QStringLiteral("insertOffset"), uint(insertOffsetOn(m_stage)));
        OvProgramItem *program = manager->createProgram(pack, w6);
        if (!program)
            continue;
        program->setInvokeType(insertedInvokeType);
        program->createProgCoreObj(OvVideoPlayerLoader::instance()->player());
        program->open(m_stage, true);
        m_programs.append(program);
    }
}

} // namespace CmdImpl::Preplan
