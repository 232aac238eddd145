// Opening pre-plans on real stages: the pre-open makes the working copy in
// the hidden work group, announces the switch and marks the programs that go
// and come; the push-out cuts the stage and always ends the switch with 1702
// and then 1018, releasing the pre-open's write hold exactly once; a busy
// switch opens nothing; slaves find the pre-plan by position or name; an
// insert adds programs beside the stage's own.
#include "OvCommandsTestSupport.h"
#include "OvRegisteredStages.h"

#include "commands/OvPrePlanSwitchHold.h"
#include "commands/PreplanInsert.h"
#include "commands/PreplanPreOpen.h"
#include "commands/PreplanPushOut.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvStageItem.h"
#include "programs/OvStages.h"
#include "programs/OvSwitchDetector.h"

#include "OvHostProgramRegistry.h"
#include "invoker/InvokerHelper.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObjectRegistry.h"
#include "support/OvBusRecorder.h"
#include "support/OvLogCapture.h"
#include "support/OvWaitUntil.h"

#include <QThread>

namespace PreplanOpeningCommandsTest {

using namespace CmdImpl::Preplan;
using CommandsTest::SettingsTest;

constexpr int outputMessage = 1018;

struct OpeningTest : SettingsTest
{
    void SetUp() override
    {
        SettingsTest::SetUp();
        InvokerHelper::initOnLoad();
        for (const char *key : {"OrvaneDeviceRole", "PrePlanSysnMode", "PreplanEnhance"})
            settings()->removeConfigValue(QString::fromLatin1(key));
        manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
        library.makeDefaultGroups(false);
        root = library.groupOfType(OvMediaLibraryManager::prePlansGroupType);
        cues = library.createGroup(createGuid(), QStringLiteral("组"), 8, root, -1, false, true);
        ASSERT_TRUE(root && cues && library.groupOfType(OvMediaLibraryManager::temporaryGroupType));
        OvSwitchDetector::instance();
    }
    void TearDown() override
    {
        for (OvProgramItem *program : manager->programs())
            program->close();
        manager->setRegistry(nullptr);
        // A test that left a switch running ends it.
        OvMsgEngine::instance()->sendMessage(OvSwitchDetector::MsgPreplanEnd, std::any(), false);
    }
    OvPrePlanMediaItem *prePlan(const QString &name, int dataType, OvMediaGroup *group = nullptr)
    {
        OvDataPack program = OvProgramItem::makeProgramPack(createGuid(), name, {createGuid()});
        return OvPrePlanMediaItem::makeFromProgramPacks(createGuid(), {program}, name, dataType, 0,
                                                        group ? group : cues, false);
    }
    OvProgramItem *showing(OvStageItem &stage, int dataType)
    {
        OvProgramItem *program = manager->createProgram(OvProgramItem::makeProgramPack(createGuid(), "old", {}));
        program->setFromPreplan(createGuid(), dataType);
        program->open(&stage, true);
        return program;
    }
    std::shared_ptr<PreOpen> preOpen(OvPrePlanMediaItem *item, OvStageItem &stage, const QString &copyGuid)
    {
        auto command = std::make_shared<PreOpen>(item, copyGuid, QMap<QString, QString>(), &stage);
        command->setSyncFlags(0);
        EXPECT_TRUE(OvCMD::executeCommand(command).executed);
        return command;
    }
    static bool ended(const OvBusRecorder &bus) { return bus.ids.contains(PushOut::switchEndMessage); }

    OvProgramManager *manager = OvProgramManager::instance();
    CommandsTest::RegisteredStages stages;
    OvStageItem real{OvStageItem::realOutputGuid, QStringLiteral("Real")};
    OvStageItem preedit{OvStageItem::preeditGuid, QStringLiteral("Preedit")};
    OvMediaLibraryManager library;
    OvMediaGroup *root = nullptr;
    OvMediaGroup *cues = nullptr;
};

TEST_F(OpeningTest, APreOpenAndItsPushOutSwitchTheStageInOrder)
{
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("Cue"), 2);
    OvProgramItem *sameKind = showing(real, 2);
    OvProgramItem *otherKind = showing(real, 3);
    // Taken now: the outgoing program is gone once the push-out ran.
    const auto sameKindId = sameKind->safeId();
    const QString copyGuid = createGuid();

