#include "programs/OvAudioMixerManager.h"

int OvAudioMixerManager::channelCount(int) const
{
    return BuiltInChannels;
}

void OvAudioMixerManager::attach(const OvProgramFileItem *item, int card)
{
    if (item)
        m_cards.insert(item, card);
}

void OvAudioMixerManager::detach(const OvProgramFileItem *item)
{
    m_cards.remove(item);
    m_channels.remove(item);
}

bool OvAudioMixerManager::holds(const OvProgramFileItem *item) const
{
    return m_cards.contains(item);
}

void OvAudioMixerManager::setChannels(const OvProgramFileItem *item, const QBitArray &matrix)
{
    if (item)
        m_channels.insert(item, matrix);
}
