// Replacing the media behind program file items while the programs stay on
// their stages: the library's media replacement, group by group of files
// that share one player-core object, through the batch commands.
#include "programs/OvProgramManager.h"

#include "programs/OvBatchReplaceCommands.h"
#include "programs/OvProgramCommands.h"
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
#include "stage/OvSwitchEffectLength.h"

#include "invoker/InvokerHelper.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"

#include <QPointer>

#include <map>

namespace {

constexpr int MsgProgramFileReplaced = 1018;
constexpr int ProgramOpReplacing = 3;
constexpr unsigned long officeMediaKinds = 0xe040;
const QString noClone = QStringLiteral("{nullptr_guid}");

OvProgramManager::MediaSwitch switchTo(const QString &oldId, OvMediaItemBase *media)
{
    OvProgramManager::MediaSwitch change;
    change.oldId = oldId;
    change.newId = media->safeId();
    change.newName = media->name();
    media->resolution(change.width, change.height);
    return change;
}

qint64 replaceClock()
{
    return OvVideoPlayerLoader::instance()->queryRenderStat(2);
}

bool showsMedia(const OvProgramItem *program, const QString &mediaId)
{
    for (OvProgramFileItem *file : program->getAllFiles()) {
        if (file->record().resourceid == mediaId)
            return true;
    }
    return false;
}

} // namespace

// --- the manager's side ----------------------------------------------------------------------

OvProgramFileItem *OvProgramManager::placeReplacement(OvProgramLayerItem *layer, OvProgramFileItem *file,
                                                      const MediaSwitch &change, const QString &newFileId)
{
    OvDataPack pack = file->pack().clone();
    pack.setValue(QStringLiteral("guid"), newFileId);
    pack.setValue(QStringLiteral("resourceid"), change.newId);
    pack.setValue(QStringLiteral("name"), change.newName);
    pack.setValue(QStringLiteral("width"), change.width);
    pack.setValue(QStringLiteral("height"), change.height);
    const std::shared_ptr<OvProgramFileItem> made = layer->createFileItem(pack, nullptr, true);
    if (!made) {
        qCWarning(lcProgram, "file %s keeps its media %s: no file item of %s could be made",
                  qUtf8Printable(file->guid()), qUtf8Printable(change.oldId), qUtf8Printable(change.newId));
        return nullptr;
    }
    OvProgramItem *program = layer->program();
    const int index = layer->indexOfFile(file);
    const bool visible = !file->hasRect() || file->isRenderRectVisible();
    // An open program shows the new file on its canvas; a closed one only
    // holds it.
    if (!program->renderCanvas() || !program->addProgFile(layer, made, visible))
        layer->addFile(made);
    layer->moveFile(made.get(), index);
    return made.get();
}

void OvProgramManager::playReplacement(OvProgramFileItem *made)
{
    OvProgramItem *program = made->program();
    if (!program || !made->coreObj())
        return;
    const qint64 clock = OvProgramCommands::instance() ? OvProgramCommands::instance()->playClock() : 0;
    const HRESULT result = program->playEx(program->isProgramPlaying(), {made}, clock);
    if (FAILED(result))
        qCWarning(lcProgram, "replacing file %s does not play: code %ld", qUtf8Printable(made->guid()), long(result));
}

void OvProgramManager::seekReplacement(const QString &guid, qint64 position)
{
    // The seek asked of the old file and not taken up is where its
    // replacement starts; one that was taken up is not repeated.
    auto *made = position >= 0 ? OvSafeObject::castGet<OvProgramFileItem>(guid) : nullptr;
    if (made && made->coreObj() && FAILED(made->seekCore(position)))
        qCWarning(lcProgram, "replacing file %s does not go to %lld ms as its old file was asked",
                  qUtf8Printable(guid), static_cast<long long>(position));
}

void OvProgramManager::removeReplaced(OvProgramFileItem *old)
{
    OvProgramLayerItem *layer = old ? old->layer() : nullptr;
    if (!layer)
        return;
    if (IOrvaneRenderItem *item = old->renderItem(); item && old->program())
        old->program()->deleteRenderItem(item);
    layer->removeFile(old);
}

OvProgramFileItem *OvProgramManager::makeReplacement(OvProgramFileItem *old, OvMediaItemBase *media,
                                                     const QString &newGuid)
{
    if (!old || !media || !old->layer())
        return nullptr;
    return placeReplacement(old->layer(), old, switchTo(old->record().resourceid, media), newGuid);
}

