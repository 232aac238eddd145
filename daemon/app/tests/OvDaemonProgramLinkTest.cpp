#include "app/OvDaemonProgramLink.h"
#include "OvSDNetworkTestSupport.h"

#include "remote/daemonlink/OvDaemonOrvaneNetwork.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "support/OvWaitUntil.h"

#include <QCoreApplication>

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

TEST(OvDaemonProgramLink, TheDaemonKnowsTheProgramByItsSocketAndReportsEveryMachine)
{
    auto cores = OvSDNetworkTest::startNetworks(2);
    OvDataPack system;
    system.setValue("cpu_usage", 33);
    system.setValue("mem_usage", 44);
    cores[1]->setNodeData("system_info", system);
    OvDataPack password;
    password.setValue("hasPassword", true);
    cores[1]->setNodeData("app_password", password);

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

} // namespace DaemonProgramLinkTests
