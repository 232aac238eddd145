// The open-pre-plan command on one station with the lock-step off: the
// precondition, leaving black on the real stage, the GUID map the stations
// agree on, the content family's pre-open and push-out in that order with
// the values this command hands them, the end message when nothing opened,
// and a slave's resolution of the master's pre-plan to its own copy.
#include "LibraryCommandsTestSupport.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/OvContentArgReader.h"
#include "commands/UserCommandOpenPreplan.h"

#include "library/OvPrePlanMediaItem.h"
#include "programs/OvProgramCommands.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "command/OvCommandAction.h"
#include "support/OvBusRecorder.h"

#include "OvHostStageRegistry.h"

// A namespace of its own: in a unity batch, a file-scope using of the
// commands' fixture meets the library test helpers' namespace of that name.
namespace OpenPreplanCommandTest {

using namespace CmdImpl::GlobalCtrl;
using namespace CmdImpl::UserCommand;
using LibraryCommandsTest::LibraryTest;

namespace {

// Stands in for the content family's pre-open and push-out while they are
// not in this build: each records its pack; the pre-open answers the
// pre-plan the test chooses.
struct ContentStandIn : OvCMD::OvCommandAction
{
    ContentStandIn(int type, const OvDataPack &pack) : OvCommandAction(pack), m_type(type) {}
    void redo() override;
    int type() const override { return m_type; }
    std::any getResult() const override { return m_type == PreplanPreOpenId ? std::any(opens) : std::any(); }
    int m_type;
    static inline OvPrePlanMediaItem *opens = nullptr;
    static inline QList<std::pair<int, OvDataPack>> ran;
    static inline QList<int> syncWords;
};

void ContentStandIn::redo()
{
    ran.append({m_type, args().clone()});
    syncWords.append(syncFlagWord());
}

OvDataPack fileChild(const QString &guid, const QString &media, bool continues, const QString &cloneId)
{
    OvDataPack file;
    file.setName(QStringLiteral("file"));
    file.setValue(QStringLiteral("guid"), guid);
    file.setValue(QStringLiteral("resourceid"), media);
    file.setValue(QStringLiteral("continueProgress"), continues);
    file.setValue(QStringLiteral("cloneID"), cloneId);
    return file;
}

struct OpenPreplanTest : LibraryTest
{
    void SetUp() override
    {
        LibraryTest::SetUp();
        settings()->removeConfigValue(QStringLiteral("OrvaneDeviceRole"));
        settings()->removeConfigValue(QStringLiteral("PrePlanSysnMode"));
        OvSetStageRegistry(new OvHostStageRegistry([](const QString &id, const QString &name) {
            return OvCreateStage(&id, &name);
        }));
        // The stand-ins take the real pre-open and push-out's places for the
        // test, so it sees exactly what the opening hands them.
        for (int id : {int(PreplanPreOpenId), int(PreplanPushOutId)}) {
            auto &map = OvCMD::commandBuilderMap();
            if (auto found = map.find(id); found != map.end())
                realBuilders[id] = found->second;
            OvCMD::unregisterCommandBuilder(id);
            OvCMD::registerCommandBuilder(id, [id](const OvDataPack &pack) -> OvCMD::CommandPtr {
                return std::make_shared<ContentStandIn>(id, pack);
            });
            standIns << id;
        }
        // The stand-in opens no programs, so they never load.
        OpenPreplan::loadedWaitMs = 300;
        ContentStandIn::ran.clear();
        ContentStandIn::syncWords.clear();

        OvDataPack programs;
        OvDataPack program;
        program.setName(QStringLiteral("Program"));
        program.setValue(QStringLiteral("guid"), programGuid);
        OvDataPack layers;
        layers.setName(QStringLiteral("LayerList"));
        OvDataPack layer;
        layer.setName(QStringLiteral("layer"));
        layer.setValue(QStringLiteral("guid"), layerGuid);
        layer.appendChild(fileChild(fileGuid, createGuid(), false, cloneId));
        layer.appendChild(fileChild(continuingFile, createGuid(), true, QStringLiteral("{nullptr_guid}")));
        OvDataPack label;
        label.setName(QStringLiteral("ctrl"));
        label.setValue(QStringLiteral("guid"), labelGuid);
        layer.appendChild(label);
        layers.appendChild(layer);
        program.appendChild(layers);
        programs.appendChild(program);
        library = manager.createGroup(createGuid(), QStringLiteral("预案"), 8, nullptr, -1, false, true);
        cues = manager.createGroup(createGuid(), QStringLiteral("cues"), 1, library, -1, false, true);
        auto item = std::make_shared<OvPrePlanMediaItem>(createGuid(), programs, QStringLiteral("Cue.one"), cues, 0);
        ASSERT_TRUE(manager.addItem(cues, item));
        prePlan = item.get();
        ContentStandIn::opens = prePlan;
    }
    void TearDown() override
    {
        for (int id : standIns) {
            OvCMD::unregisterCommandBuilder(id);
            if (realBuilders.count(id))
                OvCMD::registerCommandBuilder(id, realBuilders[id]);
        }
        OvSetStageRegistry(nullptr);
        OpenPreplan::loadedWaitMs = 10000;
        settings()->removeConfigValue(QStringLiteral("RT_BlackOutput"));
    }
    OvCMD::ExecuteResult open(const QString &stage, int mode)
    {
        return OvCMD::executeCommand(std::make_shared<OpenPreplan>(prePlan->safeId(), createGuid(),
                                                                    QMap<QString, QString>(), stage, mode));
    }

