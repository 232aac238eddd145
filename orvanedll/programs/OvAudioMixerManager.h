#pragma once
// The sound-card mixer as program file items reach it: how many channels a
// card has, which card an item plays on and how its channels are routed,
// and the output devices with the configured sound-card list ("SoundCardData")
// as the audio settings page shows them. The audio feature installs the
// manager over the player core's mixer (features/audio); until then the
// built-in mixer stands for one card of 8 channels, only remembers what it
// was told, has no levels, and lists the output devices SDL reports.
// Main thread only.
#include "programs/AudioInfoList.h"
#include "shell/OvInstalledSeam.h"

#include <QBitArray>
#include <QJsonObject>
#include <QList>
#include <QMap>

class OvProgramFileItem;

class OvAudioMixerManager : public OvInstalledSeam<OvAudioMixerManager>
{
public:
    enum { BuiltInChannels = 8 };
    virtual ~OvAudioMixerManager() = default;

    // The device index of the system's default output, and of no device.
    static constexpr int defaultDevice = -1;
    static constexpr int noDevice = -100;
    static constexpr int defaultChannels = -1;
    static constexpr int maxSoundCards = 256;

    virtual int channelCount(int card) const;
    // The card's device index; noDevice for a card at or beyond the list's
    // end.
    virtual int deviceIndex(int card) const;
    virtual void bindItem(OvProgramFileItem *item, int card);
    virtual void unbindItem(OvProgramFileItem *item);
    virtual bool isItemBound(const OvProgramFileItem *item) const;
    virtual void updateItemChannels(OvProgramFileItem *item, const QBitArray &matrix);
    // The first card's two output levels (0 to 90); false, with nothing
    // written, when there is no card to measure.
    virtual bool outputLevels(int &left, int &right);
    // Mute and volume (0 to 100) of every open card.
    virtual void setMute(bool mute);
    virtual void setVolume(int volume);
    // Closes every open card; the next operation starts again.
    virtual void closeAudioMixer();
    // The first call lists the output devices and reads the stored
    // sound-card list, puts every record that names no present device back
    // to none, and stores the list again; later calls do nothing.
    virtual void initAudioMixer();
    // The output devices by index (0 and above in enumeration order, -1 the
    // system default output when there is one); empty before
    // initAudioMixer.
    QMap<int, AudioInfoList::Device> audioDevices() const { return m_devices; }
    // Whether the system reports a default output (true until initAudioMixer
    // has looked).
    bool hasDefaultDevice() const { return m_hasDefault; }
    // The configured sound cards (index, device name, channels), never
    // empty once initialised.
    QList<AudioInfoList::Slot> soundCardSlots() const { return m_soundCards; }
    // {"SoundCardList": [{"iIndex", "deviceName", "channels"}, ...]} in list
    // order.
    static QJsonObject soundCardsToJson(const QList<AudioInfoList::Slot> &cards);
    // The records of such an object; records that are not objects are left
    // out, missing fields read as none, and no more than maxSoundCards are
    // read (the list comes from a settings file another station may write).
    static QList<AudioInfoList::Slot> soundCardsFromJson(const QJsonObject &object);
    // The devices and slots as another station reads them: the built-in
    // mixer knows no device and stands for one default slot.
    virtual AudioInfoList audioInfo() const;
    // The routing last handed over for the item (empty when none).
    QBitArray channels(const OvProgramFileItem *item) const { return m_channels.value(item); }

protected:
    static QString noneText();
    static QString defaultText();

    // The output devices the system lists now (SDL's), with their default
    // flags.
    virtual QMap<int, AudioInfoList::Device> outputDevices() const;

    bool m_hasDefault = true;
    QMap<int, AudioInfoList::Device> m_devices;
    QList<AudioInfoList::Slot> m_soundCards;

private:
    void readSoundCards();
    bool isPresent(const AudioInfoList::Slot &card) const;

    bool m_initialised = false;
    QMap<const OvProgramFileItem *, int> m_cards;
    QMap<const OvProgramFileItem *, QBitArray> m_channels;
};