QList<OvProgramFileItem *> OvProgramManager::cloneSiblings(const OvProgramFileItem *file, bool officeToo)
{
    QList<OvProgramFileItem *> siblings;
    OvMediaItemBase *media = file ? file->mediaItem() : nullptr;
    const QString clone = file ? file->record().cloneID : QString();
    if (!media || clone.isEmpty() || clone == noClone)
        return siblings;
    for (OvCoreMediaUser *user : media->allCoreUsers()) {
        auto *other = dynamic_cast<OvProgramFileItem *>(user);
        if (!other || other == file || siblings.contains(other) || other->program() != file->program()
            || other->record().cloneID != clone)
            continue;
        const bool sameCore = other->renderCore() == file->renderCore();
        if (sameCore || (officeToo && (other->mediaType() & officeMediaKinds)))
            siblings.append(other);
    }
    return siblings;
}

QList<OvProgramFileItem *> OvProgramManager::withCloneSiblings(const QList<OvProgramFileItem *> &files) const
{
    QList<OvProgramFileItem *> widened;
    for (OvProgramFileItem *file : files) {
        if (!file || !OvSafeObject::castGet<OvProgramFileItem>(file->guid()))
            continue;
        widened.append(file);
        widened += cloneSiblings(file, true);
    }
    return widened;
}

OvProgramManager::CarriedPlay OvProgramManager::carriedPlay(const OvProgramFileItem *file)
{
    CarriedPlay carried;
    // A pause asked of a playing file holds, though it still says it plays.
    const int pending = file->pendingPlayState();
    carried.state = pending ? pending : isPlaying(file) ? OvProgramFileItem::Playing : file->playState();
    carried.seek = file->pendingSeekPosition();
    return carried;
}

bool OvProgramManager::batchReplaceMedia(const QMap<QString, QString> &guidMap, const QList<OvProgramFileItem *> &files,
                                         OvMediaItemBase *media, int mode, bool withClones, const CarriedPlays &noted)
{
    if (files.isEmpty() || !media || !OvSafeObject::castGet<OvMediaItemBase>(media->safeId()))
        return false;
    const QString mediaId = media->safeId();
    QList<st_ProgramFileReplaceStru> records;
    QStringList oldGuids;
    CarriedPlays carried; // new GUID -> what it carries
    OvProgramItem *program = nullptr;
    const bool clonesIncluded = withClones;
    const auto add = [&](OvProgramFileItem *file, CarriedPlay play) {
        st_ProgramFileReplaceStru record;
        record.fileID = file->guid();
        record.newID = guidMap.value(file->guid(), createGuid());
        record.layerID = file->layer() ? file->layer()->guid() : QString();
        record.prRect = file->record().position;
        records.append(record);
        oldGuids.append(record.fileID);
        carried.insert(record.newID, noted.value(record.fileID, play));
    };
    for (OvProgramFileItem *file : files) {
        // A file or the media gone meanwhile ends the whole batch before
        // anything is sent.
        if (!file || !OvSafeObject::castGet<OvProgramFileItem>(file->guid())
            || !OvSafeObject::castGet<OvMediaItemBase>(mediaId))
            return false;
        const CarriedPlay play = noted.value(file->guid(), carriedPlay(file));
        if (!program)
            program = file->program();
        add(file, play);
        if (withClones) {
            for (OvProgramFileItem *sibling : cloneSiblings(file, false))
                add(sibling, play);
        }
    }
    const QList<OvProgramFileItem *> made =
        OvBatchReplaceCommands::instance()->batchReplaceBegin(records, media, mode, withClones, clonesIncluded, true);
    // The new GUIDs in record order; a record whose file was not made
    // leaves its old file where it is.
    QSet<QString> madeIds;
    for (OvProgramFileItem *file : made)
        madeIds.insert(file->guid());
    QStringList newGuids;
    for (const st_ProgramFileReplaceStru &record : std::as_const(records))
        newGuids.append(madeIds.contains(record.newID) ? record.newID : QString());
    const QString programId = program ? program->safeId() : QString();
    const bool loaded = OvStationWaits::waitHere(OvStationWaits::ProgramsLoaded, {programId},
                                                 OvStationWaits::localWaitMs,
                                                 QStringLiteral("OvProgramManager::batchReplaceMedia"));
    const qint64 playClock = replaceClock();
    OvStageItem *preedit = OvStages::shared()->stage(OvStageItem::preeditGuid);
    OvProgramItem *preeditCurrent = preedit ? preedit->currentProgram() : nullptr;
    program = OvSafeObject::castGet<OvProgramItem>(programId);
    for (const QString &guid : std::as_const(newGuids)) {
        if (guid.isEmpty())
            continue;
        const CarriedPlay play = carried.value(guid);
        seekReplacement(guid, play.seek);
        const bool plays = play.state == OvProgramFileItem::Playing && program && program != preeditCurrent;
        OvBatchReplaceCommands::instance()->playPause(guid, plays, playClock);
    }
    // The old files leave only once the new ones have taken the state asked
    // for: the render thread runs that play or pause in a frame of its own,
    // and a new picture is not drawn in it; the old one must still be there.
    OvStationWaits::waitHere(OvStationWaits::ProgramsLoaded, {programId}, OvStationWaits::localWaitMs,
                             QStringLiteral("OvProgramManager::batchReplaceMedia"));
    OvBatchReplaceCommands::instance()->batchReplaceEnd(oldGuids, newGuids, replaceClock());
    OvMsgEngine::instance()->sendPointer(MsgProgramFileReplaced, currentCanvasProgram(), false);
    return loaded && !madeIds.isEmpty();
}

