#pragma once
// The sound-card mixer as program file items reach it: how many channels a
// card has, which card an item plays on and how its channels are routed.
// The audio-mixer area installs itself; until then the built-in mixer stands
// for one card of 8 channels and only remembers what it was told.
// Main thread only.
#include "programs/AudioInfoList.h"
#include "shell/OvInstalledSeam.h"

#include <QBitArray>
#include <QMap>

class OvProgramFileItem;

class OvAudioMixerManager : public OvInstalledSeam<OvAudioMixerManager>
{
public:
    enum { BuiltInChannels = 8 };
    virtual ~OvAudioMixerManager() = default;

    virtual int channelCount(int card) const;
    virtual void attach(const OvProgramFileItem *item, int card);
    virtual void detach(const OvProgramFileItem *item);
    virtual bool holds(const OvProgramFileItem *item) const;
    virtual void setChannels(const OvProgramFileItem *item, const QBitArray &matrix);
    // Loads the devices and slots again (the built-in mixer has nothing to
    // load).
    virtual void initAudioMixer() {}
    // The devices and slots as another station reads them: the built-in
    // mixer knows no device and stands for one default slot.
    virtual AudioInfoList audioInfo() const;
    // The routing last handed over for the item (empty when none).
    QBitArray channels(const OvProgramFileItem *item) const { return m_channels.value(item); }

private:
    QMap<const OvProgramFileItem *, int> m_cards;
    QMap<const OvProgramFileItem *, QBitArray> m_channels;
};
