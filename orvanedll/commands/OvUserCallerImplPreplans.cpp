// Pre-plans made from what a stage shows: its programs merged into one
// program pack whose layers and files all take fresh GUIDs, live sources
// optionally frozen into still pictures (key visuals), handed to the
// add-pre-plan or update-pre-plan command.
#include "commands/OvUserCallerImpl.h"

#include "commands/OvContentArgWriter.h"
#include "commands/OvStagePreplanPictures.h"
#include "commands/PreplanAddPreplanEx.h"
#include "commands/PreplanModifyPrePlanAttr.h"
#include "commands/ProgramRemoveProgram.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanIds.h"
#include "library/OvPrePlanMediaItem.h"
#include "library/st_PreplanMediaStru.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramItem.h"
#include "stage/OvStageItem.h"

#include "command/OvCommandManager.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"
#include "safeobject/OvSafeObjectRegistry.h"

namespace {

enum PreplanTypeId : int { UpdatePrePlanId = 311 };
// Programs leaving the output are not part of what the stage shows.
constexpr int outgoingSwitchFlag = 2;

OvPrePlanIds::PictureMap keyVisualsOf(const QList<OvProgramItem *> &programs, int createType)
{
    if (createType != PPCT_PictureKV)
        return {};
    QList<OvProgramItem *> alive;
    for (OvProgramItem *program : programs)
        if (program && OvSafeObjectRegistry::instance()->isAlive(program))
            alive.append(program);
    return OvPrePlanMediaItem::kvPicturesOf(alive);
}

int prePlanCount()
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (!library)
        return 0;
    int count = 0;
    for (OvMediaGroup *group : library->allPrePlanGroups())
        count += group->childCount();
    return count;
}

} // namespace

void OvUserCallerImpl::addPreplanFromStage(const QString &stageGuid, const QString &name, const QString &groupGuid,
                                           int dataType, int createType, int invokeType)
{
    auto *stage = isRegistered(stageGuid) && isRegistered(groupGuid) ? OvSafeObject::castGet<OvStageItem>(stageGuid)
                                                                     : nullptr;
    if (!stage) {
        refuse("addPreplanFromStage", QStringLiteral("stage %1 or group %2 is gone").arg(stageGuid, groupGuid));
        return;
    }
    // The pictures are taken without the window waiting for the render
    // thread; the command keeps its place among the posted ones meanwhile.
    const PreplanKinds kinds{dataType, createType, invokeType};
    const int position = prePlanCount() + 1;
    const quint64 place = holdPost();
    const QList<OvProgramItem *> kvOf = createType == PPCT_PictureKV ? stage->programsInStage() : QList<OvProgramItem *>();
    const QPointer<OvUserCallerImpl> self(this);
    OvStagePreplanPictures::take(
        kvOf, CmdImpl::Preplan::AddPreplanEx::takesStagePicture(groupGuid),
        [self, place, stageGuid, name, groupGuid, kinds, position](const OvPrePlanIds::PictureMap &pictures,
                                                                   const QPixmap &thumbnail) {
            if (!self)
                return;
            OvDataPack recordPack;
            // Made through its own constructor: its pack keeps the position
            // (past the end: appended) and the stage's thumbnail where it
            // reads them.
            OvCMD::CommandPtr command;
            if (self->preplanRecordFromStage(stageGuid, name, groupGuid, kinds, recordPack, &pictures))
                command = std::make_shared<CmdImpl::Preplan::AddPreplanEx>(groupGuid, recordPack, position, thumbnail);
            self->fillHeldPost(place, command);
        });
}

bool OvUserCallerImpl::preplanRecordFromStage(const QString &stageGuid, const QString &name, const QString &groupGuid,
                                              const PreplanKinds &kinds, OvDataPack &recordPack,
                                              const OvPrePlanIds::PictureMap *pictures,
                                              OvPrePlanIds::GuidMap *renewedFiles)
{
    if (!isRegistered(stageGuid) || !isRegistered(groupGuid)) {
        refuse("addPreplanFromStage", QStringLiteral("stage %1 or group %2 is gone").arg(stageGuid, groupGuid));
        return false;
    }
    auto *stage = OvSafeObject::castGet<OvStageItem>(stageGuid);
    if (!stage) {
        refuse("addPreplanFromStage", QStringLiteral("%1 is not a stage").arg(stageGuid));
        return false;
    }
    st_PreplanMediaStru record;
    record.resourceid = createGuid();
    record.name = name;
    record.dataType = kinds.dataType;
    record.createType = kinds.createType;
    record.invokeType = kinds.invokeType;
    record.cloneFrom = QString();
    const QList<OvProgramItem *> programs = stage->programsInStage();
    if (!programs.isEmpty()) {
        const OvPrePlanIds::PictureMap taken =
            pictures ? OvPrePlanIds::PictureMap() : keyVisualsOf(programs, kinds.createType);
        record.programPack.appendChild(OvPrePlanMediaItem::stageProgramPack(
            programs, kinds.dataType == PPDT_Program, name, record.resourceid, stage->isW6(),
            pictures ? *pictures : taken, renewedFiles));
    }
    record.pack(recordPack);
    return true;
}

