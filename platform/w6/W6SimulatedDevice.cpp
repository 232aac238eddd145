#include "w6/W6SimulatedDevice.h"

#include "w6/W6Manager.h"

#include <QStringList>

W6SimulatedDevice::W6SimulatedDevice(const QList<W6CardsManager::CardPtr> &cards)
    : m_cards(cards), m_previous(W6Manager::instance()->device())
{
    W6Manager::instance()->install(this);
}

W6SimulatedDevice::~W6SimulatedDevice()
{
    W6Manager::instance()->install(m_previous);
}

void W6SimulatedDevice::openWindow(int mode, const W6WindowRecord &record)
{
    calls.append({QStringLiteral("open"), mode, record.toBytes()});
}

void W6SimulatedDevice::setWindowProperty(int mode, const W6WindowRecord &record)
{
    calls.append({QStringLiteral("property"), mode, record.toBytes()});
}

void W6SimulatedDevice::setWindowOrder(int mode, int first, int second)
{
    calls.append({QStringLiteral("order"), mode, QByteArray(), first, second});
}

void W6SimulatedDevice::closeWindow(int mode, int index)
{
    calls.append({QStringLiteral("close"), mode, QByteArray(), index});
}

void W6SimulatedDevice::play()
{
    calls.append({QStringLiteral("play"), 0, QByteArray(), 0, 0});
}

void W6SimulatedDevice::pause()
{
    calls.append({QStringLiteral("pause"), 0, QByteArray(), 0, 0});
}

void W6SimulatedDevice::apply(int what)
{
    calls.append({QStringLiteral("apply"), 0, QByteArray(), what});
}

QStringList W6SimulatedDevice::operations() const
{
    QStringList names;
    for (const Call &call : calls)
        names << call.operation;
    return names;
}

void W6SimulatedDevice::setInputPort(int card, int port, const QByteArray &block)
{
    calls.append({QStringLiteral("inputPort"), 0, block, card, port});
}

void W6SimulatedDevice::setOutputPort(int card, int port, const QByteArray &block)
{
    calls.append({QStringLiteral("outputPort"), 1, block, card, port});
}
