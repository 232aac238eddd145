// The station widgets across processes, on a private X server: a master and
// two display stations, each a process on its own machine of a network of
// namespaces (a display end is known by its address alone), all on the real
// station core with one station secret. The master's display footer shows
// both machines connected and clock-synchronised, and one as not connected
// once its process is killed; its debug panel shows the surviving station's
// report (made there from its real player core) every second, and a panel
// for the killed station never holds up the window.
#include "ui/OvDebugInfoPanel.h"

#include "OvCoreFooterStations.h"
#include "OvHostMonitorRegistry.h"

#include "displays/OvDisplaysSeams.h"
#include "displays/OvMonitorManager.h"
#include "shell/st_MonitorInfoStru.h"

#include "shell/window/OvDisplayStatusWidget.h"
#include "remote/OvNetworkStatusManager.h"
#include "shell/OvRemoteOutputs.h"
#include "shell/OvSDNetwork.h"

#include "datapack/OvDataPack.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "perfinfo/OvPerformanceInfo.h"
#include "support/OvCorePeerProcess.h"
#include "support/OvPlayerCoreLibrary.h"
#include "support/OvStationLan.h"
#include "support/OvStationLines.h"
#include "support/OvWaitUntil.h"
#include "support/OvXvfbChildRun.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMap>
#include <QProcess>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {
const QByteArray groupSecret("display-group-secret");
const int displayRole = 16;
const int masterRole = 2;
// Each machine has its ports to itself: one discovery port for all.
constexpr quint16 discoveryPort = 19392;
const char *const masterAddressVariable = "OV_STATION_MASTER_ADDRESS";
const char *const displayAddressesVariable = "OV_STATION_DISPLAYS";
const char *const displayWrappersVariable = "OV_STATION_DISPLAY_WRAPPERS";

using OvTest::say;

OvStationClient::Setup setupLookingAt(const QStringList &addresses)
{
    OvStationClient::Setup setup;
    setup.identifier = QStringLiteral("station");
    setup.options.discoveryPort = discoveryPort;
    setup.options.secret = groupSecret;
    for (const QString &address : addresses)
        setup.options.targets.append(OvClientOptions::Target(QHostAddress(address), discoveryPort));
    return setup;
}

// The master's station network service, telling the replies that came to
// its requests, by station.
class ReplyCountingService : public OvSDNetwork
{
public:
    bool sendRequest(const QString &name, int type, const OvDataPack &pack, int waitMs, Reply done) override
    {
        return OvSDNetwork::sendRequest(name, type, pack, waitMs,
                                        [this, name, done](const QVariant &result, bool gotAnswer) {
                                            if (gotAnswer)
                                                ++answered[name];
                                            if (done)
                                                done(result, gotAnswer);
                                        });
    }
    QMap<QString, int> answered;
};

// The open project's outputs, one on each display machine, in the
// process's output manager, which the footer reads.
class DisplayMachineOutputs
{
public:
    explicit DisplayMachineOutputs(const QStringList &addresses) : m_seams(manager())
    {
        manager()->setRegistry(std::make_shared<OvHostMonitorRegistry>(&OvCreateOutputItem, &OvCreateScreenItem));
        OvRemoteOutputs::install(&m_seams);
        for (const QString &address : addresses) {
            st_MonitorInfoStru output;
            output.name = output.userName = QStringLiteral("output of ") + address;
            output.guid = QStringLiteral("{output-%1}").arg(address);
            output.address = address;
            manager()->addMonitor(output);
        }
    }
    ~DisplayMachineOutputs()
    {
        OvRemoteOutputs::install(nullptr);
        manager()->clearAll();
        manager()->setRegistry(nullptr);
    }

private:
    static OvMonitorManager *manager() { return OvMonitorManager::instance(); }
    OvDisplaysSeams m_seams;
};

// A display station: answers the report request (the product's handler,
// which takes only proven peers) with its own counters over its real player
// core, and follows the master's clock when asked, over a player whose clock
// says it is synchronised once it follows.
int runDisplayStation()
{
    QString error;
    IVideoPlayerCOM *player = OvTest::PlayerCoreLibrary::player(&error);
    if (!player) {
        say(QStringLiteral("no player core: ") + error);
        return 1;
    }
    OvPerformanceSources sources;
    sources.player = [player] { return player; };
    sources.totalProgramFileCount = [] { return 0; };
    OvPerformanceInfo::setSources(sources);
    const QString master = qEnvironmentVariable(masterAddressVariable);
    const QString own = qEnvironmentVariable("OV_STATION_NAME");
    OvTest::setStationSettings(QStringLiteral("screen-") + own.section(QLatin1Char('.'), -1), displayRole);
    OvConfiger::instance()->setConfigValue(QStringLiteral("ClockMaster"), master + QStringLiteral(":station"));
    OvTest::FollowingPlayerLoader clockPlayer;
    OvVideoPlayerLoader::install(&clockPlayer);
    int result = 1;
    {
        OvTest::StationService station(setupLookingAt({master}));
        if (station.start()) {
            say(QStringLiteral("ready"));
            result = OvTest::runLinesUntilQuit({});
        }
    }
    OvVideoPlayerLoader::install(nullptr);
    OvTest::PlayerCoreLibrary::close();
    return result;
}

