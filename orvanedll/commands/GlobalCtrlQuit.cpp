#include "commands/GlobalCtrlQuit.h"

#include "commands/GlobalCtrlIds.h"
#include "command/OvCommandFactory.h"

namespace CmdImpl::GlobalCtrl {

namespace {
const OvCMD::CommandRegistration<Quit> quitRegistration(QuitId);
}

Quit::Quit() = default;

Quit::Quit(const OvDataPack &pack) : GlobalCtrlCommand(pack, 0)
{
}

int Quit::type() const
{
    return QuitId;
}

OvCMD::RemoteCommandAttributes Quit::attributes() const
{
    return OvCMD::RemoteCommandAttributes(LocalDefaultAttributes);
}

void Quit::redo()
{
}

} // namespace CmdImpl::GlobalCtrl
