#include "commands/GlobalCtrlBlackScreenBegin.h"

#include "commands/GlobalCtrlIds.h"
#include "command/OvCommandFactory.h"
#include "ovconfig/OvConfiger.h"

namespace CmdImpl::GlobalCtrl {

namespace {
const OvCMD::CommandRegistration<BlackScreenBegin> blackBeginRegistration(BlackScreenBeginId);
}

BlackScreenBegin::BlackScreenBegin(bool black) : m_black(black)
{
    setArg(0, black);
}

BlackScreenBegin::BlackScreenBegin(const OvDataPack &pack) : GlobalCtrlCommand(pack, 1), m_black(arg(0).toBool())
{
}

int BlackScreenBegin::type() const
{
    return BlackScreenBeginId;
}

void BlackScreenBegin::redo()
{
    OvConfiger *store = settings();
    if (m_black && !store->getConfigBool(QStringLiteral("RT_BlackOutput")))
        store->setConfigValue(QStringLiteral("RT_MuteQuitBlack"), store->getConfigBool(QStringLiteral("Mute")));
}

} // namespace CmdImpl::GlobalCtrl
