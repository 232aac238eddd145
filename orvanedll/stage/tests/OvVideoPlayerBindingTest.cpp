// The player binding against a recording player: the order in which it
// hands over the settings, the adapter it chooses, re-applied settings and
// the routing of the player's callbacks to the bus.
#include "stage/OvVideoPlayerBinding.h"

#include "support/RecordingPlayer.h"

#include "datapack/OvVariantStreamReader.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>

#include <gtest/gtest.h>

namespace {

void setSettings(const QVariantMap &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        OvConfiger::instance()->setConfigValue(it.key(), it.value());
}

struct BindingTest : ::testing::Test
{
    void SetUp() override
    {
        setSettings({{"FPSFixed", false}, {"FPS", 0}, {"SyncFPS", 2}, {"YUV", 1}, {"RenderEngine", 3},
                     {"Adapter", -1}, {"HWDecode", true}, {"AntiAliasingLevel", 4}, {"DropFrames", false},
                     {"AdapteFileFPS", true}});
        player.takesCallback = true;
        player.adapters = QStringList{QStringLiteral("Intel UHD 630"), QStringLiteral("Orvane software device")};
    }
    MediaTest::RecordingPlayer player;
};

// Keeps what arrives as "id" or "id:value" (texts, ints and floats).
class BusLines : public QObject
{
public:
    explicit BusLines(std::initializer_list<int> ids)
    {
        for (int id : ids)
            OvMsgEngine::instance()->subscribe(this, id);
    }
    ~BusLines() override { OvMsgEngine::instance()->removeReceiver(this); }
    QStringList lines;

protected:
    void customEvent(QEvent *event) override
    {
        QString line = QString::number(int(event->type()));
        if (auto *any = dynamic_cast<OvAnyDataEvent *>(event)) {
            if (const auto *text = any->valueAs<QString>())
                line += QLatin1Char(':') + *text;
            else if (const auto *number = any->valueAs<int>())
                line += QLatin1Char(':') + QString::number(*number);
            else if (const auto *real = any->valueAs<float>())
                line += QLatin1Char(':') + QString::number(double(*real));
            else if (const auto *report = any->valueAs<OvVideoPlayerBinding::PushStreamReport>())
                line += QStringLiteral(":%1@%2").arg(report->state).arg(quintptr(report->output), 0, 16);
        }
        lines.append(line);
    }
};

} // namespace

TEST_F(BindingTest, SettingsReachThePlayerInOrder)
{
    OvVideoPlayerBinding binding(&player);
    ASSERT_EQ(binding.player(), &player);
    EXPECT_EQ(player.callback, static_cast<IVideoPlayerCallback *>(&binding));
    EXPECT_EQ(player.settingCalls,
              QStringList({"SetVerticalSync(1)", "SetOutputFrameRate(59.94)", "EnableThreeTexDrawYUV(1)",
                           "SetRenderEngine(3)", "SetAdapter(1,0)", "SetHardwareDecoding(1)", "SetAntiAlias(4)",
                           "SetDropFrame(0)", "SetAdaptFileFPS(1)", "SetEngineValue(0)"}));
}

TEST_F(BindingTest, AFailedAdapterStopsTheSettings)
{
    player.setAdapterResult = E_FAIL;
    OvVideoPlayerBinding binding(&player);
    EXPECT_EQ(player.settingCalls.last(), QStringLiteral("SetAdapter(1,0)"));
    EXPECT_EQ(player.settingCalls.size(), 5);
}

TEST_F(BindingTest, AdapterChoice)
{
    struct Case { int setting; QStringList adapters; int chosen; int named; };
    const Case cases[] = {
        {-1, {"Intel HD", "Orvane software device"}, 1, 2},
        {-1, {"Intel HD", "intel Iris"}, 0, 2},
        {7, {"A", "B"}, 1, 0},
        {-1, {}, -1, 0},
    };
    for (const Case &c : cases) {
        setSettings({{"Adapter", c.setting}});
        MediaTest::RecordingPlayer recorder;
        recorder.takesCallback = true;
        recorder.adapters = c.adapters;
        OvVideoPlayerBinding binding(&recorder);
        EXPECT_EQ(binding.decodeInfo().adapterIndex, c.chosen) << c.adapters.join(',').toStdString();
        EXPECT_EQ(binding.decodeInfo().adapterCount, c.adapters.size());
        EXPECT_EQ(binding.decodeInfo().adapterNames.size(), c.named);
        EXPECT_EQ(OvConfiger::instance()->getConfigInt(QStringLiteral("Adapter")), c.chosen) << "saved";
    }
    setSettings({{"Adapter", -1}});
    OvVideoPlayerBinding binding(&player);
    EXPECT_EQ(binding.decodeInfo().adapterNames.value(1), QStringLiteral("Orvane software device(1920x1080@60FPS)"));
    EXPECT_EQ(binding.maxTextureSize(), QSize(16384, 8193));
}

