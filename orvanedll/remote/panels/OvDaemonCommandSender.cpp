#include "remote/panels/OvDaemonCommandSender.h"

#include "remote/OvPasswordManager.h"
#include "remote/daemonlink/OvCommandeBase.h"
#include "remote/daemonlink/OvDaemonOrvaneNetwork.h"

OvDaemonCommandSender::Sender &OvDaemonCommandSender::replacement()
{
    static Sender sender;
    return sender;
}

void OvDaemonCommandSender::setSender(Sender sender)
{
    replacement() = std::move(sender);
}

bool OvDaemonCommandSender::send(int type, const OvDaemonLib::OvCommandeBase &record, const QString &passwordKey)
{
    OvDataPack pack;
    record.toPack(pack);
    if (!passwordKey.isEmpty()) {
        const QString password = OvPasswordManager::shared()->password(passwordKey);
        if (!password.isEmpty())
            pack.setValue(QStringLiteral("accessPassword"), password);
    }
    if (const Sender &sender = replacement())
        return sender(type, pack);
    OvDaemonLib::OvDaemonOrvaneNetwork *link = OvDaemonLib::OvDaemonOrvaneNetwork::instance();
    if (!link->isConnected())
        return false;
    link->sendCommand(type, pack);
    return true;
}

