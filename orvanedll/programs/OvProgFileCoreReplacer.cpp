#include "programs/OvProgFileCoreReplacer.h"
#include "programs/OvStationSyncPoints.h"

#include "programs/OvProgramItem.h"
#include "programs/OvProgramSingleFile.h"
#include "programs/OvStationWaits.h"

#include "command/OvStationNetwork.h"
#include "invoker/InvokerHelper.h"
#include "media/E_MediaType.h"
#include "media/OvCoreSingleCoreMediaItemBase.h"
#include "media/OvMediaItemBase.h"
#include "media/OvVideoPlayerLoader.h"
#include "network/OvNetPointer.h"

#include "safeobject/OvSafeObjectRegistry.h"
#include "interfaces/IOrvaneFile.h"
#include "interfaces/IVideoPlayerCOM.h"

#include <QPointer>

namespace {

OvReplaceCommands *&installedCommands()
{
    static OvReplaceCommands *commands = nullptr;
    return commands;
}

OvReplaceCommands &commands()
{
    static OvReplaceCommands local;
    return installedCommands() ? *installedCommands() : local;
}

// The program files other than `file` that show its core object.
QList<OvProgramSingleFile *> otherFilesOfCore(OvProgramSingleFile *file)
{
    QList<OvProgramSingleFile *> others;
    OvMediaItemBase *media = file->media();
    if (!media || !file->core())
        return others;
    for (OvCoreMediaUser *user : media->usersOfCore(file->core())) {
        auto *other = dynamic_cast<OvProgramSingleFile *>(user);
        if (other && other != file && !others.contains(other))
            others.append(other);
    }
    return others;
}

bool isCloneInSameProgram(OvProgramSingleFile *file, OvProgramSingleFile *other)
{
    return file->program() && file->program() == other->program() && file->cloneID() != OvSafeObjectRegistry::nullGuid()
           && file->cloneID() == other->cloneID();
}

qint64 corePosition(OvProgramSingleFile *file)
{
    const unsigned long type = file->mediaType();
    auto *coreFile = dynamic_cast<IOrvaneFile *>(file->coreObj());
    int64_t clock = 0;
    if (type == MT_PlayList || type == MT_Picture || !coreFile)
        return file->refreshPosition();
    const HRESULT read = type == MT_Audio ? coreFile->GetAudioClock(&clock) : coreFile->GetVideoClock(&clock);
    return SUCCEEDED(read) ? clock : file->refreshPosition();
}

// The files of one run, with what was noted of each before the new cores.
struct Noted
{
    QList<QPointer<OvProgramSingleFile>> files;
    QList<int> states;
    QList<qint64> positions;
    QStringList guids;

    QList<OvProgramSingleFile *> alive() const
    {
        QList<OvProgramSingleFile *> living;
        for (const QPointer<OvProgramSingleFile> &file : files)
            if (file)
                living.append(file);
        return living;
    }
    QList<OvProgramSingleFile *> playing() const
    {
        QList<OvProgramSingleFile *> resumed;
        for (int i = 0; i < files.size(); ++i)
            if (files.at(i) && states.at(i) == OvProgramFileItem::Playing)
                resumed.append(files.at(i));
        return resumed;
    }
};

// Waits a moment for the file to settle in a pause, play or rewind state
// and notes it, or the state and seek asked of its core and not yet taken.
// False when the program went away meanwhile (the run ends).
bool noteFile(OvProgramSingleFile *given, const QPointer<OvProgramItem> &program, Noted &noted)
{
    QPointer<OvProgramSingleFile> file(given);
    int state = file->playState();
    InvokerHelper::waitUntil(OvProgFileCoreReplacer::kStateWaitMs, [&] {
        if (!file)
            return true;
        state = file->playState();
        return state == OvProgramFileItem::Paused || state == OvProgramFileItem::Playing
               || state == OvProgramSingleFile::StateRewind;
    });
    if (!program)
        return false;
    if (!file)
        return true;
    // What the file was asked and its core has not carried out yet is what
    // the new core takes: a play still on its way is resumed, a seek on its
    // way is where the new core goes.
    if (const int pending = file->pendingPlayState())
        state = pending;
    const qint64 seekAsked = file->pendingSeekPosition();
    noted.files.append(file);
    noted.states.append(state);
    noted.positions.append(seekAsked >= 0 ? seekAsked : corePosition(file));
    noted.guids.append(file->guid());
    return true;
}

qint64 playerClock()
{
    OvVideoPlayerLoader *loader = OvVideoPlayerLoader::instance();
    IVideoPlayerCOM *player = loader ? loader->player() : nullptr;
    int64_t clock = 0;
    if (player)
        player->GetClockTime(&clock);
    return clock;
}

// The clock the resumed files play at: agreed with the stations while the
// network runs here and this station shows (a control end shows nothing),
// else this station's own.
qint64 resumeClock(OvNetPointer &point, int progress, int timeoutMs)
{
    const auto agrees = [] {
        const OvCMD::OvStationNetwork *network = OvCMD::OvStationNetwork::current();
        return network->hasCore() && network->localRole() != OvCMD::ControlEndRole;
    };
    return point.syncWhen(timeoutMs, progress, agrees, [] { return QVariant(playerClock()); }).toLongLong();
}

// Station request 10001 on this station: the program's new cores loaded.
void refreshProgram(const QString &programGuid, int timeoutMs)
{
    OvStationSyncPoints::shared()->invokeLocalRequest(OvStationWaits::ProgramsLoaded, {programGuid}, timeoutMs);
}

void seekNoted(const Noted &noted)
{
    for (int i = 0; i < noted.files.size(); ++i)
        if (noted.files.at(i))
            commands().seekFile(noted.files.at(i), noted.positions.at(i));
}

} // namespace

