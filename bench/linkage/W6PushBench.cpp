// Eight W6 cards of four ports (four input, four output cards) pushed to the
// simulated W6 device as a connection pushes them: each port as a port
// command (710) through the command framework, not applied; beside the same
// 32 parameter blocks handed to the device's port operations directly, in
// the same run. Times are the median of repeated pushes.
#include "W6PushBench.h"

#include "common/BenchStats.h"

#include "commands/MonitorW6CardPortModify.h"
#include "command/OvCommandManager.h"
#include "w6/W6CardsManager.h"
#include "w6/W6SimulatedDevice.h"

#include <cstdio>

namespace W6PushBench {

constexpr int kCards = 8;
int repeats()
{
    // OV_BENCH_W6_REPEATS raises the count for a profile of the push alone.
    const int asked = qEnvironmentVariableIntValue("OV_BENCH_W6_REPEATS");
    return asked > 0 ? asked : 31;
}

QList<W6CardsManager::CardPtr> cards(int type)
{
    QList<W6CardsManager::CardPtr> made;
    for (int id = 0; id < kCards / 2; ++id)
        made.append(st_W6CardInfoStru::withPorts(type, type * kCards + id));
    return made;
}

void pushByCommand(const QList<W6CardsManager::CardPtr> &inputs, const QList<W6CardsManager::CardPtr> &outputs)
{
    for (const auto &[list, kind] : {std::pair{&inputs, 0}, std::pair{&outputs, 1}})
        for (const W6CardsManager::CardPtr &card : *list)
            for (const std::shared_ptr<st_W6Port> &port : card->ports)
                OvCMD::executeCommand(std::make_shared<CmdImpl::Monitor::W6CardPortModify>(port, kind, false));
}

void pushDirectly(IW6Func &device, const QList<W6CardsManager::CardPtr> &inputs,
                  const QList<W6CardsManager::CardPtr> &outputs)
{
    for (const W6CardsManager::CardPtr &card : inputs)
        for (const std::shared_ptr<st_W6Port> &port : card->ports)
            device.setInputPort(port->iCard, port->iPort, static_cast<st_W6InputPortInfo &>(*port).block());
    for (const W6CardsManager::CardPtr &card : outputs)
        for (const std::shared_ptr<st_W6Port> &port : card->ports)
            device.setOutputPort(port->iCard, port->iPort, static_cast<st_W6OutputPortInfo &>(*port).block());
}

void run()
{
    const QList<W6CardsManager::CardPtr> inputs = cards(W6CardsManager::InputCard);
    const QList<W6CardsManager::CardPtr> outputs = cards(W6CardsManager::OutputCard);
    W6CardsManager::instance()->setInputCards(inputs);
    W6CardsManager::instance()->setOutputCards(outputs);
    W6SimulatedDevice device;
    const double commandMs = BenchStats::medianMs(repeats(), [&] { pushByCommand(inputs, outputs); });
    const int commandWrites = int(device.calls.size()) / repeats();
    device.calls.clear();
    const double directMs = BenchStats::medianMs(repeats(), [&] { pushDirectly(device, inputs, outputs); });
    const int directWrites = int(device.calls.size()) / repeats();
    std::printf("W6 push of %d cards of 4 ports: command 710 %.3f ms, direct port operations %.3f ms, ratio %.2f "
                "(device writes %d / %d)\n",
                kCards, commandMs, directMs, directMs > 0 ? commandMs / directMs : 0.0, commandWrites, directWrites);
    W6CardsManager::instance()->setInputCards({});
    W6CardsManager::instance()->setOutputCards({});
}

} // namespace W6PushBench
