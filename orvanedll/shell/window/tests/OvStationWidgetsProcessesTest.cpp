// The station widgets across processes, on a private X server: a master and
// two display-station processes joined by loopback stations that prove the
// station secret. The master's display footer shows both machines connected
// and clock-synchronised, and one as not connected once its process is
// killed; its debug panel shows the surviving station's report (made there
// from its real player core) every second, and a panel for the killed
// station never holds up the window.
#include "ui/OvDebugInfoPanel.h"

#include "shell/window/OvDisplayStatusWidget.h"
#include "remote/OvNetworkStatusManager.h"
#include "shell/OvRemoteOutputs.h"
#include "shell/OvSDNetwork.h"
#include "shell/OvStationRelations.h"

#include "datapack/OvDataPack.h"
#include "msgbus/OvMsgEngine.h"
#include "perfinfo/OvPerformanceInfo.h"
#include "support/OvLoopbackClockFollow.h"
#include "support/OvLoopbackStation.h"
#include "support/OvPlayerCoreLibrary.h"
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

namespace {
const QByteArray groupSecret("display-group-secret");
const int displayRole = 16;
const int masterRole = 2;
const int clockSyncRequest = 11003;

// The station network of the master as the widgets see it, carried by its
// loopback station. A display station that proves the secret is asked to
// follow the master's clock; its yes is the confirmation the footer waits for.
class LoopbackWidgetStations : public OvStationRelations, public OvSDNetwork, public OvRemoteOutputs
{
public:
    explicit LoopbackWidgetStations(OvTest::LoopbackStation &own) : station(own)
    {
        OvStationRelations::install(this);
        OvSDNetwork::install(this);
        OvRemoteOutputs::install(this);
        station.onPeer = [this](const QString &peer, bool connected, bool proven) { onPeer(peer, connected, proven); };
    }
    ~LoopbackWidgetStations() override
    {
        station.onPeer = nullptr;
        OvStationRelations::install(nullptr);
        OvSDNetwork::install(nullptr);
        OvRemoteOutputs::install(nullptr);
    }

    QStringList displays;            // the outputs' machines, stored as this master's displays
    QMap<QString, int> answered;     // replies that came, by station

    bool hasCore() const override { return true; }
    QStringList knownStations() const override { return displays; }
    QStringList peers(int roleMask) const override { return roleMask & displayRole ? displays : QStringList(); }
    QStringList connectionNames(int roleMask) const override { return station.connectionNames(roleMask); }
    int localRole() const override { return station.role(); }
    OvNetData localNode() const override { return record(station.name(), station.role()); }
    QStringList nodeNames(int roleMask) const override { return roleMask & displayRole ? displays : QStringList(); }
    OvNetData nodeOf(const QString &name) const override
    {
        return displays.contains(name) ? record(name, displayRole) : OvNetData();
    }
    QStringList relatedConnectionNames(int roleMask) const override { return station.connectionNames(roleMask); }
    bool isProvenPeer(const QString &name) const override { return station.isProven(name); }
    bool sendRequest(const QString &name, int type, const OvDataPack &pack, int waitMs, Reply done) override
    {
        return station.sendRequest(name, type, OvDataPack::toByteArray(pack), false, waitMs,
                                   [this, name, done](const QVariant &result, bool gotAnswer) {
                                       if (gotAnswer)
                                           ++answered[name];
                                       if (done)
                                           done(result, gotAnswer);
                                   });
    }
    QList<OvRemoteOutput> remoteOutputs() const override
    {
        QList<OvRemoteOutput> list;
        for (const QString &name : displays)
            list.append({name, QStringLiteral("output of ") + name});
        return list;
    }

private:
    OvNetData record(const QString &name, int role) const
    {
        OvNetData node;
        node.address = QHostAddress(name);
        node.name = QStringLiteral("screen-") + name.section(QLatin1Char('.'), -1);
        node.identifier = QStringLiteral("Orvane");
        node.role = role;
        // Held by this master.
        node.boundKey = station.name() + QStringLiteral(":Orvane");
        return node;
    }
    void onPeer(const QString &peer, bool connected, bool proven)
    {
        OvDataPack pack;
        OvDataPack::setArguments(pack, {{QStringLiteral("mod"), 1}, {QStringLiteral("host"), station.localAddress()},
                                        {QStringLiteral("port"), 57000}});
        OvTest::announcePeerAndAskClock(station, peer, connected, proven, OvDataPack::toByteArray(pack));
    }
    OvTest::LoopbackStation &station;
};

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// A display station: answers the report request with its own counters over
// its real player core, and agrees to follow the master's clock; both only
// for a peer that proved the secret.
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
    OvTest::LoopbackStation station(qEnvironmentVariable("OV_STATION_NAME"), displayRole, groupSecret);
    station.setHandler(OvDebugInfoPanel::reportRequest, [](const OvTest::LoopbackStation::Request &request) {
        return OvDebugInfoPanel::answerReportRequest(request.proven);
    });
    station.setHandler(clockSyncRequest,
                       [](const OvTest::LoopbackStation::Request &request) { return QVariant(request.proven); });
    say(QStringLiteral("port %1").arg(station.port()));
    const int result = QCoreApplication::exec();
    OvTest::PlayerCoreLibrary::close();
    return result;
}

