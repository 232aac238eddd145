// Making pre-plans from stages, programs and packs, and cloning them.
#include "library/OvPrePlanMediaItem.h"

#include "library/OvLibraryLog.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanCommands.h"
#include "library/OvProjectImages.h"
#include "programs/OvProgramItem.h"
#include "programs/OvStageItem.h"

#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QCoreApplication>

namespace {

const QString noCloneOfCopy = QStringLiteral("{nullptr_guid}");

int switchFadeMs()
{
    return OvConfiger::instance()->getConfigInt(QStringLiteral("SwitchEffLen"));
}

OvPrePlanMediaItem *addThroughCommand(const OvMediaGroup *group, const st_PreplanMediaStru &record, int index)
{
    OvDataPack pack;
    record.pack(pack);
    OvMediaItemBase *item =
        OvPrePlanCommands::instance()->addPreplan(group ? group->safeId() : QString(), pack, index);
    return qobject_cast<OvPrePlanMediaItem *>(item);
}

st_PreplanMediaStru newRecord(const QString &guid, const QString &name, int dataType, int createType)
{
    st_PreplanMediaStru record;
    record.resourceid = guid.isEmpty() ? createGuid() : guid;
    record.name = name;
    record.dataType = dataType;
    record.createType = createType;
    record.cloneFrom = noCloneOfCopy;
    return record;
}

// A deep copy of a program's live pack, named after the pre-plan, new ids.
OvDataPack copiedProgram(const OvProgramItem *program, const QString &name)
{
    OvDataPack copy = program->bindData().clone();
    copy.setValue(QStringLiteral("name"), name);
    OvPrePlanIds::renewWithoutMap(copy);
    return copy;
}

} // namespace

std::shared_ptr<OvPrePlanMediaItem> OvPrePlanMediaItem::makeFromRecord(OvMediaGroup *group,
                                                                       const st_PreplanMediaStru &record, int index)
{
    auto item = std::make_shared<OvPrePlanMediaItem>(record.resourceid, record.programPack, record.name, group,
                                                     record.createType);
    // The group first: where the item lies decides whether it holds media.
    if (group) {
        group->addChild(item.get(), index, false);
        if (item->isInHiddenGroup())
            item->releaseAll();
    }
    item->setKvShortcut(record.kvshortcut);
    if (record.isusing) {
        if (OvMediaLibraryManager *manager = OvMediaLibraryManager::library())
            manager->setRealPrePlan(item.get());
    }
    item->setShortcut(record.shortcut);
    item->setDataType(record.dataType);
    item->setInvokeType(record.invokeType);
    item->setUsed(record.used);
    item->setTimeCodeSend(record.timeCodeSnd, record.timeCodeOffset);
    item->setTimeCodeLoop(record.timeCodeLoop, record.timeCodeLoopPeroid);
    item->setInDuration(record.inDuration);
    item->setOutDuration(record.outDuration);
    if (!record.cloneFrom.isEmpty()) {
        auto *source = OvSafeObject::castGet<OvPrePlanMediaItem>(record.cloneFrom);
        if (!item->setCloneSource(source))
            item->setCloneSource(nullptr);
    }
    if (OvProjectImages::isProjectOpen() && !item->cloneSource() && item->isKV())
        item->takeFreeKvKeys();
    return item;
}

OvPrePlanMediaItem *OvPrePlanMediaItem::clone(const OvPrePlanIds::GuidMap &guidMap, OvMediaGroup *target)
{
    OvMediaGroup *group = target;
    if (!group) {
        OvMediaManager *manager = OvMediaManager::instance();
        group = manager->groupOfType(OvMediaLibraryManager::temporaryGroupType);
    }
    st_PreplanMediaStru record = *m_prePlan;
    record.resourceid = guidMap.value(guid(), createGuid());
    const QString stem = name() + QCoreApplication::translate("OvPrePlanMediaItem", "-");
    QStringList taken;
    for (const OvPrePlanMediaItem *clone : subPrePlans())
        taken << clone->name();
    int number = 1;
    while (taken.contains(stem + QString::number(number)))
        ++number;
    record.name = stem + QString::number(number);
    record.cloneFrom = target ? noCloneOfCopy : guid();
    record.programPack = m_prePlan->programPack.clone();
    record.shortcut.clear();
    record.kvshortcut = st_PreplanMediaStru::noKvKey;
    record.isusing = false;
    OvPrePlanIds::renewWithMap(record.programPack, guidMap, record.resourceid);

    OvPrePlanMediaItem *copy = addThroughCommand(group, record, -1);
    if (copy && OvProjectImages::isProjectOpen())
        OvProjectImages::instance()->setProjectImage(copy->guid(), thumbnail());
    return copy;
}

OvPrePlanMediaItem *OvPrePlanMediaItem::makeFromProgram(OvProgramItem *program, const QString &name,
                                                        OvMediaGroup *group, int dataType, int createType)
{
    if (!program)
        return nullptr;
    st_PreplanMediaStru record = newRecord(QString(), name, dataType, createType);
    record.programPack.appendChild(copiedProgram(program, name));
    OvPrePlanMediaItem *item = addThroughCommand(group, record, -1);
    if (item)
        item->requestThumbnail();
    return item;
}

