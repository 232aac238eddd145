#include "features/audio/OvCoreAudioMixerManager.h"

#include "logging/OvLogging.h"
#include "media/OvVideoPlayerLoader.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "programs/OvProgramFileItem.h"

#include "interfaces/AudioDeviceInfo.h"
#include "interfaces/IOrvaneAudioMixer.h"
#include "interfaces/IOrvanePlaylist.h"

#include <QJsonDocument>
#include <QSet>
#include <QStringList>

namespace CoreAudioMixer {

const QString slotsKey = QStringLiteral("SoundCardData");

IOrvaneAudioMixer *loaderMixer()
{
    IVideoPlayerCOM *player = OvVideoPlayerLoader::instance()->player();
    IOrvaneAudioMixer *mixer = nullptr;
    if (!player || FAILED(player->GetAudioMixer(&mixer)))
        return nullptr;
    return mixer;
}

QString takeText(BSTR text)
{
    const QString result = text ? QString::fromWCharArray(text) : QString();
    if (text)
        SysFreeString(text);
    return result;
}

} // namespace CoreAudioMixer

OvCoreAudioMixerManager::OvCoreAudioMixerManager() : OvCoreAudioMixerManager(CoreAudioMixer::loaderMixer) {}

OvCoreAudioMixerManager::OvCoreAudioMixerManager(MixerSource source) : m_source(std::move(source))
{
    AudioInfoList::registerMetaType();
    OvMsgEngine::instance()->subscribe(this, SettingsChanged);
    OvMsgEngine::instance()->subscribe(this, FileLeftLayer);
}

OvCoreAudioMixerManager::~OvCoreAudioMixerManager()
{
    // The application's exit hooks run after the released singletons went,
    // the bus among them: there is nothing left to leave then.
    if (OvMsgEngine *bus = OvMsgEngine::existing()) {
        bus->unsubscribe(this, SettingsChanged);
        bus->unsubscribe(this, FileLeftLayer);
    }
}

OvCoreAudioMixerManager::Matrix OvCoreAudioMixerManager::routingMatrix(const QBitArray &bits, int channels)
{
    Matrix matrix{};
    if (channels <= 0)
        return matrix;
    const int rows = qMin(bits.size() / channels, int(matrixSide));
    const int columns = qMin(channels, int(matrixSide));
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            matrix[row][column] = bits.testBit(column + channels * row) ? 1.0f : 0.0f;
    return matrix;
}

// ------------------------------------------------------------ start and end

bool OvCoreAudioMixerManager::ensureReady() const
{
    if (!m_ready)
        const_cast<OvCoreAudioMixerManager *>(this)->initAudioMixer();
    return m_ready && m_mixer;
}

void OvCoreAudioMixerManager::initAudioMixer()
{
    if (m_ready)
        return;
    if (!m_mixer)
        m_mixer = m_source ? m_source() : nullptr;
    // The player core is not there (yet): stay uninitialised, so a later
    // operation looks again.
    if (!m_mixer)
        return;
    qCInfo(lcOrvane) << "OvAudioMixerManager::initAudioMixer start";
    int32_t count = 0;
    if (m_mixer->GetDeviceCount(&count) != 0 || count < 0)
        count = 0;
    m_ready = true;
    m_soundCards = readSlots();
    loadDevices(count);
    checkSlots(count);
    OvConfiger::instance()->setConfigValue(
        CoreAudioMixer::slotsKey, QJsonDocument(soundCardsToJson(m_soundCards)).toJson(QJsonDocument::Compact));
    for (int card = 0; card < m_soundCards.size(); ++card)
        if (!m_open.contains(m_soundCards.at(card).deviceIndex))
            openDevice(m_soundCards.at(card).deviceIndex, card);
    qCInfo(lcOrvane) << "OvAudioMixerManager::initAudioMixer end";
}

void OvCoreAudioMixerManager::loadDevices(int count)
{
    m_devices.clear();
    auto readDevice = [this](int index, AudioInfoList::Device &device) {
        AudioDeviceInfo info{};
        if (m_mixer->GetDeviceInfo(index, &info) != 0)
            return false;
        CoreAudioMixer::takeText(info.identifier);
        device.name = CoreAudioMixer::takeText(info.name);
        device.channels = info.channels;
        device.isDefault = info.isDefault != 0;
        return true;
    };
    for (int index = 0; index < count; ++index) {
        AudioInfoList::Device device;
        if (readDevice(index, device))
            m_devices.insert(index, device);
    }
    AudioInfoList::Device system;
    m_hasDefault = count > 0 && readDevice(defaultDevice, system);
    if (m_hasDefault) {
        system.isDefault = false;
        m_devices.insert(defaultDevice, system);
    }
}

