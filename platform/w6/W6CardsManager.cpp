#include "w6/W6CardsManager.h"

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

void W6CardsManager::setInputCards(const QList<CardPtr> &cards)
{
    QMutexLocker locker(&m_lock);
    m_inputCards = cards;
}

void W6CardsManager::setOutputCards(const QList<CardPtr> &cards)
{
    QMutexLocker locker(&m_lock);
    m_outputCards = cards;
}
