#include "control/protocols/OvSerialProtocols.h"

#include "control/devices/OvComDevManager.h"
#include "control/protocols/OvDispanelProtocol.h"
#include "control/protocols/OvSpliceProtocol.h"
#include "control/protocols/OvVideoProtocol.h"

namespace {

template <typename Protocol>
OvDevProtocol *make(OvControlDev *device)
{
    return new Protocol(device);
}

} // namespace

void OvSerialProtocols::install()
{
    for (COM::eDeviceType type : {COM::W2, COM::ConsoleL3, COM::ConsoleJ7, COM::ConsoleJ4, COM::UniversalControl})
        OvComDevManager::setProtocolMaker(type, "OvVideoProtocol", &make<OvVideoProtocol>);
    OvComDevManager::setProtocolMaker(COM::Splicer, "OvSpliceProtocol", &make<OvSpliceProtocol>);
    OvComDevManager::setProtocolMaker(COM::DisplayPanel, "OvDispanelProtocol", &make<OvDispanelProtocol>);
    OvComDevManager::recallUserMode = [](OvDevProtocol *protocol, int mode) {
        if (auto *splicer = qobject_cast<OvSpliceProtocol *>(protocol))
            splicer->recallUserMode(mode);
    };
}
