// Two test hosts on 127.0.0.1 as stations of one group, each linked to a
// daemon endpoint of this test that reports both machines every second
// (13005): the status manager of each lists both with the program, the
// daemon, the role, the password and the connection seen; A, B's master,
// opens its status panel from the window's entry and B's row there shows
// the load the daemon reports (the panel pictured, kept in the build's
// status-panel-shots), and its performance tool shows B's page beside its
// own. On one host a daemon's item names the address, which
// both stations share, so a report cannot leave one of them out: that is
// the status manager suite's.
#include "HostStationScene.h"
#include "OvDaemonSceneReports.h"

#include "remote/daemonlink/OvDaemonNetData.h"
#include "remote/daemonlink/OvDaemonOrvaneNetwork.h"

#include "support/OvWaitUntil.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace DaemonStatusSceneTests {

using OvDaemonLib::OvDaemonOrvaneNetwork;

const QString allSeen = QStringLiteral("ProgramSeen+DaemonSeen+RoleMatch+PasswordOk+ConnectionStarted");

OvDaemonLib::OvDaemonNetDataItem itemOf(const StationScene::Station &station)
{
    OvDaemonLib::OvDaemonNetDataItem item;
    item.userName = station.product;
    item.address = QStringLiteral("127.0.0.1");
    item.product = station.identifier;
    item.cpu_usage = 12;
    item.mem_usage = 34;
    return item;
}

OvDataPack reportOf(const QList<const StationScene::Station *> &stations)
{
    OvDaemonLib::OvDaemonNetData report;
    for (const StationScene::Station *station : stations)
        report.items.append(itemOf(*station));
    OvDataPack pack;
    report.toPack(pack);
    return pack;
}

TEST(OvDaemonStatusScene, TwoHostsListBothMachinesFromTheirDaemonsAndTheMastersPanelShowsTheLoad)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1280, 720, 24)) << qPrintable(display.lastError());
    StationScene::Station a{QStringLiteral("StatusSceneA"), QStringLiteral("status-a"), 2};
    StationScene::Station b{QStringLiteral("StatusSceneB"), QStringLiteral("status-b"), 8};
    StationScene::giveFreePorts({&a, &b});
    a.quitAfterMs = b.quitAfterMs = 120000;
    // A is B's master; its status panel, opened from the window's entry,
    // shows B with the load its daemon reports, then B without a daemon.
    const QString shots = OvTest::buildDir() + QStringLiteral("/status-panel-shots");
    QDir().mkpath(shots);
    a.commands = QStringList{"key",
                             "autobuild=8",
                             "store=8:" + b.key(),
                             "related=8:1:60000",
                             "status=2:" + allSeen + ":90000",
                             "panel",
                             "panelrow=" + QStringLiteral("正常(CPU:12% 内存:34%)") + ":30000",
                             "panelshot=" + shots + "/with-daemon.png",
                             "perftool=2:30000"};
    // B stays on the network while A looks at its panel.
    b.commands = QStringList{"key", "status=2:" + allSeen + ":90000", "wait=15000"};
    QString why;
    for (StationScene::Station *station : {&a, &b})
        ASSERT_TRUE(StationScene::store(*station, {&a, &b}, &why)) << qPrintable(why);

    // Each host finds its daemon listening in its runtime folder.
    std::vector<std::unique_ptr<OvDaemonOrvaneNetwork>> daemons;
    for (StationScene::Station *station : {&a, &b}) {
        const QString run = station->home->filePath(QStringLiteral("run"));
        QDir().mkpath(run);
        QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        daemons.push_back(std::make_unique<OvDaemonOrvaneNetwork>(run + QStringLiteral("/OrvaneY4_DaemonLib")));
        daemons.back()->start();
    }
    for (StationScene::Station *station : {&a, &b})
        StationScene::start(display, *station);

    const auto ended = [&] {
        for (StationScene::Station *station : {&a, &b})
            station->out += QString::fromUtf8(station->process->readAllStandardOutput());
        return a.process->state() == QProcess::NotRunning && b.process->state() == QProcess::NotRunning;
    };
    OvDaemonTest::reportEachSecondUntil(
        [&] {
            if (daemons[0]->isConnected())
                daemons[0]->sendCommand(13005, reportOf({&a, &b}));
            if (daemons[1]->isConnected())
                daemons[1]->sendCommand(13005, reportOf({&b, &a}));
        },
        ended, 200000);
    for (StationScene::Station *station : {&a, &b}) {
        // What it said is kept as it came: finish() reads only the rest.
        const QString said = station->out;
        StationScene::finish(*station);
        station->out = said + station->out;
    }
    for (auto &daemon : daemons)
        daemon->close();

    for (const StationScene::Station *station : {&a, &b}) {
        const QString status = StationScene::said(*station, "status");
        for (const StationScene::Station *listed : {&a, &b}) {
            const QString line = status.split(QLatin1Char(';')).filter(listed->key() + QLatin1Char(' ')).value(0);
            for (const QString &check : allSeen.split(QLatin1Char('+')))
                EXPECT_TRUE(line.section(QStringLiteral("status="), 1).section(QLatin1Char(' '), 0, 0)
                                .split(QLatin1Char('+')).contains(check))
                    << qPrintable(station->product) << " lists " << qPrintable(line) << " without " << qPrintable(check)
                    << "\n" << qPrintable(station->out) << qPrintable(StationScene::errors(*station));
        }
        // The other machine is seen on the network and by the daemon.
        const StationScene::Station *other = station == &a ? &b : &a;
        EXPECT_TRUE(status.contains(other->key() + QStringLiteral(" status=")))
            << qPrintable(status);
        EXPECT_TRUE(status.split(QLatin1Char(';')).filter(other->key()).value(0).contains(QStringLiteral("Network+Daemon")))
            << qPrintable(status);
    }
    EXPECT_EQ(StationScene::said(a, "panel"), QStringLiteral("open")) << qPrintable(a.out);
    const auto otherRow = [&](int nth) {
        return StationScene::said(a, "panelrow", nth).split(QLatin1Char(';')).filter(QStringLiteral("|127.0.0.1|")).join(';');
    };
    EXPECT_TRUE(otherRow(0).contains(QStringLiteral("正常(CPU:12% 内存:34%)"))) << qPrintable(StationScene::said(a, "panelrow", 0));
    EXPECT_TRUE(QFileInfo(shots + "/with-daemon.png").size() > 0) << qPrintable(StationScene::said(a, "panelshot"));
    // The performance tool shows B's page beside this machine's.
    EXPECT_TRUE(StationScene::said(a, "perftool").split(QLatin1Char(',')).contains(b.key()))
        << qPrintable(StationScene::said(a, "perftool"));
}

} // namespace DaemonStatusSceneTests