    const QString programGuid = createGuid();
    const QString layerGuid = createGuid();
    const QString fileGuid = createGuid();
    const QString continuingFile = createGuid();
    const QString cloneId = createGuid();
    const QString labelGuid = createGuid();
    QList<int> standIns;
    OvMediaGroup *library = nullptr;
    OvMediaGroup *cues = nullptr;
    OvPrePlanMediaItem *prePlan = nullptr;
    std::map<int, OvCMD::CommandBuilder> realBuilders;
};

TEST_F(OpenPreplanTest, APreplanOrStageThatIsNotThereIsRefused)
{
    EXPECT_FALSE(OvCMD::executeCommand(std::make_shared<OpenPreplan>(createGuid(), createGuid(), QMap<QString, QString>(),
                                                                      RealStageGuid, 1))
                     .executed);
    EXPECT_FALSE(OvCMD::executeCommand(std::make_shared<OpenPreplan>(prePlan->safeId(), createGuid(),
                                                                      QMap<QString, QString>(), createGuid(), 1))
                     .executed);
    EXPECT_TRUE(ContentStandIn::ran.isEmpty());
}

TEST_F(OpenPreplanTest, PreOpensWithTheAgreedMapThenPushesOutOnThisStationAlone)
{
    ASSERT_NE(OvStageManager::instance()->stage(RealStageGuid), nullptr);
    const OvCMD::ExecuteResult result = open(RealStageGuid, 1);
    ASSERT_TRUE(result.executed);
    ASSERT_EQ(ContentStandIn::ran.size(), 2);
    EXPECT_EQ(ContentStandIn::ran[0].first, int(PreplanPreOpenId));
    EXPECT_EQ(ContentStandIn::ran[1].first, int(PreplanPushOutId));
    EXPECT_EQ(ContentStandIn::syncWords[1], 0) << "every station pushes out its own copy";

    OvContentArgReader preOpen(ContentStandIn::ran[0].second);
    EXPECT_EQ(preOpen.text(), prePlan->safeId());
    preOpen.skip();
    const QMap<QString, QString> map = preOpen.textMap();
    for (const QString &old : {programGuid, layerGuid, fileGuid, continuingFile, cloneId, labelGuid}) {
        ASSERT_TRUE(map.contains(old)) << old.toStdString();
        EXPECT_NE(map.value(old), old);
        EXPECT_TRUE(map.value(old).startsWith(QLatin1Char('{')));
    }
    EXPECT_EQ(preOpen.text(), RealStageGuid);
    EXPECT_EQ(preOpen.text(), QStringLiteral("Cue.one"));
    EXPECT_EQ(preOpen.integer(-1), 0) << "its group's position";
    EXPECT_EQ(preOpen.integer(-1), 0) << "its position in the group";

    OvContentArgReader pushOut(ContentStandIn::ran[1].second);
    EXPECT_EQ(pushOut.text(), prePlan->safeId());
    EXPECT_TRUE(pushOut.boolean(false)) << "mode 1 plays";
    EXPECT_EQ(pushOut.int64(-1), 0) << "no lock-step: at once";
}

TEST_F(OpenPreplanTest, NothingOpenedEndsTheSwitchWithoutAPushOut)
{
    ContentStandIn::opens = nullptr;
    OvBusRecorder bus{PreplanSwitchEndMessage};
    ASSERT_TRUE(open(PreeditStageGuid, 0).executed);
    ASSERT_EQ(ContentStandIn::ran.size(), 1);
    EXPECT_EQ(bus.ids, QList<int>{PreplanSwitchEndMessage});
}

TEST_F(OpenPreplanTest, OpeningOnTheRealStageLeavesBlackFirst)
{
    settings()->setConfigValue(QStringLiteral("RT_BlackOutput"), true);
    OvBusRecorder bus{BlackSwitchBeginMessage, BlackSwitchEndMessage};
    ASSERT_TRUE(open(PreeditStageGuid, 0).executed);
    EXPECT_TRUE(settings()->getConfigBool(QStringLiteral("RT_BlackOutput"))) << "the pre-edit stage leaves it";
    EXPECT_TRUE(bus.ids.isEmpty());

    ASSERT_TRUE(open(RealStageGuid, 1).executed);
    EXPECT_FALSE(settings()->getConfigBool(QStringLiteral("RT_BlackOutput")));
    EXPECT_EQ(bus.ids, (QList<int>{BlackSwitchBeginMessage, BlackSwitchEndMessage}));
}

TEST_F(OpenPreplanTest, AReceivedCommandWithoutAnOpenModeOpensWithModeOne)
{
    const auto sent = std::make_shared<OpenPreplan>(prePlan->safeId(), createGuid(), QMap<QString, QString>(),
                                                    RealStageGuid, 0);
    OvDataPack pack = sent->args().clone();
    pack.removeValue(OvDataPack::positionalKey(7));
    const OpenPreplan received(pack);
    EXPECT_EQ(received.openMode(), 1);
    EXPECT_EQ(received.prePlanGuid(), prePlan->safeId());
}

TEST_F(OpenPreplanTest, ASlaveOpensItsOwnCopyByPositionOrByName)
{
    OvMediaGroup *second = manager.createGroup(createGuid(), QStringLiteral("more"), 1, library, -1, false, true);
    auto named = std::make_shared<OvPrePlanMediaItem>(createGuid(), OvDataPack(), QStringLiteral("Finale"), second, 0);
    ASSERT_TRUE(manager.addItem(second, named));
    const QString master = createGuid();
    const QString none = QStringLiteral("{nullptr_guid}");
    const struct
    {
        int mode;
        QString name;
        int group;
        int index;
        QString expected;
    } cases[] = {
        {0, QString(), 0, 0, prePlan->safeId()},
        {0, QString(), 1, 0, named->safeId()},
        {0, QString(), 1, 5, none},
        {0, QString(), 1, -1, none},
        {0, QString(), 7, 0, master},
        {1, QStringLiteral("Finale"), 0, 0, named->safeId()},
        {1, QStringLiteral("Nobody"), 0, 0, none},
        {2, QString(), 0, 0, master},
    };
    for (const auto &entry : cases) {
        settings()->setConfigValue(QStringLiteral("PrePlanSysnMode"), entry.mode);
        EXPECT_EQ(OpenPreplan::slaveCopyOf(master, entry.name, entry.group, entry.index), entry.expected)
            << entry.mode << " " << entry.group << " " << entry.index;
    }
    // A received command on a slave names the slave's copy.
    settings()->setConfigValue(QStringLiteral("PrePlanSysnMode"), 1);
    settings()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 8);
    const auto sent = std::make_shared<OpenPreplan>(named->safeId(), createGuid(), QMap<QString, QString>(),
                                                    RealStageGuid, 1);
    OvDataPack pack = sent->args().clone();
    pack.setValue(OvDataPack::positionalKey(0), master);
    EXPECT_EQ(OpenPreplan(pack).prePlanGuid(), named->safeId());
}

} // namespace

