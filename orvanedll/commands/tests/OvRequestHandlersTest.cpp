// The station request table as peers reach it over the real station core on
// 127.0.0.1 (this process a slave, the peers processes of their own): unknown ids, the state questions, the value requests, and the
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
#include "support/OvCorePeerProcess.h"
#include "support/OvFreeUdpPorts.h"
#include "support/OvStationCoreFixture.h"
#include "support/OvWaitUntil.h"
#include "support/RecordingPlayer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace RequestHandlers {

const QByteArray secret = "the station group's secret";

OvDataPack valuesPack(const QVariantMap &values, const QString &name = QString())
{
    OvDataPack pack;
    if (!name.isEmpty())
        pack.setName(name);
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        pack.setValue(value.key(), value.value());
    return pack;
}

// The packs a peer process asks with, by name.
OvDataPack namedPack(const QString &name)
{
    if (name == QLatin1String("gone"))
        return requestTextListPack({createGuid(), createGuid()});
    if (name == QLatin1String("clock"))
        return valuesPack({{QStringLiteral("mod"), 1}, {QStringLiteral("host"), QStringLiteral("203.0.113.9")}});
    if (name == QLatin1String("cache"))
        return valuesPack({{QStringLiteral("clearType"), 1}});
    if (name == QLatin1String("filecache"))
        return valuesPack({{QStringLiteral("clearType"), 2}});
    if (name == QLatin1String("settings"))
        return valuesPack({{QStringLiteral("Volume"), 90}, {QStringLiteral("mode"), 0}}, QStringLiteral("SysSetting"));
    return OvDataPack();
}

const QString peerCase = QStringLiteral("RequestHandlersPeer.DISABLED_Asks");
const QString slaveKey = QStringLiteral("127.0.0.1:slave");

struct RequestHandlersTest : CommandsTest::SettingsTest
{
    void SetUp() override
    {
        SettingsTest::SetUp();
        settings()->removeConfigValue(QStringLiteral("ClockMaster"));
        settings()->removeConfigValue(QStringLiteral("OrvaneDeviceRole"));
        // The station network's stored lists and node table of a case before.
        for (const char *key : {"SDNetworkVersion", "OrvaneConnectionName", "SDNetworkConnectionData"})
            settings()->removeConfigValue(QString::fromLatin1(key));
        OvVideoPlayerLoader::install(&loader);
    }
    void TearDown() override
    {
        peers.clear();
        slave.reset();
        OvVideoPlayerLoader::install(nullptr);
    }

    // This process's station (a slave) answering from the table, at the
    // first of the ports; peers take the next ones.
    void startSlave()
    {
        OvTest::setStationSettings(QStringLiteral("slave"), 8);
        slave = std::make_unique<OvTest::StationService>(
            OvTest::loopbackStationSetup(QStringLiteral("slave"), ports[0], ports.mid(1), secret));
        ASSERT_TRUE(slave->start());
    }
    // A peer process of that name and role, proven to this station unless
    // it has another secret.
    OvTest::CorePeerProcess &peer(const QString &name, int role, const QByteArray &peerSecret = secret)
    {
        const QMap<QString, QString> more{{QStringLiteral("OV_STATION_ROLE"), QString::number(role)},
                                          {QString::fromLatin1(OvTest::peerSecretVariable), QString::fromLatin1(peerSecret)}};
        peers.push_back(std::make_unique<OvTest::CorePeerProcess>(peerCase, name, ports[int(peers.size()) + 1],
                                                                  ports[0], more));
        OvTest::CorePeerProcess &made = *peers.back();
        EXPECT_TRUE(made.ready()) << qPrintable(made.said());
        const QString key = role == 16 ? QStringLiteral("127.0.0.1") : OvTest::stationKey(name);
        if (peerSecret == secret)
            EXPECT_TRUE(OvTest::turnEventsUntil([&] { return slave->service().isProvenPeer(key); }, 60000))
                << qPrintable(made.said());
        return made;
    }
    // The peer's answer to request `id` with the named pack.
    static QString ask(OvTest::CorePeerProcess &from, int id, const QString &pack = QStringLiteral("empty"),
                       bool wait = false)
    {
        return from.ask(QStringLiteral("ask %1 %2 %3 %4").arg(slaveKey).arg(id).arg(pack).arg(wait ? 1 : 0),
                        QStringLiteral("answer"));
    }

    const QList<quint16> ports = OvTest::freeUdpPorts(5);
    MediaTest::RecordingPlayerLoader loader;
    std::unique_ptr<OvTest::StationService> slave;
    std::vector<std::unique_ptr<OvTest::CorePeerProcess>> peers;
};

} // namespace RequestHandlers

// A peer's side: "ask <key> <id> <pack name> <wait>" sends the request and
// says "answer <result>" ("none" when no result came).
TEST(RequestHandlersPeer, DISABLED_Asks)
{
    if (!OvTest::isCorePeerProcess())
        GTEST_SKIP() << "started only as a peer station process";
    EXPECT_EQ(OvTest::runCorePeer(qEnvironmentVariableIntValue("OV_STATION_ROLE"), RequestHandlers::secret,
                                  [](OvSDNetwork &service, const QString &line) {
                                      const QStringList words = line.split(QLatin1Char(' '));
                                      if (words.size() != 5 || words[0] != QLatin1String("ask"))
                                          return;
                                      const QVariant result =
                                          service.sendRequest(words[1], words[2].toInt(),
                                                              RequestHandlers::namedPack(words[3]),
                                                              words[4] == QLatin1String("1"), 5000);
                                      OvTest::say(QStringLiteral("answer ")
                                                  + (result.isValid() ? result.toString() : QStringLiteral("none")));
                                  }),
              0);
}

