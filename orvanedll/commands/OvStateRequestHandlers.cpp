// The station requests that ask whether a state has been reached on this
// station: programs and files loaded or seeked, nothing playing, no switch
// running, a project or pre-plans open and loaded, the pre-plan cacher idle
// (the programs area's own answers for 10001 and 10006).
// Any station of the group that proved the secret may ask; the answers only
// read. A GUID that names no live object of the asked kind counts as
// having reached the state.
#include "shell/OvRequestHandlerMap.h"

#include "library/OvPrePlanCacher.h"
#include "library/OvPrePlanMediaItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvStationWaits.h"
#include "project/OvProjectManager.h"

#include "safeobject/OvSafeObject.h"
#include "safeobject/OvSafeObjectRegistry.h"
#include "singleton/Instance.h"

namespace {

using Senders = OvRequestHandlerMap::Senders;

constexpr int playingState = 9;

template <class Item, class Test>
QVariant everyListed(const OvDataPack &pack, Test reached)
{
    for (const QString &guid : requestTextList(pack)) {
        const Item *item = OvSafeObject::castGet<Item>(guid);
        if (item && !reached(*item))
            return false;
    }
    return true;
}

QVariant programsLoaded(const OvDataPack &pack)
{
    return OvStationWaits::answersHere(OvStationWaits::ProgramsLoaded, requestTextList(pack));
}

QVariant switchIdle(const OvDataPack &)
{
    return OvStationWaits::answersHere(OvStationWaits::SwitchIdle, {});
}

QVariant programsSeeked(const OvDataPack &pack)
{
    return everyListed<OvProgramItem>(pack, [](const OvProgramItem &program) { return program.isSeeked(); });
}

QVariant programsNotPlaying(const OvDataPack &pack)
{
    return everyListed<OvProgramItem>(pack, [](const OvProgramItem &program) {
        for (const OvProgramFileItem *file : program.getAllFiles())
            if (file->playState() == playingState)
                return false;
        return true;
    });
}

QVariant filesLoaded(const OvDataPack &pack)
{
    return everyListed<OvProgramFileItem>(pack, [](const OvProgramFileItem &file) { return file.isLoaded(); });
}

QVariant filesSeeked(const OvDataPack &pack)
{
    // The flag a seek clears and its end (or failure) sets again.
    return everyListed<OvProgramFileItem>(pack, [](const OvProgramFileItem &file) { return file.isSeekFailed(); });
}

QVariant projectOpen(const OvDataPack &pack)
{
    OvProjectManager *projects = Instance<OvProjectManager>::existing();
    if (!projects)
        return false;
    const QString open = projects->projectGuid();
    for (const QString &guid : requestTextList(pack))
        if (guid == open)
            return projects->isProjectOpen();
    return false;
}

QVariant preplansLoaded(const OvDataPack &pack)
{
    return everyListed<OvPrePlanMediaItem>(pack, [](const OvPrePlanMediaItem &preplan) { return preplan.isLoaded(); });
}

QVariant preeditProgramsLoaded(const OvDataPack &)
{
    const OvProgramManager *programs = OvProgramManager::existing();
    if (!programs)
        return true;
    for (OvProgramItem *program : programs->preeditStagePrograms())
        if (OvSafeObjectRegistry::instance()->isAlive(program) && !program->isLoaded())
            return false;
    return true;
}

QVariant cacherIdle(const OvDataPack &)
{
    const OvPrePlanCacher *cacher = OvPrePlanCacher::existing();
    return !cacher || cacher->pendingJobCount() == 0;
}

const bool stateRequestsRegistered = [] {
    OvRequestHandlerMap::registerHandler(10001, Senders::AnyPeer, "ProgramsLoaded", programsLoaded);
    OvRequestHandlerMap::registerHandler(10002, Senders::AnyPeer, "ProgramsSeeked", programsSeeked);
    OvRequestHandlerMap::registerHandler(10003, Senders::AnyPeer, "ProgramsNotPlaying", programsNotPlaying);
    OvRequestHandlerMap::registerHandler(10004, Senders::AnyPeer, "FilesLoaded", filesLoaded);
    OvRequestHandlerMap::registerHandler(10005, Senders::AnyPeer, "FilesSeeked", filesSeeked);
    OvRequestHandlerMap::registerHandler(10006, Senders::AnyPeer, "SwitchIdle", switchIdle);
    OvRequestHandlerMap::registerHandler(10007, Senders::AnyPeer, "ProjectOpen", projectOpen);
    OvRequestHandlerMap::registerHandler(10008, Senders::AnyPeer, "PreplansLoaded", preplansLoaded);
    OvRequestHandlerMap::registerHandler(10010, Senders::AnyPeer, "PreeditProgramsLoaded", preeditProgramsLoaded);
    OvRequestHandlerMap::registerHandler(10013, Senders::AnyPeer, "CacherIdle", cacherIdle);
    return true;
}();

} // namespace