class DisplayProcess
{
public:
    DisplayProcess(const QString &address, const QStringList &wrapper)
    {
        process.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("OV_STATION_NAME"), address);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path());
        process.setProcessEnvironment(environment);
        startChildCases(process, QStringLiteral("StationWidgetsProcesses.DISABLED_DisplayStation"), wrapper);
    }
    ~DisplayProcess() { kill(); }
    bool ready()
    {
        OvTest::turnEventsUntil([&] {
            output += QString::fromUtf8(process.readAll());
            return output.contains(QStringLiteral("\nready")) || process.state() == QProcess::NotRunning;
        }, 60000);
        return output.contains(QStringLiteral("\nready"));
    }
    void kill()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.kill();
        process.waitForFinished(5000);
    }
    QString output;
    QProcess process;

private:
    QTemporaryDir m_home;
};

QString tipOf(QWidget &footer, const char *label)
{
    return footer.findChild<QLabel *>(QString::fromLatin1(label))->toolTip();
}
}

TEST(StationWidgetsProcesses, DISABLED_DisplayStation)
{
    if (!qEnvironmentVariableIsSet("OV_STATION_NAME"))
        GTEST_SKIP() << "started only as a display station process";
    EXPECT_EQ(runDisplayStation(), 0);
}

TEST(StationWidgetsProcesses, DISABLED_Master)
{
    const QStringList names = qEnvironmentVariable(displayAddressesVariable).split(QLatin1Char(','));
    const QStringList wrappers = qEnvironmentVariable(displayWrappersVariable).split(QLatin1Char(','));
    ASSERT_EQ(names.size(), 2) << "started only by the test on its station network";
    DisplayProcess first(names.at(0), wrappers.at(0).split(QLatin1Char(' '))),
        second(names.at(1), wrappers.at(1).split(QLatin1Char(' ')));
    ASSERT_TRUE(first.ready()) << first.output.toStdString();
    ASSERT_TRUE(second.ready()) << second.output.toStdString();

    auto counting = std::make_unique<ReplyCountingService>();
    ReplyCountingService &stations = *counting;
    FooterCoreTest::CoreMaster master(QStringLiteral("host-1"), masterRole, setupLookingAt(names), std::move(counting));
    DisplayMachineOutputs outputs(names);

    QWidget window;
    window.resize(1280, 720);
    auto *column = new QVBoxLayout(&window);
    auto *panel = new OvDebugInfoPanel(&window);
    panel->setProperty("RequestCon", names.at(1));
    column->addWidget(panel, 1);
    auto *footer = new OvDisplayStatusWidget(&window);
    column->addWidget(footer);
    window.show();
    OvMsgEngine::instance()->sendMessage(1158, true, false);   // a project is open

    // A display end's key is its address.
    ASSERT_TRUE(master.startWithKeys(displayRole, names));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] {
        return footer->entries().size() == 2 && footer->entries().at(0).state == 2 && footer->entries().at(1).state == 2;
    }, 60000)) << tipOf(*footer, "label_1st").toStdString() << " / " << tipOf(*footer, "label_2rd").toStdString();
    EXPECT_TRUE(footer->findChild<QLabel *>(QStringLiteral("label_1st"))->isVisible());
    EXPECT_TRUE(footer->findChild<QLabel *>(QStringLiteral("label_2rd"))->isVisible());
    EXPECT_TRUE(tipOf(*footer, "label_1st").endsWith(QStringLiteral("连接正常")));
    EXPECT_TRUE(tipOf(*footer, "label_1st").contains(QStringLiteral("screen-") + names.at(0).section('.', -1)))
        << tipOf(*footer, "label_1st").toStdString();

    // The panel shows the second station's report once a second.
    auto *core = panel->findChild<QLabel *>(QStringLiteral("lb_Core"));
    auto *cpu = panel->findChild<QLabel *>(QStringLiteral("lb_CPU"));
    const int before = stations.answered.value(names.at(1));
    QElapsedTimer watch;
    watch.start();
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return stations.answered.value(names.at(1)) >= before + 3; }, 30000));
    const qint64 threeReports = watch.elapsed();
    EXPECT_GE(threeReports, 1500) << "more often than once a second";
    EXPECT_TRUE(cpu->text().endsWith(QLatin1Char('%'))) << cpu->text().toStdString();
    EXPECT_NE(core->text(), QStringLiteral("00"));
    EXPECT_TRUE(panel->boxes().contains(QStringLiteral("Default-GlobalInfo")));
    say(QStringLiteral("three reports in %1 ms, core objects %2, cpu %3")
            .arg(threeReports)
            .arg(core->text(), cpu->text()));

    // For a person to look at: the window with both machines connected.
    if (qEnvironmentVariableIsSet("OV_STATION_WIDGETS_SHOT"))
        window.grab().save(qEnvironmentVariable("OV_STATION_WIDGETS_SHOT") + QStringLiteral("-connected.png"));

    // The first machine's process dies: its icon turns to "未连接".
    first.kill();
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return footer->entries().at(0).state == 1; }, 30000));
    EXPECT_TRUE(tipOf(*footer, "label_1st").endsWith(QStringLiteral("未连接"))) << tipOf(*footer, "label_1st").toStdString();
    EXPECT_EQ(footer->entries().at(1).state, 2);
    if (qEnvironmentVariableIsSet("OV_STATION_WIDGETS_SHOT"))
        window.grab().save(qEnvironmentVariable("OV_STATION_WIDGETS_SHOT") + QStringLiteral("-one-gone.png"));

    // A panel for the dead station: the window keeps turning. The beats are
    // measured the same way against the living station, for comparison on a
    // loaded machine; a refresh that waited for its answer would stall for
    // the whole request time (10 s).
    auto measure = [&](const QString &shown, qint64 &longestRefresh, qint64 &longestGap) {
        panel->setProperty("RequestCon", shown);
        longestRefresh = longestGap = 0;
        QElapsedTimer gap;
        gap.start();
        QTimer beat;
        beat.setTimerType(Qt::PreciseTimer);
        QObject::connect(&beat, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, gap.restart());
            QElapsedTimer one;
            one.start();
            panel->refresh();
            longestRefresh = std::max(longestRefresh, one.elapsed());
        });
        beat.start(5);
        QElapsedTimer span;
        span.start();
        OvTest::turnEventsUntil([&] { return span.elapsed() > 3000; }, 10000);
    };
    qint64 deadRefresh = 0, deadGap = 0, liveRefresh = 0, liveGap = 0;
    measure(names.at(0), deadRefresh, deadGap);
    measure(names.at(1), liveRefresh, liveGap);
    say(QStringLiteral("unreachable station: longest refresh %1 ms, longest gap between 5 ms beats %2 ms; "
                       "reachable station: %3 ms and %4 ms")
            .arg(deadRefresh)
            .arg(deadGap)
            .arg(liveRefresh)
            .arg(liveGap));
    EXPECT_LT(deadRefresh, 1000);
    EXPECT_LT(deadGap, 1000);
}