    QList<int> flagsAtStart;
    OvBusRecorder bus{PreOpen::switchStartMessage, PushOut::switchEndMessage, outputMessage};
    auto open = preOpen(cue, real, copyGuid);
    OvPrePlanMediaItem *copy = open->result();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->guid(), copyGuid);
    EXPECT_EQ(copy->name(), "Cue-1");
    EXPECT_EQ(copy->kvShortcut(), -1);
    EXPECT_EQ(copy->parent(), library.groupOfType(OvMediaLibraryManager::temporaryGroupType));
    EXPECT_EQ(copy->cloneSource(), cue);
    EXPECT_EQ(bus.ids, QList<int>{PreOpen::switchStartMessage});
    EXPECT_FALSE(OvSwitchDetector::instance()->isIdle());
    EXPECT_EQ(sameKind->switchFlag(), 2) << "the programs of the pre-plan's kind go out";
    EXPECT_EQ(otherKind->switchFlag(), 0);
    const QList<OvProgramItem *> incoming = copy->programs(false);
    ASSERT_EQ(incoming.size(), 1);
    EXPECT_EQ(incoming.first()->switchFlag(), 1);
    EXPECT_EQ(incoming.first()->performStage(), &real);
    EXPECT_TRUE(OvPrePlanSwitchHold::isHeld(copyGuid));

    // Another thread cannot take the pre-plan meanwhile.
    bool lockedElsewhere = true;
    QThread *probe = QThread::create([&] {
        lockedElsewhere = !cue->tryLockForWrite();
        if (!lockedElsewhere)
            cue->unlock();
    });
    probe->start();
    probe->wait();
    delete probe;
    EXPECT_TRUE(lockedElsewhere);

    auto push = std::make_shared<PushOut>(copy, true, 0, 300, 300);
    push->setSyncFlags(0);
    ASSERT_TRUE(OvCMD::executeCommand(push).executed);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return bus.ids.contains(outputMessage); }));
    EXPECT_EQ(bus.ids, (QList<int>{PreOpen::switchStartMessage, PushOut::switchEndMessage, outputMessage}));
    EXPECT_EQ(bus.pointers.at(1), copy);
    EXPECT_TRUE(OvSwitchDetector::instance()->isIdle());
    EXPECT_FALSE(OvPrePlanSwitchHold::isHeld(copyGuid));
    EXPECT_FALSE(OvSafeObjectRegistry::instance()->contains(sameKindId)) << "the outgoing program went";
    const QList<OvProgramItem *> shown = real.programsInStage();
    EXPECT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.contains(otherKind) && shown.contains(incoming.first()));
    EXPECT_EQ(incoming.first()->switchFlag(), 0) << "the cut took the incoming mark";
    ASSERT_TRUE(cue->tryLockForWrite()) << "the hold was released";
    cue->unlock();

    // Opening the working copy again reuses it.
    const int items = library.itemCount();
    auto again = preOpen(copy, preedit, createGuid());
    EXPECT_EQ(again->result(), copy);
    EXPECT_EQ(library.itemCount(), items);
    auto pushAgain = std::make_shared<PushOut>(copy, false, 0, 0, 0);
    OvCMD::executeCommand(pushAgain);
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return OvSwitchDetector::instance()->isIdle(); }));
}

TEST_F(OpeningTest, DataTypeOneTakesOutEveryProgramAndTheMapsGuidWins)
{
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("Main"), 1);
    OvProgramItem *a = showing(preedit, 2);
    OvProgramItem *b = showing(preedit, 3);
    const QString mapped = createGuid();
    auto open = std::make_shared<PreOpen>(cue, createGuid(), QMap<QString, QString>{{cue->guid(), mapped}}, &preedit);
    open->setSyncFlags(0);
    ASSERT_TRUE(OvCMD::executeCommand(open).executed);
    ASSERT_NE(open->result(), nullptr);
    EXPECT_EQ(open->result()->guid(), mapped) << "the copy map's GUID, not _key1";
    EXPECT_EQ(a->switchFlag(), 2);
    EXPECT_EQ(b->switchFlag(), 2);
}

