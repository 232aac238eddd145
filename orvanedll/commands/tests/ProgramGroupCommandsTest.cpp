// Whole programs played, paused, stopped and sought on real stages, and the
// group seek: on every station the program its stage shows pauses, seeks and
// resumes what played at moments agreed at the lock-step points of its name
// (387, 388, 396, 397, 412, 417), only the group seek itself goes to the
// peers, a silent station costs one time-out and later points neither wait
// nor report, and posted group seeks collapse only for the same stage. A
// GUID this station does not know names no program.
#include "OvCommandsTestSupport.h"

#include "commands/ProgramGroupSeek.h"
#include "commands/ProgramPlayPause.h"
#include "commands/ProgramPlayPauseEx.h"
#include "commands/ProgramSeek.h"
#include "commands/ProgramStop.h"
#include "commands/PreplanPreOpen.h"
#include "commands/PreplanPushOut.h"
#include "commands/PreplanSeek.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvSwitchDetector.h"

#include "network/OvNetPointer.h"
#include "programs/OvProgramCommands.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvStageItem.h"
#include "programs/OvStages.h"
#include "shell/OvSDNetwork.h"

#include "OvHostProgramRegistry.h"
#include "invoker/InvokerHelper.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObjectRegistry.h"
#include "support/OvLogCapture.h"
#include "support/OvRecordingStationNetwork.h"
#include "support/OvWaitUntil.h"

#include <QElapsedTimer>
#include <QTimer>

#include <tuple>

namespace ProgramGroupCommandsTest {

using namespace CmdImpl::Program;
using CommandsTest::SettingsTest;

struct Stages : OvStages
{
    Stages() { install(this); }
    ~Stages() override { install(nullptr); }
    OvStageItem *stage(const QString &guid) const override { return OvSafeObject::castGet<OvStageItem>(guid); }
    OvProgramItem *currentCanvasProgram() const override { return current; }
    OvProgramItem *current = nullptr;
};

// The station network's side of the lock-step points for a station that
// tops its network alone: every point it reports is reached at once with the
// value the station offered (or, when silent, never).
struct LockStepNetwork : OvSDNetwork
{
    LockStepNetwork() { install(this); }
    ~LockStepNetwork() override { install(nullptr); }
    bool hasCore() const override { return core; }
    int localRole() const override { return role; }
    bool canSync(bool) const override { return true; }
    void updateSelf(const QString &name, int progress, const std::function<QVariant()> &result) override
    {
        reported.append(progress);
        // Every station enters the command's scope; a silent one goes no further.
        if (silent && progress > 0)
            return;
        const QVariant value = !result ? QVariant() : agreed ? QVariant::fromValue(qlonglong(agreed + progress)) : result();
        OvMsgEngine::instance()->sendMessage(OvNetPointer::pointReachedMessage,
                                             std::make_tuple(name, double(progress), value), true);
    }
    void quitSync() override { ++quits; }
    bool core = true;
    int role = 2;
    bool silent = false;
    qint64 agreed = 0;
    QList<int> reported;
    int quits = 0;
};

// The player core's report that a program has sought, as it comes while a
// seek runs.
struct SeekReports
{
    SeekReports()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [] {
            OvMsgEngine::instance()->sendMessage(OvProgramItem::MsgCoreState, int(OvProgramItem::CoreSeeked), true);
        });
        timer.start();
    }
    QTimer timer;
};

struct GroupTest : SettingsTest
{
    void SetUp() override
    {
        SettingsTest::SetUp();
        InvokerHelper::initOnLoad();
        settings()->removeConfigValue(QStringLiteral("FrameSynchro"));
        // Commands reach the peers.
        settings()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
        manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
    }
    void TearDown() override
    {
        for (OvProgramItem *program : manager->programs())
            program->close();
        manager->setRegistry(nullptr);
    }
    OvProgramItem *programOn(OvStageItem &stage, const QString &name, bool w6 = false)
    {
        OvDataPack pack = OvProgramItem::makeProgramPack(createGuid(), name, {createGuid()});
        pack.setValue(QStringLiteral("bIsW6"), w6);
        OvProgramItem *program = manager->createProgram(pack, w6);
        program->open(&stage, true);
        return program;
    }
    static OvProgramFileItem *fileIn(OvProgramItem *program, int playState)
    {
        st_ProgramFileInfoStru record;
        record.guid = createGuid();
        record.type = 0x1;
        auto file = std::make_shared<OvProgramFileItem>(record);
        file->setPlayState(playState);
        program->getLayer(0)->addFile(file);
        return file.get();
    }
    static std::vector<int> forwarded(const OvRecordingStationNetwork &network)
    {
        std::vector<int> types;
        for (const auto &sent : network.sent)
            if (sent.forwardingFlags != 0)
                types.push_back(sent.typeId);
        return types;
    }

