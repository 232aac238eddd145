// The station request table as peers reach it over loopback stations on
// 127.0.0.1: unknown ids, the state questions, the value requests, and the
// requests that change this station, which only the stations that direct it
// may send (a process without the secret changes nothing). The wait helpers
// wait, or return at once where no one is to be asked.
#include "OvCommandsTestSupport.h"

#include "shell/OvRequestHandlerMap.h"
#include "shell/OvRequestWaits.h"

#include "programs/OvSwitchDetector.h"

#include "md5cache/OvMD5CacheManager.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include "support/OvLogCapture.h"
#include "support/OvLoopbackRequests.h"
#include "support/OvLoopbackSDNetwork.h"
#include "support/OvWaitUntil.h"
#include "support/RecordingPlayer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

using OvTest::LoopbackStation;

namespace RequestHandlers {

const QByteArray secret = "the station group's secret";

QByteArray packBytes(const OvDataPack &pack)
{
    return OvDataPack::toByteArray(pack);
}

OvDataPack valuesPack(const QVariantMap &values, const QString &name = QString())
{
    OvDataPack pack;
    if (!name.isEmpty())
        pack.setName(name);
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        pack.setValue(value.key(), value.value());
    return pack;
}

struct RequestHandlersTest : CommandsTest::SettingsTest
{
    void SetUp() override
    {
        SettingsTest::SetUp();
        settings()->removeConfigValue(QStringLiteral("ClockMaster"));
        settings()->removeConfigValue(QStringLiteral("OrvaneDeviceRole"));
        OvVideoPlayerLoader::install(&loader);
    }
    void TearDown() override { OvVideoPlayerLoader::install(nullptr); }

    // This process's station (a slave) answering from the table.
    void startSlave()
    {
        slave = std::make_unique<LoopbackStation>(QStringLiteral("slave"), 8, secret);
        OvTest::answerRequestsFromTable(*slave);
        network = std::make_unique<OvLoopbackSDNetwork>(*slave, QStringLiteral("127.0.0.1"));
        settings()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 8);
    }

    MediaTest::RecordingPlayerLoader loader;
    std::unique_ptr<LoopbackStation> slave;
    std::unique_ptr<OvLoopbackSDNetwork> network;
};

TEST_F(RequestHandlersTest, TheTableHoldsEveryRequestWithItsSenders)
{
    using Senders = OvRequestHandlerMap::Senders;
    const struct
    {
        int id;
        Senders senders;
    } expected[] = {
        {10001, Senders::AnyPeer}, {10006, Senders::AnyPeer}, {10011, Senders::AnyPeer},
        {10012, Senders::StationMaster}, {10016, Senders::AnyPeer}, {10017, Senders::HigherRank},
        {11002, Senders::HigherRank}, {11003, Senders::ConfiguredMaster}, {11007, Senders::HigherRank},
        {11008, Senders::HigherRank}, {11009, Senders::HigherRank}, {11010, Senders::AnyPeer},
        {10018, Senders::HigherRank}, {10020, Senders::AnyPeer}, {11005, Senders::HigherRank},
        {11006, Senders::HigherRank},
    };
    // Every request a station answers: 10001 to 10020 and 11002 to 11010.
    for (int id = 10001; id <= 11010; id = id == 10020 ? 11002 : id + 1)
        EXPECT_NE(OvRequestHandlerMap::find(id), nullptr) << id;
    for (const auto &entry : expected) {
        const OvRequestHandlerMap::Entry *found = OvRequestHandlerMap::find(entry.id);
        ASSERT_NE(found, nullptr) << entry.id;
        EXPECT_EQ(int(found->senders), int(entry.senders)) << entry.id;
    }
    EXPECT_FALSE(OvRequestHandlerMap::registerHandler(10006, Senders::AnyPeer, "again",
                                                       [](const OvDataPack &) { return QVariant(false); }))
        << "a second registration keeps the first";
    EXPECT_TRUE(OvRequestHandlerMap::askHere(10006).toBool());
}

TEST_F(RequestHandlersTest, AnUnknownIdIsAnsweredEmptyWithItsDescription)
{
    const OvRequestConnection peer{QStringLiteral("master"), QStringLiteral("127.0.0.1"), 2, true};
    const OvRequestHandlerMap::Answer answer = OvRequestHandlerMap::answer(4242, &peer, OvDataPack());
    EXPECT_FALSE(answer.known);
    EXPECT_FALSE(answer.result.isValid());
    EXPECT_EQ(answer.description, QStringLiteral("未注册消息类型，无法处理请求"));
    const OvRequestHandlerMap::Answer known = OvRequestHandlerMap::answer(10006, &peer, OvDataPack());
    EXPECT_EQ(known.description, QStringLiteral("无"));
}

