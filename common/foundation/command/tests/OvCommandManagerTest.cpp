#include "OvTestCommand.h"

#include "command/OvCommandFactory.h"
#include "invoker/InvokerHelper.h"
#include "OvTestSettings.h"
#include "support/OvRecordingStationNetwork.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace OvCMD;

namespace {

class OvCommandManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InvokerHelper::initOnLoad();
        setSyncCommandEnable(true);
        manager()->clearHistory();
        manager()->setHistoryRecording(false);
        network.onSend = [this](const OvRecordingStationNetwork::SentCommand &sent) {
            log << QStringLiteral("send:%1").arg(sent.typeId);
        };
    }

    void TearDown() override
    {
        EXPECT_EQ(manager()->pendingCount(), 0);
        EXPECT_FALSE(manager()->isExecuting());
        EXPECT_TRUE(manager()->isLocalExecution());
        manager()->clearHistory();
        manager()->setHistoryRecording(false);
        for (int typeId : registered)
            unregisterCommandBuilder(typeId);
    }

    static OvCommandManager *manager() { return OvCommandManager::instance(); }

    std::shared_ptr<OvTestCommand> command(const QString &name, int type = 100, int attributes = 0x25)
    {
        return OvTestCommand::make(&log, name, type, attributes);
    }

    // Registers a builder for a type id; the builder keeps what it built.
    void registerTestBuilder(int typeId)
    {
        registered.push_back(typeId);
        ASSERT_TRUE(registerCommandBuilder(typeId, [this, typeId](const OvDataPack &pack) -> CommandPtr {
            auto built = std::make_shared<OvTestCommand>(pack);
            built->setType(typeId);
            built->setLog(&log);
            built->setName(QStringLiteral("received"));
            built->setAttributes(0x25);
            receivedPacks.push_back(pack);
            OvTestCommand *self = built.get(); // not the handle: that would keep the command alive forever
            built->work = [this, self] { log << QStringLiteral("local:%1").arg(self->isLocalExecution()); };
            lastBuilt = built;
            return built;
        }));
    }

    QStringList log;
    OvRecordingStationNetwork network;
    std::vector<int> registered;
    std::vector<OvDataPack> receivedPacks;
    std::shared_ptr<OvTestCommand> lastBuilt;
};

} // namespace

TEST_F(OvCommandManagerTest, ExecutesRelaysFirstAndReportsResult)
{
    auto cmd = command(QStringLiteral("a"), 42);
    cmd->args().setValue(QStringLiteral("_key0"), 5);
    cmd->result = QStringLiteral("done");

    const ExecuteResult outcome = executeCommand(cmd);
    EXPECT_TRUE(outcome.executed);
    EXPECT_TRUE(bool(outcome));
    ASSERT_TRUE(outcome.result.has_value());
    EXPECT_EQ(std::any_cast<QString>(outcome.result), QStringLiteral("done"));
    EXPECT_EQ(log, QStringList({"send:42", "redo:a"}));

    ASSERT_EQ(network.sent.size(), 1u);
    const auto &sent = network.sent.front();
    EXPECT_EQ(sent.forwardingFlags, 0x14);
    EXPECT_EQ(sent.typeId, 42);
    // The network gets a deep copy: equal now, not shared, unaffected later.
    EXPECT_TRUE(sent.pack.compare(cmd->args()));
    EXPECT_FALSE(sent.pack.isSame(cmd->args()));
    cmd->args().setValue(QStringLiteral("_key0"), 6);
    EXPECT_EQ(sent.pack.value(QStringLiteral("_key0"), QVariant()).toInt(), 5);
}

