// The media library structure commands on a real library: groups added,
// deleted and renamed, items removed and renamed, and nodes moved in every
// position, with the cycle a move would make refused; the media items'
// command seam runs them as commands once the commands are built.
#include "LibraryCommandsTestSupport.h"

#include "commands/MediaAddGroup.h"
#include "commands/MediaAddMediaWith2G.h"
#include "commands/MediaDeleteGroup.h"
#include "commands/MediaMoveMediaNodes.h"
#include "commands/MediaRemove.h"
#include "commands/MediaRename.h"
#include "commands/MediaRenameGroup.h"
#include "commands/OvMediaLibraryCommands.h"

#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaCommands.h"

#include "support/OvBusRecorder.h"
#include "support/OvLogCapture.h"
#include "support/OvRecordingStationNetwork.h"

#include <QSignalSpy>

namespace MediaStructureCommandsTest {

using namespace CmdImpl::Media;
using LibraryCommandsTest::LibraryTest;

QString namesOf(const OvMediaNode *group)
{
    QStringList names;
    for (OvMediaNode *child : group->children()) {
        if (auto *item = dynamic_cast<OvMediaItemBase *>(child))
            names.append(item->name());
        else if (auto *sub = dynamic_cast<OvMediaGroup *>(child))
            names.append(sub->name());
    }
    return names.join(',');
}

struct MoveTest : LibraryTest
{
    void SetUp() override
    {
        LibraryTest::SetUp();
        // 素材: 子 (a1), a, b, c ; 其他: x
        a1 = table(sub, "a1");
        a = table(media, "a");
        b = table(media, "b");
        c = table(media, "c");
        x = table(other, "x");
    }
    OvMediaItemBase *table(OvMediaGroup *group, const char *name)
    {
        OvMediaItemBase *item = manager.addTable(group, QString::fromLatin1(name));
        return item;
    }
    void move(const QList<OvMediaNode *> &nodes, OvMediaNode *target, int position)
    {
        QStringList guids;
        for (OvMediaNode *node : nodes)
            guids.append(node->safeId());
        auto command = std::make_shared<MoveMediaNodes>(guids, target ? target->safeId() : QString(), position);
        ASSERT_TRUE(OvCMD::executeCommand(command).executed);
        refused = command->refused();
    }
    OvMediaItemBase *a1 = nullptr, *a = nullptr, *b = nullptr, *c = nullptr, *x = nullptr;
    QStringList refused;
};

TEST_F(MoveTest, NodesMoveBeforeIntoAndAfterTheirTarget)
{
    struct Case
    {
        const char *what;
        std::function<void()> run;
        QString media, other;
    } cases[] = {
        {"two items into a group, in list order", [&] { move({a, b}, other, MoveMediaNodes::Into); }, "子,c", "x,a,b"},
        {"two items after a group: the second precedes the first", [&] { move({a, b}, sub, MoveMediaNodes::After); },
         "子,b,a,c", "x"},
        {"before a group", [&] { move({c}, sub, MoveMediaNodes::Before); }, "c,子,a,b", "x"},
        {"after an item", [&] { move({x}, a, MoveMediaNodes::After); }, "子,a,x,b,c", ""},
        {"onto an item with position 2 acts as before", [&] { move({x}, b, MoveMediaNodes::Into); }, "子,a,x,b,c", ""},
        {"the target item itself stays", [&] { move({a, c, x}, b, MoveMediaNodes::Before); }, "子,a,c,x,b", ""},
        {"a group beside an item", [&] { move({other}, c, MoveMediaNodes::After); }, "子,a,b,c,其他", ""},
        {"no target: items to the end of their library", [&] { move({a, a1}, nullptr, 0); }, "子,b,c,a,a1", "x"},
        {"no target: a second-level group to the end", [&] { move({sub}, nullptr, 0); }, "a,b,c,子", "x"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        TearDown();
        SetUp();
        test.run();
        // A group moved out of the root's libraries lives in 素材.
        EXPECT_EQ(namesOf(media), test.media);
        if (!test.other.isEmpty()) {
            EXPECT_EQ(namesOf(other), test.other);
        }
        EXPECT_TRUE(refused.isEmpty());
    }
}

TEST_F(MoveTest, EachTouchedGroupReportsOnceBetweenTheBracketMessages)
{
    OvBusRecorder bus{MoveMediaNodes::moveBeginsMessage, MoveMediaNodes::moveEndsMessage, 1609, 1610};
    QSignalSpy mediaChanged(media, &OvMediaNode::childrenChanged);
    QSignalSpy otherChanged(other, &OvMediaNode::childrenChanged);
    QSignalSpy subChanged(sub, &OvMediaNode::childrenChanged);
    move({a, b, c}, other, MoveMediaNodes::Into);
    EXPECT_EQ(mediaChanged.count(), 1);
    EXPECT_EQ(otherChanged.count(), 1);
    EXPECT_EQ(subChanged.count(), 0);
    EXPECT_EQ(bus.ids, (QList<int>{1618, 1619})) << "no message per node";
}

TEST_F(MoveTest, PrePlansStayWhenThereIsNoTarget)
{
    auto prePlan = std::make_shared<OvPrePlanMediaItem>(createGuid(), OvDataPack(), QStringLiteral("p"), media, 0);
    ASSERT_TRUE(manager.addItem(media, prePlan));
    prePlan->setName("p", false);
    move({prePlan.get(), a}, nullptr, 0);
    EXPECT_EQ(namesOf(media), "子,b,c,p,a");
}

TEST_F(MoveTest, AMoveThatWouldMakeACycleIsRefusedAndLogged)
{
    OvMediaGroup *inner = manager.createGroup(createGuid(), "内", 1, sub, -1, false, true);
    OvTest::LogCapture log;
    move({sub, b}, inner, MoveMediaNodes::Into);
    EXPECT_EQ(refused, QStringList{sub->safeId()});
    EXPECT_EQ(inner->parent(), sub) << "the tree is as it was";
    EXPECT_EQ(sub->parent(), media);
    EXPECT_EQ(b->parent(), inner) << "the other nodes still move";
    move({inner}, inner, MoveMediaNodes::Before);
    EXPECT_EQ(refused, QStringList{inner->safeId()}) << "the target itself";
    move({media}, a1, MoveMediaNodes::After);
    EXPECT_EQ(refused, QStringList{media->safeId()}) << "a group holding the target item";
    EXPECT_EQ(log.linesContaining("not moved").size(), 3);
}

TEST_F(LibraryTest, AddGroupMakesOrFindsTheGroupAndOpensItToMedia)
{
    const QString id = createGuid();
    auto add = std::make_shared<AddGroup>(id, "新组", 2, QString(), -1, true, true);
    ASSERT_TRUE(OvCMD::executeCommand(add).executed);
    ASSERT_NE(add->result(), nullptr);
    EXPECT_EQ(add->result()->parent(), manager.root()) << "an empty parent is the root";
    EXPECT_EQ(add->result()->acceptedTypes(), int(0xFFFCFBFF)) << "whatever its group type";
    EXPECT_TRUE(add->result()->isUnfold());

    media->setAcceptedTypes(0x400);
    auto again = std::make_shared<AddGroup>(media->safeId(), "别的", 1, other->safeId(), 0, false, true);
    ASSERT_TRUE(runAsPeer(again));
    auto found = std::make_shared<AddGroup>(media->safeId(), "别的", 1, other->safeId(), 0, false, true);
    ASSERT_TRUE(OvCMD::executeCommand(found).executed);
    EXPECT_EQ(found->result(), media) << "no second group under the id";
    EXPECT_EQ(media->acceptedTypes(), int(0xFFFCFBFF));
    EXPECT_EQ(media->name(), "素材");

    auto inside = std::make_shared<AddGroup>(createGuid(), "里", 1, media->safeId(), 0, false, true);
    ASSERT_TRUE(OvCMD::executeCommand(inside).executed);
    EXPECT_EQ(media->childAt(0), inside->result());
}

TEST_F(LibraryTest, GroupsAndItemsAreRenamedDeletedAndRemoved)
{
    OvMediaItemBase *item = manager.addTable(sub, "t");
    const QString itemId = item->safeId();
    ASSERT_TRUE(runAsPeer(std::make_shared<Rename>(itemId, QString(200, QChar(u'名')))));
    EXPECT_EQ(item->name(), QString(128, QChar(u'名')));
    ASSERT_TRUE(runAsPeer(std::make_shared<RenameGroup>(sub->safeId(), "改名")));
    EXPECT_EQ(sub->name(), "改名");

    OvMediaItemBase *loose = manager.addTable(media, "loose");
    const QString looseId = loose->safeId();
    auto remove = std::make_shared<Remove>(looseId);
    ASSERT_TRUE(OvCMD::executeCommand(remove).executed);
    EXPECT_TRUE(remove->removed());
    EXPECT_EQ(manager.itemById(looseId), nullptr);

    const QString subId = sub->safeId();
    ASSERT_TRUE(runAsPeer(std::make_shared<DeleteGroup>(subId)));
    EXPECT_EQ(OvSafeObject::castGet<OvMediaGroup>(subId), nullptr);
    EXPECT_EQ(manager.itemById(itemId), nullptr) << "with what was below it";

    OvTest::LogCapture log;
    ASSERT_TRUE(runAsPeer(std::make_shared<DeleteGroup>(manager.root()->safeId())));
    EXPECT_EQ(manager.root()->childCount(), 3);
    EXPECT_EQ(log.linesContaining("the library's root stays").size(), 1);
    // GUIDs that name nothing change nothing.
    for (const OvCMD::CommandPtr &command : QList<OvCMD::CommandPtr>{
             std::make_shared<Rename>(createGuid(), "x"), std::make_shared<RenameGroup>(itemId, "x"),
             std::make_shared<Remove>(media->safeId()), std::make_shared<DeleteGroup>(QString())})
        EXPECT_TRUE(OvCMD::executeCommand(command).executed);
    EXPECT_EQ(media->name(), "素材");
}

TEST_F(LibraryTest, TheMediaItemsSeamRunsRemoveAndAddGroupAsCommandsSentToThePeers)
{
    ASSERT_TRUE(OvMediaCommands::isInstalled());
    ASSERT_NE(dynamic_cast<OvMediaLibraryCommands *>(OvMediaCommands::instance()), nullptr);
    OvRecordingStationNetwork network;
    settings()->setConfigValue("SyncCommandEnable", true);
    const QString groupId = createGuid();
    OvMediaGroup *group = OvMediaCommands::instance()->addGroup(groupId, "复制", 1, media->safeId(), -1, 0x17);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->parent(), media);
    OvMediaItemBase *item = manager.addTable(media, "t");
    EXPECT_TRUE(OvMediaCommands::instance()->remove(item->safeId()));
    ASSERT_EQ(network.sent.size(), 2u);
    EXPECT_EQ(network.sent[0].typeId, AddGroup::typeId);
    EXPECT_EQ(network.sent[0].forwardingFlags, 0x14) << "the first and third peer groups";
    EXPECT_EQ(network.sent[1].typeId, Remove::typeId);
    // Kept on this station when asked.
    OvMediaCommands::instance()->addGroup(createGuid(), "本地", 1, QString(), -1, OvCMD::SyncFromPeer);
    ASSERT_EQ(network.sent.size(), 3u);
    EXPECT_EQ(network.sent[2].forwardingFlags, 0) << "a word of 0 selects no peer";
    EXPECT_FALSE(OvMediaCommands::instance()->remove(createGuid()));
}

TEST_F(LibraryTest, ContentCommandsGoToThePeerGroupsTheirAttributesName)
{
    OvRecordingStationNetwork network;
    settings()->setConfigValue("SyncCommandEnable", true);
    for (int role : {2, 1}) {
        network.role = role;
        EXPECT_EQ(AddGroup(createGuid(), "g", 1, QString(), -1, false, true).syncFlags(), role == 1 ? 0x16 : 0x14);
        EXPECT_EQ(AddTable(createGuid(), nullptr).syncFlags(), role == 1 ? 0x16 : 0x14);
    }
    settings()->setConfigValue("SyncCommandEnable", false);
    EXPECT_EQ(AddGroup(createGuid(), "g", 1, QString(), -1, false, true).syncFlags(), 0);
    EXPECT_TRUE(AddGroup(createGuid(), "g", 1, QString(), -1, false, true).isSame(Rename(createGuid(), "x")) == false);
    EXPECT_TRUE(Rename(createGuid(), "x").isSame(Rename(createGuid(), "y"))) << "one type, empty texts";
}

} // namespace MediaStructureCommandsTest
