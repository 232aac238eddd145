#include "programs/OvAudioMixerManager.h"

#include <QCoreApplication>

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

AudioInfoList OvAudioMixerManager::audioInfo() const
{
    AudioInfoList info;
    AudioInfoList::Slot slot;
    slot.deviceIndex = -1;
    slot.deviceName = QCoreApplication::translate("OvAudioMixerManager", "默认");
    slot.channels = BuiltInChannels;
    info.cardSlots.append(slot);
    return info;
}