OvProgramManager::CarriedPlays OvProgramManager::carriedPlays(OvMediaItemBase *media)
{
    CarriedPlays noted;
    for (OvCoreMediaUser *user : media->allCoreUsers()) {
        if (auto *file = dynamic_cast<OvProgramFileItem *>(user))
            noted.insert(file->guid(), carriedPlay(file));
    }
    return noted;
}

bool OvProgramManager::replaceMediaInPrograms(OvMediaItemBase *oldMedia, OvMediaItemBase *newMedia,
                                              const QMap<QString, QString> &guidMap)
{
    if (!oldMedia || !newMedia || oldMedia == newMedia)
        return false;
    const QString oldId = oldMedia->safeId();
    QList<OvProgramItem *> affected;
    QStringList affectedIds;
    for (OvProgramItem *program : realStagePrograms() + preeditStagePrograms()) {
        if (!affected.contains(program) && showsMedia(program, oldId)) {
            affected.append(program);
            affectedIds.append(program->safeId());
        }
    }
    // Stopping the programs below ends what their files were asked: it is
    // noted first, for their replacements.
    const CarriedPlays noted = carriedPlays(oldMedia);
    for (OvProgramItem *program : std::as_const(affected))
        program->setOpFlag(ProgramOpReplacing);
    preeditReplaceAllFileCore();
    for (const QString &id : std::as_const(affectedIds)) {
        if (OvProgramItem *program = OvSafeObject::castGet<OvProgramItem>(id)) {
            program->setOpFlag(0);
            program->stop(0);
        }
    }
    bool ready = OvStationWaits::waitHere(OvStationWaits::ProgramsLoaded, affectedIds, OvStationWaits::localWaitMs,
                                          QStringLiteral("OvProgramManager::replaceMediaInPrograms"));

    // One group per core of the old media, in the cores' address order.
    std::map<const void *, QList<QPair<QString, QString>>> groups;
    QSet<QString> grouped;
    if (OvMediaItemBase *old = OvSafeObject::castGet<OvMediaItemBase>(oldId)) {
        for (OvCoreMediaUser *user : old->allCoreUsers()) {
            auto *file = dynamic_cast<OvProgramFileItem *>(user);
            if (!file || !file->renderCore() || grouped.contains(file->guid()))
                continue;
            grouped.insert(file->guid());
            groups[file->renderCore()].append({file->guid(), guidMap.value(file->guid(), createGuid())});
        }
    }
    const QString newId = newMedia->safeId();
    for (const auto &[core, entries] : groups) {
        (void)core;
        QMap<QString, QString> map;
        QString representative;
        for (const auto &[oldGuid, newGuid] : entries) {
            map.insert(oldGuid, newGuid);
            if (representative.isEmpty() && OvSafeObject::castGet<OvProgramFileItem>(oldGuid))
                representative = oldGuid;
        }
        if (representative.isEmpty())
            continue;
        InvokerHelper::instance()->executeAction(
            [self = QPointer<OvProgramManager>(this), map, representative, newId, noted] {
                auto *file = OvSafeObject::castGet<OvProgramFileItem>(representative);
                auto *media = OvSafeObject::castGet<OvMediaItemBase>(newId);
                if (self && file && media)
                    self->batchReplaceMedia(map, {file}, media, 0, true, noted);
            });
    }
    // Files no core group reaches (programs that are not open) must not
    // keep the media that leaves: they switch in place.
    // Queued behind the groups, so that it sees only what they left.
    QMap<QString, QString> rest = guidMap;
    for (const QString &guid : std::as_const(grouped))
        rest.remove(guid);
    const QPointer<OvProgramManager> self(this);
    InvokerHelper::instance()->executeAction([self, oldId, newId, rest] {
        if (OvMediaItemBase *media = OvSafeObject::castGet<OvMediaItemBase>(newId); self && media)
            self->replaceMedia(switchTo(oldId, media), rest, false);
    });
    ready = OvStationWaits::waitForIdleStations(QStringLiteral("OvProgramManager::replaceMediaInPrograms")) && ready;
    return ready;
}
