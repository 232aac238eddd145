// Media groups and the node tree: adding and removing children, packs of
// top-level and nested groups with their items, finding items by path,
// renaming and duplicating.
#include "MediaTestSupport.h"

#include "media/OvMediaCommands.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaManager.h"
#include "media/OvMediaMessages.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvSafeObject.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace MediaTest;

namespace {

// Makes the groups that AddGroup asks for, under the parent named by GUID.
class GroupMakingCommands : public OvMediaCommands
{
public:
    struct Call
    {
        QString guid, name, parentGuid;
        int groupType, index;
    };
    std::vector<Call> calls;
    std::vector<std::unique_ptr<OvMediaGroup>> made;

    OvMediaGroup *addGroup(const QString &guid, const QString &name, int groupType, const QString &parentGuid,
                           int index, int) override
    {
        calls.push_back({guid, name, parentGuid, groupType, index});
        auto *parent = OvSafeObject::castGet<OvMediaGroup>(parentGuid);
        if (!parent)
            return nullptr;
        made.push_back(std::make_unique<OvMediaGroup>(guid, name, groupType));
        parent->addChild(made.back().get(), index, true);
        return made.back().get();
    }
};

class CloningManager : public OvMediaManager
{
public:
    std::vector<std::pair<OvMediaItemBase *, OvMediaGroup *>> clones;
    bool clonePrePlanInto(OvMediaItemBase *prePlan, OvMediaGroup *group) override
    {
        clones.emplace_back(prePlan, group);
        return true;
    }
};

// Keeps the node of each 1609 and 1610 message, in order.
class NodeMessages : public QObject
{
public:
    NodeMessages()
    {
        OvMsgEngine::instance()->subscribe(this, OvMediaMessage::MediaNodeRemoved);
        OvMsgEngine::instance()->subscribe(this, OvMediaMessage::MediaNodeAdded);
    }
    ~NodeMessages() override { OvMsgEngine::instance()->removeReceiver(this); }
    std::vector<std::pair<int, OvMediaNode *>> seen;

protected:
    void customEvent(QEvent *event) override
    {
        auto *message = dynamic_cast<OvAnyDataEvent *>(event);
        OvMediaNode *const *node = message ? message->valueAs<OvMediaNode *>() : nullptr;
        seen.emplace_back(int(event->type()), node ? *node : nullptr);
    }
};

struct MediaGroupTest : ::testing::Test
{
    void TearDown() override
    {
        keptCommands.restore();
        OvMediaManager::install(nullptr);
    }
    KeptSeam<OvMediaCommands> keptCommands;
    OvMediaGroup root{QStringLiteral("{root}"), QStringLiteral("root"), 0};
    OvMediaGroup library{QStringLiteral("{library}"), QStringLiteral("媒体库"), 1};
    OvMediaGroup nested{QStringLiteral("{nested}"), QStringLiteral("folder"), 32};

    void SetUp() override
    {
        root.addChild(&library, -1, false);
        library.addChild(&nested, -1, false);
    }
};

} // namespace

TEST_F(MediaGroupTest, ChildrenGoWhereTheIndexSaysAndTakeTheParentsVisibility)
{
    NodeMessages messages;
    PlainItem a(MT_Video, QStringLiteral("{a}")), b(MT_Video, QStringLiteral("{b}")), c(MT_Video, QStringLiteral("{c}"));
    nested.addChild(&a, -1, false);
    nested.addChild(&b, 5, false);
    nested.addChild(&c, 0, true);
    EXPECT_EQ(nested.children(), (QList<OvMediaNode *>{&c, &a, &b}));
    EXPECT_EQ(b.indexInParent(), 2);
    EXPECT_EQ(c.grandParent(), &library);
    ASSERT_EQ(messages.seen.size(), 1u);
    EXPECT_EQ(messages.seen.front(), std::make_pair(int(OvMediaMessage::MediaNodeAdded), static_cast<OvMediaNode *>(&c)));

    // A node that already has a parent is not taken.
    library.addChild(&a, 0, true);
    EXPECT_EQ(a.parent(), &nested);
    EXPECT_EQ(messages.seen.size(), 1u);

    // Visibility: hidden group hides what it takes; a hidden node stays hidden.
    OvMediaGroup hidden(QStringLiteral("{hidden}"), QStringLiteral("hidden"), 1);
    hidden.setVisible(false);
    PlainItem shown(MT_Video, QStringLiteral("{shown}")), secret(MT_Video, QStringLiteral("{secret}"));
    secret.setVisible(false);
    hidden.addChild(&shown, -1, false);
    library.addChild(&secret, -1, false);
    EXPECT_FALSE(shown.isVisible());
    EXPECT_FALSE(secret.isVisible());
    hidden.setVisible(true);
    EXPECT_FALSE(shown.isVisible()) << "a group's flag does not change its children";

    EXPECT_EQ(nested.removeChild(&b, true), &b);
    EXPECT_EQ(b.parent(), nullptr);
    EXPECT_EQ(messages.seen.back(), std::make_pair(int(OvMediaMessage::MediaNodeRemoved), static_cast<OvMediaNode *>(&b)));
    const size_t count = messages.seen.size();
    EXPECT_EQ(library.removeChild(&b, true), &b);
    EXPECT_EQ(messages.seen.size(), count) << "removing a node that is not a child sends nothing";
}

