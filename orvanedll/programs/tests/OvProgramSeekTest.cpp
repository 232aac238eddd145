// Step seeks and file seeks through the real program commands, and the
// program's duration: what runs here, what goes to the peer stations, and
// how a peer rebuilds each command. (The whole-program play, pause, stop,
// seek and group seek commands are the content commands' and are tested
// there.)
#include "programs/OvProgramCommands.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "commands/GlobalCtrlPlayPause.h"
#include "commands/ProgramFileSeek.h"
#include "commands/ProgramSetDuration.h"
#include "programs/ProgramCommand.h"
#include "programs/ProgramCommandIds.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "support/OvRecordingStationNetwork.h"
#include "support/OvWaitUntil.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

using FilePtr = OvProgramItem::FilePtr;

constexpr int masterRole = OvProgramCommands::MasterRole;

// The recording network with a number of showing peers.
class TestStations : public OvRecordingStationNetwork
{
public:
    explicit TestStations(int localRole, int peers = 0) : m_peers(peers) { role = localRole; }
    int peerCount(int roleMask) const override
    {
        return roleMask == OvProgramCommands::ShowingPeerRoles ? m_peers : 0;
    }

private:
    int m_peers;
};

// The built-in commands, counting the step seeks run here through the
// pre-edit core replacement each of them starts with.
class CountingCommands : public OvProgramCommands
{
public:
    explicit CountingCommands(OvProgramItem *program) : m_program(program) { install(this); }
    ~CountingCommands() override { install(nullptr); }
    void replacePreeditFileCores() override
    {
        ++runs;
        flagDuring = m_program->opFlag();
    }
    int runs = 0;
    int flagDuring = -1;

private:
    OvProgramItem *m_program;
};

FilePtr makeFile(int playState, qint64 position)
{
    st_ProgramFileInfoStru record;
    record.guid = createGuid();
    record.type = 0x1;
    auto file = std::make_shared<OvProgramFileItem>(record);
    file->setPlayState(playState);
    file->setCachedPosition(position);
    return file;
}

struct ProgramFixture
{
    ProgramFixture()
    {
        auto layer = program->addLayer(createGuid(), QStringLiteral("图层1"), -1);
        layer->addFile(playing);
        layer->addFile(paused);
    }
    std::unique_ptr<OvProgramItem> program = std::make_unique<OvProgramItem>(createGuid(), QStringLiteral("节目1"));
    FilePtr playing = makeFile(OvProgramFileItem::Playing, 1000);
    FilePtr paused = makeFile(OvProgramFileItem::Paused, 4000);
};

std::vector<int> forwardedTypes(const OvRecordingStationNetwork &network)
{
    std::vector<int> types;
    for (const auto &sent : network.sent) {
        if (sent.forwardingFlags != 0)
            types.push_back(sent.typeId);
    }
    return types;
}

} // namespace

TEST(ProgramSeek, AStepMovesEveryFileFromItsPosition)
{
    TestStations network(masterRole);
    ProgramFixture fixture;
    CountingCommands commands(fixture.program.get());
    fixture.program->seekStep(-300);
    EXPECT_EQ(fixture.playing->cachedPosition(), 700);
    EXPECT_EQ(fixture.paused->cachedPosition(), 3700) << "files not playing move too";
    EXPECT_TRUE(forwardedTypes(network).empty());
    EXPECT_EQ(commands.flagDuring, 4);
    EXPECT_TRUE(fixture.program->isSeeked()) << "the program's own clock is not sought";
}

TEST(ProgramSeek, CommandsForAProgramThatIsGoneAreRefused)
{
    ProgramFixture fixture;
    EXPECT_FALSE(OvCMD::executeCommand(
                     std::make_shared<CmdImpl::ProgramFile::Seek>(createGuid(), 0))
                     .executed);
}

TEST(ProgramSeek, APeerRebuildsEachCommandFromItsPackAndRunsItOnItsProgram)
{
    ProgramFixture fixture;
    OvProgramItem *program = fixture.program.get();
    const QString id = program->guid();
    struct Case
    {
        const char *name;
        OvCMD::CommandPtr sent;
        std::function<bool()> ran;
    };
    const Case cases[] = {
        {"play", std::make_shared<CmdImpl::GlobalCtrl::PlayPause>(id, true, 0),
         [&] { return program->isProgramPlaying(); }},
        {"duration", std::make_shared<CmdImpl::Program::SetDuration>(id, 42000),
         [&] { return program->duration() == 42000; }},
        {"file seek", std::make_shared<CmdImpl::ProgramFile::Seek>(fixture.paused->guid(), 1234),
         [&] { return fixture.paused->cachedPosition() == 1234; }},
    };
    for (const Case &c : cases) {
        const OvCMD::CommandPtr rebuilt = OvCMD::createCommand(c.sent->type(), c.sent->args().clone());
        ASSERT_TRUE(rebuilt) << c.name;
        EXPECT_EQ(rebuilt->type(), c.sent->type()) << c.name;
        EXPECT_TRUE(OvCMD::executeCommand(rebuilt).executed) << c.name;
        EXPECT_TRUE(c.ran()) << c.name;
    }
}

