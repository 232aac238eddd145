#include "programs/OvAudioMixerManager.h"

#include "ovconfig/OvConfiger.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <SDL.h>

#include <utility>

namespace {
const QString soundCardKey = QStringLiteral("SoundCardData");
const QString listKey = QStringLiteral("SoundCardList");

}

QString OvAudioMixerManager::noneText()
{
    return QCoreApplication::translate("OvAudioMixerManager", "无");
}

QString OvAudioMixerManager::defaultText()
{
    return QCoreApplication::translate("OvAudioMixerManager", "默认");
}

namespace {
AudioInfoList::Slot card(int index, const QString &name, int channels = OvAudioMixerManager::defaultChannels)
{
    return AudioInfoList::Slot::of(index, name, channels);
}
}

int OvAudioMixerManager::channelCount(int) const
{
    return BuiltInChannels;
}

int OvAudioMixerManager::deviceIndex(int card) const
{
    return card >= 0 && card < m_soundCards.size() ? m_soundCards.at(card).deviceIndex : int(noDevice);
}

void OvAudioMixerManager::bindItem(OvProgramFileItem *item, int card)
{
    if (item)
        m_cards.insert(item, card);
}

void OvAudioMixerManager::unbindItem(OvProgramFileItem *item)
{
    m_cards.remove(item);
    m_channels.remove(item);
}

bool OvAudioMixerManager::isItemBound(const OvProgramFileItem *item) const
{
    return m_cards.contains(item);
}

void OvAudioMixerManager::updateItemChannels(OvProgramFileItem *item, const QBitArray &matrix)
{
    if (item)
        m_channels.insert(item, matrix);
}

bool OvAudioMixerManager::outputLevels(int &, int &)
{
    return false;
}

void OvAudioMixerManager::setMute(bool) {}

void OvAudioMixerManager::setVolume(int) {}

void OvAudioMixerManager::closeAudioMixer()
{
    m_initialised = false;
    m_cards.clear();
    m_channels.clear();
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

QMap<int, AudioInfoList::Device> OvAudioMixerManager::outputDevices() const
{
    QMap<int, AudioInfoList::Device> devices;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return devices;
    char *defaultName = nullptr;
    SDL_AudioSpec defaultSpec{};
    const bool reportsDefault = SDL_GetDefaultAudioInfo(&defaultName, &defaultSpec, 0) == 0;
    const int count = SDL_GetNumAudioDevices(0);
    for (int i = 0; i < count; ++i) {
        AudioInfoList::Device device;
        device.name = QString::fromUtf8(SDL_GetAudioDeviceName(i, 0));
        SDL_AudioSpec spec{};
        device.channels = SDL_GetAudioDeviceSpec(i, 0, &spec) == 0 ? spec.channels : 2;
        device.isDefault = reportsDefault && defaultName && device.name == QString::fromUtf8(defaultName);
        devices.insert(i, device);
    }
    if (reportsDefault) {
        AudioInfoList::Device system;
        system.name = defaultName ? QString::fromUtf8(defaultName) : defaultText();
        system.channels = defaultSpec.channels;
        system.isDefault = true;
        devices.insert(defaultDevice, system);
    }
    SDL_free(defaultName);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return devices;
}

void OvAudioMixerManager::initAudioMixer()
{
    if (std::exchange(m_initialised, true))
        return;
    m_devices = outputDevices();
    m_hasDefault = m_devices.contains(defaultDevice);
    readSoundCards();
}

bool OvAudioMixerManager::isPresent(const AudioInfoList::Slot &card) const
{
    if (card.deviceIndex == noDevice)
        return card.deviceName == noneText();
    if (card.deviceIndex == defaultDevice)
        return m_hasDefault;
    return card.deviceIndex >= 0 && m_devices.contains(card.deviceIndex)
           && m_devices[card.deviceIndex].name == card.deviceName;
}

void OvAudioMixerManager::readSoundCards()
{
    OvConfiger *store = OvConfiger::instance();
    m_soundCards = soundCardsFromJson(QJsonDocument::fromJson(store->getConfigByteArray(soundCardKey)).object());
    if (m_soundCards.isEmpty())
        for (int n = 1; n <= 3; ++n) {
            const QString index = QStringLiteral("SoundCard%1Index").arg(n), name = QStringLiteral("SoundCard%1Name").arg(n);
            if (store->isStored(index))
                m_soundCards.append(card(store->getConfigInt(index), store->stringValue(name)));
        }
    if (m_soundCards.isEmpty())
        m_soundCards.append(card(noDevice, noneText()));
    bool anyDevice = false;
    for (AudioInfoList::Slot &record : m_soundCards) {
        if (!isPresent(record))
            record = card(noDevice, noneText());
        anyDevice = anyDevice || record.deviceIndex != noDevice;
    }
    if (!anyDevice && m_hasDefault)
        m_soundCards[0] = card(defaultDevice, defaultText());
    store->setConfigValue(soundCardKey, QJsonDocument(soundCardsToJson(m_soundCards)).toJson(QJsonDocument::Compact));
}

QJsonObject OvAudioMixerManager::soundCardsToJson(const QList<AudioInfoList::Slot> &cards)
{
    QJsonArray list;
    for (const AudioInfoList::Slot &slot : cards)
        list.append(QJsonObject{{QStringLiteral("iIndex"), slot.deviceIndex},
                                {QStringLiteral("deviceName"), slot.deviceName},
                                {QStringLiteral("channels"), slot.channels}});
    return QJsonObject{{listKey, list}};
}

QList<AudioInfoList::Slot> OvAudioMixerManager::soundCardsFromJson(const QJsonObject &object)
{
    QList<AudioInfoList::Slot> cards;
    for (const QJsonValue &entry : object.value(listKey).toArray()) {
        if (cards.size() == maxSoundCards)
            break;
        if (!entry.isObject())
            continue;
        const QJsonObject record = entry.toObject();
        cards.append(card(record.value(QStringLiteral("iIndex")).toInt(noDevice),
                          record.value(QStringLiteral("deviceName")).toString(),
                          record.value(QStringLiteral("channels")).toInt(defaultChannels)));
    }
    return cards;
}
