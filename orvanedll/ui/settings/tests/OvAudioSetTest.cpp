// The audio page over a mixer whose output devices are fixed (the system's
// list is the only part replaced): what it shows of the stored sound cards
// and the audio mode, what Ok returns, and how the mixer checks the stored
// list against the devices present.
#include "ui/settings/OvGlobalAudioSet.h"
#include "ui/settings/OvSoundCardWidget.h"

#include "programs/OvAudioMixerManager.h"

#include "ovconfig/OvConfiger.h"
#include "support/OvScopedSetting.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

class FixedOutputs : public OvAudioMixerManager
{
public:
    explicit FixedOutputs(bool withDefault)
    {
        devices.insert(0, {QStringLiteral("HDMI"), 8, false});
        devices.insert(1, {QStringLiteral("Speakers"), 2, withDefault});
        if (withDefault)
            devices.insert(-1, {QStringLiteral("Speakers"), 2, true});
    }
    QMap<int, AudioInfoList::Device> devices;

protected:
    QMap<int, AudioInfoList::Device> outputDevices() const override { return devices; }
};

QByteArray cardsJson(const QList<std::tuple<int, const char *, int>> &cards)
{
    QList<AudioInfoList::Slot> records;
    for (const auto &[index, name, channels] : cards) {
        AudioInfoList::Slot slot;
        slot.deviceIndex = index;
        slot.deviceName = QString::fromUtf8(name);
        slot.channels = channels;
        records.append(slot);
    }
    return QJsonDocument(OvAudioMixerManager::soundCardsToJson(records)).toJson(QJsonDocument::Compact);
}

QJsonArray returnedCards(const QVariantMap &changes)
{
    return QJsonDocument::fromJson(changes.value(QStringLiteral("SoundCardData")).toByteArray())
        .object()
        .value(QStringLiteral("SoundCardList"))
        .toArray();
}

struct AudioPageTest : ::testing::Test
{
    // The page loads what the store holds, as the display dialog's map.
    void load(const QByteArray &stored, bool withDefault = true, int mode = 0)
    {
        store()->setConfigValue(QStringLiteral("SoundCardData"), stored);
        store()->setConfigValue(QStringLiteral("AudioMode"), mode);
        mixer = std::make_unique<FixedOutputs>(withDefault);
        OvAudioMixerManager::install(mixer.get());
        page = std::make_unique<OvGlobalAudioSet>();
        page->loadParam({{"SoundCardData", stored}, {"AudioMode", mode}}, 0, true, QString());
    }
    void TearDown() override
    {
        page.reset();
        OvAudioMixerManager::install(nullptr);
    }
    static OvConfiger *store() { return OvConfiger::instance(); }
    OvSoundCardWidget *row() const { return page->rows().value(0); }
    QVariantMap collect() const
    {
        QVariantMap changes;
        page->getParam(changes);
        return changes;
    }

    OvScopedSetting cards{QStringLiteral("SoundCardData"), QVariant()};
    OvScopedSetting mode{QStringLiteral("AudioMode"), 0};
    std::unique_ptr<FixedOutputs> mixer;
    std::unique_ptr<OvGlobalAudioSet> page;
};

} // namespace

TEST_F(AudioPageTest, TheStoredDefaultCardShowsDefaultTwiceAndAnUnchangedOkReturnsNothing)
{
    load(cardsJson({{-1, "默认", -1}}));
    ASSERT_EQ(page->rows().size(), 1);
    EXPECT_EQ(row()->cardText(), QString::fromUtf8("默认"));
    EXPECT_EQ(row()->channelList()->currentText(), QString::fromUtf8("默认"));
    EXPECT_EQ(row()->findChild<QLabel *>(QStringLiteral("label_name"))->text(), QString::fromUtf8("声卡1:"));
    QStringList offered;
    for (int i = 0; i < row()->cardList()->count(); ++i)
        offered << row()->cardList()->itemText(i);
    EXPECT_EQ(offered, QString::fromUtf8("无,默认,HDMI,Speakers-默认").split(','));
    EXPECT_TRUE(collect().isEmpty());
}

TEST_F(AudioPageTest, PickingTheDefaultDeviceReturnsItsNameWithoutTheMarkAndItsPosition)
{
    load(cardsJson({{-1, "默认", -1}}));
    row()->cardList()->setCurrentText(QStringLiteral("Speakers-默认"));
    row()->channelList()->setCurrentText(QStringLiteral("6"));
    const QJsonArray returned = returnedCards(collect());
    ASSERT_EQ(returned.size(), 1);
    EXPECT_EQ(returned[0].toObject().value("iIndex").toInt(), 1);
    EXPECT_EQ(returned[0].toObject().value("deviceName").toString(), QStringLiteral("Speakers"));
    EXPECT_EQ(returned[0].toObject().value("channels").toInt(), 6);
}

TEST_F(AudioPageTest, AChannelCountNotOfferedShowsDefaultAndReturnsMinusOne)
{
    load(cardsJson({{0, "HDMI", 5}}));
    EXPECT_EQ(row()->cardText(), QStringLiteral("HDMI"));
    EXPECT_EQ(row()->channels(), -1);
    const QJsonArray returned = returnedCards(collect());
    ASSERT_EQ(returned.size(), 1);
    EXPECT_EQ(returned[0].toObject().value("channels").toInt(), -1);
}

