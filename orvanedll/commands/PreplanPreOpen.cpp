#include "commands/PreplanPreOpen.h"

#include "commands/OvPrePlanSwitchHold.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanCacher.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaManager.h"
#include "media/OvVideoPlayerLoader.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvStageItem.h"
#include "programs/OvSwitchDetector.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include <utility>

namespace CmdImpl::Preplan {

namespace {

const OvCMD::CommandRegistration<PreOpen> preOpenRegistration(PreOpen::typeId);

constexpr int incomingFlag = 1;
constexpr int outgoingFlag = 2;
constexpr int everyDataType = 1;
constexpr int byPosition = 0;
constexpr int byName = 1;

bool isAlive(const OvSafeObject *object)
{
    return object && OvSafeObjectRegistry::instance()->isAlive(object);
}

OvPrePlanMediaItem *firstNamed(const OvMediaNode *group, const QString &name)
{
    for (OvMediaNode *child : group->children()) {
        if (auto *prePlan = qobject_cast<OvPrePlanMediaItem *>(child)) {
            if (prePlan->name() == name)
                return prePlan;
        } else if (OvPrePlanMediaItem *found = firstNamed(child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

PreOpen::PreOpen(OvPrePlanMediaItem *prePlan, const QString &copyGuid, const QMap<QString, QString> &copyMap,
                 OvStageItem *stage)
    : m_prePlan(prePlan), m_stage(stage), m_copyGuid(copyGuid), m_copyMap(copyMap)
{
    readUserPrePlan(prePlan);
    const QString prePlanGuid = OvContentArgWriter::guidOf(prePlan);
    const QString stageGuid = OvContentArgWriter::guidOf(stage);
    argWriter()
        .guid(prePlanGuid)
        .text(m_copyGuid)
        .map(m_copyMap)
        .guid(stageGuid)
        .text(m_name)
        .value(uint(m_groupIndex))
        .value(uint(m_itemIndex));
    addPreconditions(prePlanGuid, stageGuid);
}

PreOpen::PreOpen(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    const QString prePlanGuid = reader.text();
    m_copyGuid = reader.text();
    m_copyMap = reader.textMap(mostCopies);
    const QString stageGuid = reader.text();
    m_name = reader.text();
    m_groupIndex = reader.integer();
    m_itemIndex = reader.integer();
    takeReadResult(reader);
    m_stage = stageGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvStageItem>(stageGuid);
    OvConfiger *settings = OvConfiger::instance();
    if (settings->getConfigInt(QStringLiteral("OrvaneDeviceRole")) & slaveRoles)
        m_prePlan = findInOwnLibrary(settings->getConfigInt(QStringLiteral("PrePlanSysnMode")), m_name, m_groupIndex,
                                     m_itemIndex);
    else
        m_prePlan = prePlanGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvPrePlanMediaItem>(prePlanGuid);
}

// The pre-plan the user chose: the first of a working copy's clone chain.
// Peers that do not share the GUIDs find it by where it lies and its name.
void PreOpen::readUserPrePlan(OvPrePlanMediaItem *given)
{
    OvPrePlanMediaItem *user = given && given->isInHiddenGroup() ? given->cloneSource(true) : given;
    OvMediaNode *group = user ? user->parent() : nullptr;
    if (!group || !group->parent())
        return;
    m_name = user->name();
    m_groupIndex = group->indexInParent();
    m_itemIndex = user->indexInParent();
}

void PreOpen::addPreconditions(const QString &prePlanGuid, const QString &stageGuid)
{
    addPointerPrecondition(prePlanGuid, &PreOpen::m_prePlan);
    addPointerPrecondition(stageGuid, &PreOpen::m_stage);
}

OvPrePlanMediaItem *PreOpen::findInOwnLibrary(int mode, const QString &name, int groupIndex, int itemIndex)
{
    OvMediaManager *manager = OvMediaManager::instance();
    OvMediaGroup *root = manager ? manager->groupOfType(OvMediaLibraryManager::prePlansGroupType) : nullptr;
    if (!root)
        return nullptr;
    if (mode == byPosition) {
        auto *group = qobject_cast<OvMediaGroup *>(root->childAt(groupIndex));
        return group ? qobject_cast<OvPrePlanMediaItem *>(group->childAt(itemIndex)) : nullptr;
    }
    return mode == byName ? firstNamed(root, name) : nullptr;
}

OvCMD::RemoteCommandAttributes PreOpen::attributes() const
{
    return OvCMD::RemoteCommandAttributes(0x27);
}

void PreOpen::redo()
{
    qCDebug(lcOrvane) << "?redo@PreOpen@Preplan@CmdImpl@@UEAAXXZ";
    if (!isAlive(m_prePlan) || !isAlive(m_stage))
        return;
    if (!OvSwitchDetector::instance()->isIdle()) {
        m_prePlan = nullptr;
        return;
    }
    std::unique_ptr<OvPrePlanSwitchHold> hold = OvPrePlanSwitchHold::tryTake(m_prePlan);
    if (!hold) {
        m_prePlan = nullptr;
        return;
    }
    QMap<QString, QString> copyMap = m_copyMap;
    if (!m_copyGuid.isEmpty() && !copyMap.contains(m_prePlan->guid()))
        copyMap.insert(m_prePlan->guid(), m_copyGuid);
    OvPrePlanMediaItem *copy = m_prePlan->isInHiddenGroup() ? m_prePlan : m_prePlan->clone(copyMap, nullptr);
    if (!copy) {
        // The library has no hidden group to hold the copy, or refused it.
        qCWarning(lcOrvane).noquote() << "Pre-plan" << m_prePlan->guid() << "not opened on stage" << m_stage->guid()
                                      << ": no working copy of it could be made";
        m_prePlan = nullptr;
        return;    // the hold goes with this scope
    }
    m_prePlan = copy;
    OvPrePlanSwitchHold::keep(copy->guid(), std::move(hold));
    sendMessageNow(switchStartMessage, std::make_pair(m_stage, copy));
    openPrograms(copy, m_stage);
}

void PreOpen::undo()
{
    qCDebug(lcOrvane) << "?undo@PreOpen@Preplan@CmdImpl@@UEAAXXZ";
}

QList<OvProgramItem *> PreOpen::openPrograms(OvPrePlanMediaItem *prePlan, OvStageItem *stage)
{
    QList<OvProgramItem *> opened;
    const std::shared_ptr<st_PreplanMediaStru> record = prePlan->prePlanRecord();
    for (OvProgramItem *program : stage->programsInStage())
        if (record->dataType == everyDataType || record->dataType == program->dataType())
            program->setSwitchFlag(outgoingFlag);
    OvPrePlanMediaItem *source = prePlan->cloneSource(true);
    const bool realStage = stage->guid() == OvStageItem::realOutputGuid;
    OvPrePlanCacher *cacher = OvPrePlanCacher::instance();
    if (realStage && source && cacher->manualPrePlan() == source)
        cacher->setManualPrePlan(nullptr);
    if (realStage)
        cacher->adoptCopy(source, prePlan);
    OvProgramManager *programs = OvProgramManager::instance();
    for (OvDataPack pack : record->programPack.children()) {
        if (source)
            pack.setValue(QStringLiteral("name"), source->name());
        // A program pack stored without its pre-plan (the default pre-plans
        // of older projects) gets this one: the open waits until the
        // pre-plan's programs have loaded, and it knows only those that name it.
        if (pack.valueText(QStringLiteral("from")).isEmpty())
            pack.setValue(QStringLiteral("from"), prePlan->safeId());
        OvProgramItem *program = programs->createProgram(pack, pack.value(QStringLiteral("bIsW6")).toBool());
        if (!isAlive(program))
            continue;
        opened.append(program);
        program->setSwitchFlag(incomingFlag);
        program->setInvokeType(record->invokeType);
        program->createProgCoreObj(OvVideoPlayerLoader::instance()->player());
        program->open(stage, false);
    }
    if (realStage && source)
        cacher->removeCache(source);
    if (prePlan->isInHiddenGroup())
        prePlan->releaseProgramCores();
    return opened;
}

} // namespace CmdImpl::Preplan