namespace {

// A slave following its master opens the master's pre-plan here alone:
// its own command looks the pre-plan up again by position or by name, and
// finds that one, not the first pre-plan of the first group.
TEST_F(OpenPreplanTest, ASlaveFollowingItsMasterOpensThatPreplanByPositionAndByName)
{
    OvMediaGroup *second = manager.createGroup(createGuid(), QStringLiteral("more"), 1, library, -1, false, true);
    for (const char *name : {"Intro", "Finale"})
        ASSERT_TRUE(manager.addItem(second, std::make_shared<OvPrePlanMediaItem>(createGuid(), OvDataPack(),
                                                                               QString::fromLatin1(name), second, -1)));
    const auto *finale = qobject_cast<OvPrePlanMediaItem *>(second->childAt(1));
    ASSERT_NE(finale, nullptr);
    settings()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 8);
    for (int mode : {0, 1}) {
        settings()->setConfigValue(QStringLiteral("PrePlanSysnMode"), mode);
        ContentStandIn::ran.clear();
        ASSERT_TRUE(OvProgramCommands::instance()->openPreplanHere(finale->safeId(), RealStageGuid, true)) << mode;
        ASSERT_FALSE(ContentStandIn::ran.isEmpty()) << mode;
        EXPECT_EQ(ContentStandIn::ran.first().first, int(PreplanPreOpenId));
        EXPECT_EQ(OvContentArgReader(ContentStandIn::ran.first().second).text(), finale->safeId()) << "mode " << mode;
    }
}

} // namespace

} // namespace OpenPreplanCommandTest
