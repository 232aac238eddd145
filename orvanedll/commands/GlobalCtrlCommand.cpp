#include "commands/GlobalCtrlCommand.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/OvContentArgReader.h"
#include "commands/OvContentArgWriter.h"
#include "command/OvStationNetwork.h"
#include "logging/OvLogging.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

namespace CmdImpl::GlobalCtrl {

GlobalCtrlCommand::GlobalCtrlCommand(const OvDataPack &pack, int argumentCount)
    : OvCommandAction(pack), m_requiredArguments(argumentCount)
{
}

bool GlobalCtrlCommand::canExecute()
{
    return hasArguments() && OvCommandAction::canExecute();
}

QString GlobalCtrlCommand::argKey(int index)
{
    return OvDataPack::positionalKey(index);
}

QString GlobalCtrlCommand::originText() const
{
    if (!fromPeer())
        return QStringLiteral("this station");
    return origin().address.isEmpty() ? QStringLiteral("an unknown peer") : origin().address;
}

OvCMD::RemoteCommandAttributes GlobalCtrlCommand::attributes() const
{
    return OvCMD::RemoteCommandAttributes(GlobalCtrlAttributes);
}

QVariant GlobalCtrlCommand::arg(int index) const
{
    return args().value(argKey(index));
}

void GlobalCtrlCommand::setArg(int index, const QVariant &value)
{
    args().setValue(argKey(index), value);
}

void GlobalCtrlCommand::setTextListArg(int index, const QStringList &texts)
{
    OvContentArgWriter(args(), index).textScalarList(texts);
}

QStringList GlobalCtrlCommand::textListArg(int index, int most, bool *ok) const
{
    OvContentArgReader reader(args(), index);
    const QStringList texts = reader.textScalarList(most);
    *ok = reader.isWhole();
    return texts;
}

OvConfiger *GlobalCtrlCommand::settings()
{
    return OvConfiger::instance();
}

void GlobalCtrlCommand::postMessage(int id, const std::any &value)
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(id, value, true);
}

void GlobalCtrlCommand::sendMessageNow(int id, const std::any &value)
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(id, value, false);
}

int GlobalCtrlCommand::localRole()
{
    return OvCMD::OvStationNetwork::current()->localRole();
}

bool GlobalCtrlCommand::hasArguments() const
{
    // A deferred pack is written here, with every argument.
    if (argsDeferred())
        return true;
    const OvDataPack pack = args();
    for (int index = 0; index < m_requiredArguments; ++index) {
        if (!pack.isValid() || !pack.contains(argKey(index))) {
            qCWarning(lcOrvane).noquote() << "Command" << type() << "from" << originText() << "refused: its pack lacks"
                                << argKey(index);
            return false;
        }
    }
    return true;
}

} // namespace CmdImpl::GlobalCtrl