    OvProgramManager *manager = OvProgramManager::instance();
    Stages stages;
    OvStageItem real{OvStageItem::realOutputGuid, QStringLiteral("Real")};
    OvStageItem preedit{OvStageItem::preeditGuid, QStringLiteral("Preedit")};
};

TEST_F(GroupTest, TheProgramsGroupSeekGoesToThePeersAloneAndSeeksWhatTheStageShows)
{
    OvRecordingStationNetwork network;
    OvProgramItem *program = programOn(real, "out");
    ASSERT_EQ(real.currentProgram(), program);
    fileIn(program, OvProgramFileItem::Playing);
    program->setProgramPlaying(true);
    SeekReports reports;

    program->groupSeek(2500);
    ASSERT_EQ(forwarded(network), std::vector<int>{GroupSeek::typeId}) << "pause, seek and resume stay here";
    const OvDataPack &pack = network.sent.front().pack;
    EXPECT_EQ(pack.value(OvDataPack::positionalKey(0)).toBool(), true) << "the output stage";
    EXPECT_EQ(pack.value(OvDataPack::positionalKey(1)).toLongLong(), 2500);
    EXPECT_TRUE(program->isProgramPlaying()) << "what played plays on";
    EXPECT_EQ(program->opFlag(), 0);

    // A peer runs its own group seek once and sends nothing back.
    network.sent.clear();
    ASSERT_TRUE(CommandsTest::runAsReceived(std::make_shared<GroupSeek>(true, 700), {"127.0.0.1", 2, true}));
    EXPECT_TRUE(forwarded(network).empty());
    EXPECT_TRUE(program->isProgramPlaying());
}

TEST_F(GroupTest, TheStationsMeetAtEachPointInOrder)
{
    settings()->setConfigValue(QStringLiteral("FrameSynchro"), true);
    LockStepNetwork lockStep;
    lockStep.agreed = 100000;
    OvProgramItem *program = programOn(preedit, "pre");
    SeekReports reports;
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<GroupSeek>(false, 1000)).executed);
    // The entry point's own report, then this command's points in order.
    QList<int> points = lockStep.reported;
    points.removeAll(0);
    EXPECT_EQ(points, (QList<int>{387, 388, 396, 397, 412, 417}));
    EXPECT_FALSE(program->isProgramPlaying()) << "paused, sought and not resumed: nothing played";

    // A control end, or a station without a network core, does not wait.
    for (auto setUp : {std::function<void()>([&] { lockStep.role = 1; }),
                       std::function<void()>([&] { lockStep.role = 2, lockStep.core = false; })}) {
        setUp();
        lockStep.reported.clear();
        ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<GroupSeek>(false, 1000)).executed);
        EXPECT_FALSE(lockStep.reported.contains(387));
        EXPECT_FALSE(lockStep.reported.contains(388)) << "no progress while the condition fails";
    }
    lockStep.role = 2, lockStep.core = true;

    settings()->setConfigValue(QStringLiteral("FrameSynchro"), false);
    lockStep.reported.clear();
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<GroupSeek>(false, 1000)).executed);
    EXPECT_TRUE(lockStep.reported.isEmpty()) << "\"FrameSynchro\" off: nothing waits or reports";
}

TEST_F(GroupTest, ASilentStationCostsOneTimeOutAndLaterPointsNeitherWaitNorReport)
{
    settings()->setConfigValue(QStringLiteral("FrameSynchro"), true);
    LockStepNetwork lockStep;
    lockStep.silent = true;
    OvProgramItem *program = programOn(real, "out");
    fileIn(program, OvProgramFileItem::Playing);
    program->setProgramPlaying(true);
    SeekReports reports;
    OvTest::LogCapture log;
    QElapsedTimer elapsed;
    elapsed.start();
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<GroupSeek>(true, 1000)).executed);
    const qint64 spent = elapsed.elapsed();
    QList<int> points = lockStep.reported;
    points.removeAll(0);
    EXPECT_EQ(points, QList<int>{387});
    EXPECT_GE(spent, GroupSeek::pointTimeoutMs);
    EXPECT_LT(spent, 3 * GroupSeek::pointTimeoutMs) << "the later points did not wait";
    EXPECT_FALSE(log.linesContaining("Time out!").isEmpty());
    EXPECT_TRUE(program->isProgramPlaying()) << "it resumed on this station's own moment";
}