QList<AudioInfoList::Slot> OvCoreAudioMixerManager::readSlots() const
{
    OvConfiger *store = OvConfiger::instance();
    // A missing or damaged document reads as no slot.
    return soundCardsFromJson(QJsonDocument::fromJson(store->getConfigByteArray(CoreAudioMixer::slotsKey)).object());
}

bool OvCoreAudioMixerManager::slotPasses(const AudioInfoList::Slot &slot, int count) const
{
    if (slot.deviceIndex >= count)
        return false;
    if (slot.deviceIndex == defaultDevice)
        return slot.deviceName == defaultText() && m_hasDefault;
    if (slot.deviceIndex == noDevice)
        return slot.deviceName == noneText();
    return slot.deviceIndex >= 0 && m_devices.contains(slot.deviceIndex)
           && m_devices.value(slot.deviceIndex).name == slot.deviceName;
}

void OvCoreAudioMixerManager::checkSlots(int count)
{
    OvConfiger *store = OvConfiger::instance();
    if (m_soundCards.isEmpty())
        for (int n = 1; n <= 3; ++n)
            m_soundCards.append(AudioInfoList::Slot::of(store->getConfigInt(QStringLiteral("SoundCard%1Index").arg(n)),
                                                         store->stringValue(QStringLiteral("SoundCard%1Name").arg(n)),
                                                         defaultChannels));
    bool allNone = true;
    for (AudioInfoList::Slot &slot : m_soundCards) {
        if (!slotPasses(slot, count))
            slot = AudioInfoList::Slot::of(noDevice, noneText(), defaultChannels);
        allNone = allNone && slot.deviceIndex == noDevice;
    }
    if (count > 0 && allNone) {
        m_soundCards[0].deviceIndex = defaultDevice;
        m_soundCards[0].deviceName = defaultText();
    }
}

void OvCoreAudioMixerManager::closeAudioMixer()
{
    m_ready = false;
    qCInfo(lcOrvane) << "OvAudioMixerManager::closeAudioMixer start";
    if (m_mixer) {
        for (int device : m_open.keys())
            if (device != noDevice)
                m_mixer->OutputStreamClose(device);
        m_mixer = nullptr;
    }
    m_soundCards.clear();
    m_open.clear();
    m_bound.clear();
    m_devices.clear();
    qCInfo(lcOrvane) << "OvAudioMixerManager::closeAudioMixer end";
}

// ------------------------------------------------------------ slots

int OvCoreAudioMixerManager::channelCount(int card) const
{
    if (!ensureReady() || card < 0 || card >= m_soundCards.size())
        return mostStreamChannels;
    int channels = m_soundCards.at(card).channels;
    if (channels == defaultChannels) {
        const int device = deviceIndex(card);
        channels = device != noDevice && m_devices.contains(device) ? m_devices.value(device).channels
                                                                     : int(mostStreamChannels);
    }
    // The routing has 32 output columns: a slot or device that claims more
    // is read as the plain 8 (the core's stream itself carries at most 8).
    return channels <= 0 || channels > matrixSide ? int(mostStreamChannels) : channels;
}

int OvCoreAudioMixerManager::deviceIndex(int card) const
{
    ensureReady();
    return card >= 0 && card < m_soundCards.size() ? m_soundCards.at(card).deviceIndex : int(noDevice);
}

bool OvCoreAudioMixerManager::openDevice(int device, int card)
{
    if (device != noDevice && (!m_mixer || m_mixer->OutputStreamOpenWithChannels(device, qMin(channelCount(card), int(mostStreamChannels))) != 0))
        return false;
    m_open.insert(device, CoreUsers());
    if (device != noDevice) {
        OvConfiger *store = OvConfiger::instance();
        m_mixer->OutputSetMute(device, store->getConfigBool(QStringLiteral("Mute")) ? 1 : 0);
        // A station that never stored a volume plays at full volume, not
        // silently.
        const QString volume = QStringLiteral("Volume");
        m_mixer->OutputSetVolume(device, store->isStored(volume) ? qBound(0, store->getConfigInt(volume), 100) : 100);
    }
    return true;
}

