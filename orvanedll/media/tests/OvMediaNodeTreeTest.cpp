// Walking and reshaping the media node tree: neighbours, ancestors by depth,
// sorting, touch brackets and the group lookups in their documented orders.
#include "MediaTestSupport.h"

#include "media/OvMediaGroup.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace MediaTest;

namespace {

QString nameOf(OvMediaNode *node)
{
    if (auto *group = dynamic_cast<OvMediaGroup *>(node))
        return group->name();
    if (auto *item = dynamic_cast<OvMediaItemBase *>(node))
        return item->name();
    return QString();
}

template <class T>
QStringList namesOf(const QList<T *> &nodes)
{
    QStringList names;
    for (T *node : nodes)
        names << nameOf(node);
    return names;
}

// root > library > { A > { a1, a2 }, B > { b1 }, c }
struct NodeTreeTest : ::testing::Test
{
    OvMediaGroup root{QStringLiteral("{r}"), QStringLiteral("root"), 1024};
    OvMediaGroup library{QStringLiteral("{l}"), QStringLiteral("library"), 1};
    OvMediaGroup groupA{QStringLiteral("{A}"), QStringLiteral("A"), 1};
    OvMediaGroup groupB{QStringLiteral("{B}"), QStringLiteral("B"), 1};
    PlainItem a1{1, QStringLiteral("{a1}"), QStringLiteral("a1")};
    PlainItem a2{4, QStringLiteral("{a2}"), QStringLiteral("a2")};
    PlainItem b1{2, QStringLiteral("{b1}"), QStringLiteral("b1")};
    PlainItem c{1, QStringLiteral("{c}"), QStringLiteral("c")};

