#include "commands/OvContentCommand.h"

#include "logging/OvLogging.h"
#include "msgbus/OvMsgEngine.h"

bool OvContentCommand::canExecute()
{
    if (!m_readFault.isEmpty()) {
        qCWarning(lcOrvane).noquote() << "Command" << type() << "from" << originText()
                                      << "refused: its pack does not read whole:" << m_readFault;
        return false;
    }
    if (isReceived() && !origin().proven) {
        qCWarning(lcOrvane).noquote() << "Command" << type() << "from" << originText()
                                      << "refused: the peer did not prove the station secret";
        return false;
    }
    for (const auto &refresh : m_pointers)
        if (!refresh(*this))
            return false;
    return OvCMD::OvCommandAction::canExecute();
}

QString OvContentCommand::originText() const
{
    if (!fromPeer())
        return QStringLiteral("this station");
    return origin().address.isEmpty() ? QStringLiteral("an unknown peer") : origin().address;
}

void OvContentCommand::sendMessageNow(int id, const std::any &value)
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(id, value, false);
}

OvCMD::RemoteCommandAttributes OvContentCommand::attributes() const
{
    return OvCMD::RemoteCommandAttributes(contentAttributes);
}

void OvContentCommand::takeReadResult(const OvContentArgReader &reader)
{
    if (!reader.isWhole())
        refuseRead(reader.fault());
}

void OvContentCommand::refuseRead(const QString &why)
{
    if (m_readFault.isEmpty())
        m_readFault = why;
}
