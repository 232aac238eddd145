#pragma once
// The sound-card mixer as program file items reach it: how many channels a
// card has, which card an item plays on and how its channels are routed,
// and the output devices with the configured sound-card list ("SoundCardData")
// as the audio settings page shows them. The audio-mixer area installs
// itself; until then the built-in mixer stands for one card of 8 channels,
// only remembers what it was told, and lists the output devices SDL reports.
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
    virtual void attach(const OvProgramFileItem *item, int card);
    virtual void detach(const OvProgramFileItem *item);
    virtual bool holds(const OvProgramFileItem *item) const;
    virtual void setChannels(const OvProgramFileItem *item, const QBitArray &matrix);
    // The first call lists the output devices and reads the stored
    // sound-card list, puts every record that names no present device back
    // to none, and stores the list again; later calls do nothing.
    virtual void initAudioMixer();
    // The output devices by index (0 and above in enumeration order, -1 the
    // system default output when there is one); empty before
    // initAudioMixer.
    QMap<int, AudioInfoList::Device> deviceTable() const { return m_devices; }
    // Whether the system reports a default output (true until initAudioMixer
    // has looked).
    bool hasDefaultDevice() const { return m_hasDefault; }
    // The configured sound cards (index, device name, channels), never
    // empty once initialised.
    QList<AudioInfoList::Slot> soundCardList() const { return m_soundCards; }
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
    // The output devices the system lists now (SDL's), with their default
    // flags.
    virtual QMap<int, AudioInfoList::Device> outputDevices() const;

private:
    void readSoundCards();
    bool isPresent(const AudioInfoList::Slot &card) const;

    bool m_initialised = false;
    bool m_hasDefault = true;
    QMap<int, AudioInfoList::Device> m_devices;
    QList<AudioInfoList::Slot> m_soundCards;
    QMap<const OvProgramFileItem *, int> m_cards;
    QMap<const OvProgramFileItem *, QBitArray> m_channels;
};
