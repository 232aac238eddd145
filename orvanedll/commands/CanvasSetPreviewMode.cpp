#include "commands/CanvasSetPreviewMode.h"

#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"
#include "ovconfig/OvConfiger.h"

namespace CmdImpl::Canvas {

namespace {
const OvCMD::CommandRegistration<SetPreviewMode> previewModeRegistration(SetPreviewModeId);
constexpr int mostPreviewMode = 2;
}

SetPreviewMode::SetPreviewMode(int mode)
{
    setArg(0, mode);
}

SetPreviewMode::SetPreviewMode(const OvDataPack &pack) : GlobalCtrlCommand(pack, 1) {}

bool SetPreviewMode::canExecute()
{
    if (!GlobalCtrlCommand::canExecute())
        return false;
    if (mode() < 0 || mode() > mostPreviewMode) {
        qCWarning(lcOrvane).noquote() << "SetPreviewMode from" << originText() << "refused: no preview mode" << mode();
        return false;
    }
    return true;
}

void SetPreviewMode::redo()
{
    // Stored first: each file reads the new mode.
    settings()->setConfigValue(QStringLiteral("CanvasPreviewMode"), mode());
    OvProgramManager *programs = OvProgramManager::instance();
    for (OvProgramItem *program : programs->realStagePrograms() + programs->preeditStagePrograms())
        for (OvProgramFileItem *file : program->getAllFiles())
            file->applyPreviewMode();
}

} // namespace CmdImpl::Canvas