TEST_F(MediaGroupTest, DestroyingANestedGroupDetachesItWithTheRemovedMessage)
{
    NodeMessages messages;
    auto *inner = new OvMediaGroup(QStringLiteral("{inner}"), QStringLiteral("inner"), 32);
    nested.addChild(inner, -1, false);
    PlainItem item(MT_Video, QStringLiteral("{inside}"));
    inner->addChild(&item, -1, false);
    delete inner;
    EXPECT_TRUE(nested.isEmpty());
    EXPECT_EQ(item.parent(), nullptr);
    ASSERT_EQ(messages.seen.size(), 1u);
    EXPECT_EQ(messages.seen.front().first, int(OvMediaMessage::MediaNodeRemoved));
}

TEST_F(MediaGroupTest, TopLevelAndNestedGroupsPackTheirOwnKeysAndTheirChildren)
{
    library.setUnfold(true);
    nested.setUnfold(true);
    PlainItem video(MT_Video, QStringLiteral("{video}"), QStringLiteral("clip"));
    PlainItem part(MT_Video, QStringLiteral("{part}"), QStringLiteral("part"));
    auto *gone = new PlainItem(MT_Video, QStringLiteral("{gone}"));
    library.addChild(&video, -1, false);
    library.addChild(&part, -1, false);
    library.addChild(gone, -1, false);
    part.setSplitParent(&video);
    part.setRegion(PointRect{{{0, 0}, {10, 0}, {0, 20}, {10, 20}}});
    OvSafeObject::invalidate(gone);

    OvDataPack pack;
    library.toPack(pack);
    EXPECT_EQ(pack.name(), QStringLiteral("MediaGroup"));
    EXPECT_EQ(keysOf(pack), QStringList({"name", "guid", "visible", "type"}));
    EXPECT_EQ(pack.value("type").toInt(), 1);
    EXPECT_EQ(pack.value("guid").toString(), QStringLiteral("{library}"));
    // The nested group, then the video with its split part inside it.
    ASSERT_EQ(pack.childCount(), 2);
    const OvDataPack nestedPack = pack.childAt(0);
    EXPECT_EQ(nestedPack.name(), QStringLiteral("group"));
    EXPECT_EQ(keysOf(nestedPack), QStringList({"name", "guid", "visible", "unfold", "id"}));
    EXPECT_EQ(nestedPack.value("id").toString(), QString());
    EXPECT_TRUE(nestedPack.value("unfold").toBool());
    const OvDataPack videoPack = pack.childAt(1);
    EXPECT_EQ(videoPack.name(), QStringLiteral("file"));
    EXPECT_EQ(videoPack.value("resourceid").toString(), QStringLiteral("{video}"));
    EXPECT_EQ(videoPack.child(QStringLiteral("split")).value("value").toString(),
              QStringLiteral("0,0,10,20,{part},part;"));

    // The stored form keeps the whole tree.
    const OvDataPack stored = throughXml(pack);
    EXPECT_FALSE(stored.differs(throughXml(stored)));
    EXPECT_EQ(stored.childAt(1).childAt(0).name(), QStringLiteral("split"));
    part.releaseAll();
    delete gone;
}

TEST_F(MediaGroupTest, TheVirtualGroupPacksNoItems)
{
    OvMediaGroup virtualGroup(OvMediaGroup::virtualGroupId(), QStringLiteral("virtual"), 1);
    root.addChild(&virtualGroup, -1, false);
    PlainItem item(MT_Virtual, QStringLiteral("{virtual-item}"));
    OvMediaGroup inner(QStringLiteral("{virtual-inner}"), QStringLiteral("inner"), 1);
    virtualGroup.addChild(&item, -1, false);
    virtualGroup.addChild(&inner, -1, false);
    OvDataPack pack;
    virtualGroup.toPack(pack);
    ASSERT_EQ(pack.childCount(), 1);
    EXPECT_EQ(pack.childAt(0).name(), QStringLiteral("group"));
    EXPECT_FALSE(OvMediaGroup(QStringLiteral("{other}"), QString(), 1).isReservedGroup());
    EXPECT_TRUE(OvMediaGroup(OvMediaGroup::reservedGroupId(), QString(), 1).isReservedGroup());
}

