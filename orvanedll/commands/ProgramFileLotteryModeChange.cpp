#include "commands/ProgramFileLotteryModeChange.h"

#include "programs/OvProgramLotteryItem.h"

#include "command/OvCommandFactory.h"
#include "msgbus/OvMsgEngine.h"

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<LotteryModeChange> lotteryModeChangeRegistration(LotteryModeChange::typeId);
}

LotteryModeChange::LotteryModeChange(OvProgramLotteryItem *file, int mode) : m_file(file), m_mode(mode)
{
    const QString guid = file ? file->guid() : OvContentArgWriter::nullGuid();
    argWriter().guid(guid).integer(m_mode);
    addPointerPrecondition(guid, &LotteryModeChange::m_file);
}

LotteryModeChange::LotteryModeChange(const OvDataPack &pack) : OvProgramFileCommand(pack)
{
    OvContentArgReader reader(pack);
    const QString guid = reader.guid();
    m_mode = reader.integer();
    takeReadResult(reader);
    addPointerPrecondition(guid, &LotteryModeChange::m_file);
}

void LotteryModeChange::redo()
{
    if (!m_file)
        return;
    m_file->setLotteryDisplayMode(m_mode);
    // The prize-draw panel follows the file's mode.
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendPointer(m_file, displayModeChanged, std::shared_ptr<void>(m_file, [](void *) {}), true);
}

} // namespace CmdImpl::ProgramFile