TEST_F(BindingTest, AFailingAdapterCountChoosesNothing)
{
    player.adapterCountFails = true;
    OvConfiger::instance()->setConfigValue(QStringLiteral("Adapter"), 5);
    OvVideoPlayerBinding binding(&player);
    EXPECT_EQ(binding.decodeInfo().adapterCount, 0);
    EXPECT_EQ(OvConfiger::instance()->getConfigInt(QStringLiteral("Adapter")), 5) << "nothing written";
}

TEST(PlayerBinding, SyncFpsChoices)
{
    const std::pair<int, float> cases[] = {{0, 0.0f}, {1, 30.0f}, {2, 59.94f}, {3, 60.0f}, {9, 0.0f}, {-1, 0.0f}};
    for (const auto &c : cases)
        EXPECT_FLOAT_EQ(OvVideoPlayerBinding::syncFpsRate(c.first), c.second) << c.first;
}

TEST(PlayerBinding, DecodeInfoRoundTripsThroughADataStream)
{
    DecodeInfo::registerMetaType();
    DecodeInfo info;
    info.antiAliasMax = 8;
    info.antiAliasLevel = 2;
    info.adapterCount = 2;
    info.adapterIndex = 1;
    info.maxTextureWidth = 16384;
    info.adapterNames = {{0, "Intel(1920x1080@60FPS)"}, {1, "Other(3840x2160@30FPS)"}};
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_12);
        out << QVariant::fromValue(info);
    }
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_12);
    QVariant read;
    in >> read;
    const DecodeInfo back = read.value<DecodeInfo>();
    EXPECT_EQ(back.antiAliasMax, 8);
    EXPECT_EQ(back.adapterIndex, 1);
    EXPECT_EQ(back.maxTextureWidth, 16384);
    EXPECT_EQ(back.maxTextureHeight, 8192);
    EXPECT_EQ(back.adapterNames, info.adapterNames);

    // A count beyond what the stream holds stops at its end.
    QByteArray shortForm;
    QDataStream(&shortForm, QIODevice::WriteOnly) << qint32(0) << qint32(0) << qint32(1000) << qint32(0) << qint32(1)
                                                  << qint32(1) << QStringLiteral("only");
    DecodeInfo truncated;
    QDataStream reader(shortForm);
    reader >> truncated;
    EXPECT_EQ(truncated.adapterNames.size(), 1);
    EXPECT_EQ(truncated.adapterCount, 1) << "a count is what arrived, not what the data claims";
}

// The adapter facts as a station answers the adapter request, with another
// value after them in the reply: every readable adapter is named, and the
// value after the facts reads whole on the other station.
TEST_F(BindingTest, AnsweredAdapterFactsNameEveryAdapterAndLeaveTheNextValueWhole)
{
    struct Case { QStringList adapters; QList<int> unreadable; QList<int> named; };
    const Case cases[] = {
        {{"Orvane software device", "Intel HD"}, {}, {0, 1}},   // the choice stopped at the first
        {{"Intel HD", "Broken", "Orvane software device"}, {1}, {0, 2}},
        {{"Broken"}, {0}, {}},
    };
    for (const Case &c : cases) {
        setSettings({{"Adapter", -1}});
        MediaTest::RecordingPlayer recorder;
        recorder.takesCallback = true;
        recorder.adapters = c.adapters;
        recorder.unreadableAdapters = c.unreadable;
        OvVideoPlayerBinding binding(&recorder);
        const DecodeInfo *info = binding.loadAdapterInfo();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->adapterNames.keys(), c.named) << c.adapters.join(',').toStdString();

        QByteArray reply;
        {
            QDataStream out(&reply, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_5_12);
            out << QVariant::fromValue(*info) << QVariant(QStringLiteral("next"));
        }
        QDataStream in(reply);
        in.setVersion(QDataStream::Qt_5_12);
        OvVariantStreamReader reader(in);
        QVariant facts, next;
        ASSERT_TRUE(reader.readVariant(facts)) << c.adapters.join(',').toStdString();
        EXPECT_TRUE(reader.readVariant(next));
        EXPECT_EQ(next, QVariant(QStringLiteral("next"))) << c.adapters.join(',').toStdString();
        const DecodeInfo back = facts.value<DecodeInfo>();
        EXPECT_EQ(back.adapterCount, c.adapters.size());
        EXPECT_EQ(back.adapterNames, info->adapterNames);
    }
    setSettings({{"Adapter", -1}});
}