TEST_F(AudioPageTest, TheFirstCardIsEditedInPlaceAndTheOthersAreKept)
{
    load(cardsJson({{0, "HDMI", 8}, {1, "Speakers", 2}, {-100, "无", -1}}));
    EXPECT_EQ(row()->cardText(), QStringLiteral("HDMI"));
    EXPECT_TRUE(collect().isEmpty()) << "an unchanged Ok keeps all three";
    row()->cardList()->setCurrentIndex(0);
    const QJsonArray returned = returnedCards(collect());
    ASSERT_EQ(returned.size(), 3);
    EXPECT_EQ(returned[0].toObject().value("iIndex").toInt(), -100);
    EXPECT_EQ(returned[0].toObject().value("deviceName").toString(), QString::fromUtf8("无"));
    EXPECT_EQ(returned[1].toObject().value("deviceName").toString(), QStringLiteral("Speakers"));
    EXPECT_EQ(returned[2].toObject().value("iIndex").toInt(), -100);
}

TEST_F(AudioPageTest, TheAudioModeIsComparedWithTheLoadedMap)
{
    load(cardsJson({{-1, "默认", -1}}), true, 1);
    EXPECT_EQ(page->findChild<QComboBox *>(QStringLiteral("cmbAudioMode"))->currentText(), QString::fromUtf8("多音频"));
    // Another writer changes the store while the dialog is open.
    store()->setConfigValue(QStringLiteral("AudioMode"), 0);
    EXPECT_TRUE(collect().isEmpty());
    page->findChild<QComboBox *>(QStringLiteral("cmbAudioMode"))->setCurrentIndex(0);
    EXPECT_EQ(collect().value(QStringLiteral("AudioMode")), QVariant(0));
}

TEST_F(AudioPageTest, WithoutADefaultOutputTheDefaultCardBecomesNone)
{
    load(cardsJson({{-1, "默认", -1}}), false);
    EXPECT_EQ(row()->cardList()->findText(QString::fromUtf8("默认")), -1);
    EXPECT_EQ(row()->cardText(), QString::fromUtf8("无"));
    EXPECT_EQ(row()->card(), -100);
    row()->cardList()->setCurrentText(QStringLiteral("Speakers"));
    EXPECT_EQ(row()->card(), 1);
}

TEST_F(AudioPageTest, TheMixerResetsCardsOfAbsentDevicesAndSeedsFromTheEarlierKeys)
{
    struct Case { const char *what; QByteArray stored; std::vector<int> indexes; };
    for (const Case &c : {Case{"renamed device", cardsJson({{0, "Gone", 2}, {1, "Speakers", 2}}), {-100, 1}},
                          Case{"every card none", cardsJson({{-100, "无", -1}, {-100, "无", -1}}), {-1, -100}},
                          Case{"unreadable", QByteArray("{not json"), {-1}},
                          Case{"position beyond the devices", cardsJson({{7, "HDMI", 2}}), {-1}}}) {
        store()->setConfigValue(QStringLiteral("SoundCardData"), c.stored);
        FixedOutputs fresh(true);
        fresh.initAudioMixer();
        std::vector<int> indexes;
        for (const AudioInfoList::Slot &slot : fresh.soundCardSlots())
            indexes.push_back(slot.deviceIndex);
        EXPECT_EQ(indexes, c.indexes) << c.what;
        const QJsonObject written = QJsonDocument::fromJson(store()->getConfigByteArray("SoundCardData")).object();
        EXPECT_EQ(written, OvAudioMixerManager::soundCardsToJson(fresh.soundCardSlots())) << c.what;
    }
    store()->setConfigValue(QStringLiteral("SoundCardData"), QByteArray());
    OvScopedSetting index{QStringLiteral("SoundCard1Index"), 0};
    OvScopedSetting name{QStringLiteral("SoundCard1Name"), QStringLiteral("HDMI")};
    FixedOutputs seeded(true);
    seeded.initAudioMixer();
    ASSERT_EQ(seeded.soundCardSlots().size(), 1);
    EXPECT_EQ(seeded.soundCardSlots()[0].deviceName, QStringLiteral("HDMI"));
    EXPECT_EQ(seeded.soundCardSlots()[0].channels, -1);
}

TEST_F(AudioPageTest, TheBuiltInMixerListsWhatSdlReportsAndKeepsAListOfOneAtLeast)
{
    store()->setConfigValue(QStringLiteral("SoundCardData"), QByteArray());
    OvAudioMixerManager systemMixer;
    EXPECT_TRUE(systemMixer.hasDefaultDevice()) << "until it has looked";
    systemMixer.initAudioMixer();
    EXPECT_EQ(systemMixer.hasDefaultDevice(), systemMixer.audioDevices().contains(-1));
    EXPECT_FALSE(systemMixer.soundCardSlots().isEmpty());
    const QMap<int, AudioInfoList::Device> devices = systemMixer.audioDevices();
    systemMixer.initAudioMixer();
    EXPECT_EQ(systemMixer.audioDevices().keys(), devices.keys()) << "a later call does nothing";
}