namespace RequestHandlers {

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

TEST_F(RequestHandlersTest, StateQuestionsFromAPeerFollowTheSwitchDetector)
{
    startSlave();
    OvTest::CorePeerProcess &master = peer(QStringLiteral("master"), 2);

    EXPECT_EQ(ask(master, 10001, QStringLiteral("gone")), QStringLiteral("true"))
        << "GUIDs without a live program count as loaded";
    EXPECT_EQ(ask(master, 10003, QStringLiteral("gone")), QStringLiteral("true"));
    EXPECT_EQ(ask(master, 10006), QStringLiteral("true"));

    // A pre-plan switch begins: the detector is busy until it ends.
    OvSwitchDetector *detector = OvSwitchDetector::instance();
    OvMsgEngine::instance()->sendMessage(OvSwitchDetector::MsgPreplanBegin, QVariant(), true);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return !detector->isIdle(); }));
    EXPECT_EQ(ask(master, 10006), QStringLiteral("false"));

    // With the wait flag the slave asks again until the switch has ended.
    QTimer::singleShot(300, [] {
        OvMsgEngine::instance()->sendMessage(OvSwitchDetector::MsgPreplanEnd, QVariant(), true);
    });
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(ask(master, 10006, QStringLiteral("empty"), true), QStringLiteral("true"));
    EXPECT_GE(waited.elapsed(), 250);
}

TEST_F(RequestHandlersTest, StoredPeersListTheAutoConnectMaskFirst)
{
    startSlave();
    const QStringList answer = OvRequestHandlerMap::askHere(10019).toStringList();
    // Every station but a display station relates with display ends on its
    // own; a slave has nothing more switched on.
    EXPECT_EQ(answer, QStringList{QStringLiteral("16")}) << "no stored peers: only the mask";
    slave->service().upgradeSettings(16, {QStringLiteral("127.0.0.5")});
    slave->service().upgradeSettings(4, {OvTest::stationKey(QStringLiteral("backup"))});
    EXPECT_EQ(OvRequestHandlerMap::askHere(10019).toStringList(),
              (QStringList{QStringLiteral("16"), QStringLiteral("4&127.0.0.1:backup"), QStringLiteral("16&127.0.0.5")}))
        << "then the stored peers, backups before display ends";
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
    settings()->setConfigValue(QStringLiteral("ClockMaster"), OvTest::stationKey(QStringLiteral("master")));
    OvTest::CorePeerProcess &master = peer(QStringLiteral("master"), 2);
    EXPECT_EQ(ask(master, 11003), QStringLiteral("true"));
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
    settings()->setConfigValue(QStringLiteral("Volume"), 30);
    settings()->setConfigValue(QStringLiteral("ClockMaster"), OvTest::stationKey(QStringLiteral("master")));
    startSlave();
    OvTest::LogCapture log;

    // Without the secret: no connection is taken, so nothing arrives.
    OvTest::CorePeerProcess &open = peer(QStringLiteral("master"), 2, "not the group's");
    OvTest::turnEventsFor(3000);
    EXPECT_FALSE(slave->service().isProvenPeer(OvTest::stationKey(QStringLiteral("master"))));
    for (const auto &[id, pack] : {std::make_pair(11003, "clock"), std::make_pair(11007, "cache"),
                                   std::make_pair(11008, "settings")})
        EXPECT_NE(ask(open, id, QString::fromLatin1(pack)), QStringLiteral("true")) << id;
    open.kill();

    // A proven display station ranks below a slave; a proven backup that is
    // not the configured master may not move the clock.
    OvTest::CorePeerProcess &display = peer(QStringLiteral("display"), 16);
    EXPECT_NE(ask(display, 11007, QStringLiteral("cache")), QStringLiteral("true"));
    EXPECT_NE(ask(display, 11008, QStringLiteral("settings")), QStringLiteral("true"));
    OvTest::CorePeerProcess &backup = peer(QStringLiteral("backup"), 4);
    EXPECT_NE(ask(backup, 11003, QStringLiteral("clock")), QStringLiteral("true"));

    EXPECT_TRUE(loader.recorder.settingCalls.filter(QStringLiteral("SetClockRunMode")).isEmpty());
    EXPECT_TRUE(QFile::exists(indexed));
    EXPECT_EQ(settings()->getConfigInt(QStringLiteral("Volume")), 30);
    EXPECT_FALSE(log.linesContaining(QStringLiteral("did not prove the station secret")).isEmpty())
        << log.lines().join('\n').toStdString();
    EXPECT_FALSE(log.linesContaining(QStringLiteral("only a station of higher rank")).isEmpty());
    EXPECT_FALSE(log.linesContaining(QStringLiteral("only the configured master")).isEmpty());

    // The master's proven connection clears what the cache index lists,
    // and nothing else in that folder.
    OvTest::CorePeerProcess &master = peer(QStringLiteral("master"), 2);
    // Asked for the converted files only, the media cache stays.
    EXPECT_EQ(ask(master, 11007, QStringLiteral("filecache")), QStringLiteral("true"));
    EXPECT_TRUE(QFile::exists(indexed));
    EXPECT_EQ(ask(master, 11007, QStringLiteral("cache")), QStringLiteral("true"));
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
