#include "w6/W6SimulatedDevice.h"

#include "w6/W6Manager.h"

#include <thread>

W6SimulatedDevice::W6SimulatedDevice(const QList<W6CardsManager::CardPtr> &cards, Installing installing)
    : m_cards(cards), m_installed(installing == InstallsItself)
{
    if (m_installed)
        W6Manager::instance()->install(this);
}

W6SimulatedDevice::~W6SimulatedDevice()
{
    if (m_installed && W6Manager::instance()->device() == this)
        W6Manager::instance()->install(nullptr);
}

void W6SimulatedDevice::record(const Call &call)
{
    calls.append(call);
    if (onCall)
        onCall(call);
}

// A library's thread: the notice is given there and the thread joined, so
// the manager sees it come from elsewhere and the device stays simple.
void W6SimulatedDevice::notify(const std::function<void(IUpdateAction *)> &notice)
{
    IUpdateAction *receiver = m_receiver;
    if (!receiver)
        return;
    if (!m_ownThread) {
        notice(receiver);
        return;
    }
    std::thread library([&] { notice(receiver); });
    library.join();
}

void W6SimulatedDevice::connectSerial(int comPort, int baudRate)
{
    record({QStringLiteral("connectSerial"), 0, QByteArray(), comPort, baudRate});
    const bool succeeds = m_connects;
    notify([succeeds](IUpdateAction *receiver) { receiver->UpdateConnectState(succeeds); });
}

void W6SimulatedDevice::connectNetwork(const int *device, const int *local, int port)
{
    lastNetworkTarget = QStringLiteral("%1.%2.%3.%4 %5.%6.%7.%8")
                            .arg(device[0]).arg(device[1]).arg(device[2]).arg(device[3])
                            .arg(local[0]).arg(local[1]).arg(local[2]).arg(local[3]);
    record({QStringLiteral("connectNetwork"), 0, lastNetworkTarget.toLatin1(), port, 0});
    const bool succeeds = m_connects;
    notify([succeeds](IUpdateAction *receiver) { receiver->UpdateConnectState(succeeds); });
}

void W6SimulatedDevice::readAllData()
{
    record({QStringLiteral("readAllData"), 0, QByteArray(), 0, 0});
    notify([](IUpdateAction *receiver) { receiver->UpdateAllData(); });
}

void W6SimulatedDevice::readHardwareInfo(unsigned char *info)
{
    record({QStringLiteral("hardwareInfo"), 0, QByteArray(), 0, 0});
    if (info)
        std::fill(info, info + hardwareInfoSize, 0x57);
}

int W6SimulatedDevice::readDeviceInfo()
{
    record({QStringLiteral("deviceInfo"), 0, QByteArray(), 0, 0});
    return 0;
}

void W6SimulatedDevice::applyChanges(int mask)
{
    record({QStringLiteral("apply"), 0, QByteArray(), mask});
}

void W6SimulatedDevice::setInputPort(int card, int port, const QByteArray &block)
{
    record({QStringLiteral("inputPort"), 0, block, card, port});
}

void W6SimulatedDevice::setOutputPort(int card, int port, const QByteArray &block)
{
    record({QStringLiteral("outputPort"), 1, block, card, port});
}

void W6SimulatedDevice::openWindow(int mode, const W6WindowRecord &window)
{
    record({QStringLiteral("open"), mode, window.toBytes()});
}

void W6SimulatedDevice::changeWindowProperty(int mode, const W6WindowRecord &window)
{
    record({QStringLiteral("property"), mode, window.toBytes()});
}

void W6SimulatedDevice::updateWindowOrder(int mode, int first, int second)
{
    record({QStringLiteral("order"), mode, QByteArray(), first, second});
}

void W6SimulatedDevice::closeWindow(int mode, int index)
{
    record({QStringLiteral("close"), mode, QByteArray(), index});
}

void W6SimulatedDevice::prepareStage(int stage)
{
    record({QStringLiteral("prepareStage"), 0, QByteArray(), stage});
}

void W6SimulatedDevice::setSwitchEffect(W6SwitchEffect effect)
{
    record({QStringLiteral("switchEffect"), effect.effect, QByteArray(), effect.frames});
}

QByteArray W6SimulatedDevice::inputPortInfo(int card, int port)
{
    record({QStringLiteral("inputInfo"), 0, QByteArray(), card, port});
    return QByteArray(inputInfoSize, 0);
}

void W6SimulatedDevice::play()
{
    record({QStringLiteral("play"), 0, QByteArray(), 0, 0});
}

void W6SimulatedDevice::pause()
{
    record({QStringLiteral("pause"), 0, QByteArray(), 0, 0});
}

QStringList W6SimulatedDevice::operations() const
{
    QStringList names;
    for (const Call &call : calls)
        names << call.operation;
    return names;
}