TEST_F(GroupTest, PostedGroupSeeksCollapseOnlyForTheSameStage)
{
    OvRecordingStationNetwork network;
    programOn(real, "out");
    programOn(preedit, "pre");
    SeekReports reports;
    struct Case
    {
        bool firstOutput, secondOutput;
        std::vector<qint64> positions;
    } cases[] = {{false, false, {200}}, {true, true, {200}}, {false, true, {100, 200}}};
    for (const Case &test : cases) {
        network.sent.clear();
        bool posted = false;
        OvCMD::postToMainThread([&] {
            OvCMD::postCommand(std::make_shared<GroupSeek>(test.firstOutput, 100));
            OvCMD::postCommand(std::make_shared<GroupSeek>(test.secondOutput, 200));
            posted = true;
        });
        ASSERT_TRUE(OvTest::turnEventsUntil([&] { return posted && forwarded(network).size() >= test.positions.size(); }));
        OvTest::turnEventsUntil([] { return false; }, 100);
        std::vector<qint64> positions;
        for (const auto &sent : network.sent)
            positions.push_back(sent.pack.value(OvDataPack::positionalKey(1)).toLongLong());
        EXPECT_EQ(positions, test.positions) << test.firstOutput << " then " << test.secondOutput;
    }
}

TEST_F(GroupTest, WholeProgramCommandsFindTheirProgramsByGuidOnly)
{
    OvProgramItem *current = programOn(real, "current");
    OvProgramItem *other = programOn(preedit, "other");
    stages.current = current;
    const QString unknown = createGuid();

    // An unknown GUID names nothing; "{nullptr_guid}" is the current program.
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<CmdImpl::Program::PlayPause>(QStringList{unknown, current->guid()}, true, 0)).executed);
    EXPECT_TRUE(current->isProgramPlaying());
    EXPECT_FALSE(other->isProgramPlaying());
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<CmdImpl::Program::PlayPause>(unknown, false, 0)).executed);
    EXPECT_TRUE(current->isProgramPlaying()) << "a program this station lacks is not stood in for";
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<CmdImpl::Program::PlayPause>(QStringLiteral("{nullptr_guid}"), false, 0)).executed);
    EXPECT_FALSE(current->isProgramPlaying());

    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<Seek>(QStringList{unknown, other->guid()}, 900, 0)).executed);
    EXPECT_FALSE(other->isSeeked()) << "sought; the unknown GUID skipped";
    EXPECT_TRUE(current->isSeeked());

    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<PlayPauseEx>(current->guid(), true, true, QStringList{unknown}, 0))
                    .executed);
    EXPECT_TRUE(current->isProgramPlaying());
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<PlayPauseEx>(unknown, false, true, QStringList{}, 0)).executed);
    EXPECT_TRUE(current->isProgramPlaying());
}

TEST_F(GroupTest, AW6ProgramIsNotStopped)
{
    OvProgramItem *w6 = programOn(real, "w6", true);
    ASSERT_TRUE(w6->isW6());
    OvProgramItem *plain = programOn(preedit, "plain");
    w6->setProgramPlaying(true);
    plain->setProgramPlaying(true);
    ASSERT_TRUE(CommandsTest::runAsReceived(std::make_shared<CmdImpl::Program::Stop>(w6->guid(), 0), {"127.0.0.1", 2, true}));
    ASSERT_TRUE(CommandsTest::runAsReceived(std::make_shared<CmdImpl::Program::Stop>(plain->guid(), 0), {"127.0.0.1", 2, true}));
    EXPECT_TRUE(w6->isProgramPlaying());
    EXPECT_FALSE(OvSafeObjectRegistry::instance()->contains(plain->guid()) && plain->isProgramPlaying());
}

