// Fuzz target: a whole-program, pre-plan or file-replacement command a peer
// station sent (play, pause, stop, seek and group seek of programs; adding,
// carrying, editing, opening, pushing out, inserting, caching and keying
// pre-plans; replacing placed files one by one or in a batch),
// rebuilt through the command factory from its argument pack in stream form
// and run as a received command on a media library with a pre-plan and on
// programs shown on the output and pre-edit stages. The first byte picks
// the command. Any bytes give a command that runs or is refused, never a
// crash; every pre-plan switch a command starts has ended (the switch
// detector is idle again) once the events have run, and the library's
// groups are still there.
#include "OvFuzzCommand.h"
#include "OvFuzzQt.h"

#include "commands/PreplanAddMainKV.h"
#include "commands/PreplanAddPrePlanGroup.h"
#include "commands/PreplanAddPreplanEx.h"
#include "commands/PreplanAddPreplanRemote.h"
#include "commands/PreplanBindMainKV.h"
#include "commands/PreplanCachePrePlan.h"
#include "commands/PreplanClearCache.h"
#include "commands/PreplanInsert.h"
#include "commands/PreplanKVShortCutBind.h"
#include "commands/PreplanModifyPrePlanAttr.h"
#include "commands/PreplanModifyPrePlanEffTime.h"
#include "commands/PreplanModifyPrePlanTimeCode.h"
#include "commands/PreplanPreOpen.h"
#include "commands/PreplanPushOut.h"
#include "commands/PreplanRemoveCache.h"
#include "commands/PreplanUpdatePrePlan.h"
#include "commands/PreplanUsedChange.h"
#include "commands/ProgramGroupSeek.h"
#include "commands/ProgramPlayPause.h"
#include "commands/ProgramPlayPauseEx.h"
#include "commands/ProgramSeek.h"
#include "commands/ProgramFileBatchReplaceBegin.h"
#include "commands/ProgramFileBatchReplaceEnd.h"
#include "commands/ProgramFileReplaceBegin.h"
#include "commands/ProgramFileReplaceEnd.h"
#include "commands/ProgramStop.h"

#include "OvHostProgramRegistry.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvStageItem.h"
#include "programs/OvStages.h"
#include "programs/OvSwitchDetector.h"

#include "command/OvCommandFactory.h"
#include "safeobject/OvGuid.h"
#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

using namespace CmdImpl;

constexpr int commandIds[] = {
    Program::PlayPause::typeId,        Program::PlayPauseEx::typeId,       Program::Stop::typeId,
    Program::Seek::typeId,             Program::GroupSeek::typeId,         Preplan::AddPreplanEx::typeId,
    Preplan::AddPreplanRemote::typeId, Preplan::AddMainKV::typeId,         Preplan::BindMainKV::typeId,
    Preplan::PreOpen::typeId,          Preplan::PushOut::typeId,           Preplan::ModifyPrePlanAttr::typeId,
    Preplan::ModifyPrePlanTimeCode::typeId, Preplan::ModifyPrePlanEffTime::typeId, Preplan::UpdatePrePlan::typeId,
    Preplan::AddPrePlanGroup::typeId,  Preplan::KVShortCutBind::typeId,    Preplan::KVShortCutBind2::typeId,
    Preplan::Insert::typeId,           Preplan::CachePrePlan::typeId,      Preplan::RemoveCache::typeId,
    Preplan::ClearCache::typeId,       Preplan::PreplanUsedChange::typeId, ProgramFile::ReplaceBegin::typeId,
    ProgramFile::ReplaceEnd::typeId,   ProgramFile::BatchReplaceBegin::typeId, ProgramFile::BatchReplaceEnd::typeId,
};

// The GUIDs the seeds name, made again for every input.
const QString groupId = QStringLiteral("{F1000000-0000-0000-0000-000000000001}");
const QString prePlanId = QStringLiteral("{F1000000-0000-0000-0000-000000000002}");

struct Stages : OvStages
{
    OvStageItem *stage(const QString &guid) const override { return OvSafeObject::castGet<OvStageItem>(guid); }
};

struct World
{
    World()
    {
        OvStages::install(&stages);
        OvProgramManager *programs = OvProgramManager::instance();
        programs->setRegistry(std::make_shared<OvHostProgramRegistry>(programs->classMaker()));
        library.makeDefaultGroups(false);
    }
    OvMediaLibraryManager library;
    Stages stages;
    OvStageItem real{OvStageItem::realOutputGuid, QStringLiteral("Real")};
    OvStageItem preedit{OvStageItem::preeditGuid, QStringLiteral("Preedit")};
};

World &world()
{
    static World *made = new World;
    return *made;
}

