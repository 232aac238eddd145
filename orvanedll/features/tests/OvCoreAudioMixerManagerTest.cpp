// The sound-card mixer over a recording player-core mixer: the stored slots
// checked against the devices, each slot's channel count, the routing
// matrix, items sharing a core object, settings changes, the global mute
// and volume, the levels of the first card, the table another station reads
// and the neutral answers without a mixer.
#include "RecordingAudioMixer.h"

#include "features/audio/OvCoreAudioMixerManager.h"
#include "programs/AudioInfoList.h"
#include "programs/OvProgramFileItem.h"

#include "support/OvBusRecorder.h"
#include "support/OvScopedSetting.h"
#include "support/OvStandInFileRender.h"

#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <memory>

namespace CoreAudioMixerCases {

using AudioMixerTest::RecordingAudioMixer;

const QString none = QStringLiteral("无");
const QString system = QStringLiteral("默认");

QByteArray slotsJson(const QList<AudioInfoList::Slot> &cards)
{
    return QJsonDocument(OvAudioMixerManager::soundCardsToJson(cards)).toJson(QJsonDocument::Compact);
}

AudioInfoList::Slot slot(int device, const QString &name, int channels)
{
    return AudioInfoList::Slot::of(device, name, channels);
}

bool sameSlots(const QList<AudioInfoList::Slot> &a, const QList<AudioInfoList::Slot> &b)
{
    return slotsJson(a) == slotsJson(b);
}

// A mixer with four devices ("A" 2 channels, "B" 8, "C" 2, "D" 6) and the
// settings the manager reads cleared for the test.
class MixerSuite : public ::testing::Test
{
protected:
    MixerSuite()
        : m_data(QStringLiteral("SoundCardData"), QByteArray()), m_mute(QStringLiteral("Mute"), false),
          m_volume(QStringLiteral("Volume"), 70)
    {
        mixer.devices = {{QStringLiteral("A"), 2}, {QStringLiteral("B"), 8}, {QStringLiteral("C"), 2},
                         {QStringLiteral("D"), 6}};
        for (int n = 1; n <= 3; ++n) {
            OvConfiger::instance()->removeConfigValue(QStringLiteral("SoundCard%1Index").arg(n));
            OvConfiger::instance()->removeConfigValue(QStringLiteral("SoundCard%1Name").arg(n));
        }
    }
    ~MixerSuite() override
    {
        OvAudioMixerManager::install(nullptr);
        for (OvStandInFileRender *core : m_cores)
            core->Release();
    }

    void storeSlots(const QList<AudioInfoList::Slot> &cards)
    {
        OvConfiger::instance()->setConfigValue(QStringLiteral("SoundCardData"), slotsJson(cards));
    }
    // Installed, as the product does, so items reach it through their own
    // setters.
    std::unique_ptr<OvCoreAudioMixerManager> makeManager()
    {
        auto manager = std::make_unique<OvCoreAudioMixerManager>([this] { return &mixer; });
        OvAudioMixerManager::install(manager.get());
        return manager;
    }
    // Binds the two items to their slots and forgets the calls that made.
    void bindBoth(OvCoreAudioMixerManager &manager, OvProgramFileItem *first, OvProgramFileItem *second)
    {
        manager.bindItem(first, first->record().soundCard);
        manager.bindItem(second, second->record().soundCard);
        mixer.calls.clear();
        mixer.binds.clear();
        mixer.cancels.clear();
    }
    // Stores new slots and announces the change as the settings command
    // does.
    void changeSlots(const QList<AudioInfoList::Slot> &cards,
                     const QStringList &keys = {QStringLiteral("SoundCardData")})
    {
        storeSlots(cards);
        OvMsgEngine::instance()->sendMessage(OvCoreAudioMixerManager::SettingsChanged, keys, false);
    }
    IOrvaneMedia *newCore()
    {
        m_cores << new OvStandInFileRender();
        return m_cores.last();
    }
    // A program file on the card with the routing bits given.
    std::unique_ptr<OvProgramFileItem> newItem(IOrvaneMedia *core, int card, const QBitArray &bits)
    {
        st_ProgramFileInfoStru record;
        record.soundCard = card;
        record.soundChannelArray = bits;
        return std::make_unique<OvProgramFileItem>(record, core);
    }
    static QBitArray bitsOf(std::initializer_list<int> values)
    {
        QBitArray bits(int(values.size()));
        int i = 0;
        for (int value : values)
            bits.setBit(i++, value != 0);
        return bits;
    }