class DisplayProcess
{
public:
    explicit DisplayProcess(const QString &name)
    {
        process.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("OV_STATION_NAME"), name);
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--gtest_filter=StationWidgetsProcesses.DISABLED_DisplayStation"),
                       QStringLiteral("--gtest_also_run_disabled_tests")});
    }
    ~DisplayProcess()
    {
        process.kill();
        process.waitForFinished(5000);
    }
    quint16 port()
    {
        QElapsedTimer waited;
        waited.start();
        while (!output.contains(QStringLiteral("port ")) && waited.elapsed() < 60000
               && process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(100);
            output += QString::fromUtf8(process.readAll());
        }
        const int at = output.indexOf(QStringLiteral("port "));
        return at < 0 ? 0 : quint16(output.mid(at + 5, output.indexOf(QLatin1Char('\n'), at) - at - 5).toUInt());
    }
    void kill()
    {
        process.kill();
        process.waitForFinished(5000);
    }
    QString output;
    QProcess process;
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
    const QStringList names{QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.3")};
    DisplayProcess first(names.at(0)), second(names.at(1));
    const quint16 firstPort = first.port(), secondPort = second.port();
    ASSERT_NE(firstPort, 0) << first.output.toStdString();
    ASSERT_NE(secondPort, 0) << second.output.toStdString();

    OvTest::LoopbackStation master(QStringLiteral("127.0.0.1"), masterRole, groupSecret);
    LoopbackWidgetStations stations(master);
    stations.displays = names;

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

    ASSERT_TRUE(master.join(firstPort));
    ASSERT_TRUE(master.join(secondPort));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] {
        return footer->entries().size() == 2 && footer->entries().at(0).state == 2 && footer->entries().at(1).state == 2;
    }, 30000)) << tipOf(*footer, "label_1st").toStdString() << " / " << tipOf(*footer, "label_2rd").toStdString();
    EXPECT_TRUE(footer->findChild<QLabel *>(QStringLiteral("label_1st"))->isVisible());
    EXPECT_TRUE(footer->findChild<QLabel *>(QStringLiteral("label_2rd"))->isVisible());
    EXPECT_TRUE(tipOf(*footer, "label_1st").endsWith(QStringLiteral("连接正常")));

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
    const OvXvfbChildResult run = runChildOnXvfb(QStringLiteral("StationWidgetsProcesses.DISABLED_Master"), 1920, 1080,
                                                 QProcessEnvironment());
    if (!run.started)
        GTEST_SKIP() << "no X server: " << run.output.toStdString();
    std::printf("%s\n", qPrintable(run.output.right(1500)));
    EXPECT_TRUE(run.passed) << run.output.toStdString();
}