TEST_F(RequestHandlersTest, StateQuestionsOverLoopbackFollowTheSwitchDetector)
{
    startSlave();
    LoopbackStation master(QStringLiteral("master"), 2, secret);
    ASSERT_TRUE(master.join(*slave));

    const QByteArray gone = packBytes(requestTextListPack({createGuid(), createGuid()}));
    EXPECT_TRUE(master.query(QStringLiteral("slave"), 10001, gone, false, 5000).toBool())
        << "GUIDs without a live program count as loaded";
    EXPECT_TRUE(master.query(QStringLiteral("slave"), 10003, gone, false, 5000).toBool());
    EXPECT_TRUE(master.query(QStringLiteral("slave"), 10006, QByteArray(), false, 5000).toBool());

    // A pre-plan switch begins: the detector is busy until it ends.
    OvSwitchDetector *detector = OvSwitchDetector::instance();
    OvMsgEngine::instance()->sendMessage(OvSwitchDetector::MsgPreplanBegin, QVariant(), true);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !detector->isIdle(); }));
    EXPECT_FALSE(master.query(QStringLiteral("slave"), 10006, QByteArray(), false, 5000).toBool());

    // With the wait flag the slave asks again until the switch has ended.
    QTimer::singleShot(300, [] {
        OvMsgEngine::instance()->sendMessage(OvSwitchDetector::MsgPreplanEnd, QVariant(), true);
    });
    QElapsedTimer waited;
    waited.start();
    EXPECT_TRUE(master.query(QStringLiteral("slave"), 10006, QByteArray(), true, 5000).toBool());
    EXPECT_GE(waited.elapsed(), 250);
}

TEST_F(RequestHandlersTest, StoredPeersListTheAutoConnectMaskFirst)
{
    startSlave();
    const QStringList answer = OvRequestHandlerMap::askHere(10019).toStringList();
    EXPECT_EQ(answer, QStringList{QStringLiteral("0")}) << "no stored peers: only the mask";
}

TEST_F(RequestHandlersTest, LocalSettingsLeaveSecretsOut)
{
    settings()->setConfigValue(QStringLiteral("SDNetworkConnectionPwd"), QStringLiteral("hunter2"));
    settings()->setSecret(QStringLiteral("SDNetworkConnectionPwd"));
    const QVariantMap values = OvRequestHandlerMap::askHere(10017).toMap();
    EXPECT_FALSE(values.contains(QStringLiteral("SDNetworkConnectionPwd")));
    for (const QVariant &value : values)
        EXPECT_NE(value.toString(), QStringLiteral("hunter2"));
}

TEST_F(RequestHandlersTest, ClockRequestWithoutModeDoesNothing)
{
    startSlave();
    settings()->setConfigValue(QStringLiteral("ClockMaster"), QStringLiteral("master"));
    LoopbackStation master(QStringLiteral("master"), 2, secret);
    ASSERT_TRUE(master.join(*slave));
    EXPECT_TRUE(master.query(QStringLiteral("slave"), 11003, packBytes(OvDataPack()), false, 5000).toBool());
    EXPECT_TRUE(loader.recorder.settingCalls.filter(QStringLiteral("SetClockRunMode")).isEmpty());
}