const QString OvProgFileCoreReplacer::packReplacePoint =
    QStringLiteral("?packReplace@OvProgFileCoreReplacer@@SAXAEBV?$QList@PEAVOvProgramSingleFile@@@@PEAVOvProgramItem@@@Z");
const QString OvProgFileCoreReplacer::batchPackReplacePoint =
    QStringLiteral("?batchPackReplace@OvProgFileCoreReplacer@@SAXPEAVOvProgramItem@@@Z");

void OvReplaceCommands::replaceNewCores(const QStringList &, const QList<OvProgramSingleFile *> &files)
{
    for (OvProgramSingleFile *file : files)
        file->replaceCore();
}

void OvReplaceCommands::seekFile(OvProgramSingleFile *file, qint64 position)
{
    if (IOrvaneMedia *core = file->coreObj())
        core->Seek(position, 0);
}

void OvReplaceCommands::playPauseEx(OvProgramItem *program, bool playing, const QList<OvProgramSingleFile *> &files,
                                    qint64 clock)
{
    QList<OvProgramFileItem *> items;
    for (OvProgramSingleFile *file : files)
        items.append(file);
    program->playEx(playing, items, clock);
}

bool OvStationSyncPoints::invokeLocalRequest(int requestId, const QStringList &programIds, int timeoutMs)
{
    return OvStationWaits::waitHere(requestId, programIds, timeoutMs, QStringLiteral("OvProgFileCoreReplacer"));
}

void OvProgFileCoreReplacer::setCommands(OvReplaceCommands *replaceCommands)
{
    installedCommands() = replaceCommands;
}

bool OvProgFileCoreReplacer::qualifies(OvProgramSingleFile *file)
{
    OvMediaItemBase *media = file ? file->media() : nullptr;
    if (!media || dynamic_cast<OvCoreSingleCoreMediaItemBase *>(media))
        return false;
    if (file->mediaType() & (MT_SequenceFrames | MT_Lottery))
        return false;
    // Only other program files count: a cache holding the core open is no
    // reason to leave it.
    for (OvProgramSingleFile *other : otherFilesOfCore(file))
        if (!isCloneInSameProgram(file, other))
            return true;
    return false;
}

void OvProgFileCoreReplacer::packReplace(const QList<OvProgramSingleFile *> &given, OvProgramItem *target)
{
    OvNetPointer point(packReplacePoint);
    const QPointer<OvProgramItem> program(target);
    if (!program)
        return;
    QList<QPointer<OvProgramSingleFile>> selected;
    for (OvProgramSingleFile *file : given) {
        if (!file || !qualifies(file))
            continue;
        if (file->program() == program) {
            selected.append(file);
            continue;
        }
        for (OvProgramSingleFile *other : otherFilesOfCore(file)) {
            if (other->program() == program) {
                selected.append(other);
                break;
            }
        }
    }
    Noted noted;
    for (const QPointer<OvProgramSingleFile> &file : selected) {
        if (!file || !qualifies(file))
            continue;
        if (!noteFile(file, program, noted))
            return;
    }
    if (noted.files.isEmpty())
        return;
    point.updateProgress(260);
    commands().replaceNewCores(noted.guids, noted.alive());
    if (!program)
        return;
    refreshProgram(program->guid(), 10000);
    point.syncAndWait(10000, 271);
    if (!program)
        return;
    const int flag = program->opFlag();
    if (flag != 3)
        seekNoted(noted);
    if (flag != 0)
        return;
    const QList<OvProgramSingleFile *> playing = noted.playing();
    const qint64 clock = resumeClock(point, 302, 10000);
    point.updateProgress(303);
    commands().playPauseEx(program, program->isProgramPlaying(), playing, clock);
}

void OvProgFileCoreReplacer::batchPackReplace(OvProgramItem *target)
{
    OvNetPointer point(batchPackReplacePoint);
    const QPointer<OvProgramItem> program(target);
    if (!program || program->isEmpty())
        return;
    Noted noted;
    for (OvProgramFileItem *item : program->getAllFiles()) {
        auto *file = dynamic_cast<OvProgramSingleFile *>(item);
        if (!file || !qualifies(file))
            continue;
        if (!noteFile(file, program, noted))
            return;
    }
    point.syncAndWait(5000, 385);
    if (noted.files.isEmpty())
        return;
    commands().replaceNewCores(noted.guids, noted.alive());
    point.syncAndWait(5000, 390);
    if (!program)
        return;
    refreshProgram(program->guid(), 10000);
    point.syncAndWait(10000, 400);
    if (!program)
        return;
    const int flag = program->opFlag();
    if (flag != 3)
        seekNoted(noted);
    point.syncAndWait(5000, 414);
    if (flag != 0 || !program)
        return;
    const QList<OvProgramSingleFile *> playing = noted.playing();
    const qint64 clock = resumeClock(point, 432, 5000);
    commands().playPauseEx(program, program->isProgramPlaying(), playing, clock);
}