TEST(StationWidgetsProcesses, MasterShowsTwoDisplayStationsAndTheirReportsUnderXvfb)
{
    OvTest::StationLan lan(3);
    if (!lan.ready())
        GTEST_SKIP() << "no network namespaces here (needs root and ip)";
    QProcessEnvironment environment;
    environment.insert(QString::fromLatin1(masterAddressVariable), lan.address(0));
    environment.insert(QString::fromLatin1(displayAddressesVariable), lan.address(1) + QLatin1Char(',') + lan.address(2));
    environment.insert(QString::fromLatin1(displayWrappersVariable),
                       lan.wrapper(1).join(QLatin1Char(' ')) + QLatin1Char(',') + lan.wrapper(2).join(QLatin1Char(' ')));
    if (qEnvironmentVariableIsSet("OV_STATION_WIDGETS_SHOT"))
        environment.insert(QStringLiteral("OV_STATION_WIDGETS_SHOT"), qEnvironmentVariable("OV_STATION_WIDGETS_SHOT"));
    const OvXvfbChildResult run = runChildOnXvfb(QStringLiteral("StationWidgetsProcesses.DISABLED_Master"), 1920, 1080,
                                                 environment, {}, lan.wrapper(0));
    if (!run.started)
        GTEST_SKIP() << "no X server: " << run.output.toStdString();
    std::printf("%s\n", qPrintable(run.output.right(1500)));
    EXPECT_TRUE(run.passed) << run.output.toStdString();
}