TEST_F(OvCommandManagerTest, FailedPreconditionIsRefusedNotSentNotRun)
{
    auto cmd = command(QStringLiteral("a"));
    cmd->result = 7;
    cmd->addPrecondition([] { return false; });

    const ExecuteResult outcome = executeCommand(cmd);
    EXPECT_FALSE(outcome.executed);
    EXPECT_FALSE(bool(outcome));
    EXPECT_EQ(cmd->redoCount, 0);
    EXPECT_TRUE(network.sent.empty());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(OvCommandManagerTest, NullCommandOrPackIsRefused)
{
    EXPECT_FALSE(executeCommand(nullptr).executed);
    EXPECT_FALSE(executeRemoteCommand(nullptr));
    postCommand(nullptr);

    auto withoutPack = std::make_shared<OvTestCommand>(OvDataPack::nullHandle());
    withoutPack->setType(100);
    EXPECT_FALSE(executeCommand(withoutPack).executed);
    EXPECT_EQ(withoutPack->redoCount, 0);
    EXPECT_TRUE(network.sent.empty());
}

TEST_F(OvCommandManagerTest, WithoutCoreNothingIsSent)
{
    network.coreLoaded = false;
    auto cmd = command(QStringLiteral("a"));
    EXPECT_TRUE(executeCommand(cmd).executed);
    EXPECT_EQ(cmd->redoCount, 1);
    EXPECT_TRUE(network.sent.empty());
}

TEST_F(OvCommandManagerTest, NestedCommandRunsButIsNotSent)
{
    auto outer = command(QStringLiteral("outer"), 1);
    auto inner = command(QStringLiteral("inner"), 2);
    CommandPtr currentDuringInner;
    inner->work = [&] { currentDuringInner = manager()->currentCommand(); };
    outer->work = [&] {
        EXPECT_TRUE(manager()->isExecuting());
        EXPECT_TRUE(executeCommand(inner).executed);
    };

    EXPECT_FALSE(manager()->isExecuting());
    EXPECT_EQ(manager()->currentCommand(), nullptr);
    EXPECT_TRUE(executeCommand(outer).executed);

    EXPECT_EQ(log, QStringList({"send:1", "redo:outer", "redo:inner"}));
    EXPECT_EQ(currentDuringInner, outer) << "the outermost executing command is current";
    EXPECT_FALSE(manager()->isExecuting());
}

struct PeerCase
{
    const char *name;
    int role;
    bool accepted;
    bool runs;
    bool sent;
};
OV_PRINT_ROW_NAME(PeerCase)

class OvCommandManagerPeers : public OvCommandManagerTest, public ::testing::WithParamInterface<PeerCase>
{
};

TEST_P(OvCommandManagerPeers, RemoteCommandFollowsStationRole)
{
    const PeerCase c = GetParam();
    network.role = c.role;
    network.acceptsPeerCommands = c.accepted;
    auto cmd = command(QStringLiteral("r"), 9);

    EXPECT_EQ(executeRemoteCommand(cmd), c.runs);
    EXPECT_TRUE(cmd->isFromPeer());
    EXPECT_EQ(cmd->redoCount, c.runs ? 1 : 0);
    QStringList expected;
    if (c.sent)
        expected << QStringLiteral("send:9");
    if (c.runs)
        expected << QStringLiteral("redo:r");
    EXPECT_EQ(log, expected) << "a relayed command is sent before it runs";
}

INSTANTIATE_TEST_SUITE_P(Table, OvCommandManagerPeers,
                         ::testing::Values(PeerCase{"controlEnd", 1, true, true, false},
                                           PeerCase{"controlEndNotAccepting", 1, false, true, false},
                                           PeerCase{"station", 2, true, true, true},
                                           PeerCase{"stationNotAccepting", 2, false, false, false}),
                         [](const ::testing::TestParamInfo<PeerCase> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(OvCommandManagerTest, PostWhileIdleRunsBeforePostReturns)
{
    auto cmd = command(QStringLiteral("a"));
    postCommand(cmd);
    log << QStringLiteral("returned");
    EXPECT_EQ(log, QStringList({"send:100", "redo:a", "returned"}));
    EXPECT_EQ(manager()->pendingCount(), 0);
}

TEST_F(OvCommandManagerTest, PostFromRunningActionRunsAfterIt)
{
    auto cmd = command(QStringLiteral("a"));
    postToMainThread([&] {
        postCommand(cmd);
        EXPECT_EQ(cmd->redoCount, 0);
        EXPECT_EQ(manager()->pendingCount(), 1);
        log << QStringLiteral("action end");
    });
    EXPECT_EQ(log, QStringList({"action end", "send:100", "redo:a"}));
}

TEST_F(OvCommandManagerTest, WaitingCommandAbsorbsLaterPostsOfItsType)
{
    auto first = command(QStringLiteral("1"), 5);
    first->acceptsMerge = true;
    auto second = command(QStringLiteral("2"), 5);
    auto third = command(QStringLiteral("3"), 5);
    postToMainThread([&] {
        postCommand(first);
        postCommand(second);
        postCommand(third);
        EXPECT_EQ(manager()->pendingCount(), 1);
    });
    EXPECT_EQ(first->absorbed, 2);
    EXPECT_EQ(first->redoCount, 1);
    EXPECT_EQ(second->redoCount, 0);
    EXPECT_EQ(third->redoCount, 0);
    EXPECT_EQ(log, QStringList({"send:5", "redo:1+2+3"}));
}

TEST_F(OvCommandManagerTest, AnotherTypeInBetweenEndsMerging)
{
    auto a = command(QStringLiteral("a"), 5);
    a->acceptsMerge = true;
    auto b = command(QStringLiteral("b"), 6);
    b->acceptsMerge = true;
    auto a2 = command(QStringLiteral("a2"), 5);
    postToMainThread([&] {
        postCommand(a);
        postCommand(b);
        postCommand(a2);
        EXPECT_EQ(manager()->pendingCount(), 3);
    });
    EXPECT_EQ(a->absorbed, 0);
    EXPECT_EQ(b->absorbed, 0);
    EXPECT_EQ(log, QStringList({"send:5", "redo:a", "send:6", "redo:b", "send:5", "redo:a2"}));
}

TEST_F(OvCommandManagerTest, RefusedMergeKeepsEveryPostInOrder)
{
    auto a = command(QStringLiteral("a"), 5);
    auto a2 = command(QStringLiteral("a2"), 5);
    postToMainThread([&] {
        postCommand(a);
        postCommand(a2);
    });
    EXPECT_EQ(log, QStringList({"send:5", "redo:a", "send:5", "redo:a2"}));
}

TEST_F(OvCommandManagerTest, RunningCommandIsNoLongerMergedInto)
{
    // Once a posted command's turn has come it left the waiting list: a post
    // from inside its redo waits on its own.
    auto first = command(QStringLiteral("1"), 5);
    first->acceptsMerge = true;
    auto second = command(QStringLiteral("2"), 5);
    first->work = [&] { postCommand(second); };
    postCommand(first);
    EXPECT_EQ(first->absorbed, 0);
    EXPECT_EQ(log, QStringList({"send:5", "redo:1", "send:5", "redo:2"}));
}

TEST_F(OvCommandManagerTest, HistoryKeepsTheLastTwenty)
{
    manager()->setHistoryRecording(true);
    std::vector<std::shared_ptr<OvTestCommand>> commands;
    for (int i = 1; i <= 21; ++i) {
        commands.push_back(command(QString::number(i), 100, 0x35));
        executeCommand(commands.back());
    }
    EXPECT_EQ(manager()->historyDepth(), 20);
    EXPECT_EQ(manager()->count(), 20);
    EXPECT_EQ(manager()->historyCursor(), 20);
    EXPECT_EQ(manager()->commandAt(0), commands[1]) << "the first recorded command was pushed out";
    EXPECT_EQ(manager()->commandAt(19), commands[20]);
    EXPECT_TRUE(manager()->canUndo());
    EXPECT_FALSE(manager()->canRedo());
}

TEST_F(OvCommandManagerTest, NewCommandAfterUndoDiscardsRedoTail)
{
    manager()->setHistoryRecording(true);
    for (const char *name : {"a", "b", "c"})
        executeCommand(command(QString::fromLatin1(name), 100, 0x35));
    log.clear();
    network.sent.clear();

    manager()->undo();
    manager()->undo();
    EXPECT_EQ(log, QStringList({"undo:c", "undo:b"}));
    EXPECT_EQ(manager()->historyCursor(), 1);
    EXPECT_TRUE(network.sent.empty()) << "stepping the history is not sent to peers";

    executeCommand(command(QStringLiteral("d"), 100, 0x35));
    EXPECT_EQ(manager()->count(), 2);
    EXPECT_EQ(manager()->historyCursor(), 2);
    EXPECT_FALSE(manager()->canRedo());
    EXPECT_EQ(manager()->commandAt(1)->text(), QStringLiteral("d"));

    log.clear();
    manager()->redo();
    EXPECT_TRUE(log.isEmpty());
    manager()->undo();
    manager()->undo();
    manager()->undo(); // at the start: nothing
    EXPECT_EQ(log, QStringList({"undo:d", "undo:a"}));
    manager()->redo();
    EXPECT_EQ(log.last(), QStringLiteral("redo:a"));
    EXPECT_EQ(manager()->historyCursor(), 1);
}

struct RecordCase
{
    const char *name;
    bool recording;
    int attributes;
    bool refused;
    int recorded;
};
OV_PRINT_ROW_NAME(RecordCase)

class OvCommandManagerRecording : public OvCommandManagerTest,
                                  public ::testing::WithParamInterface<RecordCase>
{
};

TEST_P(OvCommandManagerRecording, RecordsOnlyWhatAsksAndRan)
{
    const RecordCase c = GetParam();
    manager()->setHistoryRecording(c.recording);
    auto cmd = command(QStringLiteral("a"), 100, c.attributes);
    if (c.refused)
        cmd->addPrecondition([] { return false; });
    executeCommand(cmd);
    EXPECT_EQ(manager()->count(), c.recorded);
    EXPECT_EQ(manager()->historyCursor(), c.recorded);
}

INSTANTIATE_TEST_SUITE_P(Table, OvCommandManagerRecording,
                         ::testing::Values(RecordCase{"recordingOff", false, 0x35, false, 0},
                                           RecordCase{"noHistoryAttribute", true, 0x25, false, 0},
                                           RecordCase{"recorded", true, 0x35, false, 1},
                                           RecordCase{"historyOnly", true, 0x10, false, 1},
                                           RecordCase{"refused", true, 0x35, true, 0}),
                         [](const ::testing::TestParamInfo<RecordCase> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(OvCommandManagerTest, RecordingStartsOffAndUndoFindsNothing)
{
    OvCommandManager fresh;
    EXPECT_FALSE(fresh.isHistoryRecording());
    EXPECT_TRUE(fresh.isLocalExecution());
    EXPECT_EQ(fresh.type(), -2);
    fresh.undo();
    fresh.redo();
    EXPECT_EQ(fresh.historyCursor(), 0);
}

TEST_F(OvCommandManagerTest, UnknownReceivedTypeDoesNothing)
{
    EXPECT_EQ(createCommand(4711, OvDataPack()), nullptr);
    executeReceivedCommand(4711, OvDataPack());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(network.sent.empty());
}

TEST_F(OvCommandManagerTest, ReceivedCommandRunsWithLocalExecutionOffAndIsNotSentBack)
{
    registerTestBuilder(300);
    OvDataPack pack;
    pack.setValue(QStringLiteral("_key0"), QStringLiteral("value"));

    executeReceivedCommand(300, pack);

    ASSERT_TRUE(lastBuilt);
    ASSERT_EQ(receivedPacks.size(), 1u);
    EXPECT_TRUE(receivedPacks.front().isSame(pack)) << "the builder gets the received pack";
    EXPECT_EQ(lastBuilt->redoCount, 1);
    EXPECT_FALSE(lastBuilt->localExecutionInRedo);
    EXPECT_TRUE(lastBuilt->isFromPeer());
    EXPECT_TRUE(lastBuilt->isReceived());
    EXPECT_EQ(log, QStringList({"redo:received", "local:0"}));
    EXPECT_TRUE(network.sent.empty()) << "a received command must not echo back to the peers";
    EXPECT_TRUE(manager()->isLocalExecution());
}

TEST_F(OvCommandManagerTest, ReceivedCommandFollowsPeerAcceptance)
{
    registerTestBuilder(301);
    network.acceptsPeerCommands = false;
    executeReceivedCommand(301, OvDataPack());
    ASSERT_TRUE(lastBuilt);
    EXPECT_EQ(lastBuilt->redoCount, 0);

    network.role = 1; // a control end always runs what its peers send
    executeReceivedCommand(301, OvDataPack());
    EXPECT_EQ(lastBuilt->redoCount, 1);
    EXPECT_TRUE(network.sent.empty());
}

TEST_F(OvCommandManagerTest, CommandsStartedByReceivedCommandSeeRemoteExecution)
{
    auto nested = command(QStringLiteral("nested"), 7);
    registered.push_back(302);
    ASSERT_TRUE(registerCommandBuilder(302, [&](const OvDataPack &pack) -> CommandPtr {
        auto received = std::make_shared<OvTestCommand>(pack);
        received->setType(302);
        received->work = [&] { executeCommand(nested); };
        return received;
    }));
    executeReceivedCommand(302, OvDataPack());
    EXPECT_EQ(nested->redoCount, 1);
    EXPECT_FALSE(nested->localExecutionInRedo);
    EXPECT_TRUE(network.sent.empty());
}

TEST_F(OvCommandManagerTest, ReceivedDuringRunningActionWaitsForIt)
{
    registerTestBuilder(303);
    postToMainThread([&] {
        executeReceivedCommand(303, OvDataPack());
        EXPECT_EQ(lastBuilt->redoCount, 0);
        EXPECT_TRUE(manager()->isLocalExecution());
        log << QStringLiteral("action end");
    });
    EXPECT_EQ(log, QStringList({"action end", "redo:received", "local:0"}));
}

TEST(OvCommandFactory, ALaterRegistrationReplacesTheEarlier)
{
    int first = 0, later = 0;
    ASSERT_TRUE(registerCommandBuilder(900, [&](const OvDataPack &) -> CommandPtr {
        ++first;
        return {};
    }));
    EXPECT_TRUE(registerCommandBuilder(900, [&](const OvDataPack &pack) -> CommandPtr {
        ++later;
        return std::make_shared<OvTestCommand>(pack);
    }));
    EXPECT_FALSE(registerCommandBuilder(900, CommandBuilder())) << "an empty builder replaces nothing";
    EXPECT_FALSE(registerCommandBuilder(901, CommandBuilder()));
    EXPECT_NE(createCommand(900, OvDataPack()), nullptr);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(createCommand(901, OvDataPack()), nullptr);
    unregisterCommandBuilder(900);
    EXPECT_EQ(createCommand(900, OvDataPack()), nullptr);
}

TEST(OvCommandFactory, StaticRegistrationBuildsFromThePack)
{
    static const CommandRegistration<OvTestCommand> registration(902);
    OvDataPack pack;
    const CommandPtr built = createCommand(902, pack);
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(built->args().isSame(pack));
    unregisterCommandBuilder(902);
}

TEST_F(OvCommandManagerTest, ReceivedWithoutPackIsRefused)
{
    registerTestBuilder(304);
    executeReceivedCommand(304, OvDataPack::nullHandle());
    ASSERT_TRUE(lastBuilt);
    EXPECT_EQ(lastBuilt->redoCount, 0);
}

namespace {

// A command that keeps its argument in a field and writes its pack only
// when the pack is asked for; it counts the writes.
class DeferredArgsCommand : public OvTestCommand
{
public:
    DeferredArgsCommand(QStringList *log, int value)
        : OvTestCommand(log, QStringLiteral("deferred"), 42)
        , m_value(value)
    {
        deferArgs();
    }
    int writes = 0;

private:
    void writeDeferredArgs() override
    {
        ++writes;
        args().setValue(QStringLiteral("_key0"), m_value);
    }
    int m_value;
};

} // namespace

TEST_F(OvCommandManagerTest, DeferredPackIsWrittenOnceWhenAPeerOrReaderNeedsIt)
{
    struct Row
    {
        const char *name;
        bool core;
        int writesAfterRun;
        size_t sent;
    };
    const Row rows[] = {{"a network to send it to", true, 1, 1}, {"no network", false, 0, 0}};
    for (const Row &row : rows) {
        network.coreLoaded = row.core;
        network.sent.clear();
        log.clear();
        auto cmd = std::make_shared<DeferredArgsCommand>(&log, 9);
        const ExecuteResult outcome = executeCommand(cmd);
        EXPECT_TRUE(outcome.executed) << row.name;
        EXPECT_EQ(cmd->redoCount, 1) << row.name;
        EXPECT_EQ(cmd->writes, row.writesAfterRun) << row.name;
        ASSERT_EQ(network.sent.size(), row.sent) << row.name;
        if (row.sent) {
            EXPECT_EQ(network.sent.front().pack.value(QStringLiteral("_key0"), QVariant()).toInt(), 9) << row.name;
        }
        // A reader gets the pack as it would have been written at once, and
        // it is written only once.
        EXPECT_EQ(cmd->args().value(QStringLiteral("_key0"), QVariant()).toInt(), 9) << row.name;
        EXPECT_EQ(cmd->args().value(QStringLiteral("_key0"), QVariant()).toInt(), 9) << row.name;
        EXPECT_EQ(cmd->writes, 1) << row.name;
        EXPECT_TRUE(cmd->hasArgs()) << row.name;
    }
}

namespace {

// A command whose pack is written at once, fixed or not.
class WrittenArgsCommand : public OvTestCommand
{
public:
    WrittenArgsCommand(QStringList *log, bool fixed) : OvTestCommand(log, QStringLiteral("written"), 43)
    {
        OvDataPack element;
        element.setValue(QStringLiteral("_key0"), QStringLiteral("/media/a.mp4"));
        args().setValue(QStringLiteral("_key0"), 0);
        args().appendChild(element);
        if (fixed)
            fixArgs();
    }
};

} // namespace

// The network reads what it is sent on its own thread: a fixed pack, which
// nothing changes any more, is shared; any other goes as a deep copy, so the
// command may still change its own.
TEST_F(OvCommandManagerTest, AFixedPackGoesToTheNetworkSharedAnyOtherAsACopy)
{
    for (const bool fixed : {true, false}) {
        network.coreLoaded = true;
        network.sent.clear();
        auto cmd = std::make_shared<WrittenArgsCommand>(&log, fixed);
        ASSERT_TRUE(executeCommand(cmd).executed) << fixed;
        ASSERT_EQ(network.sent.size(), 1u) << fixed;
        const OvDataPack &sent = network.sent.front().pack;
        EXPECT_EQ(sent.isSame(cmd->args()), fixed);
        EXPECT_EQ(sent.firstChild().isSame(cmd->args().firstChild()), fixed);
        EXPECT_TRUE(sent.compare(cmd->args())) << fixed;
        EXPECT_EQ(OvDataPack::toByteArray(sent), OvDataPack::toByteArray(cmd->args())) << fixed;
    }
}

TEST(OvStationNetwork, NullNetworkKeepsCommandsHere)
{
    OvStationNetwork *network = OvStationNetwork::current();
    ASSERT_NE(network, nullptr);
    EXPECT_FALSE(network->hasCore());
    EXPECT_EQ(network->localRole(), 2);
    EXPECT_TRUE(network->peerCommandsAccepted());

    {
        OvRecordingStationNetwork recorder;
        EXPECT_EQ(OvStationNetwork::current(), &recorder);
    }
    EXPECT_EQ(OvStationNetwork::current(), network) << "the recorder puts the previous network back";

    InvokerHelper::initOnLoad();
    QStringList log;
    auto remote = OvTestCommand::make(&log, QStringLiteral("r"));
    EXPECT_TRUE(executeRemoteCommand(remote));
    EXPECT_EQ(log, QStringList({"redo:r"}));
}

TEST_F(OvCommandManagerTest, ACommandReceivedWhileADirectOneWaitsRunsAfterItNotInsideIt)
{
    registerTestBuilder(302);
    auto outer = command(QStringLiteral("outer"), 43);
    bool receivedRanInside = false;
    // The redo turns the event loop as a lock-step wait does, and a peer's
    // command arrives meanwhile.
    outer->work = [&] {
        QTimer::singleShot(0, [] { executeReceivedCommand(302, OvDataPack()); });
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 50)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
        receivedRanInside = lastBuilt && lastBuilt->redoCount > 0;
        log << QStringLiteral("outer waited");
    };
    EXPECT_TRUE(executeCommand(outer).executed);
    EXPECT_FALSE(receivedRanInside);
    ASSERT_TRUE(lastBuilt);
    EXPECT_EQ(lastBuilt->redoCount, 1);
    EXPECT_EQ(log, QStringList({"send:43", "redo:outer", "outer waited", "redo:received", "local:0"}));
}