TEST_F(MediaGroupTest, ItemsAreFoundByPathWhateverTheSeparators)
{
    PlainItem first(MT_Video, QStringLiteral("{path-first}")), deep(MT_Video, QStringLiteral("{path-deep}"));
    first.setPath(QStringLiteral("C:\\media\\a.mp4"));
    deep.setPath(QStringLiteral("/srv/media/sub/b.mp4"));
    library.addChild(&first, -1, false);
    nested.addChild(&deep, -1, false);
    EXPECT_EQ(library.findItemByPath(QStringLiteral("C:/media/a.mp4")), &first);
    EXPECT_EQ(library.findItemByPath(QStringLiteral("\\srv\\media\\sub\\b.mp4")), &deep);
    EXPECT_EQ(library.findItemByPath(QStringLiteral("/srv/media/sub/c.mp4")), nullptr);
    EXPECT_EQ(nested.findItemByPath(QStringLiteral("C:/media/a.mp4")), nullptr);
    EXPECT_EQ(library.collectMediaItems({}, false), QList<OvMediaItemBase *>{&first});
    EXPECT_EQ(library.collectMediaItems({}, true), (QList<OvMediaItemBase *>{&deep, &first}));
}

TEST_F(MediaGroupTest, RenamingSignalsThenSends1611)
{
    QStringList trace;
    class Receiver : public QObject
    {
    public:
        explicit Receiver(QStringList *trace)
            : m_trace(trace)
        {
            OvMsgEngine::instance()->subscribe(this, OvMediaMessage::MediaGroupRenamed);
        }
        ~Receiver() override { OvMsgEngine::instance()->removeReceiver(this); }

    protected:
        void customEvent(QEvent *) override { m_trace->append(QStringLiteral("1611")); }

    private:
        QStringList *m_trace;
    } receiver(&trace);
    QObject::connect(&nested, &OvMediaGroup::nameChanged, [&trace](const QString &name) { trace.append(name); });
    nested.setName(QStringLiteral("新名字"));
    EXPECT_EQ(trace, QStringList({"新名字", "1611"}));
    EXPECT_EQ(nested.name(), QStringLiteral("新名字"));
}

TEST_F(MediaGroupTest, DuplicatingCopiesTheNamesMaskPrePlansAndSubGroups)
{
    auto *commands = new GroupMakingCommands;
    auto *manager = new CloningManager;
    OvMediaCommands::install(commands);
    OvMediaManager::install(manager);
    OvMediaGroup plans(QStringLiteral("{plans}"), QStringLiteral("预案"), 8);
    plans.setAcceptedTypes(0x20000);
    library.addChild(&plans, -1, false);
    PlainItem prePlan(MT_PrePlan, QStringLiteral("{plan}")), video(MT_Video, QStringLiteral("{plan-video}"));
    OvMediaGroup sub(QStringLiteral("{plans-sub}"), QStringLiteral("子"), 8);
    plans.addChild(&prePlan, -1, false);
    plans.addChild(&video, -1, false);
    plans.addChild(&sub, -1, false);

    OvMediaGroup *copy = plans.duplicate(&plans, 1);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), QStringLiteral("预案副本"));
    EXPECT_EQ(copy->groupType(), 8);
    EXPECT_EQ(copy->acceptedTypes(), 0x20000);
    EXPECT_EQ(copy->parent(), &library);
    EXPECT_EQ(copy->indexInParent(), 1);
    EXPECT_NE(copy->safeId(), plans.safeId());
    EXPECT_EQ(copy->safeId().size(), 38);
    ASSERT_EQ(commands->calls.size(), 2u);
    EXPECT_EQ(commands->calls[0].parentGuid, QStringLiteral("{library}"));
    EXPECT_EQ(commands->calls[0].index, 1);
    EXPECT_EQ(manager->clones, (std::vector<std::pair<OvMediaItemBase *, OvMediaGroup *>>{{&prePlan, copy}}));
    ASSERT_EQ(copy->childCount(), 1);
    auto *subCopy = dynamic_cast<OvMediaGroup *>(copy->childAt(0));
    ASSERT_NE(subCopy, nullptr);
    EXPECT_EQ(subCopy->name(), QStringLiteral("子副本"));

    // Without a group made by the command there is no copy.
    OvMediaCommands::install(nullptr);
    EXPECT_EQ(plans.duplicate(&plans, 0), nullptr);
    delete commands;
    delete manager;
}
