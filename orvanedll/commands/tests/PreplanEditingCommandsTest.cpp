// The pre-plan editing commands on a real media library: pre-plans added
// where the library's own add puts them and shown only outside the hidden
// groups, carried whole to a peer that lacks them, their names, invoke types,
// file settings, main file, switch times (working copies too), time code,
// programs and used mark changed on every station; the pre-plan items' own
// adds and updates run through these commands.
#include "LibraryCommandsTestSupport.h"

#include "../../library/tests/PrePlanTestSupport.h"

#include "commands/OvPrePlanCommandRunner.h"
#include "commands/PreplanAddPrePlanGroup.h"
#include "commands/PreplanAddPreplanEx.h"
#include "commands/PreplanAddPreplanRemote.h"
#include "commands/PreplanModifyPrePlanAttr.h"
#include "commands/PreplanModifyPrePlanEffTime.h"
#include "commands/PreplanModifyPrePlanTimeCode.h"
#include "commands/PreplanUpdatePrePlan.h"
#include "commands/PreplanUsedChange.h"

#include "library/OvPrePlanMediaItem.h"
#include "library/st_PreplanMediaStru.h"

#include "support/OvBusRecorder.h"
#include "support/OvWaitUntil.h"

#include <QImage>
#include <QPointer>

namespace PreplanEditingCommandsTest {

using namespace CmdImpl::Preplan;
using LibraryCommandsTest::LibraryTest;

constexpr int shownMessage = 1275;
constexpr int addedMessage = 1601;
constexpr int settingsMessage = 1708;

// A program pack holding one program with one layer of files, each given as
// (end mode, main file).
OvDataPack programsWith(const QList<QPair<int, bool>> &files, QStringList *guids = nullptr)
{
    OvDataPack programs;
    OvDataPack program;
    program.setName(QStringLiteral("Program"));
    program.setValue(QStringLiteral("guid"), createGuid());
    OvDataPack layer;
    layer.setName(QStringLiteral("layer"));
    for (const auto &file : files) {
        OvDataPack entry;
        entry.setName(QStringLiteral("file"));
        const QString guid = createGuid();
        entry.setValue(QStringLiteral("guid"), guid);
        entry.setValue(QStringLiteral("endMode"), file.first);
        entry.setValue(QStringLiteral("mainfile"), file.second);
        layer.appendChild(entry);
        if (guids)
            guids->append(guid);
    }
    program.appendChild(layer);
    programs.appendChild(program);
    return programs;
}

OvDataPack recordPack(const QString &guid, const QString &name, const OvDataPack &programs = OvDataPack())
{
    st_PreplanMediaStru record;
    record.resourceid = guid;
    record.name = name;
    record.programPack = programs;
    OvDataPack pack;
    record.pack(pack);
    return pack;
}

QList<bool> mainMarks(const OvPrePlanMediaItem *prePlan)
{
    QList<bool> marks;
    for (const auto &file : prePlan->programFiles())
        marks.append(file->mainfile);
    return marks;
}

struct PrePlanTest : LibraryTest
{
    void SetUp() override
    {
        LibraryTest::SetUp();
        OvProjectImages::install(&project);
        prePlans = manager.createGroup(createGuid(), QStringLiteral("预案"), 8, nullptr, -1, false, true);
        cues = manager.createGroup(createGuid(), QStringLiteral("组1"), 8, prePlans, -1, false, true);
        hidden = manager.createGroup(createGuid(), QStringLiteral("工作"), 512, nullptr, -1, false, false);
    }
    void TearDown() override { OvProjectImages::install(nullptr); }
    OvPrePlanMediaItem *add(OvMediaGroup *group, const QString &name, int position = -1,
                            const OvDataPack &programs = OvDataPack())
    {
        auto command = std::make_shared<AddPreplanEx>(group->safeId(), recordPack(createGuid(), name, programs),
                                                      position);
        EXPECT_TRUE(OvCMD::executeCommand(command).executed);
        return qobject_cast<OvPrePlanMediaItem *>(command->result());
    }
    static QStringList namesIn(const OvMediaGroup *group)
    {
        QStringList names;
        for (OvMediaNode *child : group->children())
            if (auto *item = dynamic_cast<OvMediaItemBase *>(child))
                names.append(item->name());
        return names;
    }

