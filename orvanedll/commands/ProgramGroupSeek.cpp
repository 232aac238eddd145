#include "commands/ProgramGroupSeek.h"

#include "commands/OvProgramTargets.h"
#include "commands/ProgramPlayPause.h"
#include "commands/ProgramPlayPauseEx.h"
#include "commands/ProgramSeek.h"

#include "network/OvNetPointer.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvStageItem.h"
#include "programs/OvStages.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "safeobject/OvSafeObjectRegistry.h"


namespace CmdImpl::Program {

namespace {

const OvCMD::CommandRegistration<GroupSeek> groupSeekRegistration(GroupSeek::typeId);
constexpr int seekingFlag = 4;

OvProgramItem *live(const QString &guid)
{
    return OvSafeObject::castGet<OvProgramItem>(guid);
}

} // namespace

const QString GroupSeek::pointName = QStringLiteral("?redo@GroupSeek@Program@CmdImpl@@UEAAXXZ");

GroupSeek::GroupSeek(bool outputStage, qint64 position) : m_output(outputStage), m_position(position)
{
    argWriter().boolean(m_output).int64(m_position);
}

GroupSeek::GroupSeek(const OvDataPack &pack) : OvContentCommand(pack)
{
    read(pack);
}

void GroupSeek::read(const OvDataPack &pack)
{
    OvContentArgReader reader(pack);
    m_output = reader.boolean();
    m_position = reader.int64();
    takeReadResult(reader);
    if (m_position < 0 || m_position > Seek::longestPositionMs)
        refuseRead(QStringLiteral("a position of %1 ms").arg(m_position));
}

OvCMD::RemoteCommandAttributes GroupSeek::attributes() const
{
    return OvCMD::RemoteCommandAttributes(0x27);
}

bool GroupSeek::mergeWith(const OvCMD::CommandPtr &newer)
{
    auto *later = dynamic_cast<GroupSeek *>(newer.get());
    if (!later || later->m_output != m_output)
        return false;
    OvDataPack own = args();
    own.setValues(later->args().values());
    read(own);
    return true;
}

OvProgramItem *GroupSeek::stageProgram(bool outputStage)
{
    OvStageItem *stage = OvStages::shared()->stage(outputStage ? OvStageItem::realOutputGuid : OvStageItem::preeditGuid);
    return stage ? stage->currentProgram() : nullptr;
}

void GroupSeek::runHere(const OvCMD::CommandPtr &command)
{
    command->setSyncFlags(0);
    OvCMD::executeCommand(command);
}

void GroupSeek::waitUntilSought(const QString &programGuid, int ms)
{
    if (OvProgramItem *program = live(programGuid))
        program->waitForCoreSeek(ms);
}

void GroupSeek::redo()
{
    OvNetPointer point(pointName);
    OvProgramItem *program = stageProgram(m_output);
    if (!program)
        return;
    // Every wait below runs events: the program is found again after each.
    const QString guid = program->guid();
    QStringList playing;
    for (OvProgramFileItem *file :
         program->getFiles([](OvProgramFileItem *file) { return file->playState() == OvProgramFileItem::Playing; }))
        playing.append(file->guid());
    program->setOpFlag(seekingFlag);
    OvProgramManager::instance()->preeditReplaceAllFileCore();
    if (!(program = live(guid)))
        return;
    program->setOpFlag(0);
    const bool wasPlaying = program->isProgramPlaying();

    const qint64 pauseAt = OvProgramTargets::agreedMoment(point, 387);
    OvProgramTargets::reportProgress(point, 388);
    runHere(std::make_shared<PlayPause>(guid, false, pauseAt));
    if ((program = live(guid)))
        program->setProgramPlaying(wasPlaying);

    const qint64 seekAt = OvProgramTargets::agreedMoment(point, 396);
    OvProgramTargets::reportProgress(point, 397);
    runHere(std::make_shared<Seek>(guid, m_position, seekAt));
    waitUntilSought(guid, seekWaitMs);

    const qint64 resumeAt = OvProgramTargets::agreedMoment(point, 412);
    OvProgramTargets::reportProgress(point, 417);
    if (OvSafeObjectRegistry::instance()->contains(guid) && (wasPlaying || !playing.isEmpty()))
        runHere(std::make_shared<PlayPauseEx>(guid, true, wasPlaying, playing, resumeAt));
}

} // namespace CmdImpl::Program
