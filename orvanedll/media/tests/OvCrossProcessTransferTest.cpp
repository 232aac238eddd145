// The link to a runner process, driven by real fake-runner processes over the
// local link server.
#include "MediaTestSupport.h"

#include "media/OvCrossProcessTransfer.h"
#include "media/OvOfficeTransfer.h"
#include "media/OvRunnerLinkServer.h"

#include "envelope/OvRecordEnvelope.h"
#include "support/OvTestPaths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using MediaTest::waitMs;

// A link whose runner is the fake runner playing a script; a script of ""
// starts nothing, as if the runner could not be started.
class FakeRunnerTransfer : public OvCrossProcessTransfer
{
public:
    using Launch = std::function<void(const QStringList &)>;
    FakeRunnerTransfer(QObject *parent, Launch launch) : OvCrossProcessTransfer(parent), launch(std::move(launch)) {}

    std::vector<std::pair<int, QString>> messages;

protected:
    void startProcess(QStringList arguments) override { launch(arguments); }
    void handleMessage(int type, QDataStream &stream) override
    {
        QString text;
        stream >> text;
        messages.emplace_back(type, text);
    }

private:
    Launch launch;
};

class RunnerLinkTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.listen()); }

    void TearDown() override
    {
        for (auto &runner : runners) {
            if (!runner->waitForFinished(10000))
                runner->kill();
            runner->waitForFinished(5000);
        }
    }

    QPointer<FakeRunnerTransfer> makeLink(const QString &script, OvCrossProcessTransfer::Timeouts timeouts = {})
    {
        auto *transfer = new FakeRunnerTransfer(server.localServer(), [this, script](const QStringList &args) {
            if (!script.isEmpty())
                launchRunner(args.value(0), args.value(1), script);
        });
        transfer->setTimeouts(timeouts);
        linkId = server.addPendingLink(transfer);
        done = std::make_unique<QSignalSpy>(transfer, &OvCrossProcessTransfer::transDone);
        return transfer;
    }

    void launchRunner(const QString &serverName, const QString &id, const QString &script)
    {
        auto runner = std::make_unique<QProcess>();
        runner->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        runner->start(OvTest::buildDir() + "/bin/ov_fake_runner", {serverName, id, script, logPath()});
        ASSERT_TRUE(runner->waitForStarted(10000));
        runners.push_back(std::move(runner));
    }

    void startLink(FakeRunnerTransfer *transfer) { transfer->start({server.serverName(), linkId}); }

    QString logPath() const { return dir.filePath("received.txt"); }
    QByteArrayList receivedByRunner() const
    {
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll().split('\n');
    }
    bool runnerReceived(const QByteArray &line) const { return receivedByRunner().contains(line); }

    bool waitReported() { return QTest::qWaitFor([this] { return done->size() > 0; }, waitMs); }
    std::pair<int, QString> report() const { return {done->at(0).at(0).toInt(), done->at(0).at(1).toString()}; }
    static bool waitGone(const QPointer<FakeRunnerTransfer> &transfer)
    {
        return QTest::qWaitFor([&] { return transfer.isNull(); }, waitMs);
    }

    QTemporaryDir dir;
    OvRunnerLinkServer server;
    std::vector<std::unique_ptr<QProcess>> runners;
    QString linkId;
    std::unique_ptr<QSignalSpy> done;
};

} // namespace

TEST_F(RunnerLinkTest, ARunnerReportReachesTheLinkWhichThenStaysOpenUntilQuit)
{
    auto transfer = makeLink("id;send:3:7;split:0:converted;send:7:1");
    startLink(transfer);
    ASSERT_TRUE(waitReported());
    EXPECT_EQ(report(), std::make_pair(0, QString("converted")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return transfer->messages.size() == 2; }, waitMs));
    EXPECT_EQ(transfer->messages[0], std::make_pair(3, QString("7")));
    EXPECT_EQ(transfer->messages[1], std::make_pair(7, QString("1")));

    // Heart-beats keep coming after the report; a quit then sends the quit
    // message and reports nothing more.
    ASSERT_TRUE(QTest::qWaitFor([&] { return runnerReceived("hb"); }, waitMs));
    transfer->quit(QString());
    ASSERT_TRUE(waitGone(transfer));
    ASSERT_TRUE(QTest::qWaitFor([&] { return runnerReceived("5"); }, waitMs));
    EXPECT_EQ(done->size(), 1);
}

TEST_F(RunnerLinkTest, EnvelopesWrittenWithTheLinkIdAreKeptAndHandledInOrder)
{
    auto transfer = makeLink("id+send:3:4;send:1:no printer");
    startLink(transfer);
    ASSERT_TRUE(waitReported());
    EXPECT_EQ(report(), std::make_pair(1, QString("no printer")));
    ASSERT_EQ(transfer->messages.size(), 1u);
    EXPECT_EQ(transfer->messages[0], std::make_pair(3, QString("4")));
    transfer->quit(QString());
    EXPECT_TRUE(waitGone(transfer));
}