// ------------------------------------------------------------ items

void OvCoreAudioMixerManager::bindItem(OvProgramFileItem *item, int card)
{
    if (!item || !ensureReady())
        return;
    IOrvaneMedia *core = item->coreObj();
    const int device = deviceIndex(card);
    unbindItem(item);
    if (!m_open.contains(device) && !openDevice(device, card))
        return;
    QList<OvProgramFileItem *> &users = m_open[device][core];
    if (!users.contains(item))
        users.append(item);
    m_bound.insert(item, Binding{device, core});
    applyRouting(item, device, item->record().soundChannelArray);
}

void OvCoreAudioMixerManager::updateItemChannels(OvProgramFileItem *item, const QBitArray &bits)
{
    if (!item || !ensureReady())
        return;
    const int device = deviceIndex(item->record().soundCard);
    const Binding binding = m_bound.value(item);
    if (m_bound.contains(item) && binding.device == device)
        applyRouting(item, device, bits);
}

void OvCoreAudioMixerManager::applyRouting(OvProgramFileItem *item, int device, const QBitArray &bits)
{
    IOrvaneMedia *core = m_bound.value(item).core;
    if (device == noDevice || !core || !m_open.value(device).value(core).contains(item))
        return;
    const Matrix matrix = routingMatrix(bits, channelCount(item->record().soundCard));
    if (item->mediaType() == playListType)
        static_cast<IOrvanePlaylist *>(core)->BindAudioDevice(device, matrix[0].data());
    else
        m_mixer->InputBindOutputStream(core, device, reinterpret_cast<const float(*)[matrixSide]>(matrix.data()));
}

void OvCoreAudioMixerManager::unbindItem(OvProgramFileItem *item)
{
    if (!item || !m_bound.contains(item))
        return;
    const Binding binding = m_bound.take(item);
    auto device = m_open.find(binding.device);
    if (device == m_open.end())
        return;
    auto users = device->find(binding.core);
    if (users == device->end())
        return;
    users->removeAll(item);
    if (!users->isEmpty())
        return;
    if (binding.device != noDevice)
        cancelCoreBinding(item, binding.core);
    device->erase(users);
}

void OvCoreAudioMixerManager::cancelCoreBinding(OvProgramFileItem *item, IOrvaneMedia *core)
{
    if (!core || !m_mixer)
        return;
    if (item->mediaType() == playListType)
        static_cast<IOrvanePlaylist *>(core)->CancelBindAudioDevice();
    else
        m_mixer->InputCancelBind(core);
}

bool OvCoreAudioMixerManager::isItemBound(const OvProgramFileItem *item) const
{
    return m_bound.contains(const_cast<OvProgramFileItem *>(item));
}

// ------------------------------------------------------------ whole cards

bool OvCoreAudioMixerManager::outputLevels(int &left, int &right)
{
    if (!ensureReady() || m_soundCards.isEmpty() || m_soundCards.first().deviceIndex == noDevice)
        return false;
    int16_t levels[2] = {0, 0};
    if (m_mixer->GetOutputLevels(m_soundCards.first().deviceIndex, levels) != 0)
        return false;
    left = levels[0];
    right = levels[1];
    return true;
}

void OvCoreAudioMixerManager::setMute(bool mute)
{
    if (!ensureReady())
        return;
    OvConfiger *store = OvConfiger::instance();
    // The display process stays silent while its click-to-play page covers
    // the output.
    if (store->stringValue(QStringLiteral("ExeName")) == QLatin1String("Display")
        && store->getConfigBool(QStringLiteral("RT_VisibleClickPlayPage"))
        && !store->getConfigBool(QStringLiteral("OutputTop")))
        mute = true;
    for (int device : m_open.keys())
        if (device != noDevice)
            m_mixer->OutputSetMute(device, mute ? 1 : 0);
}

void OvCoreAudioMixerManager::setVolume(int volume)
{
    if (!ensureReady())
        return;
    for (int device : m_open.keys())
        if (device != noDevice)
            m_mixer->OutputSetVolume(device, qBound(0, volume, 100));
}

