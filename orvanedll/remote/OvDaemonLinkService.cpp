#include "remote/OvDaemonLinkService.h"

#include "remote/daemonlink/OvDaemonOrvaneNetwork.h"

using OvDaemonLib::OvDaemonOrvaneNetwork;

OvDaemonLinkService &OvDaemonLinkService::shared()
{
    static OvDaemonLinkService service;
    return service;
}

void OvDaemonLinkService::installAndStart()
{
    install(&shared());
    OvDaemonOrvaneNetwork::instance()->start();
}

bool OvDaemonLinkService::isConnected() const
{
    return OvDaemonOrvaneNetwork::instance()->isConnected();
}

void OvDaemonLinkService::sendCommand(int type, const OvDataPack &pack)
{
    OvDaemonOrvaneNetwork::instance()->sendCommand(type, pack);
}

void OvDaemonLinkService::stop()
{
    OvDaemonOrvaneNetwork::instance()->stop();
}
