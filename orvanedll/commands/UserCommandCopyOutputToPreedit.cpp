#include "commands/UserCommandCopyOutputToPreedit.h"

#include "commands/CanvasCopyOutputToPreedit.h"
#include "commands/OvContentArgReader.h"
#include "commands/OvContentArgWriter.h"
#include "commands/OvGuidMapBytes.h"
#include "commands/OvStageGuidMap.h"

#include "network/OvNetPointer.h"
#include "programs/OvProgramManager.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "logging/OvLogging.h"

namespace CmdImpl::UserCommand {

namespace {
const OvCMD::CommandRegistration<CopyOutputToPreedit> copyOutputRegistration(CopyOutputToPreeditId);
} // namespace

const char *const CopyOutputToPreedit::lockStepName = "?redo@CopyOutputToPreedit@UserCommand@CmdImpl@@UEAAXXZ";

CopyOutputToPreedit::CopyOutputToPreedit(const QMap<QString, QString> &guidMap) : m_map(guidMap)
{
    OvContentArgWriter(args()).map(m_map);
}

CopyOutputToPreedit::CopyOutputToPreedit(const OvDataPack &pack) : GlobalCtrlCommand(pack, 1)
{
    OvContentArgReader reader(pack);
    m_map = reader.textMap(mostListEntries);
    m_valid = reader.isWhole();
}

bool CopyOutputToPreedit::canExecute()
{
    if (!m_valid) {
        qCWarning(lcOrvane).noquote() << "CopyOutputToPreedit from" << originText() << "refused: malformed map";
        return false;
    }
    return GlobalCtrlCommand::canExecute();
}

void CopyOutputToPreedit::redo()
{
    OvNetPointer pointer(QString::fromLatin1(lockStepName));
    OvStageGuidMap::collectOutputGuidMap(m_map);
    m_map = OvGuidMapBytes::agree(pointer, MapAgreed, 8000, m_map);
    // The canvas command does the copy here only: every station runs this.
    auto copy = std::make_shared<Canvas::CopyOutputToPreedit>(m_map);
    copy->setSyncFlags(0);
    OvCMD::executeCommand(copy);
    postMessage(CurrentProgramChangedMessage, OvProgramManager::instance()->currentCanvasProgram());
}

} // namespace CmdImpl::UserCommand