    RecordingAudioMixer mixer;

private:
    OvScopedSetting m_data;
    OvScopedSetting m_mute;
    OvScopedSetting m_volume;
    QList<OvStandInFileRender *> m_cores;
};

TEST_F(MixerSuite, StoredSlotsAreCheckedAgainstTheDevicesAndWrittenBack)
{
    struct Case
    {
        const char *what;
        QByteArray stored;  // "legacy" for the three older keys only
        QList<AudioInfoList::Slot> expected;
        QStringList opens;
    };
    const QList<Case> cases = {
        {"older keys naming device 0", "legacy",
         {slot(0, "A", -1), slot(-100, none, -1), slot(-100, none, -1)}, {"open 0 2"}},
        {"a device renamed since", slotsJson({slot(0, "Old", 2), slot(1, "B", 8)}),
         {slot(-100, none, -1), slot(1, "B", 8)}, {"open 1 8"}},
        {"every slot gone: slot 0 takes the default", slotsJson({slot(2, "Gone", 2), slot(9, "Z", 2)}),
         {slot(-1, system, -1), slot(-100, none, -1)}, {"open -1 2"}},
        {"a damaged document reads as no slot", "{\"SoundCardList\": [",
         {slot(-1, system, -1), slot(-100, none, -1), slot(-100, none, -1)}, {"open -1 2"}},
        {"default and none kept as they stand", slotsJson({slot(-1, system, 2), slot(-100, none, 8)}),
         {slot(-1, system, 2), slot(-100, none, 8)}, {"open -1 2"}},
    };
    for (const Case &c : cases) {
        mixer.calls.clear();
        if (c.stored == "legacy") {
            OvConfiger::instance()->setConfigValue(QStringLiteral("SoundCardData"), QByteArray());
            OvConfiger::instance()->setConfigValue(QStringLiteral("SoundCard1Index"), 0);
            OvConfiger::instance()->setConfigValue(QStringLiteral("SoundCard1Name"), QStringLiteral("A"));
        } else {
            OvConfiger::instance()->setConfigValue(QStringLiteral("SoundCardData"), c.stored);
        }
        auto manager = makeManager();
        manager->initAudioMixer();
        EXPECT_TRUE(sameSlots(manager->soundCardSlots(), c.expected)) << c.what;
        EXPECT_EQ(OvConfiger::instance()->getConfigByteArray(QStringLiteral("SoundCardData")), slotsJson(c.expected))
            << c.what;
        QStringList opens = mixer.calls.filter(QStringLiteral("open"));
        EXPECT_EQ(opens, c.opens) << c.what;
        EXPECT_TRUE(mixer.calls.contains(QStringLiteral("mute %1 0").arg(c.opens.first().section(' ', 1, 1))))
            << c.what;
        EXPECT_TRUE(mixer.calls.contains(QStringLiteral("volume %1 70").arg(c.opens.first().section(' ', 1, 1))))
            << c.what;
        OvConfiger::instance()->removeConfigValue(QStringLiteral("SoundCard1Index"));
        OvConfiger::instance()->removeConfigValue(QStringLiteral("SoundCard1Name"));
        manager->closeAudioMixer();
    }
}

TEST_F(MixerSuite, ChannelCountOfEachSlot)
{
    mixer.devices << RecordingAudioMixer::Device{QStringLiteral("Wide"), 32};
    storeSlots({slot(0, "A", -1), slot(1, "B", 0), slot(1, "B", 4), slot(1, "B", 16), slot(4, "Wide", -1),
                slot(-100, none, -1), slot(1, "B", 40)});
    auto manager = makeManager();
    // Up to the routing's 32 columns a slot has the channels it says; more
    // than the routing holds reads as 8.
    const QList<std::pair<int, int>> expected = {{0, 2}, {1, 8}, {2, 4}, {3, 16}, {4, 32}, {5, 8}, {6, 8}, {7, 8}, {-1, 8}};
    for (const auto &c : expected)
        EXPECT_EQ(manager->channelCount(c.first), c.second) << "slot " << c.first;
    EXPECT_EQ(manager->deviceIndex(3), 1);
    EXPECT_EQ(manager->deviceIndex(7), -100);
    // Streams never open with more than 8 channels.
    for (const QString &open : mixer.calls.filter(QStringLiteral("open")))
        EXPECT_LE(open.section(' ', 2, 2).toInt(), 8) << qPrintable(open);
}

TEST_F(MixerSuite, RoutingMatrixFollowsTheBitsWithinItsSide)
{
    storeSlots({slot(0, "A", -1)});
    auto manager = makeManager();
    IOrvaneMedia *core = newCore();
    auto item = newItem(core, 0, bitsOf({1, 0, 0, 1}));
    manager->bindItem(item.get(), 0);
    ASSERT_EQ(mixer.binds.size(), 1);
    EXPECT_EQ(mixer.binds.first().file, core);
    EXPECT_EQ(mixer.binds.first().device, 0);
    for (int i = 0; i < 32 * 32; ++i)
        EXPECT_EQ(mixer.binds.first().weights[size_t(i)], (i == 0 || i == 33) ? 1.0f : 0.0f) << i;

    // A new routing reaches the core at once.
    manager->updateItemChannels(item.get(), bitsOf({0, 1, 1, 0}));
    ASSERT_EQ(mixer.binds.size(), 2);
    EXPECT_EQ(mixer.binds.last().weights[1], 1.0f);
    EXPECT_EQ(mixer.binds.last().weights[32], 1.0f);
    EXPECT_EQ(mixer.binds.last().weights[0], 0.0f);

    // 40 x 40 bits: rows and columns past 32 are left out, nothing beyond.
    QBitArray wide(40 * 40, true);
    const OvCoreAudioMixerManager::Matrix clipped = OvCoreAudioMixerManager::routingMatrix(wide, 40);
    for (const auto &row : clipped)
        for (float weight : row)
            EXPECT_EQ(weight, 1.0f);
    const OvCoreAudioMixerManager::Matrix empty = OvCoreAudioMixerManager::routingMatrix(QBitArray(3), 0);
    EXPECT_EQ(empty[0][0], 0.0f);
}

TEST_F(MixerSuite, ItemsSharingOneCoreKeepItsBindingUntilTheLastLeaves)
{
    storeSlots({slot(1, "B", 8)});
    auto manager = makeManager();
    IOrvaneMedia *core = newCore();
    QBitArray identity(16);
    identity.setBit(0);
    identity.setBit(9);
    auto first = newItem(core, 0, identity);
    auto second = newItem(core, 0, identity);
    manager->bindItem(first.get(), 0);
    manager->bindItem(second.get(), 0);
    EXPECT_TRUE(manager->isItemBound(first.get()));
    EXPECT_TRUE(manager->isItemBound(second.get()));
    manager->unbindItem(first.get());
    EXPECT_FALSE(manager->isItemBound(first.get()));
    EXPECT_TRUE(mixer.cancels.isEmpty()) << "the second item still plays the core object";
    manager->unbindItem(second.get());
    ASSERT_EQ(mixer.cancels.size(), 1);
    EXPECT_EQ(mixer.cancels.first(), core);
    manager->unbindItem(second.get());
    EXPECT_EQ(mixer.cancels.size(), 1) << "an unbound item is not cancelled again";
    EXPECT_TRUE(manager->openDevices().contains(1)) << "the stream stays open";
}

TEST_F(MixerSuite, AnItemLeavingItsLayerIsUnbound)
{
    storeSlots({slot(0, "A", -1)});
    auto manager = makeManager();
    auto item = newItem(newCore(), 0, bitsOf({1, 0, 0, 1}));
    manager->bindItem(item.get(), 0);
    OvMsgEngine::instance()->sendPointer(item.get(), OvCoreAudioMixerManager::FileLeftLayer, item.get(), false);
    EXPECT_FALSE(manager->isItemBound(item.get()));
    EXPECT_EQ(mixer.cancels.size(), 1);
}

TEST_F(MixerSuite, ChangedSlotMovesItsItemsToTheNewDevice)
{
    storeSlots({slot(0, "A", -1), slot(2, "C", -1)});
    auto manager = makeManager();
    auto onSlot0 = newItem(newCore(), 0, bitsOf({1, 0, 0, 1}));
    auto onSlot1 = newItem(newCore(), 1, bitsOf({1, 0, 0, 1}));
    bindBoth(*manager, onSlot0.get(), onSlot1.get());
    OvBusRecorder announcements({OvCoreAudioMixerManager::SlotsChanged});

    changeSlots({slot(0, "A", -1), slot(3, "D", -1)}, {QStringLiteral("Volume"), QStringLiteral("SoundCardData")});
    EXPECT_TRUE(mixer.calls.contains(QStringLiteral("close 2"))) << qPrintable(mixer.calls.join(", "));
    EXPECT_TRUE(mixer.calls.contains(QStringLiteral("open 3 6"))) << qPrintable(mixer.calls.join(", "));
    EXPECT_FALSE(mixer.calls.contains(QStringLiteral("close 0")));
    EXPECT_TRUE(manager->isItemBound(onSlot1.get()));
    bool rebound = false;
    for (const RecordingAudioMixer::Bind &bind : mixer.binds)
        rebound = rebound || (bind.device == 3 && bind.file == onSlot1->coreObj());
    EXPECT_TRUE(rebound) << "the slot's item plays on device 3";
    EXPECT_TRUE(manager->isItemBound(onSlot0.get()));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(announcements.ids, QList<int>{OvCoreAudioMixerManager::SlotsChanged});

    // Other settings change nothing.
    mixer.calls.clear();
    OvMsgEngine::instance()->sendMessage(OvCoreAudioMixerManager::SettingsChanged,
                                         QStringList{QStringLiteral("Volume")}, false);
    EXPECT_TRUE(mixer.calls.isEmpty());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(announcements.ids.size(), 1);
}

TEST_F(MixerSuite, ADeviceAnotherSlotStillNamesKeepsItsStreamAndItems)
{
    storeSlots({slot(2, "C", -1), slot(2, "C", -1)});
    auto manager = makeManager();
    auto onSlot0 = newItem(newCore(), 0, bitsOf({1, 0, 0, 1}));
    auto onSlot1 = newItem(newCore(), 1, bitsOf({1, 0, 0, 1}));
    bindBoth(*manager, onSlot0.get(), onSlot1.get());

    changeSlots({slot(2, "C", -1), slot(3, "D", -1)});
    EXPECT_FALSE(mixer.calls.contains(QStringLiteral("close 2"))) << qPrintable(mixer.calls.join(", "));
    EXPECT_TRUE(mixer.openStreams.contains(2));
    EXPECT_TRUE(manager->isItemBound(onSlot0.get()));
    EXPECT_FALSE(mixer.cancels.contains(onSlot0->coreObj())) << "slot 0's item keeps playing";
    EXPECT_TRUE(mixer.openStreams.contains(3));
}

TEST_F(MixerSuite, AReopenedDeviceBindsEveryItemOnItAgain)
{
    storeSlots({slot(1, "B", 8), slot(1, "B", 8)});
    auto manager = makeManager();
    auto onSlot0 = newItem(newCore(), 0, bitsOf({1, 0, 0, 1}));
    auto onSlot1 = newItem(newCore(), 1, bitsOf({1, 0, 0, 1}));
    bindBoth(*manager, onSlot0.get(), onSlot1.get());

    // Slot 1 asks for fewer channels: the device's stream opens again.
    changeSlots({slot(1, "B", 8), slot(1, "B", 4)});
    EXPECT_TRUE(mixer.calls.contains(QStringLiteral("close 1")));
    EXPECT_TRUE(mixer.openStreams.contains(1));
    EXPECT_TRUE(manager->isItemBound(onSlot0.get()));
    EXPECT_TRUE(manager->isItemBound(onSlot1.get()));
    QList<IOrvaneMedia *> rebound;
    for (const RecordingAudioMixer::Bind &bind : mixer.binds)
        rebound << bind.file;
    EXPECT_TRUE(rebound.contains(onSlot0->coreObj())) << "slot 0's item plays on the reopened stream";
    EXPECT_TRUE(rebound.contains(onSlot1->coreObj()));
}

TEST_F(MixerSuite, MuteAndVolumeReachEveryOpenDevice)
{
    struct Case
    {
        const char *what;
        QString exeName;
        bool clickPage;
        bool outputTop;
        bool asked;
        int applied;
    };
    const QList<Case> cases = {
        {"main program", "Orvane", true, false, false, 0},
        {"display with the click-to-play page over the output", "Display", true, false, false, 1},
        {"display with the output on top", "Display", true, true, false, 0},
        {"display without the page", "Display", false, false, false, 0},
        {"mute asked", "Orvane", false, false, true, 1},
    };
    storeSlots({slot(0, "A", -1), slot(1, "B", 8), slot(-100, none, -1)});
    auto manager = makeManager();
    manager->initAudioMixer();
    for (const Case &c : cases) {
        OvScopedSetting exe(QStringLiteral("ExeName"), c.exeName);
        OvScopedSetting page(QStringLiteral("RT_VisibleClickPlayPage"), c.clickPage);
        OvScopedSetting top(QStringLiteral("OutputTop"), c.outputTop);
        mixer.calls.clear();
        manager->setMute(c.asked);
        const QString value = QString::number(c.applied);
        EXPECT_EQ(mixer.calls, (QStringList{"mute 0 " + value, "mute 1 " + value})) << c.what;
    }
    mixer.calls.clear();
    manager->setVolume(35);
    EXPECT_EQ(mixer.calls, (QStringList{"volume 0 35", "volume 1 35"}));
}

TEST_F(MixerSuite, AStationWithoutAStoredVolumePlaysAtFullVolume)
{
    OvConfiger::instance()->removeConfigValue(QStringLiteral("Volume"));
    storeSlots({slot(1, "B", 8)});
    auto manager = makeManager();
    manager->initAudioMixer();
    EXPECT_TRUE(mixer.calls.contains(QStringLiteral("volume 1 100"))) << qPrintable(mixer.calls.join(", "));
}

TEST_F(MixerSuite, LevelsComeFromTheFirstSlotsDevice)
{
    storeSlots({slot(1, "B", 8), slot(0, "A", -1)});
    mixer.levels.insert(1, {{45, 90}});
    mixer.levels.insert(0, {{7, 7}});
    auto manager = makeManager();
    int left = -1;
    int right = -1;
    ASSERT_TRUE(manager->outputLevels(left, right));
    EXPECT_EQ(left, 45);
    EXPECT_EQ(right, 90);

    storeSlots({slot(-100, none, -1), slot(0, "A", -1)});
    auto noneFirst = makeManager();
    left = right = -1;
    EXPECT_FALSE(noneFirst->outputLevels(left, right));
    EXPECT_EQ(left, -1);
}

TEST_F(MixerSuite, WithoutAMixerEveryAnswerIsNeutral)
{
    storeSlots({slot(0, "A", 2)});
    OvCoreAudioMixerManager manager([] { return static_cast<IOrvaneAudioMixer *>(nullptr); });
    auto item = newItem(newCore(), 0, bitsOf({1, 0, 0, 1}));
    EXPECT_EQ(manager.channelCount(0), 8);
    EXPECT_EQ(manager.deviceIndex(0), -100);
    int left = -1;
    int right = -1;
    EXPECT_FALSE(manager.outputLevels(left, right));
    manager.bindItem(item.get(), 0);
    EXPECT_FALSE(manager.isItemBound(item.get()));
    manager.setMute(true);
    manager.setVolume(10);
    EXPECT_FALSE(manager.isInitialised());
    EXPECT_TRUE(manager.audioInfo().cardSlots.isEmpty());
}

TEST_F(MixerSuite, CloseEndsEveryStreamAndTheNextUseStartsAgain)
{
    storeSlots({slot(0, "A", -1), slot(1, "B", 8)});
    auto manager = makeManager();
    auto item = newItem(newCore(), 0, bitsOf({1, 0, 0, 1}));
    manager->bindItem(item.get(), 0);
    const int references = mixer.references;
    manager->closeAudioMixer();
    EXPECT_TRUE(mixer.openStreams.isEmpty());
    EXPECT_FALSE(manager->isItemBound(item.get()));
    EXPECT_EQ(mixer.references, references) << "the mixer is the player's: no reference taken or dropped";
    EXPECT_EQ(manager->channelCount(1), 8);
    EXPECT_EQ(mixer.openStreams.keys(), (QList<int>{0, 1}));
}

TEST_F(MixerSuite, TableForAnotherStationIsWrittenByteForByte)
{
    storeSlots({slot(1, "B", 8), slot(-100, none, -1)});
    auto manager = makeManager();
    const AudioInfoList table = manager->audioInfo();
    QByteArray written;
    {
        QDataStream out(&written, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_12);
        out << table;
    }
    QByteArray expected;
    {
        QDataStream out(&expected, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_12);
        out << qint32(5);
        out << qint32(-1) << false << qint32(2) << QStringLiteral("A");
        const char *names[] = {"A", "B", "C", "D"};
        const int channels[] = {2, 8, 2, 6};
        for (int i = 0; i < 4; ++i)
            out << qint32(i) << (i == 0) << qint32(channels[i]) << QString::fromLatin1(names[i]);
        out << qint32(8) << QStringLiteral("B") << qint32(1);
        out << qint32(-1) << none << qint32(-100);
    }
    EXPECT_EQ(written.toHex(), expected.toHex());
    AudioInfoList read;
    QDataStream in(written);
    in.setVersion(QDataStream::Qt_5_12);
    in >> read;
    QByteArray again;
    QDataStream out(&again, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    out << read;
    EXPECT_EQ(again, written);
}

} // namespace CoreAudioMixerCases
