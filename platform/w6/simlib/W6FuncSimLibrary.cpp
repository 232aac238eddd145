// The simulated W6 device behind the library's one factory: its cards are
// one input card (0) and one output card (1) of four ports; its calls go to
// the call log, "<operation> <first> <second>" a line, in call order.
#include "w6/W6SimulatedDevice.h"

#include <QFile>

namespace {

W6CardsManager::CardPtr simulatedCard(int type, int id)
{
    const W6CardsManager::CardPtr card = st_W6CardInfoStru::withPorts(type, id);
    for (const std::shared_ptr<st_W6Port> &port : card->ports) {
        port->iActive = 1;
        port->iWidth = 1920;
        port->iHeight = 1080;
        port->sName = QStringLiteral("%1%2").arg(type == W6CardsManager::InputCard ? "IN" : "OUT").arg(port->iPort + 1);
    }
    return card;
}

void logCall(const W6SimulatedDevice::Call &call)
{
    QFile log(qEnvironmentVariable("OV_W6_CALL_LOG"));
    if (log.fileName().isEmpty() || !log.open(QIODevice::Append))
        return;
    log.write(QStringLiteral("%1 %2 %3\n").arg(call.operation).arg(call.first).arg(call.second).toUtf8());
}

} // namespace

extern "C" __attribute__((visibility("default"))) IW6Func *CreateW6Func()
{
    auto *device = new W6SimulatedDevice({simulatedCard(W6CardsManager::InputCard, 0),
                                          simulatedCard(W6CardsManager::OutputCard, 1)},
                                         W6SimulatedDevice::StandsAlone);
    device->onCall = &logCall;
    return device;
}
