#pragma once
// The sound-card mixer over the player core's audio mixer: one output stream
// per device that a sound-card slot names (or an item asks for), every
// program file item's core object bound to the stream of its slot's device
// with a 32 x 32 routing matrix, global mute and volume on every open
// device, and the slot list kept in "SoundCardData". It follows settings
// changes (bus 1102), forgets items that leave their layer (1261) and
// announces slot changes (3401).
//
// Without a mixer (the player core not loaded) it stays uninitialised and
// answers as the built-in mixer does: 8 channels, no levels, nothing bound.
// Main thread only; the core mixes on its own thread.
#include "programs/OvAudioMixerManager.h"

#include <QList>
#include <QMap>
#include <QObject>

#include <array>
#include <functional>

struct IOrvaneAudioMixer;
struct IOrvaneMedia;

class OvCoreAudioMixerManager : public QObject, public OvAudioMixerManager
{
public:
    enum Message { SettingsChanged = 1102, FileLeftLayer = 1261, SlotsChanged = 3401 };
    // The largest stream the core opens, and the routing matrix's side.
    static constexpr int mostStreamChannels = 8;
    static constexpr int matrixSide = 32;
    static constexpr int playListType = 0x400;
    using Matrix = std::array<std::array<float, matrixSide>, matrixSide>;
    // Gives the player core's mixer, or null. The mixer is the player
    // object's and lives as long as it: the manager takes no reference.
    using MixerSource = std::function<IOrvaneAudioMixer *()>;

    // The mixer of the player object the loader holds.
    OvCoreAudioMixerManager();
    explicit OvCoreAudioMixerManager(MixerSource source);
    ~OvCoreAudioMixerManager() override;

    // Route (row = source channel, column = output channel) for bit
    // (column + channels x row); rows and columns beyond the matrix are
    // left out.
    static Matrix routingMatrix(const QBitArray &bits, int channels);

    void initAudioMixer() override;
    void closeAudioMixer() override;
    bool isInitialised() const { return m_ready; }
    int channelCount(int card) const override;
    int deviceIndex(int card) const override;
    void bindItem(OvProgramFileItem *item, int card) override;
    void updateItemChannels(OvProgramFileItem *item, const QBitArray &bits) override;
    void unbindItem(OvProgramFileItem *item) override;
    bool isItemBound(const OvProgramFileItem *item) const override;
    bool outputLevels(int &left, int &right) override;
    void setMute(bool mute) override;
    void setVolume(int volume) override;
    AudioInfoList audioInfo() const override;
    // The devices whose stream is open (none, -100, counts as open).
    QList<int> openDevices() const { return m_open.keys(); }

protected:
    void customEvent(QEvent *event) override;

private:
    using CoreUsers = QMap<IOrvaneMedia *, QList<OvProgramFileItem *>>;
    struct Binding
    {
        int device = noDevice;
        IOrvaneMedia *core = nullptr;
    };

    bool ensureReady() const;
    void loadDevices(int count);
    QList<AudioInfoList::Slot> readSlots() const;
    bool slotPasses(const AudioInfoList::Slot &slot, int count) const;
    void checkSlots(int count);
    bool openDevice(int device, int card);
    void applyRouting(OvProgramFileItem *item, int device, const QBitArray &bits);
    void cancelCoreBinding(OvProgramFileItem *item, IOrvaneMedia *core);
    QList<OvProgramFileItem *> itemsOn(int device) const;
    // Unbinds the device's items and closes its stream; gives the items.
    QList<OvProgramFileItem *> closeDevice(int device);
    void applySlotChange();
    void rebindItems(const QList<OvProgramFileItem *> &items, int card);

    MixerSource m_source;
    IOrvaneAudioMixer *m_mixer = nullptr;
    bool m_ready = false;
    bool m_subscribed = false;
    QMap<int, CoreUsers> m_open;
    QMap<OvProgramFileItem *, Binding> m_bound;
};