// A station without the secret, and a proven station that does not direct
// this one, ask for the clock, the cache and the settings: nothing changes.
TEST_F(RequestHandlersTest, RequestsThatChangeTheStationComeOnlyFromTheStationsThatDirectIt)
{
    QTemporaryDir cacheRoot;
    const QString cacheFolder = cacheRoot.filePath(QStringLiteral("MediaCache"));
    ASSERT_TRUE(QDir().mkpath(cacheFolder));
    settings()->setConfigValue(QStringLiteral("CachePath"), cacheFolder);
    const QString indexed = cacheFolder + QStringLiteral("/converted.mp4");
    const QString unlisted = cacheFolder + QStringLiteral("/notes.txt");
    for (const QString &path : {indexed, unlisted}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("content");
    }
    OvMD5CacheEntry entry;
    ASSERT_TRUE(OvMD5CacheManager::instance()->updateEntry(indexed, entry));
    settings()->setConfigValue(QStringLiteral("ClockMaster"), QStringLiteral("master"));
    settings()->setConfigValue(QStringLiteral("Volume"), 30);

    startSlave();
    OvTest::LogCapture log;
    OvDataPack clock = valuesPack({{QStringLiteral("mod"), 1}, {QStringLiteral("host"), QStringLiteral("203.0.113.9")}});
    const QByteArray cacheRequest = packBytes(valuesPack({{QStringLiteral("clearType"), 1}}));
    const QByteArray settingsRequest =
        packBytes(valuesPack({{QStringLiteral("Volume"), 90}, {QStringLiteral("mode"), 0}}, QStringLiteral("SysSetting")));

    // Without the secret: the connection opens but proves nothing.
    LoopbackStation open(QStringLiteral("master"), 2, QByteArray());
    slave->deliverUnproven = true;
    LoopbackStation openSlave(QStringLiteral("slave2"), 8, QByteArray());
    OvTest::answerRequestsFromTable(openSlave);
    network->alsoListenOn(openSlave);
    ASSERT_FALSE(open.join(openSlave));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return openSlave.isConnected(QStringLiteral("master")); }));
    for (int id : {11003, 11007, 11008}) {
        const QByteArray bytes = id == 11003 ? packBytes(clock) : id == 11007 ? cacheRequest : settingsRequest;
        EXPECT_FALSE(open.query(QStringLiteral("slave2"), id, bytes, false, 5000).toBool()) << id;
    }

    // A proven display station ranks below a slave; a proven backup that is
    // not the configured master may not move the clock.
    LoopbackStation display(QStringLiteral("display"), 16, secret);
    ASSERT_TRUE(display.join(*slave));
    EXPECT_FALSE(display.query(QStringLiteral("slave"), 11007, cacheRequest, false, 5000).toBool());
    EXPECT_FALSE(display.query(QStringLiteral("slave"), 11008, settingsRequest, false, 5000).toBool());
    LoopbackStation backup(QStringLiteral("backup"), 4, secret);
    ASSERT_TRUE(backup.join(*slave));
    EXPECT_FALSE(backup.query(QStringLiteral("slave"), 11003, packBytes(clock), false, 5000).toBool());

    EXPECT_TRUE(loader.recorder.settingCalls.filter(QStringLiteral("SetClockRunMode")).isEmpty());
    EXPECT_TRUE(QFile::exists(indexed));
    EXPECT_EQ(settings()->getConfigInt(QStringLiteral("Volume")), 30);
    EXPECT_FALSE(log.linesContaining(QStringLiteral("did not prove the station secret")).isEmpty())
        << log.lines().join('\n').toStdString();
    EXPECT_FALSE(log.linesContaining(QStringLiteral("only a station of higher rank")).isEmpty());
    EXPECT_FALSE(log.linesContaining(QStringLiteral("only the configured master")).isEmpty());

    // The master's proven connection clears what the cache index lists,
    // and nothing else in that folder.
    LoopbackStation master(QStringLiteral("master"), 2, secret);
    ASSERT_TRUE(master.join(*slave));
    // Asked for the converted files only, the media cache stays.
    const QByteArray fileCacheRequest = packBytes(valuesPack({{QStringLiteral("clearType"), 2}}));
    EXPECT_TRUE(master.query(QStringLiteral("slave"), 11007, fileCacheRequest, false, 5000).toBool());
    EXPECT_TRUE(QFile::exists(indexed));
    EXPECT_TRUE(master.query(QStringLiteral("slave"), 11007, cacheRequest, false, 5000).toBool());
    EXPECT_FALSE(QFile::exists(indexed));
    EXPECT_TRUE(QFile::exists(unlisted)) << "a file the index does not list stays";
}

TEST_F(RequestHandlersTest, WaitHelpersWaitOnlyForWhatCanAnswer)
{
    QElapsedTimer waited;
    waited.start();
    EXPECT_TRUE(OvRequestWaits::invokeLocalRequest(10014, {}, 300)) << "no state question: the full time";
    EXPECT_GE(waited.elapsed(), 300);

    waited.restart();
    EXPECT_FALSE(OvRequestWaits::queryLocalRequest(10006, 5000)) << "idle here";
    EXPECT_LT(waited.elapsed(), 1000);

    startSlave();
    waited.restart();
    EXPECT_FALSE(OvRequestWaits::queryPeerRequest(2, 10006, 5000)) << "masters are never asked";
    settings()->setConfigValue(QStringLiteral("SyncCommandEnable"), false);
    EXPECT_TRUE(OvRequestWaits::peersToAsk(28, 10006).isEmpty());
    EXPECT_LT(waited.elapsed(), 1000);
}

} // namespace RequestHandlers