void OvUserCallerImpl::updatePreplanFromStage(const QString &prePlanGuid, const QString &stageGuid, int createType)
{
    if (stageShownBy(prePlanGuid, stageGuid).isEmpty())
        return;
    if (createType != PPCT_PictureKV) {
        if (const OvCMD::CommandPtr command = updateFromStage(prePlanGuid, stageGuid, createType, {}))
            postBuilt(command);
        return;
    }
    // The key visuals are taken without the window waiting for the render
    // thread; the command keeps its place among the posted ones meanwhile,
    // and the stage and pre-plan are looked up again when they came.
    const quint64 place = holdPost();
    const QPointer<OvUserCallerImpl> self(this);
    OvStagePreplanPictures::take(stageShownBy(prePlanGuid, stageGuid), false,
                                 [self, place, prePlanGuid, stageGuid, createType](
                                     const OvPrePlanIds::PictureMap &pictures, const QPixmap &) {
                                     if (self)
                                         self->fillHeldPost(
                                             place, self->updateFromStage(prePlanGuid, stageGuid, createType, pictures));
                                 });
}

QList<OvProgramItem *> OvUserCallerImpl::stageShownBy(const QString &prePlanGuid, const QString &stageGuid)
{
    auto *stage = stageGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvStageItem>(stageGuid);
    auto *prePlan = prePlanGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvPrePlanMediaItem>(prePlanGuid);
    if (!stage || !prePlan) {
        refuse("updatePreplanFromStage", QStringLiteral("stage %1 or pre-plan %2 is gone").arg(stageGuid, prePlanGuid));
        return {};
    }
    QList<OvProgramItem *> programs;
    for (OvProgramItem *program : stage->programsInStage())
        if (program && program->switchFlag() != outgoingSwitchFlag)
            programs.append(program);
    if (programs.isEmpty())
        refuse("updatePreplanFromStage", QStringLiteral("the stage shows no program"));
    return programs;
}

OvCMD::CommandPtr OvUserCallerImpl::updateFromStage(const QString &prePlanGuid, const QString &stageGuid, int createType,
                                                    const OvPrePlanIds::PictureMap &pictures)
{
    const QList<OvProgramItem *> programs = stageShownBy(prePlanGuid, stageGuid);
    if (programs.isEmpty())
        return nullptr;
    auto *stage = OvSafeObject::castGet<OvStageItem>(stageGuid);
    auto *prePlan = OvSafeObject::castGet<OvPrePlanMediaItem>(prePlanGuid);
    OvDataPack result;
    result.appendChild(OvPrePlanMediaItem::stageProgramPack(programs, prePlan->dataType() == PPDT_Program,
                                                            prePlan->name(), prePlan->safeId(), stage->isW6(), pictures));
    return build(UpdatePrePlanId, OvContentArgWriter().value(prePlan->safeId()).value(createType).record(result),
                 "updatePreplanFromStage");
}

void OvUserCallerImpl::modifyPreplanFiles(const QString &prePlanGuid, const QString &name,
                                          const QList<st_ProgramFileInfoStru> &files, int invokeType)
{
    if (!isRegistered(prePlanGuid))
        return refuse("modifyPreplanFiles", QStringLiteral("no pre-plan %1").arg(prePlanGuid));
    postBuilt(std::make_shared<CmdImpl::Preplan::ModifyPrePlanAttr>(prePlanGuid, name, files, invokeType));
}

void OvUserCallerImpl::revokePreplan(const QString &prePlanGuid, const QString &stageGuid)
{
    auto *stage = stageGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvStageItem>(stageGuid);
    auto *prePlan = prePlanGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvPrePlanMediaItem>(prePlanGuid);
    if (!stage || !prePlan)
        return refuse("revokePreplan", QStringLiteral("stage %1 or pre-plan %2 is gone").arg(stageGuid, prePlanGuid));
    OvPrePlanMediaItem *shown = prePlan->findForStage(stage, true);
    if (!shown)
        return refuse("revokePreplan", QStringLiteral("pre-plan %1 shows nothing there").arg(prePlanGuid));
    QList<OvProgramItem *> leaving;
    for (OvProgramItem *program : shown->programs(false))
        if (program && program->performStage() == stage)
            leaving.append(program);
    for (OvProgramItem *program : leaving)
        executeBuilt(std::make_shared<CmdImpl::Program::RemoveProgram>(program));
    if (OvSafeObjectRegistry::instance()->isAlive(shown))
        shown->refreshUsingState();
}

QString OvUserCallerImpl::addPreplanFromStageNow(const QString &stageGuid, const QString &name, const QString &groupGuid,
                                                 int createType, int position)
{
    // Key visuals follow a pre-plan made at the top level, as its stage's
    // picture does; inside a command they are taken first.
    const bool picturesFollow =
        createType == PPCT_PictureKV && !OvCMD::OvCommandManager::instance()->isExecuting();
    const OvPrePlanIds::PictureMap noPictures;
    OvPrePlanIds::GuidMap renewedFiles;
    OvDataPack recordPack;
    if (!preplanRecordFromStage(stageGuid, name, groupGuid, {0, createType, 0}, recordPack,
                                picturesFollow ? &noPictures : nullptr, &renewedFiles))
        return QString();
    // Read before the command runs, as the record was.
    const QList<OvProgramItem *> shown = OvSafeObject::castGet<OvStageItem>(stageGuid)->programsInStage();
    const auto command = CmdImpl::Preplan::AddPreplanEx::answeringAtOnce(groupGuid, recordPack, position);
    if (!executeBuilt(command) || !command->result())
        return QString();
    command->sendStagePictureWhenTaken();
    const QString made = command->result()->safeId();
    if (picturesFollow && !shown.isEmpty())
        OvPrePlanMediaItem::sendKvPicturesWhenTaken(made, shown, renewedFiles);
    return made;
}
