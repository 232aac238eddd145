#include "commands/UserCommandReplaceFileW.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/OvContentArgReader.h"
#include "commands/OvContentArgWriter.h"
#include "commands/OvGuidMapBytes.h"
#include "commands/OvLockStepTime.h"

#include "media/E_MediaType.h"
#include "media/OvEntranceMeidaItem.h"
#include "media/OvMediaItemBase.h"
#include "media/OvMediaManager.h"
#include "network/OvNetPointer.h"
#include "programs/OvBatchReplaceCommands.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvSwitchDetector.h"
#include "shell/OvRequestWaits.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include <QDataStream>
#include <QIODevice>

namespace CmdImpl::UserCommand {

namespace {

const OvCMD::CommandRegistration<ReplaceFileW> replaceFileRegistration(ReplaceFileWId);
const QString noClone = QStringLiteral("{nullptr_guid}");
constexpr int mostStates = 100000;
constexpr int mediaGroupType = 1;

OvProgramFileItem *fileItem(const QString &guid)
{
    auto *file = guid.isEmpty() ? nullptr : OvSafeObject::castGet<OvProgramFileItem>(guid);
    return file && OvSafeObjectRegistry::instance()->isAlive(file) ? file : nullptr;
}

bool isCloneOf(const OvProgramFileItem *file, const OvProgramFileItem *other)
{
    if (file == other || file->program() != other->program())
        return false;
    const bool sameClone = file->mediaItem() && file->mediaItem() == other->mediaItem() && file->cloneID() != noClone
                           && !file->cloneID().isEmpty() && file->cloneID() == other->cloneID();
    return sameClone || (file->coreObj() && file->coreObj() == other->coreObj());
}

// An entrance item is never placed: the files get its instance in the media
// group, made under the command's instance GUID (the same on every station)
// or found there when an earlier run made it.
OvMediaItemBase *placedMedia(OvMediaItemBase *media, const QString &instanceGuid)
{
    auto *entrance = dynamic_cast<OvEntranceMeidaItem *>(media);
    if (!entrance || !(media->mediaType() & MT_Entrance))
        return media;
    if (auto *made = OvSafeObject::castGet<OvMediaItemBase>(instanceGuid))
        return made;
    OvMediaGroup *group = OvMediaManager::instance()->groupOfType(mediaGroupType);
    OvMediaItemBase *made = group ? entrance->instance(group, instanceGuid) : nullptr;
    if (!made)
        qCWarning(lcOrvane) << "Replacing files: the entrance item" << media->safeId() << "made no media to place";
    return made;
}

// The play-state map as stations agree on it: its data-stream bytes under
// "_key0" of a pack, that pack in its own stream form.
QByteArray statesBytes(const QMap<QString, int> &states)
{
    QByteArray map;
    QDataStream out(&map, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    out << qint32(states.size());
    for (auto entry = states.cbegin(); entry != states.cend(); ++entry)
        out << entry.key() << qint32(entry.value());
    OvDataPack pack;
    pack.setValue(OvDataPack::positionalKey(0), map);
    return OvDataPack::toByteArray(pack);
}

QMap<QString, int> readStates(const QByteArray &bytes, const QMap<QString, int> &own)
{
    OvDataPack pack;
    if (!OvDataPack::tryFromByteArray(bytes, pack))
        return own;
    QDataStream in(pack.value(OvDataPack::positionalKey(0)).toByteArray());
    in.setVersion(QDataStream::Qt_5_12);
    qint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || count < 0 || count > mostStates)
        return own;
    QMap<QString, int> states;
    for (qint32 entry = 0; entry < count; ++entry) {
        QString key;
        qint32 state = 0;
        in >> key >> state;
        if (in.status() != QDataStream::Ok)
            return own;
        states.insert(key, state);
    }
    return states;
}

} // namespace

const char *const ReplaceFileW::lockStepName = "?redo@ReplaceFileW@UserCommand@CmdImpl@@UEAAXXZ";

ReplaceFileW::ReplaceFileW(const QStringList &fileGuids, const QString &mediaGuid, const QMap<QString, QString> &guidMap,
                           bool withClones, bool shift, bool copyPlayModeEndMode)
    : m_files(fileGuids), m_media(mediaGuid), m_instance(createGuid()), m_withClones(withClones), m_shift(shift),
      m_map(guidMap), m_copyMode(copyPlayModeEndMode)
{
    for (const QString &guid : m_files) {
        const OvProgramFileItem *file = fileItem(guid);
        if (!file)
            continue;
        if (!m_map.contains(guid))
            m_map.insert(guid, QString());
        m_states.insert(m_map.value(guid), file->carriedPlayState());
    }
    writeArguments();
}

ReplaceFileW::ReplaceFileW(const OvDataPack &pack) : GlobalCtrlCommand(pack, 2)
{
    OvContentArgReader reader(pack);
    m_files = reader.textScalarList(mostFiles);
    m_media = reader.text();
    m_instance = reader.text();
    m_withClones = reader.boolean();
    m_shift = reader.boolean();
    m_map = reader.textMap(mostFiles);
    for (const QVariantList &entry : reader.tupleList(2, mostFiles))
        m_states.insert(entry.value(0).toString(), entry.value(1).toInt());
    m_copyMode = reader.boolean();
    m_valid = reader.isWhole();
}

void ReplaceFileW::writeArguments()
{
    OvContentArgWriter(args())
        .textScalarList(m_files)
        .text(m_media)
        .text(m_instance)
        .boolean(m_withClones)
        .boolean(m_shift)
        .map(m_map)
        .map(m_states)
        .boolean(m_copyMode);
}

void ReplaceFileW::collectFileGuidMap(QStringList &fileGuids, QMap<QString, QString> &guidMap, bool withClones)
{
    const QStringList listed = fileGuids;
    for (const QString &guid : listed) {
        OvProgramFileItem *file = fileItem(guid);
        if (!file)
            continue;
        if (guidMap.value(guid).isEmpty())
            guidMap.insert(guid, createGuid());
        if (!withClones || !file->program())
            continue;
        for (OvProgramFileItem *other : file->program()->getAllFiles()) {
            if (!isCloneOf(file, other) || fileGuids.contains(other->guid()))
                continue;
            fileGuids << other->guid();
            if (guidMap.value(other->guid()).isEmpty())
                guidMap.insert(other->guid(), createGuid());
        }
    }
}

bool ReplaceFileW::canExecute()
{
    if (!m_valid) {
        qCWarning(lcOrvane).noquote() << "ReplaceFileW from" << originText() << "refused: malformed lists";
        return false;
    }
    const OvSwitchDetector *detector = OvSwitchDetector::existing();
    return (!detector || detector->isIdle()) && GlobalCtrlCommand::canExecute();
}

void ReplaceFileW::redo()
{
    OvNetPointer pointer(QString::fromLatin1(lockStepName) + m_media);
    OvMediaItemBase *media = m_media.isEmpty() ? nullptr : OvSafeObject::castGet<OvMediaItemBase>(m_media);
    if (media && !m_files.isEmpty())
        media = placedMedia(media, m_instance);
    if (!media || m_files.isEmpty())
        return;
    if (OvRequestWaits::invokeLocalRequest(SwitchIdleRequest, {}, idleWaitMs)) {
        qCWarning(lcOrvane) << "Replacing files: a switch still runs here after" << idleWaitMs << "ms";
        return;
    }
    collectFileGuidMap(m_files, m_map, m_withClones);
    const QMap<QString, QString> agreed = OvGuidMapBytes::agree(pointer, MapAgreed, 8000, m_map);

    QList<st_ProgramFileReplaceStru> records;
    QStringList oldGuids;
    QStringList newGuids;
    OvProgramItem *replaceProgram = nullptr;
    for (const QString &guid : m_files) {
        OvProgramFileItem *file = fileItem(guid);
        if (!file)
            continue;
        if (!OvSafeObjectRegistry::instance()->isAlive(media))
            return;
        const QString newGuid = agreed.value(guid).isEmpty() ? createGuid() : agreed.value(guid);
        st_ProgramFileReplaceStru record;
        record.fileID = guid;
        record.newID = newGuid;
        record.layerID = file->layer() ? file->layer()->guid() : QString();
        record.prRect = file->renderRectPosition();
        records << record;
        oldGuids << guid;
        newGuids << newGuid;
        if (!m_states.contains(newGuid))
            m_states.insert(newGuid, file->carriedPlayState());
        if (!replaceProgram)
            replaceProgram = file->program();
    }
    if (agreed.isEmpty() || records.isEmpty())
        return;
    pointer.updateProgress(Found);

    const QList<OvProgramFileItem *> made =
        OvBatchReplaceCommands::instance()->batchReplaceBegin(records, media, 1, m_withClones, m_shift, m_copyMode);
    pointer.updateProgress(Made);
    QStringList madeGuids;
    for (const OvProgramFileItem *file : made)
        madeGuids << file->guid();
    if (replaceProgram)
        OvRequestWaits::invokeLocalRequest(ProgramsLoadedRequest, {replaceProgram->guid()}, loadedWaitMs);

    const QByteArray own = statesBytes(m_states);
    const QMap<QString, int> states =
        readStates(pointer.syncAndWait(10000, StatesAgreed, [own] { return QVariant(own); }).toByteArray(), m_states);
    const qint64 first = OvLockStepTime::agree(pointer, FirstStart, 5000);
    pointer.updateProgress(FirstTaken);
    const OvStageItem *preedit = OvStageManager::instance()->stage(GlobalCtrl::PreeditStageGuid);
    const OvProgramItem *preeditCurrent = preedit ? preedit->currentProgram() : nullptr;
    for (const QString &guid : madeGuids) {
        // A new file whose core is closed keeps the state it stands for.
        if (OvProgramFileItem *made = fileItem(guid); made && made->playState() == stoppedState)
            made->setSecondState(m_states.value(guid, made->secondState()));
        const bool play = states.value(guid) == playingState && replaceProgram != preeditCurrent;
        OvBatchReplaceCommands::instance()->playPause(guid, play, first);
    }
    const qint64 second = OvLockStepTime::agree(pointer, SecondStart, 5000);
    pointer.updateProgress(SecondTaken);
    QStringList pairedNew;
    for (const QString &guid : newGuids)
        pairedNew << (madeGuids.contains(guid) ? guid : QString());
    OvBatchReplaceCommands::instance()->batchReplaceEnd(oldGuids, pairedNew, second);
    if (OvProgramManager *programs = OvProgramManager::existing())
        postMessage(CurrentProgramChangedMessage, programs->currentCanvasProgram());
}

} // namespace CmdImpl::UserCommand
