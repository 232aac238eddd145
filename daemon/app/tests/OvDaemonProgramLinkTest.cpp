#include "app/OvDaemonProgramLink.h"
#include "OvSDNetworkTestSupport.h"

#include "remote/daemonlink/OvDaemonOrvaneNetwork.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "support/OvWaitUntil.h"

#include <QCoreApplication>
#include <QDataStream>

#include <gtest/gtest.h>

#include <tuple>

namespace DaemonProgramLinkTests {

using OvDaemonLib::OvDaemonOrvaneNetwork;
using OvTest::turnEventsUntil;

// The status reports the program's end of the link receives.
class Reports : public QObject
{
public:
    explicit Reports(QObject *link) { OvMsgEngine::instance()->subscribe(this, 13005, link); }
    ~Reports() override { OvMsgEngine::instance()->removeReceiver(this); }
    QList<OvDaemonLib::OvDaemonNetData> received;

protected:
    void customEvent(QEvent *event) override
    {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        if (const auto *command = any ? any->valueAs<std::tuple<int, OvDataPack>>() : nullptr) {
            OvDaemonLib::OvDaemonNetData report;
            report.fromPack(std::get<1>(*command));
            received.append(report);
        }
    }
};

// A table of node data the peer publishes.
void publish(OvSDNetwork &peer, const QString &table, const QVariantMap &values)
{
    OvDataPack pack;
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        pack.setValue(value.key(), value.value());
    peer.setNodeData(table, pack);
}

TEST(OvDaemonProgramLink, TheDaemonKnowsTheProgramByItsSocketAndReportsEveryMachine)
{
    auto cores = OvSDNetworkTest::startNetworks(2);
    publish(*cores[1], "system_info", {{"cpu_usage", 33}, {"mem_usage", 44}});
    publish(*cores[1], "app_password", {{"hasPassword", true}});

    OvDaemonProgramLink daemon(cores[0].get());
    daemon.start();
    OvDaemonOrvaneNetwork program(OvDaemonOrvaneNetwork::serverName());
    Reports reports(&program);
    program.start();
    ASSERT_TRUE(turnEventsUntil([&] { return daemon.programRuns() && program.isConnected(); }, 10000));

    OvDataPack identity;
    identity.setValue("pid", qint64(1));
    identity.setValue("appFilePath", "/opt/orvane/bin/Orvane");
    identity.setValue("isThin", true);
    program.sendCommand(13002, identity);
    ASSERT_TRUE(turnEventsUntil([&] { return !daemon.programPath().isEmpty(); }, 5000));
    // The claimed pid 1 is not taken.
    EXPECT_EQ(daemon.programPid(), QCoreApplication::applicationPid());

    program.sendCommand(13003, OvDataPack());
    ASSERT_TRUE(turnEventsUntil([&] {
        if (reports.received.isEmpty())
            return false;
        const auto &items = reports.received.last().items;
        return items.size() == 2 && items[1].cpu_usage == 33 && items[1].pwd;
    }, 30000));
    const OvDaemonLib::OvDaemonNetData report = reports.received.last();
    EXPECT_EQ(report.items[0].address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(report.items[0].product, QStringLiteral("Orvane Y4"));
    EXPECT_TRUE(report.items[0].is_thin);
    EXPECT_EQ(report.items[0].cpu_usage, -1);
    EXPECT_EQ(report.items[1].mem_usage, 44);
    EXPECT_EQ(report.items[1].userName, QStringLiteral("node 1"));

    program.stop();
    ASSERT_TRUE(turnEventsUntil([&] { return !daemon.programRuns(); }, 5000));
    EXPECT_TRUE(daemon.programSaidGoodbye());
    EXPECT_EQ(daemon.programPid(), -1);
}

// The report written straight from the peers' records is, byte for byte,
// the pack of the report made of items, whatever each peer published.
TEST(OvDaemonProgramLink, TheReportWrittenFromThePeersRecordsIsThePackOfItsItems)
{
    auto cores = OvSDNetworkTest::startNetworks(3);
    publish(*cores[1], "system_info", {{"cpu_usage", 7}, {"mem_usage", 81}});
    publish(*cores[1], "third_app_status", {{"running", QStringList{"3", "1"}}});
    publish(*cores[2], "mainAppInfo", {{"isThin", true}});
    publish(*cores[2], "app_password", {{"hasPassword", true}});
    // Node 2 reports its processor alone: the memory reads 0 then.
    publish(*cores[2], "system_info", {{"cpu_usage", 55}});

    OvDaemonProgramLink daemon(cores[0].get());
    // Once all that was published has arrived, nothing changes any more.
    ASSERT_TRUE(turnEventsUntil([&] {
        const OvDaemonLib::OvDaemonNetData report = daemon.statusReport();
        if (report.items.size() != 3)
            return false;
        const bool inOrder = report.items[1].userName == "node 1";
        const OvDaemonLib::OvDaemonNetDataItem &one = report.items[inOrder ? 1 : 2];
        const OvDaemonLib::OvDaemonNetDataItem &two = report.items[inOrder ? 2 : 1];
        return one.cpu_usage == 7 && one.mem_usage == 81 && one.third_app == QStringList{"3", "1"} && two.is_thin
            && two.pwd && two.cpu_usage == 55;
    }, 30000));
    const OvDaemonLib::OvDaemonNetData report = daemon.statusReport();
    EXPECT_EQ(daemon.statusReportBytes(), report.toByteArray());
    // Asked again, from the addresses it now knows.
    EXPECT_EQ(daemon.statusReportBytes(), daemon.statusReport().toByteArray());
    OvDaemonLib::OvDaemonNetData read;
    read.fromPack(OvDataPack::fromByteArray(daemon.statusReportBytes()));
    ASSERT_EQ(read.items.size(), 3);
    EXPECT_EQ(read.items[0].address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(OvDaemonProgramLink(nullptr).statusReportBytes(), OvDaemonLib::OvDaemonNetData().toByteArray());
}

// A published table as a peer's record may hold it: a key read twice,
// whose later value counts, and a table too long to walk.
TEST(OvDaemonProgramLink, TheReportTakesWhatALookUpOfThePublishedTablesFinds)
{
    QByteArray twice;
    {
        QDataStream out(&twice, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_12);
        out << quint64(3) << QStringLiteral("cpu_usage") << QVariant(7) << QStringLiteral("mem_usage") << QVariant(50)
            << QStringLiteral("cpu_usage") << QVariant(9);
        out << quint64(0) << quint32(0) << QStringLiteral("system_info");
    }
    OvDataPack programs;
    for (int i = 0; i < 12; ++i)
        programs.setValue(QStringLiteral("other_%1").arg(i), i);
    programs.setValue(QStringLiteral("running"), QStringList{QStringLiteral("3")});

    auto cores = OvSDNetworkTest::startNetworks(2);
    cores[1]->setNodeData(QStringLiteral("system_info"), OvDataPack::fromByteArray(twice));
    cores[1]->setNodeData(QStringLiteral("third_app_status"), programs);
    OvDaemonProgramLink daemon(cores[0].get());
    ASSERT_TRUE(turnEventsUntil([&] {
        const OvDaemonLib::OvDaemonNetData report = daemon.statusReport();
        return report.items.size() == 2 && report.items[1].cpu_usage == 9 && !report.items[1].third_app.isEmpty();
    }, 30000));
    const OvDaemonLib::OvDaemonNetData report = daemon.statusReport();
    EXPECT_EQ(report.items[1].mem_usage, 50);
    EXPECT_EQ(report.items[1].third_app, QStringList{"3"});
    EXPECT_EQ(daemon.statusReportBytes(), report.toByteArray());
}

} // namespace DaemonProgramLinkTests
