#include "commands/GlobalCtrlSetWindowLayout.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/GlobalCtrlSysSetting.h"
#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"

namespace CmdImpl::GlobalCtrl {

namespace {
const OvCMD::CommandRegistration<SetWindowLayout> windowLayoutRegistration(SetWindowLayoutId);
}

SetWindowLayout::SetWindowLayout(const QString &layout) : m_layout(layout)
{
    setArg(0, layout);
}

SetWindowLayout::SetWindowLayout(const OvDataPack &pack) : GlobalCtrlCommand(pack, 1), m_layout(arg(0).toString())
{
}

int SetWindowLayout::type() const
{
    return SetWindowLayoutId;
}

OvCMD::RemoteCommandAttributes SetWindowLayout::attributes() const
{
    return OvCMD::RemoteCommandAttributes(LocalDefaultAttributes);
}

// Nested: on a receiving station it runs as a received command, so the sync
// roles of "WindowLayout" decide there.
void SetWindowLayout::redo()
{
    OvCMD::executeCommand(std::make_shared<SysSetting>(QVariantMap{{QStringLiteral("WindowLayout"), m_layout}}));
}

} // namespace CmdImpl::GlobalCtrl