void settle(int ms)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void makeContent()
{
    World &here = world();
    OvProgramManager *programs = OvProgramManager::instance();
    for (OvProgramItem *program : programs->programs()) {
        program->close();
        programs->removeProgram(program);
    }
    here.library.clear();
    here.library.makeDefaultGroups(false);
    OvMediaGroup *root = here.library.groupOfType(OvMediaLibraryManager::prePlansGroupType);
    OvMediaGroup *group = here.library.createGroup(groupId, QStringLiteral("组"), 8, root, -1, false, true);
    OvDataPack program = OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("p"), {createGuid()});
    OvPrePlanMediaItem::makeFromProgramPacks(prePlanId, {program}, QStringLiteral("Cue"), 2, 0, group, false);
    for (OvStageItem *stage : {&here.real, &here.preedit}) {
        OvProgramItem *shown = programs->createProgram(program.clone());
        if (shown)
            shown->open(stage, true);
    }
}

// Each class made once, so that the linker keeps its registration.
void keepEveryClass()
{
    const OvCMD::CommandPtr classes[] = {
        std::make_shared<Program::PlayPause>(QString(), false, 0),
        std::make_shared<Program::PlayPauseEx>(QString(), false, false, QStringList(), 0),
        std::make_shared<Program::Stop>(QString(), 0), std::make_shared<Program::Seek>(QString(), 0, 0),
        std::make_shared<Program::GroupSeek>(false, 0),
        std::make_shared<Preplan::AddPreplanEx>(QString(), OvDataPack(), -1),
        std::make_shared<Preplan::AddPreplanRemote>(QStringList()), std::make_shared<Preplan::AddMainKV>(OvDataPack()),
        std::make_shared<Preplan::BindMainKV>(nullptr, QString()),
        std::make_shared<Preplan::PreOpen>(nullptr, QString(), QMap<QString, QString>(), nullptr),
        std::make_shared<Preplan::PushOut>(nullptr, false, 0, 0, 0),
        std::make_shared<Preplan::ModifyPrePlanAttr>(QString(), QString(), QList<st_ProgramFileInfoStru>(), 0),
        std::make_shared<Preplan::ModifyPrePlanTimeCode>(nullptr, false, 0, false, 0),
        std::make_shared<Preplan::ModifyPrePlanEffTime>(QString(), 0, 0),
        std::make_shared<Preplan::UpdatePrePlan>(QString(), 0, OvDataPack()),
        std::make_shared<Preplan::AddPrePlanGroup>(QString(), QString(), nullptr),
        std::make_shared<Preplan::KVShortCutBind>(nullptr, -1), std::make_shared<Preplan::KVShortCutBind2>(nullptr, -1),
        std::make_shared<Preplan::Insert>(OvDataPack()), std::make_shared<Preplan::CachePrePlan>(nullptr, false, false),
        std::make_shared<Preplan::RemoveCache>(OvDataPack()), std::make_shared<Preplan::ClearCache>(OvDataPack()),
        std::make_shared<Preplan::PreplanUsedChange>(nullptr),
        std::make_shared<ProgramFile::ReplaceBegin>(QString(), QString(), QString(), nullptr, QString(), PointRect{}, false,
                                                    nullptr, false, false),
        std::make_shared<ProgramFile::ReplaceEnd>(QString(), nullptr, -1),
        std::make_shared<ProgramFile::BatchReplaceBegin>(QList<st_ProgramFileReplaceStru>(), nullptr, false, false, false,
                                                         false, true),
        std::make_shared<ProgramFile::BatchReplaceEnd>(QStringList(), QStringList(), -1, true)};
    for (const OvCMD::CommandPtr &command : classes)
        OvFuzz::require(OvCMD::createCommand(command->type(), command->args()) != nullptr);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static QTemporaryDir settingsRoot;
    OvConfiger::setDefaultRegRoot(settingsRoot.path());
    OvFuzz::startQt<QApplication>();
    InvokerHelper::initOnLoad();
    OvSwitchDetector::instance();
    keepEveryClass();
    world();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    int typeId = 0;
    OvDataPack args;
    if (!OvFuzz::readCommandInput(data, size, commandIds, 0xff, &typeId, &args))
        return 0;
    makeContent();
    const OvCMD::CommandPtr command = OvCMD::createCommand(typeId, args);
    OvFuzz::require(command && command->type() == typeId);
    command->setOrigin(OvCMD::CommandOrigin{QStringLiteral("127.0.0.9"), 2, true});
    OvFuzz::runReceived(command);
    // A cut of the stage ends on the main thread.
    settle(typeId == Preplan::PushOut::typeId || typeId == Preplan::PreOpen::typeId ? 50 : 0);
    if (typeId == Preplan::PreOpen::typeId) {
        // What a pre-open started its push-out ends.
        auto *opened = std::any_cast<OvPrePlanMediaItem *>(command->getResult());
        OvCMD::executeCommand(std::make_shared<Preplan::PushOut>(opened, false, 0, 0, 0));
        settle(50);
    }
    OvFuzz::require(OvSwitchDetector::instance()->isIdle());
    OvFuzz::require(world().library.groupOfType(OvMediaLibraryManager::prePlansGroupType) != nullptr);
    // Items initialise on the library's pool and finish on the main thread:
    // the next input's library starts once they have.
    InvokerHelper::waitUntil(10000, [] { return !world().library.initialisationsPending(); });
    return 0;
}
