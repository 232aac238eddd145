#include "w6/W6CardsManager.h"

#include "w6/W6Device.h"
#include "w6/W6Manager.h"

#include <QMutexLocker>

W6CardsManager *W6CardsManager::instance()
{
    static W6CardsManager manager;
    return &manager;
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

bool W6CardsManager::readFromDevice(W6Device *device)
{
    if (!device)
        return false;
    QList<CardPtr> inputs;
    QList<CardPtr> outputs;
    for (const CardPtr &card : device->readCards()) {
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
    if (!port || (kind != InputCard && kind != OutputCard))
        return;
    if (W6Device *device = W6Manager::instance()->device())
        device->setPort(kind, *port, save);
    {
        QMutexLocker locker(&m_lock);
        QList<CardPtr> &cards = kind == InputCard ? m_inputCards : m_outputCards;
        CardPtr card;
        for (const CardPtr &candidate : cards)
            if (candidate && candidate->iCardID == port->iCard)
                card = candidate;
        if (!card) {
            card = std::make_shared<st_W6CardInfoStru>();
            card->iCardID = port->iCard;
            cards.append(card);
        }
        bool replaced = false;
        for (std::shared_ptr<st_W6Port> &existing : card->ports)
            if (existing && existing->iPort == port->iPort) {
                existing = port;
                replaced = true;
            }
        if (!replaced)
            card->ports.append(port);
    }
    emit cardsChanged();
}