TEST_F(OpeningTest, ABusySwitchOpensNothing)
{
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("Cue"), 2);
    OvMsgEngine::instance()->sendMessage(OvSwitchDetector::MsgReplaceBegin, std::any(), false);
    OvBusRecorder bus{PreOpen::switchStartMessage};
    const int items = library.itemCount();
    auto open = preOpen(cue, real, createGuid());
    EXPECT_EQ(open->result(), nullptr);
    EXPECT_EQ(std::any_cast<OvPrePlanMediaItem *>(open->getResult()), nullptr);
    EXPECT_TRUE(bus.ids.isEmpty());
    EXPECT_EQ(library.itemCount(), items);
    EXPECT_TRUE(real.programsInStage().isEmpty());
    ASSERT_TRUE(cue->tryLockForWrite()) << "no hold is left";
    cue->unlock();
    OvMsgEngine::instance()->sendMessage(OvSwitchDetector::MsgReplaceEnd, std::any(), false);
}

TEST_F(OpeningTest, WithoutTheHiddenGroupThePreOpenOpensNothingAndSaysSo)
{
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("Cue"), 2);
    OvMediaGroup *hidden = library.groupOfType(OvMediaLibraryManager::temporaryGroupType);
    library.root()->removeChild(hidden, false);
    OvBusRecorder bus{PreOpen::switchStartMessage};
    OvTest::LogCapture log;
    auto open = preOpen(cue, real, createGuid());
    library.root()->addChild(hidden, -1, false);
    EXPECT_EQ(open->result(), nullptr);
    EXPECT_TRUE(bus.ids.isEmpty()) << "no switch starts";
    EXPECT_TRUE(real.programsInStage().isEmpty());
    EXPECT_FALSE(log.linesContaining(QStringLiteral("no working copy of it could be made")).isEmpty());
    ASSERT_TRUE(cue->tryLockForWrite()) << "no hold is left";
    cue->unlock();
    const auto again = preOpen(cue, real, createGuid());
    ASSERT_NE(again->result(), nullptr) << "with the group back it opens";
    OvPrePlanSwitchHold::release(again->result()->guid());
}

TEST_F(OpeningTest, APushOutAlwaysEndsTheSwitch)
{
    OvBusRecorder bus{PushOut::switchEndMessage, outputMessage};
    OvDataPack unknown;
    unknown.setValue(OvDataPack::positionalKey(0), createGuid());
    const OvCMD::CommandPtr fromPeer = OvCMD::createCommand(PushOut::typeId, unknown);
    ASSERT_TRUE(CommandsTest::runAsReceived(fromPeer, {QStringLiteral("127.0.0.1"), 2, true}));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return bus.ids.size() == 2; }));
    EXPECT_EQ(bus.ids, (QList<int>{PushOut::switchEndMessage, outputMessage}));
    EXPECT_EQ(bus.pointers.first(), nullptr) << "an unknown pre-plan ends with null";

    // A pre-plan with no program open: nothing to cut, the switch ends at once.
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("Closed"), 2);
    OvMsgEngine::instance()->sendMessage(OvSwitchDetector::MsgPreplanBegin, std::any(), false);
    bus.ids.clear();
    bus.pointers.clear();
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<PushOut>(cue, true, 0, 500, 500)).executed);
    EXPECT_EQ(bus.ids, QList<int>{PushOut::switchEndMessage});
    EXPECT_EQ(bus.pointers.first(), cue);
    EXPECT_TRUE(OvSwitchDetector::instance()->isIdle());
}

TEST_F(OpeningTest, TheEnhancementDelaysOnlyALaterMoment)
{
    settings()->setConfigValue(QStringLiteral("PreplanEnhance"), true);
    EXPECT_EQ(PushOut(nullptr, true, 1000, 0, 0).cutMoment(), 2500);
    EXPECT_EQ(PushOut(nullptr, true, 0, 0, 0).cutMoment(), 0);
    EXPECT_EQ(PushOut(nullptr, true, -1, 0, 0).cutMoment(), -1);
    settings()->setConfigValue(QStringLiteral("PreplanEnhance"), false);
    EXPECT_EQ(PushOut(nullptr, true, 1000, 0, 0).cutMoment(), 1000);
    // A pack without the play flag and the moment plays at once.
    OvDataPack bare;
    bare.setValue(OvDataPack::positionalKey(0), createGuid());
    PushOut fromPack(bare);
    EXPECT_EQ(fromPack.cutMoment(), -1);
}

