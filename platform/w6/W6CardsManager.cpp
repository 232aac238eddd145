#include "w6/W6CardsManager.h"

#include "w6/IW6Func.h"
#include "w6/W6Manager.h"

#include "msgbus/OvMsgEngine.h"

#include <QEvent>
#include <QMutexLocker>

namespace {
W6CardsManager::PortCommandRunner &portCommandRunner()
{
    static W6CardsManager::PortCommandRunner runner;
    return runner;
}
} // namespace

W6CardsManager *W6CardsManager::instance()
{
    static W6CardsManager manager;
    return &manager;
}

W6CardsManager::W6CardsManager()
{
    if (OvMsgEngine *bus = OvMsgEngine::instance()) {
        bus->subscribe(this, projectOpeningMessage);
        bus->subscribe(this, projectClosedMessage);
    }
}

void W6CardsManager::customEvent(QEvent *event)
{
    if (event->type() == QEvent::Type(projectOpeningMessage) || event->type() == QEvent::Type(projectClosedMessage))
        clear();
}

void W6CardsManager::clear()
{
    {
        QMutexLocker locker(&m_lock);
        m_inputCards.clear();
        m_outputCards.clear();
    }
    emit cardsChanged();
}

void W6CardsManager::installPortCommandRunner(PortCommandRunner runner)
{
    portCommandRunner() = std::move(runner);
}

OvDataPack W6CardsManager::toPack() const
{
    OvDataPack pack;
    pack.setName(QStringLiteral("Cards"));
    for (const CardPtr &card : inputCards() + outputCards()) {
        if (!card)
            continue;
        OvDataPack cardPack;
        cardPack.setName(QStringLiteral("card"));
        cardPack.setValue(QStringLiteral("iCardID"), card->iCardID);
        cardPack.setValue(QStringLiteral("iCardType"), card->iCardType);
        for (const std::shared_ptr<st_W6Port> &port : card->ports)
            if (port)
                cardPack.appendChild(st_W6CardInfoStru::portPack(*port));
        pack.appendChild(cardPack);
    }
    return pack;
}

void W6CardsManager::loadFromPack(const OvDataPack &cards)
{
    QList<CardPtr> inputs;
    QList<CardPtr> outputs;
    for (const OvDataPack &child : cards.children()) {
        auto card = std::make_shared<st_W6CardInfoStru>();
        card->fromPack(child);
        if (card->iCardType == InputCard)
            inputs.append(card);
        else if (card->iCardType == OutputCard)
            outputs.append(card);
    }
    {
        QMutexLocker locker(&m_lock);
        m_inputCards = inputs;
        m_outputCards = outputs;
    }
    emit cardsChanged();
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendSignal(cardsLoadedMessage, false);
}

bool W6CardsManager::pushAllPorts()
{
    if (!W6Manager::instance()->isConnected())
        return false;
    const PortCommandRunner &runner = portCommandRunner();
    const auto push = [&](const QList<CardPtr> &cards, int kind) {
        for (const CardPtr &card : cards) {
            if (!card)
                continue;
            if (card->ports.size() != portsPerCard)
                W6Manager::log(QStringLiteral("W6CardsManager::pushAllPorts card %1 has %2 ports, not %3")
                                   .arg(card->iCardID).arg(card->ports.size()).arg(portsPerCard));
            for (const std::shared_ptr<st_W6Port> &port : card->ports) {
                if (!port)
                    continue;
                if (runner)
                    runner(port, kind, false);
                else
                    modifyPort(port, kind, false);
            }
        }
    };
    push(inputCards(), InputCard);
    push(outputCards(), OutputCard);
    return true;
}

QList<W6CardsManager::CardPtr> W6CardsManager::inputCards() const
{
    QMutexLocker locker(&m_lock);
    return m_inputCards;
}

QList<W6CardsManager::CardPtr> W6CardsManager::outputCards() const
{
    QMutexLocker locker(&m_lock);
    return m_outputCards;
}

bool W6CardsManager::isEmpty() const
{
    QMutexLocker locker(&m_lock);
    return m_inputCards.isEmpty() && m_outputCards.isEmpty();
}

void W6CardsManager::setInputCards(const QList<CardPtr> &cards)
{
    {
        QMutexLocker locker(&m_lock);
        m_inputCards = cards;
    }
    emit cardsChanged();
}

void W6CardsManager::setOutputCards(const QList<CardPtr> &cards)
{
    {
        QMutexLocker locker(&m_lock);
        m_outputCards = cards;
    }
    emit cardsChanged();
}

bool W6CardsManager::readFromDevice(IW6Func *device)
{
    if (!device)
        return false;
    QList<CardPtr> inputs;
    QList<CardPtr> outputs;
    const QList<CardPtr> cards = device->readCards();
    for (const CardPtr &card : cards) {
        if (card && card->iCardType == InputCard)
            inputs.append(card);
        else if (card && card->iCardType == OutputCard)
            outputs.append(card);
    }
    {
        QMutexLocker locker(&m_lock);
        m_inputCards = inputs;
        m_outputCards = outputs;
    }
    emit cardsChanged();
    return true;
}

void W6CardsManager::modifyPort(const std::shared_ptr<st_W6Port> &port, int kind, bool save)
{
    if (!sendPort(port, kind))
        return;
    replacePort(port, kind == InputCard);
    if (save)
        applyChanges(kind == InputCard ? inputPortsMask : outputPortsMask);
}

bool W6CardsManager::sendPort(const std::shared_ptr<st_W6Port> &port, int kind)
{
    IW6Func *device = W6Manager::instance()->device();
    if (kind == InputCard) {
        const auto input = std::dynamic_pointer_cast<st_W6InputPortInfo>(port);
        if (!input)
            return false;
        if (device)
            device->setInputPort(input->iCard, input->iPort, input->block());
        return true;
    }
    if (kind == OutputCard) {
        const auto output = std::dynamic_pointer_cast<st_W6OutputPortInfo>(port);
        if (!output)
            return false;
        if (!output->bSetValidRect)
            output->m_iValidWidth = output->m_iValidHeight = 0;
        if (device)
            device->setOutputPort(output->iCard, output->iPort, output->block());
        return true;
    }
    return false;
}

bool W6CardsManager::replacePort(const std::shared_ptr<st_W6Port> &port, bool isInput)
{
    if (!port)
        return false;
    bool replaced = false;
    {
        QMutexLocker locker(&m_lock);
        for (const CardPtr &card : isInput ? m_inputCards : m_outputCards) {
            if (!card)
                continue;
            for (std::shared_ptr<st_W6Port> &stored : card->ports)
                if (!replaced && stored && stored->iCard == port->iCard && stored->iPort == port->iPort) {
                    stored = port;
                    replaced = true;
                }
        }
    }
    if (replaced)
        emit cardsChanged();
    return replaced;
}

void W6CardsManager::applyChanges(int mask)
{
    if (IW6Func *device = W6Manager::instance()->device())
        device->applyChanges(mask);
}

std::shared_ptr<st_W6Port> W6CardsManager::findPort(int kind, int card, int port) const
{
    QMutexLocker locker(&m_lock);
    const QList<CardPtr> &cards = kind == InputCard ? m_inputCards : m_outputCards;
    for (const CardPtr &candidate : cards)
        if (candidate && candidate->iCardID == card)
            for (const std::shared_ptr<st_W6Port> &stored : candidate->ports)
                if (stored && stored->iPort == port)
                    return stored;
    return nullptr;
}