    void SetUp() override
    {
        root.addChild(&library, -1, false);
        library.addChild(&groupA, -1, false);
        library.addChild(&groupB, -1, false);
        library.addChild(&c, -1, false);
        groupA.addChild(&a1, -1, false);
        groupA.addChild(&a2, -1, false);
        groupB.addChild(&b1, -1, false);
    }
};

TEST_F(NodeTreeTest, NeighboursAreNullAtTheEndsAndForStrangers)
{
    struct Case
    {
        OvMediaNode *of;
        OvMediaNode *next, *previous;
    } cases[] = {
        {&groupA, &groupB, nullptr},
        {&groupB, &c, &groupA},
        {&c, nullptr, &groupB},
        {&a1, nullptr, nullptr}, // a grandchild is no child of the library
        {nullptr, nullptr, nullptr},
    };
    for (const Case &test : cases) {
        EXPECT_EQ(library.nextChild(test.of), test.next) << nameOf(test.of).toStdString();
        EXPECT_EQ(library.previousChild(test.of), test.previous) << nameOf(test.of).toStdString();
    }
}

TEST_F(NodeTreeTest, AncestorsStopAtTheAskedDepth)
{
    struct Case
    {
        OvMediaNode *from;
        int depth;
        OvMediaNode *expected;
    } cases[] = {
        {&a1, 1, &library}, {&a1, 2, &groupA}, {&a1, 0, &root},  {&a1, 3, &a1},
        {&a1, 9, &a1},      {&root, 1, &root}, {&library, 1, &library},
        {&c, -4, &root}, // cannot climb above the root
    };
    for (const Case &test : cases)
        EXPECT_EQ(OvMediaNode::ancestorAtDepth(test.from, test.depth), test.expected)
            << nameOf(test.from).toStdString() << " at " << test.depth;
    EXPECT_EQ(OvMediaNode::topLevelAncestor(&b1), &library);
    EXPECT_EQ(OvMediaNode::topLevelAncestor(&root), &root);
    EXPECT_EQ(OvMediaNode::ancestorAtDepth(nullptr, 1), nullptr);
    EXPECT_EQ(a1.depth(), 3);
}

TEST_F(NodeTreeTest, SortingReordersOnlyTheChildren)
{
    QSignalSpy changed(&library, &OvMediaNode::childrenChanged);
    library.sortChildren([](OvMediaNode *x, OvMediaNode *y) { return nameOf(x) > nameOf(y); });
    EXPECT_EQ(namesOf(library.children()), (QStringList{"c", "B", "A"}));
    EXPECT_EQ(groupA.parent(), &library);
    EXPECT_EQ(c.indexInParent(), 0);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(NodeTreeTest, NestedTouchesSignalOnceAtTheOutermostRelease)
{
    QSignalSpy changed(&library, &OvMediaNode::childrenChanged);
    library.touch();
    library.touch();
    EXPECT_TRUE(library.isTouched());
    library.releaseTouch();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(library.isTouched());
    library.releaseTouch();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(library.isTouched());

    // An unmatched release keeps the count at zero and still signals; the
    // next bracket then works as usual.
    library.releaseTouch();
    EXPECT_EQ(changed.count(), 2);
    library.touch();
    EXPECT_TRUE(library.isTouched());
    library.releaseTouch();
    EXPECT_EQ(changed.count(), 3);
    EXPECT_FALSE(library.isTouched());
}

TEST_F(NodeTreeTest, LookupsFollowTheirOrders)
{
    EXPECT_EQ(namesOf(library.collectChildren(false)), (QStringList{"A", "B", "c"}));
    EXPECT_EQ(namesOf(library.collectChildren(true)), (QStringList{"A", "B", "c", "a1", "a2", "b1"}));
    EXPECT_EQ(namesOf(root.findChildren<OvMediaItemBase>({}, true)), (QStringList{"a1", "a2", "b1", "c"}));
    EXPECT_EQ(namesOf(library.findChildren<OvMediaItemBase>({}, false)), (QStringList{"c"}));
    EXPECT_EQ(namesOf(root.childGroups(true)), (QStringList{"library", "A", "B"}));
    EXPECT_EQ(namesOf(root.childGroups(false)), (QStringList{"library"}));

    const auto videos = [](OvMediaItemBase *item) { return item->mediaType() == 1; };
    EXPECT_EQ(namesOf(library.findChildren<OvMediaItemBase>(videos, true)), (QStringList{"a1", "c"}));

    EXPECT_EQ(library.findGroup({}, false), &groupA);
    EXPECT_EQ(library.findGroup([](OvMediaGroup *g) { return g->name() == "B"; }, false), &groupB);
    EXPECT_EQ(root.findGroup([](OvMediaGroup *g) { return g->name() == "B"; }, false), nullptr);
    EXPECT_EQ(root.findGroup([](OvMediaGroup *g) { return g->name() == "B"; }, true), &groupB);
    EXPECT_EQ(groupB.findGroup({}, true), nullptr);
}

TEST_F(NodeTreeTest, ChildGroupAtAnswersOnlyForGroupsInRange)
{
    struct Case
    {
        int index;
        OvMediaGroup *expected;
    } cases[] = {{0, &groupA}, {1, &groupB}, {2, nullptr}, {3, nullptr}, {-1, nullptr}};
    for (const Case &test : cases)
        EXPECT_EQ(library.childGroupAt(test.index), test.expected) << test.index;
    EXPECT_EQ(library.childOfClassAt<OvMediaItemBase>(2), &c);
}

TEST_F(NodeTreeTest, AddingAtTheFrontAndMovingBetweenGroups)
{
    PlainItem front{1, QStringLiteral("{front}"), QStringLiteral("front")};
    library.addChild(&front, 0, false);
    EXPECT_EQ(namesOf(library.children()), (QStringList{"front", "A", "B", "c"}));

    groupB.removeChild(&b1, false);
    groupA.addChild(&b1, 1, false);
    EXPECT_EQ(namesOf(groupA.children()), (QStringList{"a1", "b1", "a2"}));
    EXPECT_TRUE(groupB.isEmpty());
    EXPECT_EQ(OvMediaNode::topLevelAncestor(&b1), &library);
    library.removeChild(&front, false);
}

TEST_F(NodeTreeTest, SelectionIsOnlyAFlag)
{
    EXPECT_FALSE(groupA.isSelected());
    groupA.setSelected(true);
    EXPECT_TRUE(groupA.isSelected());
    EXPECT_FALSE(groupB.isSelected());
}

} // namespace
