#include "commands/GlobalCtrlMouseHiddenOnOutScreen.h"

#include "commands/GlobalCtrlIds.h"
#include "command/OvCommandFactory.h"
#include "ovconfig/OvConfiger.h"

namespace CmdImpl::GlobalCtrl {

namespace {
const OvCMD::CommandRegistration<MouseHiddenOnOutScreen> mouseHiddenRegistration(MouseHiddenOnOutScreenId);
}

MouseHiddenOnOutScreen::MouseHiddenOnOutScreen(bool hidden) : m_hidden(hidden)
{
    setArg(0, hidden);
}

MouseHiddenOnOutScreen::MouseHiddenOnOutScreen(const OvDataPack &pack)
    : GlobalCtrlCommand(pack, 1), m_hidden(arg(0).toBool())
{
}

int MouseHiddenOnOutScreen::type() const
{
    return MouseHiddenOnOutScreenId;
}

void MouseHiddenOnOutScreen::redo()
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("MouseHiddenOnOutScreen"), m_hidden);
    postMessage(MouseHiddenChangedMessage);
}

} // namespace CmdImpl::GlobalCtrl