TEST_F(RunnerLinkTest, AJobReportWhoseTextDoesNotReadIsAFailure)
{
    auto transfer = makeLink("id;send:0");
    startLink(transfer);
    ASSERT_TRUE(waitReported());
    EXPECT_EQ(report(), std::make_pair(1, QString("消息损坏")));
    transfer->quit(QString());
    EXPECT_TRUE(waitGone(transfer));
}

TEST(OfficeRunnerReports, PageAndPlayReportsThatAreNotNumbersAreDropped)
{
    OvOfficeTransfer link(OvOfficeTransfer::PresentationShow, "/no/show.pptx", "/no/out", "slot", "/no/runner");
    QSignalSpy pages(&link, &OvOfficeTransfer::pageChanged);
    QSignalSpy plays(&link, &OvOfficeTransfer::playChanged);
    using Envelope = OvRecordEnvelope;
    link.receive(Envelope::message(OvOfficeTransfer::PageChanged, QString("seven"))
                 + Envelope::message(OvOfficeTransfer::PageChanged, QString("7"))
                 + Envelope::message(OvOfficeTransfer::PageChanged)
                 + Envelope::message(OvOfficeTransfer::PlayChanged, QString("on"))
                 + Envelope::message(OvOfficeTransfer::PlayChanged, QString("0")));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages.at(0).at(0).toInt(), 7);
    ASSERT_EQ(plays.size(), 1);
    EXPECT_FALSE(plays.at(0).at(0).toBool());
}

TEST_F(RunnerLinkTest, ARunnerThatNeverConnectsFailsTheStartAndTheLinkGoes)
{
    auto transfer = makeLink(QString(), {300, 60000, 1000});
    startLink(transfer);
    ASSERT_TRUE(waitReported());
    EXPECT_EQ(report(), std::make_pair(1, QString("启动转换器失败")));
    EXPECT_TRUE(waitGone(transfer));
}

TEST_F(RunnerLinkTest, HeartBeatsAndEmptyRecordsFromTheRunnerAreNeverSuccess)
{
    // An empty envelope is a heart-beat and a record without a type is
    // dropped: neither ends the start-up phase, so the conversion times out.
    auto transfer = makeLink("id;raw:<<;raw:<<;raw:=<<", {10000, 1500, 200});
    startLink(transfer);
    ASSERT_TRUE(waitReported());
    EXPECT_EQ(report(), std::make_pair(1, QString("转换超时")));
    EXPECT_TRUE(waitGone(transfer));
    EXPECT_TRUE(QTest::qWaitFor([&] { return runnerReceived("5"); }, waitMs));
}

TEST_F(RunnerLinkTest, AnEndlessEnvelopeDropsTheLink)
{
    auto transfer = makeLink("id;flood:1048576");
    transfer->setReceiveCapacity(64 * 1024);
    startLink(transfer);
    ASSERT_TRUE(waitReported());
    EXPECT_EQ(report().first, 1);
    EXPECT_EQ(report().second, QString("消息过长, 连接断开"));
    EXPECT_TRUE(waitGone(transfer));
}

TEST_F(RunnerLinkTest, TheRunnerClosingOrDisconnectingEndsTheLink)
{
    struct Case { const char *script; int result; const char *reason; };
    const Case cases[] = {
        {"id;send:0:ok;send:2", 0, "ok"},     // closing after its report
        {"id;close", 1, "连接断开"},          // lost before it reported
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        auto transfer = makeLink(c.script);
        startLink(transfer);
        ASSERT_TRUE(waitReported());
        EXPECT_EQ(report(), std::make_pair(c.result, QString::fromUtf8(c.reason)));
        EXPECT_TRUE(waitGone(transfer));
    }
}

TEST_F(RunnerLinkTest, AQuitBeforeTheStartReportsNothing)
{
    auto transfer = makeLink(QString());
    transfer->quit(QString());
    ASSERT_TRUE(waitGone(transfer));
    EXPECT_EQ(done->size(), 0);
}

TEST_F(RunnerLinkTest, OnlyPendingIdsAreAcceptedAndEachOnlyOnce)
{
    QSignalSpy refused(&server, &OvRunnerLinkServer::connectionRefused);
    auto transfer = makeLink("id;send:0:first");
    const QString acceptedId = linkId;
    startLink(transfer);
    ASSERT_TRUE(waitReported());
    EXPECT_FALSE(server.isPending(acceptedId));

    // A second runner with the same id, one with an id never handed out, and
    // one that writes nothing are all turned away.
    launchRunner(server.serverName(), acceptedId, "id;send:0:second");
    launchRunner(server.serverName(), QUuid::createUuid().toString(), "id;send:0:third");
    server.setIdTimeout(300);
    launchRunner(server.serverName(), QString(), "raw:{1234");
    ASSERT_TRUE(QTest::qWaitFor([&] { return refused.size() == 3; }, waitMs));
    EXPECT_EQ(report(), std::make_pair(0, QString("first")));
    EXPECT_EQ(done->size(), 1);
    transfer->quit(QString());
    EXPECT_TRUE(waitGone(transfer));
}

TEST_F(RunnerLinkTest, AGoneLinkLeavesThePendingTable)
{
    auto transfer = makeLink(QString());
    ASSERT_TRUE(server.isPending(linkId));
    delete transfer.data();
    EXPECT_FALSE(server.isPending(linkId));
}
