#include "commands/GlobalCtrlMouseHiddenOnOutScreen.h"

#include "commands/GlobalCtrlIds.h"
#include "command/OvCommandFactory.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

namespace CmdImpl::GlobalCtrl {

namespace {
const QString hiddenKey = QStringLiteral("_key0");
const OvCMD::CommandRegistration<MouseHiddenOnOutScreen> mouseHiddenRegistration(MouseHiddenOnOutScreenId);
}

MouseHiddenOnOutScreen::MouseHiddenOnOutScreen(bool hidden) : m_hidden(hidden)
{
    args().setValue(hiddenKey, hidden);
}

MouseHiddenOnOutScreen::MouseHiddenOnOutScreen(const OvDataPack &pack)
    : OvCommandBase(pack), m_hidden(pack.isValid() && pack.value(hiddenKey).toBool())
{
}

int MouseHiddenOnOutScreen::type() const
{
    return MouseHiddenOnOutScreenId;
}

OvCMD::RemoteCommandAttributes MouseHiddenOnOutScreen::attributes() const
{
    return OvCMD::RemoteCommandAttributes(GlobalCtrlAttributes);
}

void MouseHiddenOnOutScreen::redo()
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("MouseHiddenOnOutScreen"), m_hidden);
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(MouseHiddenChangedMessage, std::any(), true);
}

} // namespace CmdImpl::GlobalCtrl
