// Replacing one placed file by another media item: the time line's drop
// (replaceFileMedia), the replace-begin and replace-end pair that carries
// the play state over (replaceProgramFile), and what a clone that takes a
// replaced file's place takes over from it (copyFileSettings).
#include "programs/OvProgramManager.h"
#include "programs/OvProgramFileLook.h"

#include "programs/OvBatchReplaceCommands.h"
#include "programs/OvProgramFileEffects.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramLog.h"
#include "programs/OvStageItem.h"
#include "programs/OvStages.h"
#include "programs/OvStationWaits.h"

#include "media/OvMediaItemBase.h"
#include "media/OvVideoPlayerLoader.h"
#include "ovconfig/OvConfiger.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvSwitchEffectLength.h"

#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObjectRegistry.h"

namespace {

constexpr int fileReplacedMessage = 1018;
const QString absentFileGuid = QStringLiteral("{nullptr_guid}");

qint64 fileReplaceClock()
{
    return OvVideoPlayerLoader::instance()->queryRenderStat(2);
}

// A file of the old file's program that already shows the media: a clone of
// it takes the old file's place, sharing its core.
OvProgramFileItem *fileShowingMediaIn(const OvProgramItem *program, OvMediaItemBase *media, const OvProgramFileItem *old)
{
    for (OvCoreMediaUser *user : media->allCoreUsers()) {
        auto *file = dynamic_cast<OvProgramFileItem *>(user);
        if (file && file != old && program && file->program() == program)
            return file;
    }
    return nullptr;
}

} // namespace

OvProgramFileItem *OvProgramManager::replaceProgramFile(OvProgramFileItem *file, OvMediaItemBase *newMedia,
                                                        bool carried, QString newGuid,
                                                        IOrvaneRenderObject *cloneSource, int takeAll,
                                                        bool keepCloneId)
{
    const QString operation = QStringLiteral("OvProgramManager::replaceProgramFile");
    // A station still switching would cut the new file away: nothing is
    // replaced then.
    if (!file || !newMedia || !OvSafeObjectRegistry::instance()->isAlive(file))
        return nullptr;
    // The waits run events: what they may delete is looked up again after.
    const QString oldGuid = file->guid();
    const QString mediaId = newMedia->safeId();
    if (!OvStationWaits::waitForIdleStations(operation))
        return nullptr;
    OvProgramFileItem *old = OvSafeObject::castGet<OvProgramFileItem>(oldGuid);
    newMedia = OvSafeObject::castGet<OvMediaItemBase>(mediaId);
    if (!old || !newMedia)
        return nullptr;
    const CarriedPlay play = carriedPlay(old);
    OvProgramItem *program = old->program();
    const QString programId = program ? program->safeId() : QString();
    if (newGuid.isEmpty() || newGuid == absentFileGuid)
        newGuid = createGuid();
    OvBatchReplaceCommands *commands = OvBatchReplaceCommands::instance();
    OvProgramFileItem *made = commands->replaceBegin(newGuid, old, newMedia, old->record().position, carried,
                                                     cloneSource, takeAll != 0, keepCloneId);
    if (made) {
        OvStationWaits::waitHere(OvStationWaits::ProgramsLoaded, {programId}, OvStationWaits::localWaitMs, operation);
        made = OvSafeObject::castGet<OvProgramFileItem>(newGuid);
        program = OvSafeObject::castGet<OvProgramItem>(programId);
        if (made) {
            OvStageItem *preedit = OvStages::shared()->stage(OvStageItem::preeditGuid);
            const bool plays = play.state == OvProgramFileItem::Playing && program
                && (!preedit || preedit->currentProgram() != program);
            seekReplacement(newGuid, play.seek);
            commands->playPause(newGuid, plays, fileReplaceClock());
        }
        commands->replaceEnd(oldGuid, made, fileReplaceClock());
    } else {
        qCWarning(lcProgram, "file %s keeps its media: its replacement was not made", qUtf8Printable(oldGuid));
    }
    OvMsgEngine::instance()->sendPointer(fileReplacedMessage, currentCanvasProgram(), false);
    return made;
}