AudioInfoList OvCoreAudioMixerManager::audioInfo() const
{
    ensureReady();
    AudioInfoList info;
    info.devices = m_devices;
    info.cardSlots = m_soundCards;
    return info;
}

// ------------------------------------------------------------ bus

void OvCoreAudioMixerManager::customEvent(QEvent *event)
{
    if (int(event->type()) == FileLeftLayer) {
        if (auto *data = dynamic_cast<OvDataEvent *>(event))
            unbindItem(static_cast<OvProgramFileItem *>(data->data()));
        return;
    }
    if (int(event->type()) != SettingsChanged)
        return;
    const auto *message = dynamic_cast<OvAnyDataEvent *>(event);
    const QStringList *keys = message ? message->valueAs<QStringList>() : nullptr;
    if (keys && keys->contains(CoreAudioMixer::slotsKey) && m_ready)
        applySlotChange();
}

QList<OvProgramFileItem *> OvCoreAudioMixerManager::itemsOn(int device) const
{
    QList<OvProgramFileItem *> items;
    for (const QList<OvProgramFileItem *> &users : m_open.value(device))
        items << users;
    return items;
}

QList<OvProgramFileItem *> OvCoreAudioMixerManager::closeDevice(int device)
{
    const QList<OvProgramFileItem *> items = itemsOn(device);
    for (OvProgramFileItem *item : items)
        unbindItem(item);
    if (device == noDevice || m_mixer->OutputStreamClose(device) == 0)
        m_open.remove(device);
    return items;
}

void OvCoreAudioMixerManager::applySlotChange()
{
    const QList<AudioInfoList::Slot> old = m_soundCards;
    m_soundCards = readSlots();
    QSet<int> named;
    for (const AudioInfoList::Slot &slot : m_soundCards)
        named.insert(slot.deviceIndex);
    // Items to set again, by the slot they go back to.
    QMap<int, QList<OvProgramFileItem *>> moved;
    QList<OvProgramFileItem *> orphans;
    QList<OvProgramFileItem *> reopened;
    for (int card = 0; card < old.size(); ++card) {
        const int before = old.at(card).deviceIndex;
        if (card >= m_soundCards.size()) {
            orphans << itemsOn(before);
            continue;
        }
        const AudioInfoList::Slot &now = m_soundCards.at(card);
        if (now.deviceIndex == before && now.channels == old.at(card).channels)
            continue;
        // Only the items of this slot move; a device that another slot still
        // names keeps its stream and its other items.
        for (OvProgramFileItem *item : itemsOn(before))
            if (item->record().soundCard == card)
                moved[card] << item;
        if (before == noDevice)
            continue;
        for (OvProgramFileItem *item : moved.value(card))
            unbindItem(item);
        // A device that stays named by another slot keeps its stream, unless
        // this slot reopens it with another channel count: then every item
        // on it is bound again once it is open.
        if (!named.contains(before) || now.deviceIndex == before)
            reopened << closeDevice(before);
    }
    for (int card = 0; card < m_soundCards.size(); ++card)
        if (!m_open.contains(m_soundCards.at(card).deviceIndex))
            openDevice(m_soundCards.at(card).deviceIndex, card);
    for (auto group = moved.cbegin(); group != moved.cend(); ++group)
        rebindItems(group.value(), group.key());
    rebindItems(orphans, 0);
    for (OvProgramFileItem *item : reopened)
        if (!isItemBound(item))
            bindItem(item, item->record().soundCard);
    for (int device : m_open.keys()) {
        bool unused = true;
        for (const QList<OvProgramFileItem *> &users : m_open.value(device))
            unused = unused && users.isEmpty();
        if (device != noDevice && !named.contains(device) && unused && m_mixer->OutputStreamClose(device) == 0)
            m_open.remove(device);
    }
    OvMsgEngine::instance()->sendMessage(SlotsChanged, std::any());
}

void OvCoreAudioMixerManager::rebindItems(const QList<OvProgramFileItem *> &items, int card)
{
    // The routing stays where it still fits the slot's channels; otherwise
    // the slot's identity routing that setSoundCard gives is kept, so the
    // file goes on sounding on the new device.
    for (OvProgramFileItem *item : items) {
        const QBitArray routing = item->record().soundChannelArray;
        item->setSoundCard(card, false);
        if (routing.size() == item->record().soundChannelArray.size())
            item->setSoundChannels(routing, false);
    }
}
