// Two test hosts as stations of one group on two machines' networks (two
// network namespaces joined by a virtual cable), each linked to a daemon
// endpoint of this test that reports every second (13005). A, B's master,
// opens its status panel from the window's entry: B's row shows the load
// B's daemon reports; then A's daemon reports B no more, as when B's daemon
// stopped, and B's row says that no daemon is seen there (the panel
// pictured both times, kept in the build's status-panel-shots).
#include "HostStationScene.h"
#include "OvDaemonSceneReports.h"

#include "remote/daemonlink/OvDaemonNetData.h"
#include "remote/daemonlink/OvDaemonOrvaneNetwork.h"

#include "support/OvStationLan.h"
#include "support/OvWaitUntil.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

namespace DaemonStatusLanSceneTests {

using OvDaemonLib::OvDaemonOrvaneNetwork;

const QString allSeen = QStringLiteral("ProgramSeen+DaemonSeen+RoleMatch+PasswordOk+ConnectionStarted");
// Each machine has its network to itself: the same port on both.
constexpr quint16 discoveryPort = 47331;

struct LanStation
{
    StationScene::Station station;
    QString address;
    QString key() const { return address + QLatin1Char(':') + station.identifier; }
};

OvDataPack reportOf(const QList<const LanStation *> &machines)
{
    OvDaemonLib::OvDaemonNetData report;
    for (const LanStation *machine : machines) {
        OvDaemonLib::OvDaemonNetDataItem item;
        item.userName = machine->station.product;
        item.address = machine->address;
        // A daemon names its machine by address and its own product.
        item.product = QStringLiteral("Orvane Y4");
        item.product_version = QStringLiteral("4.0");
        item.cpu_usage = 12;
        item.mem_usage = 34;
        report.items.append(item);
    }
    OvDataPack pack;
    report.toPack(pack);
    return pack;
}

bool storeOnLan(LanStation &machine, const LanStation &other, QString *why)
{
    QStringList settings = HostSceneRun::glPaintSettings(10);
    settings << QStringLiteral("StationIdentifier=%1").arg(machine.station.identifier)
             << QStringLiteral("OrvaneDeviceRole=%1").arg(machine.station.role)
             << QStringLiteral("SyncCommandEnable=true") << QStringLiteral("StationDiscoveryPort=%1").arg(discoveryPort)
             << QStringLiteral("StationDiscoveryTargets=%1:%2").arg(other.address).arg(discoveryPort)
             << QStringLiteral("StationSecret=%1").arg(StationScene::groupSecret);
    return HostSceneRun::storeHostSettings(*machine.station.home, machine.station.product, settings, why);
}

// The station's host on its machine's network.
void startOnLan(OvXvfbDisplay &display, StationScene::Station &station, const QStringList &wrapper)
{
    QStringList line = wrapper.mid(1);
    line << HostSceneRun::hostPath() << "--product" << station.product << "--project"
         << "create=" + station.home->filePath(QStringLiteral("project/") + station.product);
    for (const QString &command : station.commands)
        line << QStringLiteral("--station") << command;
    line << "--editor" << "quit" << "--quit-after" << QString::number(station.quitAfterMs);
    station.process = std::make_unique<QProcess>();
    station.process->setProcessEnvironment(HostSceneRun::hostEnvironment(display, *station.home));
    station.process->setStandardErrorFile(station.home->filePath(QStringLiteral("stderr.txt")));
    station.process->start(wrapper.value(0), line);
}

TEST(OvDaemonStatusLanScene, BsRowShowsItsLoadAndThenThatNoDaemonIsSeenThere)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "two network namespaces need root";
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    OvTest::StationLan lan;
    if (!lan.ready())
        GTEST_SKIP() << "no network namespaces on this host";
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1280, 720, 24)) << qPrintable(display.lastError());
    LanStation a{{QStringLiteral("StatusLanA"), QStringLiteral("status-lan-a"), 2}, lan.address(0)};
    LanStation b{{QStringLiteral("StatusLanB"), QStringLiteral("status-lan-b"), 8}, lan.address(1)};
    a.station.quitAfterMs = b.station.quitAfterMs = 120000;
    const QString shots = OvTest::buildDir() + QStringLiteral("/status-panel-shots");
    QDir().mkpath(shots);
    const QString normal = QStringLiteral("正常(CPU:12% 内存:34%)");
    const QString noDaemon = QStringLiteral("未检测到伺服器");
    a.station.commands = QStringList{"key",
                                     "autobuild=8",
                                     "store=8:" + b.key(),
                                     "related=8:1:60000",
                                     "status=2:" + allSeen + ":90000",
                                     "panel",
                                     "panelrow=" + normal + ":30000",
                                     "panelshot=" + shots + "/lan-with-daemon.png",
                                     "panelrow=" + noDaemon + ":30000",
                                     "panelshot=" + shots + "/lan-without-daemon.png"};
    // B stays on the network while A looks at its panel.
    b.station.commands = QStringList{"key", "status=2:" + allSeen + ":90000", "wait=30000"};
    QString why;
    ASSERT_TRUE(storeOnLan(a, b, &why)) << qPrintable(why);
    ASSERT_TRUE(storeOnLan(b, a, &why)) << qPrintable(why);

    // Each host finds its daemon listening in its runtime folder (a file
    // socket, which reaches across the network namespaces).
    std::vector<std::unique_ptr<OvDaemonOrvaneNetwork>> daemons;
    for (LanStation *machine : {&a, &b}) {
        const QString run = machine->station.home->filePath(QStringLiteral("run"));
        QDir().mkpath(run);
        QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        daemons.push_back(std::make_unique<OvDaemonOrvaneNetwork>(run + QStringLiteral("/OrvaneY4_DaemonLib")));
        daemons.back()->start();
    }
    startOnLan(display, a.station, lan.wrapper(0));
    startOnLan(display, b.station, lan.wrapper(1));

    const auto ended = [&] {
        for (LanStation *machine : {&a, &b})
            machine->station.out += QString::fromUtf8(machine->station.process->readAllStandardOutput());
        return a.station.process->state() == QProcess::NotRunning && b.station.process->state() == QProcess::NotRunning;
    };
    OvDaemonTest::reportEachSecondUntil(
        [&] {
            // Once A's panel has shown B's load, A's daemon sees B's no more.
            const bool bSeen = StationScene::said(a.station, "panelshot") == QLatin1String("<missing>");
            if (daemons[0]->isConnected())
                daemons[0]->sendCommand(13005, bSeen ? reportOf({&a, &b}) : reportOf({&a}));
            if (daemons[1]->isConnected())
                daemons[1]->sendCommand(13005, reportOf({&b, &a}));
        },
        ended, 200000);
    for (LanStation *machine : {&a, &b}) {
        const QString said = machine->station.out;
        StationScene::finish(machine->station);
        machine->station.out = said + machine->station.out;
    }
    for (auto &daemon : daemons)
        daemon->close();

    const QString status = StationScene::said(a.station, "status");
    EXPECT_TRUE(status.split(QLatin1Char(';')).filter(b.key() + QLatin1Char(' ')).value(0).contains(allSeen.section('+', 1, 1)))
        << qPrintable(status) << "\n" << qPrintable(a.station.out) << qPrintable(StationScene::errors(a.station));
    EXPECT_EQ(StationScene::said(a.station, "panel"), QStringLiteral("open")) << qPrintable(a.station.out);
    const auto rowOfB = [&](int nth) {
        return StationScene::said(a.station, "panelrow", nth)
            .split(QLatin1Char(';'))
            .filter(QLatin1Char('|') + b.address + QLatin1Char('|'))
            .join(';');
    };
    EXPECT_TRUE(rowOfB(0).contains(QLatin1Char('|') + normal)) << qPrintable(StationScene::said(a.station, "panelrow", 0));
    EXPECT_TRUE(rowOfB(1).contains(QLatin1Char('|') + noDaemon)) << qPrintable(StationScene::said(a.station, "panelrow", 1));
    for (const char *shot : {"/lan-with-daemon.png", "/lan-without-daemon.png"})
        EXPECT_GT(QFileInfo(shots + QLatin1String(shot)).size(), 0) << shot;
}

} // namespace DaemonStatusLanSceneTests