    ::LibraryTest::OpenProject project;
    OvMediaGroup *prePlans = nullptr;
    OvMediaGroup *cues = nullptr;
    OvMediaGroup *hidden = nullptr;
};

TEST_F(PrePlanTest, AddedPrePlansAreAnnouncedAndShownOnlyOutsideTheHiddenGroups)
{
    OvBusRecorder bus{shownMessage, addedMessage};
    OvPrePlanMediaItem *working = add(hidden, "w");
    ASSERT_NE(working, nullptr);
    EXPECT_EQ(working->parent(), hidden);
    EXPECT_EQ(bus.ids, (QList<int>{addedMessage})) << "no 1275 for a working copy";

    bus.ids.clear();
    add(cues, "a");
    add(cues, "b", 99);
    add(cues, "c", 0);
    add(cues, "d", -1);
    EXPECT_EQ(namesIn(cues), (QStringList{"c", "a", "b", "d"})) << "-1 and past the end append";
    EXPECT_EQ(bus.ids.count(shownMessage), 4);
    EXPECT_EQ(bus.ids.count(addedMessage), 4);

    auto nowhere = std::make_shared<AddPreplanEx>(createGuid(), recordPack(createGuid(), "x"), -1);
    OvCMD::executeCommand(nowhere);
    EXPECT_EQ(nowhere->result(), nullptr) << "no group, no pre-plan";
}

TEST_F(PrePlanTest, TheItemsOwnAddsAndUpdatesRunAsCommands)
{
    EXPECT_TRUE(OvPrePlanCommands::isInstalled());
    EXPECT_NE(dynamic_cast<OvPrePlanCommandRunner *>(OvPrePlanCommands::instance()), nullptr);
    OvPrePlanMediaItem *source = add(cues, "源", -1, programsWith({{0, true}}));
    ASSERT_NE(source, nullptr);
    OvBusRecorder bus{addedMessage, settingsMessage};
    OvPrePlanMediaItem *copy = source->clone({{source->guid(), QStringLiteral("{C0000000-0000-0000-0000-000000000001}")}},
                                            nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->guid(), "{C0000000-0000-0000-0000-000000000001}");
    EXPECT_EQ(copy->name(), "源-1");
    EXPECT_EQ(copy->cloneSource(), source);
    EXPECT_EQ(bus.ids, (QList<int>{addedMessage}));
}

TEST_F(PrePlanTest, APeerAddsOnlyThePrePlansItLacksUnderTheSameGuids)
{
    OvPrePlanMediaItem *first = add(cues, "一");
    OvPrePlanMediaItem *second = add(cues, "二");
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    project.setProjectImage(first->guid(), QPixmap::fromImage(red));
    const QString firstId = first->guid();
    const QString secondId = second->guid();
    auto carry = std::make_shared<AddPreplanRemote>(QStringList{firstId, secondId, createGuid()});
    EXPECT_EQ(carry->records().size(), 2) << "a GUID without a pre-plan is skipped";
    EXPECT_EQ(carry->groupGuid(), cues->safeId());

    OvBusRecorder bus{addedMessage};
    ASSERT_TRUE(OvCMD::executeCommand(carry).executed);
    EXPECT_TRUE(bus.ids.isEmpty()) << "the sender has them all";
    EXPECT_EQ(namesIn(cues), (QStringList{"一", "二"}));

    // The peer lacks the first one and its picture.
    ASSERT_TRUE(manager.removeItem(first));
    project.kept.clear();
    ASSERT_TRUE(runAsPeer(carry));
    EXPECT_EQ(namesIn(cues), (QStringList{"二", "一"}));
    auto *again = OvSafeObject::castGet<OvPrePlanMediaItem>(firstId);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->parent(), cues);
    EXPECT_EQ(project.kept.value(firstId).toImage().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_FALSE(project.kept.contains(secondId)) << "nothing is redone for a pre-plan it has";
    EXPECT_EQ(bus.ids, (QList<int>{addedMessage}));
}

// The removed pre-plan may end only after the peer's copy came back under
// its GUID, when a handle of the library outlived the removal (a wait that
// holds its items while events run): its end leaves the copy's picture.
TEST_F(PrePlanTest, APrePlanAddedAgainKeepsItsPictureWhenTheRemovedOneEndsLate)
{
    OvPrePlanMediaItem *first = add(cues, "一");
    ASSERT_NE(first, nullptr);
    const QString firstId = first->guid();
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    project.setProjectImage(firstId, QPixmap::fromImage(red));
    auto carry = std::make_shared<AddPreplanRemote>(QStringList{firstId});
    ASSERT_EQ(carry->records().size(), 1);

    std::shared_ptr<OvMediaItemBase> held = manager.itemHandle(firstId);
    ASSERT_EQ(held.get(), first);
    ASSERT_TRUE(manager.removeItem(first));
    project.kept.clear();
    ASSERT_TRUE(runAsPeer(carry));
    auto *again = OvSafeObject::castGet<OvPrePlanMediaItem>(firstId);
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, held.get()) << "a new pre-plan under the same GUID";
    ASSERT_EQ(project.kept.value(firstId).toImage().pixelColor(0, 0), QColor(Qt::red));