TEST(ProgramSeek, APeersCommandWithAnArgumentMissingOrOutOfRangeIsRefusedAndChangesNothing)
{
    ProgramFixture fixture;
    OvProgramItem *program = fixture.program.get();
    program->setDuration(30000);
    const QString id = program->guid();
    const QString file = fixture.paused->guid();
    const qint64 longest = CmdImpl::ProgramCommand::longestTimeMs;
    struct Case
    {
        const char *name;
        OvCMD::CommandPtr built;
        const char *key; // the argument replaced (none: the command as built)
        QVariant value;
    };
    using namespace CmdImpl;
    const Case cases[] = {
        {"negative duration", std::make_shared<Program::SetDuration>(id, -5), nullptr, {}},
        {"zero duration", std::make_shared<Program::SetDuration>(id, 0), nullptr, {}},
        {"duration past the longest", std::make_shared<Program::SetDuration>(id, longest + 1), nullptr, {}},
        {"duration as text", std::make_shared<Program::SetDuration>(id, 1000), "_key1", QStringLiteral("long")},
        {"duration missing", std::make_shared<Program::SetDuration>(id, 1000), "_key1", QVariant()},
        {"play without the flag", std::make_shared<GlobalCtrl::PlayPause>(id, true, 0), "_key1", QVariant()},
        {"file seek of no file", std::make_shared<ProgramFile::Seek>(createGuid(), 10), nullptr, {}},
        {"negative file seek", std::make_shared<ProgramFile::Seek>(file, -10), nullptr, {}},
    };
    for (const Case &c : cases) {
        OvDataPack pack = c.built->args().clone();
        if (c.key && c.value.isValid())
            pack.setValue(QString::fromLatin1(c.key), c.value);
        else if (c.key)
            pack.removeValue(QString::fromLatin1(c.key));
        const OvCMD::CommandPtr rebuilt = OvCMD::createCommand(c.built->type(), pack);
        ASSERT_TRUE(rebuilt) << c.name;
        EXPECT_FALSE(OvCMD::executeRemoteCommand(rebuilt)) << c.name;
    }
    EXPECT_EQ(program->duration(), 30000);
    EXPECT_FALSE(program->isProgramPlaying());
    EXPECT_TRUE(program->isSeeked()) << "no seek reached the program";
    EXPECT_EQ(fixture.paused->cachedPosition(), 4000);
}

TEST(ProgramSeek, ANewDurationGoesToThePeersWhileCommandSyncIsOn)
{
    struct Case
    {
        const char *name;
        bool syncOn;
        bool received;
        bool forwarded;
    };
    const Case cases[] = {
        {"set here, sync on", true, false, true},
        {"set here, sync off", false, false, false},
        {"received from a peer", true, true, false},
    };
    for (const Case &c : cases) {
        TestStations network(masterRole);
        OvConfiger::instance()->setConfigValue("SyncCommandEnable", c.syncOn);
        ProgramFixture fixture;
        const qint64 duration = 42000 + (&c - cases);
        if (c.received) {
            CmdImpl::Program::SetDuration sent(fixture.program->guid(), duration);
            OvCMD::CommandOrigin peer;
            peer.address = QStringLiteral("127.0.0.1");
            peer.proven = true;
            OvCMD::executeReceivedCommand(CmdImpl::ProgramSetDurationId, sent.args().clone(), peer);
            OvTest::turnEventsUntil([&] { return fixture.program->duration() == duration; }, 10000);
        } else {
            OvProgramCommands::instance()->setDuration(fixture.program.get(), duration);
        }
        OvConfiger::instance()->setConfigValue("SyncCommandEnable", false);

        EXPECT_EQ(fixture.program->duration(), duration) << c.name;
        const std::vector<int> types = forwardedTypes(network);
        EXPECT_EQ(types == std::vector<int>{CmdImpl::ProgramSetDurationId}, c.forwarded) << c.name;
        if (c.forwarded) {
            const OvDataPack &pack = network.sent.front().pack;
            EXPECT_EQ(pack.valueText(QStringLiteral("_key0")), fixture.program->guid()) << c.name;
            EXPECT_EQ(pack.value(QStringLiteral("_key1")).toLongLong(), duration) << c.name;
        }
    }
}
