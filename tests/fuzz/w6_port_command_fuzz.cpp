// Fuzz target: a W6 port command (710) a peer station sent, rebuilt by the
// command factory from its argument pack in stream form and run as a
// received command on a card model of five input and five output cards read
// from the simulated W6 device. The first byte's top bit says whether the
// peer proved the group's secret. An unproven peer reaches neither the
// device nor the model; a command that ran sent at most one block, of the
// size its kind's block has, applied only that kind's ports, and left the
// model with the cards and ports it had, each record of its card's kind.
#include "OvFuzzCommand.h"
#include "OvFuzzQt.h"

#include "commands/MonitorW6CardPortModify.h"

#include "command/OvCommandFactory.h"
#include "w6/W6CardsManager.h"
#include "w6/W6SimulatedDevice.h"

#include <QCoreApplication>

#include <memory>

namespace {

constexpr uint8_t provenPeer = 0x80;
const int commandIds[] = {710};

W6CardsManager::CardPtr card(int kind, int id)
{
    auto made = std::make_shared<st_W6CardInfoStru>();
    made->iCardType = kind;
    made->iCardID = id;
    for (int p = 0; p < 4; ++p) {
        std::shared_ptr<st_W6Port> port = kind == W6CardsManager::InputCard
                                              ? std::shared_ptr<st_W6Port>(std::make_shared<st_W6InputPortInfo>())
                                              : std::make_shared<st_W6OutputPortInfo>();
        port->iCard = id;
        port->iPort = p;
        made->ports.append(port);
    }
    return made;
}

void resetModel()
{
    QList<W6CardsManager::CardPtr> inputs, outputs;
    for (int id = 0; id < 5; ++id) {
        inputs << card(W6CardsManager::InputCard, id);
        outputs << card(W6CardsManager::OutputCard, id);
    }
    W6CardsManager::instance()->setInputCards(inputs);
    W6CardsManager::instance()->setOutputCards(outputs);
}

void requireWholeModel()
{
    for (int kind : {int(W6CardsManager::InputCard), int(W6CardsManager::OutputCard)}) {
        const QList<W6CardsManager::CardPtr> cards = kind == W6CardsManager::InputCard
                                                         ? W6CardsManager::instance()->inputCards()
                                                         : W6CardsManager::instance()->outputCards();
        OvFuzz::require(cards.size() == 5);
        for (const W6CardsManager::CardPtr &each : cards) {
            OvFuzz::require(each->ports.size() == 4);
            for (const std::shared_ptr<st_W6Port> &port : each->ports) {
                const bool ofKind = kind == W6CardsManager::InputCard
                                        ? dynamic_cast<st_W6InputPortInfo *>(port.get()) != nullptr
                                        : dynamic_cast<st_W6OutputPortInfo *>(port.get()) != nullptr;
                OvFuzz::require(ofKind && port->iCard == each->iCardID);
            }
        }
    }
}

W6SimulatedDevice *device = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    // Keeps the command's registration in the program.
    const CmdImpl::Monitor::W6CardPortModify keep{OvDataPack()};
    (void)keep;
    OvFuzz::require(OvCMD::commandBuilderMap().count(710) == 1);
    device = new W6SimulatedDevice;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    int typeId = 0;
    OvDataPack args;
    if (!OvFuzz::readCommandInput(data, size, commandIds, 0x7f, &typeId, &args))
        return 0;
    resetModel();
    device->calls.clear();
    const OvCMD::CommandPtr command = OvCMD::createCommand(typeId, args);
    OvFuzz::require(command && command->type() == 710);
    const bool proven = (data[0] & provenPeer) != 0;
    command->setOrigin(OvCMD::CommandOrigin{QStringLiteral("127.0.0.9"), 2, proven});
    const bool ran = OvFuzz::runReceived(command);
    if (!proven)
        OvFuzz::require(!ran && device->calls.isEmpty());
    OvFuzz::require(device->calls.size() <= 2);
    for (const W6SimulatedDevice::Call &call : device->calls) {
        if (call.operation == QLatin1String("inputPort"))
            OvFuzz::require(call.record.size() == st_W6InputPortInfo::blockSize);
        else if (call.operation == QLatin1String("outputPort"))
            OvFuzz::require(call.record.size() == st_W6OutputPortInfo::blockSize);
        else
            OvFuzz::require(call.operation == QLatin1String("apply") && (call.first == 2 || call.first == 4));
    }
    if (device->calls.size() == 2)
        OvFuzz::require(device->calls[1].first == (device->calls[0].operation == QLatin1String("inputPort") ? 4 : 2));
    requireWholeModel();
    QCoreApplication::processEvents();
    return 0;
}