OvPrePlanMediaItem *OvPrePlanMediaItem::makeFromProgramPacks(const QString &guid, const QList<OvDataPack> &programs,
                                                             const QString &name, int dataType, int createType,
                                                             OvMediaGroup *group, bool throughCommand)
{
    st_PreplanMediaStru record = newRecord(guid, name, dataType, createType);
    record.inDuration = record.outDuration = switchFadeMs();
    for (const OvDataPack &program : programs) {
        OvDataPack copy = program.clone();
        copy.setValue(QStringLiteral("from"), record.resourceid);
        record.programPack.appendChild(copy);
    }
    if (throughCommand)
        return addThroughCommand(group, record, -1);
    OvMediaLibraryManager *manager = OvMediaLibraryManager::library();
    if (!manager)
        return nullptr;
    std::shared_ptr<OvPrePlanMediaItem> item = makeFromRecord(group, record, -1);
    return manager->addItem(nullptr, item) ? item.get() : nullptr;
}

std::shared_ptr<OvPrePlanMediaItem> OvPrePlanMediaItem::makeMainKV(const QString &guid,
                                                                   const QList<OvProgramItem *> &programs,
                                                                   const QString &name, OvMediaGroup *group,
                                                                   int createType)
{
    OvDataPack pack;
    // Several programs merge onto their main one; without one there is
    // nothing to keep.
    const OvDataPack merged = OvProgramItem::mergeProgramsPack(programs, name);
    if (merged.childCount() > 0)
        pack.appendChild(merged);
    else
        qCWarning(lcLibrary) << "the main KV" << name << "has no program: none of its programs is a main one";
    auto item = std::make_shared<OvPrePlanMediaItem>(guid, pack, name, group, createType);
    if (group) {
        group->addChild(item.get(), -1, false);
        if (item->isInHiddenGroup())
            item->releaseAll();
    }
    item->setDataType(PPDT_PrePlan);
    if (!item->cloneSource() && item->isKV())
        item->takeFreeKvKeys();
    return item;
}

void OvPrePlanMediaItem::updateFromProgram(OvProgramItem *program, int mode)
{
    if (!program)
        return;
    OvDataPack pack;
    pack.appendChild(copiedProgram(program, name()));
    if (!OvPrePlanCommands::instance()->updatePrePlan(guid(), mode, pack))
        qCWarning(lcLibrary) << "the pre-plan" << name() << "was not updated from its program";
    requestThumbnail();
}

OvDataPack OvPrePlanMediaItem::stageProgramPack(QList<OvProgramItem *> programs, bool asProgram, const QString &name,
                                                const QString &prePlanGuid, bool w6,
                                                const OvPrePlanIds::PictureMap &pictures,
                                                OvPrePlanIds::GuidMap *renewedFiles)
{
    OvProgramItem *first = programs.takeFirst();
    programs.removeAll(first);
    OvDataPack merged = first->merge(programs, asProgram);
    merged.setValue(QStringLiteral("name"), name);
    merged.setValue(QStringLiteral("from"), prePlanGuid);
    merged.setValue(QStringLiteral("bIsW6"), w6);
    OvPrePlanIds::GuidMap renewed;
    OvPrePlanIds::renewForStage(merged, pictures, renewed);
    if (renewedFiles)
        *renewedFiles = renewed;
    return merged;
}

OvPrePlanMediaItem *OvPrePlanMediaItem::makeFromStage(OvStageItem *stage, const QString &name, OvMediaGroup *group,
                                                      int dataType, int createType, int invokeType,
                                                      const QString &guid)
{
    if (!stage)
        return nullptr;
    st_PreplanMediaStru record = newRecord(guid, name, dataType, createType);
    record.invokeType = invokeType;
    QList<OvProgramItem *> programs = stage->programsInStage();
    // Made at the top level, a key-visual pre-plan is made at once from the
    // live sources, which become their pictures once those came; inside a
    // command, which may change the stage again, they are taken first.
    const bool keyVisuals = createType == PPCT_PictureKV && !programs.isEmpty();
    const bool picturesFollow = keyVisuals && !OvPrePlanCommands::instance()->insideCommand();
    OvPrePlanIds::GuidMap renewedFiles;
    if (!programs.isEmpty()) {
        const OvPrePlanIds::PictureMap pictures =
            keyVisuals && !picturesFollow ? kvPicturesOf(programs) : OvPrePlanIds::PictureMap();
        record.programPack.appendChild(stageProgramPack(programs, dataType == PPDT_Program, name, record.resourceid,
                                                        stage->isW6(), pictures, &renewedFiles));
    }
    record.inDuration = record.outDuration = switchFadeMs();
    OvPrePlanMediaItem *made = addThroughCommand(group, record, -1);
    if (made && picturesFollow)
        sendKvPicturesWhenTaken(made->guid(), programs, renewedFiles);
    return made;
}