TEST_F(BindingTest, ChangedSettingsAreReappliedByKey)
{
    OvVideoPlayerBinding binding(&player);
    struct Case { QStringList keys; QVariantMap values; QStringList calls; };
    const Case cases[] = {
        {{"SyncFPS"}, {{"SyncFPS", 3}}, {"SetVerticalSync(1)", "SetOutputFrameRate(60)"}},
        // "FPS" alone sets the fixed rate whatever "FPSFixed" says.
        {{"FPS"}, {{"FPS", 25}}, {"SetVerticalSync(1)", "SetOutputFrameRate(60)", "SetOutputFrameRate(25)"}},
        {{"HWDecode", "DropFrames", "YUV"}, {{"HWDecode", false}, {"DropFrames", true}, {"YUV", 0}},
         {"SetDropFrame(1)", "SetHardwareDecoding(0)", "EnableThreeTexDrawYUV(0)"}},
        {{"Adapter"}, {{"Adapter", 0}}, {}},
    };
    for (const Case &c : cases) {
        setSettings(c.values);
        player.settingCalls.clear();
        OvMsgEngine::instance()->sendMessage(OvVideoPlayerBinding::MsgSettingsChanged, c.keys, true);
        QCoreApplication::processEvents();
        EXPECT_EQ(player.settingCalls, c.calls) << c.keys.join(',').toStdString();
    }
}

TEST_F(BindingTest, WithoutACallbackInterfaceThereIsNoPlayer)
{
    player.takesCallback = false;
    OvVideoPlayerBinding binding(&player);
    EXPECT_EQ(binding.player(), nullptr);
    EXPECT_FALSE(binding.missingPlayerReason().isEmpty());
    OvMsgEngine::instance()->sendMessage(OvVideoPlayerBinding::MsgSettingsChanged, QStringList{"SyncFPS"}, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(binding.queryRenderStat(2), 0);
}

TEST(PlayerBinding, AMissingLibraryLeavesNoPlayer)
{
    OvVideoPlayerBinding binding(QStringLiteral("/nonexistent/libMediaPlayCore.so"));
    EXPECT_EQ(binding.player(), nullptr);
    EXPECT_EQ(binding.fileInfoReader(), nullptr);
    EXPECT_FALSE(binding.missingPlayerReason().isEmpty());
}

TEST_F(BindingTest, CallbacksBecomeBusMessages)
{
    OvVideoPlayerBinding binding(&player);
    BusLines bus({OvVideoPlayerBinding::MsgPerformance, OvVideoPlayerBinding::MsgClockStatus,
                             OvVideoPlayerBinding::MsgProductionProgress, OvVideoPlayerBinding::MsgProductionDone,
                             OvVideoPlayerBinding::MsgPushStreamState, OvVideoPlayerBinding::MsgCoreLogLine});
    const PLAY_STATUS_EVENT events[] = {
        {16, STATUS_KIND_CLOCK, 1234, 5678},
        {18, STATUS_KIND_CLOCK, 0x100000007, 0},
        {19, STATUS_KIND_CLOCK, 0, 0},
        {17, STATUS_KIND_CLOCK, 0, 0},     // not routed
        {21, STATUS_KIND_ENCODING, 42, 0},
        {22, STATUS_KIND_ENCODING, 0, 0},
        {24, STATUS_KIND_STREAM_OUTPUT, 0xa10, 0},
        {26, STATUS_KIND_STREAM_OUTPUT, 0xb20, 0},
        {4, STATUS_KIND_FILE, 0, 0},       // buffering: dropped
    };
    for (const PLAY_STATUS_EVENT &event : events)
        binding.OnPlayStatusEvent(&event);
    binding.OnPlayStatusEvent(nullptr);
    binding.OnLog(2, L"abc");
    QCoreApplication::processEvents();
    EXPECT_EQ(bus.lines, QStringList({"1105:1234,5678", "1105:error,7", "1104", "1304:42", "1303", "2802:4@a10",
                                        "2802:7@b20", "2303:2*####*abc"}));
}