    // Posted work of the library may hold either object a moment longer:
    // each check waits until the object has really ended.
    const QPointer<OvMediaItemBase> removed(held.get());
    held.reset();
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return removed.isNull(); })) << "the removed pre-plan ends";
    EXPECT_EQ(project.kept.value(firstId).toImage().pixelColor(0, 0), QColor(Qt::red))
        << "the copy keeps the picture the peer sent";
    EXPECT_EQ(OvSafeObject::castGet<OvPrePlanMediaItem>(firstId), again);

    // The copy's own removal takes its picture with it.
    const QPointer<OvPrePlanMediaItem> copy(again);
    ASSERT_TRUE(manager.removeItem(again));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return copy.isNull(); })) << "the removed copy ends";
    EXPECT_FALSE(project.kept.contains(firstId));
}

TEST_F(PrePlanTest, AttributesSetNameInvokeTypeFilesAndTheMainFile)
{
    QStringList guids;
    OvPrePlanMediaItem *prePlan = add(cues, "p", -1, programsWith({{0, true}, {2, false}, {3, false}, {0, false}}, &guids));
    ASSERT_NE(prePlan, nullptr);
    QList<st_ProgramFileInfoStru> files;
    st_ProgramFileInfoStru changed = *prePlan->programFiles().at(3);
    changed.endMode = 2;
    changed.iVolume = 40;
    files.append(changed);
    OvBusRecorder bus{settingsMessage};
    ASSERT_TRUE(runAsPeer(std::make_shared<ModifyPrePlanAttr>(prePlan->guid(), "新名", files, 1)));
    EXPECT_EQ(prePlan->name(), "新名");
    EXPECT_EQ(prePlan->invokeType(), 1);
    EXPECT_EQ(prePlan->programFiles().at(3)->iVolume, 40);
    EXPECT_EQ(mainMarks(prePlan), (QList<bool>{false, false, false, true})) << "the last file that ends the pre-plan";
    EXPECT_EQ(prePlan->endModeMark(), OvPrePlanMediaItem::endModeMarkOf(prePlan->programPack()));
    EXPECT_EQ(bus.ids, (QList<int>{settingsMessage}));

    // Invoke type 2 travels as false and is stored as 0.
    ASSERT_TRUE(runAsPeer(std::make_shared<ModifyPrePlanAttr>(prePlan->guid(), "新名", QList<st_ProgramFileInfoStru>(), 2)));
    EXPECT_EQ(prePlan->invokeType(), 0);

    OvPrePlanMediaItem *plain = add(cues, "q", -1, programsWith({{0, false}, {0, true}}));
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<ModifyPrePlanAttr>(plain->guid(), "q", files, 0)).executed);
    EXPECT_EQ(mainMarks(plain), (QList<bool>{false, true})) << "no ending file: the main file stays";
}