TEST_F(OpeningTest, SlavesFindThePrePlanInTheirOwnLibrary)
{
    OvMediaGroup *second = library.createGroup(createGuid(), QStringLiteral("组2"), 8, root, -1, false, true);
    OvMediaGroup *inner = library.createGroup(createGuid(), QStringLiteral("里"), 8, second, -1, false, true);
    OvPrePlanMediaItem *deep = prePlan(QStringLiteral("Twin"), 2, inner);
    OvPrePlanMediaItem *first = prePlan(QStringLiteral("A"), 2, second);
    OvPrePlanMediaItem *twin = prePlan(QStringLiteral("Twin"), 2, second);
    const int groupIndex = second->indexInParent();

    // The master's command names GUIDs this station does not have.
    PreOpen sent(twin, createGuid(), {}, &real);
    OvDataPack pack = sent.args().clone();
    pack.setValue(OvDataPack::positionalKey(0), createGuid());
    EXPECT_EQ(pack.value(OvDataPack::positionalKey(4)).toString(), "Twin");
    EXPECT_EQ(pack.value(OvDataPack::positionalKey(5)).toInt(), groupIndex);
    EXPECT_EQ(pack.value(OvDataPack::positionalKey(6)).toInt(), 2);

    struct Case
    {
        int role, mode, groupIndex;
        OvPrePlanMediaItem *found;
    } cases[] = {
        {8, 0, groupIndex, twin}, {16, 0, groupIndex, twin}, {8, 0, 99, nullptr},
        {8, 1, groupIndex, deep}, {8, 2, groupIndex, nullptr}, {2, 0, groupIndex, nullptr},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(testing::Message() << "role " << test.role << " mode " << test.mode);
        settings()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), test.role);
        settings()->setConfigValue(QStringLiteral("PrePlanSysnMode"), test.mode);
        OvDataPack received = pack.clone();
        received.setValue(OvDataPack::positionalKey(5), test.groupIndex);
        EXPECT_EQ(PreOpen(received).result(), test.found);
    }
    Q_UNUSED(first);
}

TEST_F(OpeningTest, AnInsertAddsProgramsBesideTheStagesOwnAtOffsetZero)
{
    OvProgramItem *own = showing(real, 2);
    OvDataPack plain = OvProgramItem::makeProgramPack(createGuid(), "plain", {});
    plain.setValue(QStringLiteral("insertOffset"), 777u);
    OvDataPack w6 = OvProgramItem::makeProgramPack(createGuid(), "w6", {});
    w6.setValue(QStringLiteral("bIsW6"), true);
    w6.setValue(QStringLiteral("insertOffset"), 555u);
    OvPrePlanMediaItem *cue =
        OvPrePlanMediaItem::makeFromProgramPacks(createGuid(), {plain, w6}, "Ins", 2, 0, cues, false);
    ASSERT_NE(cue, nullptr);
    OvDataPack args;
    args.setValue(OvDataPack::positionalKey(0), cue->guid());
    args.setValue(OvDataPack::positionalKey(1), real.guid());
    const OvCMD::CommandPtr insert = OvCMD::createCommand(Insert::typeId, args);
    ASSERT_TRUE(OvCMD::executeCommand(insert).executed);
    const auto made = std::any_cast<QList<OvProgramItem *>>(insert->getResult());
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(made.first()->invokeType(), 1);
    EXPECT_EQ(own->switchFlag(), 0);
    EXPECT_TRUE(real.programsInStage().contains(own));
    const OvDataPack stored = cue->programPack();
    EXPECT_EQ(stored.childAt(0).value(QStringLiteral("insertOffset")).toUInt(), 0u) << "no time line: offset 0";
    EXPECT_EQ(stored.childAt(1).value(QStringLiteral("insertOffset")).toUInt(), 555u) << "a W6 pack keeps its offset";
}

} // namespace PreplanOpeningCommandsTest