TEST_F(GroupTest, APeersPackIsReadInTheWireFormAndBadValuesAreRefused)
{
    OvProgramItem *program = programOn(real, "p");
    const QString id = program->guid();
    QStringList tooMany;
    for (int i = 0; i <= PlayPauseEx::mostFiles; ++i)
        tooMany.append(id);
    struct Case
    {
        const char *name;
        OvCMD::CommandPtr built;
        int key;    // the argument replaced (-1: the command as built)
        QVariant value;
        bool runs;
    } cases[] = {
        {"seek", std::make_shared<Seek>(id, 900, 0), -1, {}, true},
        {"negative seek", std::make_shared<Seek>(id, -1, 0), -1, {}, false},
        {"negative time", std::make_shared<Seek>(id, 100, -1), -1, {}, false},
        {"seek past the longest", std::make_shared<Seek>(id, Seek::longestPositionMs + 1, 0), -1, {}, false},
        {"group seek past the longest", std::make_shared<GroupSeek>(false, Seek::longestPositionMs + 1), -1, {}, false},
        {"too many files", std::make_shared<PlayPauseEx>(id, true, true, tooMany, 0), -1, {}, false},
        {"files of numbers", std::make_shared<PlayPauseEx>(id, true, true, QStringList{}, 0), 2, QVariantList{1, 2}, false},
        {"files as one text", std::make_shared<PlayPauseEx>(id, true, true, QStringList{}, 0), 2, id, true},
        {"play of one text", std::make_shared<CmdImpl::Program::PlayPause>(id, true, 0), 0, id, true},
        {"negative stop time", std::make_shared<CmdImpl::Program::Stop>(id, -5), -1, {}, false},
    };
    for (const Case &test : cases) {
        OvDataPack pack = test.built->args().clone();
        if (test.key >= 0)
            pack.setValue(OvDataPack::positionalKey(test.key), test.value);
        const OvCMD::CommandPtr rebuilt = OvCMD::createCommand(test.built->type(), pack);
        ASSERT_TRUE(rebuilt) << test.name;
        rebuilt->setOrigin({QStringLiteral("127.0.0.1"), 2, true});
        rebuilt->setReceived(true);
        EXPECT_EQ(OvCMD::executeRemoteCommand(rebuilt), test.runs) << test.name;
    }
}

struct PrePlanSeekTest : GroupTest
{
    void SetUp() override
    {
        GroupTest::SetUp();
        library.makeDefaultGroups(false);
        OvSwitchDetector::instance();
    }
    // A pre-plan pre-opened and pushed out on the output stage: its working
    // copy's programs show there.
    OvPrePlanMediaItem *openedPrePlan()
    {
        OvMediaGroup *root = library.groupOfType(OvMediaLibraryManager::prePlansGroupType);
        OvDataPack program = OvProgramItem::makeProgramPack(createGuid(), "cue", {createGuid()});
        OvPrePlanMediaItem *cue = OvPrePlanMediaItem::makeFromProgramPacks(createGuid(), {program}, "Cue", 2, 0,
                                                                           root, false);
        auto open = std::make_shared<CmdImpl::Preplan::PreOpen>(cue, createGuid(), QMap<QString, QString>(), &real);
        OvCMD::executeCommand(open);
        OvCMD::executeCommand(std::make_shared<CmdImpl::Preplan::PushOut>(open->result(), true, 0, 0, 0));
        OvTest::turnEventsUntil([] { return OvSwitchDetector::instance()->isIdle(); });
        return open->result();
    }
    OvMediaLibraryManager library;
};

TEST_F(PrePlanSeekTest, EveryOpenedProgramPausesSeeksAndResumesAtThePreplanPoints)
{
    OvPrePlanMediaItem *opened = openedPrePlan();
    ASSERT_NE(opened, nullptr);
    const QList<OvProgramItem *> programs = opened->programs(false);
    ASSERT_EQ(programs.size(), 1);
    programs.first()->setProgramPlaying(true);
    settings()->setConfigValue(QStringLiteral("FrameSynchro"), true);
    LockStepNetwork lockStep;
    SeekReports reports;
    ASSERT_TRUE(CommandsTest::runAsReceived(std::make_shared<CmdImpl::Preplan::PreplanSeek>(opened->guid(), 4000),
                                            {"127.0.0.1", 2, true}));
    QList<int> points = lockStep.reported;
    points.removeAll(0);
    EXPECT_EQ(points, (QList<int>{1052, 1053, 1066, 1067, 1082, 1083}));
    EXPECT_TRUE(programs.first()->isProgramPlaying()) << "a playing program resumes, its flag kept";

    // A pre-plan with nothing open on this station reports nothing.
    lockStep.reported.clear();
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<CmdImpl::Preplan::PreplanSeek>(createGuid(), 10)).executed);
    points = lockStep.reported;
    points.removeAll(0);
    EXPECT_TRUE(points.isEmpty());
}

} // namespace ProgramGroupCommandsTest