TEST_F(PrePlanTest, SwitchTimesReachEveryWorkingCopyWithOneAnnouncement)
{
    OvPrePlanMediaItem *source = add(cues, "源", -1, programsWith({{0, true}}));
    OvPrePlanMediaItem *one = source->clone({}, nullptr);
    OvPrePlanMediaItem *two = source->clone({}, nullptr);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(two->name(), "源-2");
    OvBusRecorder bus{settingsMessage};
    ASSERT_TRUE(runAsPeer(std::make_shared<ModifyPrePlanEffTime>(source->guid(), 1200, 300)));
    for (OvPrePlanMediaItem *prePlan : {source, one, two}) {
        EXPECT_EQ(prePlan->inDuration(), 1200);
        EXPECT_EQ(prePlan->outDuration(), 300);
    }
    EXPECT_EQ(bus.ids, (QList<int>{settingsMessage}));
    EXPECT_EQ(bus.pointers, (QList<void *>{source}));
}

TEST_F(PrePlanTest, TimeCodeUpdateAndUsedMarkReachThePeers)
{
    OvPrePlanMediaItem *prePlan = add(cues, "p", -1, programsWith({{0, true}}));
    ASSERT_TRUE(runAsPeer(std::make_shared<ModifyPrePlanTimeCode>(prePlan, true, 3600000, true, 120000)));
    EXPECT_TRUE(prePlan->timeCodeSend());
    EXPECT_EQ(prePlan->timeCodeOffset(), 3600000);
    EXPECT_TRUE(prePlan->timeCodeLoop());
    EXPECT_EQ(prePlan->timeCodeLoopPeriod(), 120000);

    const bool used = prePlan->isUsed();
    ASSERT_TRUE(runAsPeer(std::make_shared<PreplanUsedChange>(prePlan)));
    EXPECT_NE(prePlan->isUsed(), used);
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<PreplanUsedChange>(prePlan)).executed);
    EXPECT_EQ(prePlan->isUsed(), used);

    auto empty = std::make_shared<UpdatePrePlan>(prePlan->guid(), 3, OvDataPack());
    EXPECT_FALSE(OvCMD::executeCommand(empty).executed) << "an update without programs never runs";
    EXPECT_EQ(prePlan->fileCount(), 1);
    OvBusRecorder bus{settingsMessage};
    ASSERT_TRUE(runAsPeer(std::make_shared<UpdatePrePlan>(prePlan->guid(), 3, programsWith({{0, false}, {2, false}}))));
    EXPECT_EQ(prePlan->fileCount(), 2);
    EXPECT_EQ(prePlan->createType(), 3);
    EXPECT_EQ(bus.ids, (QList<int>{settingsMessage}));

    auto late = std::make_shared<PreplanUsedChange>(prePlan);
    ASSERT_TRUE(manager.removeItem(prePlan));
    EXPECT_FALSE(OvCMD::executeCommand(late).executed) << "a pre-plan that went: the command does not run";
}

TEST_F(PrePlanTest, AGroupIsAddedOnceUnderItsParentWithTheParentsType)
{
    const QString id = createGuid();
    auto addGroup = std::make_shared<AddPrePlanGroup>(id, "新组", prePlans);
    ASSERT_TRUE(runAsPeer(addGroup));
    auto *group = OvSafeObject::castGet<OvMediaGroup>(id);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->parent(), prePlans);
    EXPECT_EQ(group->groupType(), 8);
    EXPECT_EQ(prePlans->children().last(), group);
    const int children = prePlans->childCount();
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<AddPrePlanGroup>(id, "又", prePlans)).executed);
    EXPECT_EQ(prePlans->childCount(), children) << "no second group under the GUID";
    EXPECT_EQ(group->name(), "新组");
}

} // namespace PreplanEditingCommandsTest