bool OvProgramManager::replaceFileMedia(OvProgramFileItem *file, OvMediaItemBase *media, bool flag)
{
    if (!file || !media)
        return true;
    const OvSwitchEffectLength noFade(0);
    const QString operation = QStringLiteral("OvProgramManager::replaceFileMedia");
    QStringList targets{file->guid()};
    if (OvConfiger::instance()->getConfigBool(QStringLiteral("RT_AltKeyPress"))) {
        for (OvProgramFileItem *sibling : cloneSiblings(file, false))
            targets.append(sibling->guid());
    }
    const bool batch = targets.size() > 1;
    const QString mediaId = media->safeId();
    QString cloneBase, firstReplacement;
    bool replaced = true;
    for (const QString &guid : std::as_const(targets)) {
        replaced = OvStationWaits::waitForIdleStations(operation) && replaced;
        auto *old = OvSafeObject::castGet<OvProgramFileItem>(guid);
        auto *now = OvSafeObject::castGet<OvMediaItemBase>(mediaId);
        if (!old || !now)
            continue;
        OvProgramFileItem *base = cloneBase.isEmpty() ? fileShowingMediaIn(old->program(), now, old)
                                                      : OvSafeObject::castGet<OvProgramFileItem>(cloneBase);
        if (OvProgramFileItem *clone = base ? replaceByClone(old, base) : nullptr) {
            cloneBase = clone->guid();
            continue;
        }
        // No clone: the ordinary replacement, the later files of a batch
        // sharing the first one's core.
        auto *first = OvSafeObject::castGet<OvProgramFileItem>(firstReplacement);
        OvProgramFileItem *made = replaceProgramFile(old, now, flag, createGuid(),
                                                     first ? first->renderCore() : nullptr, 0, batch);
        if (firstReplacement.isEmpty() && made)
            firstReplacement = made->guid();
        replaced = made && replaced;
    }
    return OvStationWaits::waitForIdleStations(operation) && replaced;
}

OvProgramFileItem *OvProgramManager::replaceByClone(OvProgramFileItem *old, OvProgramFileItem *base)
{
    OvBatchReplaceCommands *commands = OvBatchReplaceCommands::instance();
    const QString oldGuid = old->guid();
    OvProgramFileItem *clone = commands->clone(createGuid(), base, old->record().position, old->layer());
    // The old file goes only once its clone stands in its place.
    if (!clone) {
        qCWarning(lcProgram, "file %s is not replaced by a clone of %s: none was made", qUtf8Printable(oldGuid),
                  qUtf8Printable(base->guid()));
        return nullptr;
    }
    copyFileSettings(clone, OvSafeObject::castGet<OvProgramFileItem>(oldGuid));
    commands->remove(oldGuid);
    return clone;
}

void OvProgramManager::copyFileSettings(OvProgramFileItem *target, const OvProgramFileItem *source)
{
    if (!target || !source)
        return;
    const st_ProgramFileInfoStru r = source->record();
    st_ProgramFileInfoStru &mine = target->record();
    // The look: clip, colours, opacity and mirrors.
    mine.clipUp = r.clipUp;
    mine.clipDown = r.clipDown;
    mine.clipLeft = r.clipLeft;
    mine.clipRight = r.clipRight;
    mine.clipMode = r.clipMode;
    mine.clipStretch = r.clipStretch;
    mine.fBright = r.fBright;
    mine.fContrast = r.fContrast;
    mine.fSaturation = r.fSaturation;
    mine.fAlpha = r.fAlpha;
    mine.hMirror = r.hMirror;
    mine.vMirror = r.vMirror;
    mine.startAlpha = r.startAlpha;
    mine.keepAspect = r.keepAspect;
    mine.transparent = r.transparent;
    mine.lostSigSrcState = r.lostSigSrcState;
    // The clone siblings of the target follow its lock.
    target->setLocked(r.locked, true);
    target->syncToClones(OvProgramFileItem::SyncStartAlpha | OvProgramFileItem::SyncKeepAspect
                         | OvProgramFileItem::SyncTransparent | OvProgramFileItem::SyncLostSignal);
    target->notifyChanged(OvProgramFileItem::ChangedPicture | OvProgramFileItem::ChangedMirror
                          | OvProgramFileItem::ChangedLostSignal);
    // The copied record reaches the rectangle and the player core.
    OvProgramFileLook::apply(target);
    // The source's effects in place of the target's own.
    if (OvRenderRectBase *rect = target->renderRect())
        for (const auto &effect : rect->effectObjList())
            if (effect)
                OvProgramFileEffects::executeRemoveEffect(target, effect->type());
    const OvDataPack effects = r.effects.clone();
    for (const OvDataPack &effect : effects.children())
        OvProgramFileEffects::executeAddEffect(target, effect);
}
