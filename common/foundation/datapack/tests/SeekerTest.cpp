#include "datapack/ObjectSeeker.h"
#include "datapack/PackSeeker.h"

#include "DataPackTestSupport.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using DataPackTest::named;

QStringList visitNames(PackSeeker &seeker)
{
    QStringList names;
    seeker.forEach([&](const OvDataPack &pack) { names << pack.name(); });
    return names;
}

// a(b(c), d)
OvDataPack smallTree()
{
    OvDataPack a = named("a");
    OvDataPack b = named("b", a);
    named("c", b);
    named("d", a);
    return a;
}

} // namespace

TEST(PackSeeker, DescendantsWalkDepthFirstInPreOrder)
{
    const OvDataPack a = smallTree();
    PackSeeker without(a);
    EXPECT_EQ(visitNames(without.descendants(false)), QStringList({"b", "c", "d"}));
    PackSeeker with(a);
    EXPECT_EQ(visitNames(with.descendants(true)), QStringList({"a", "b", "c", "d"}));
    PackSeeker children(a);
    EXPECT_EQ(visitNames(children.children()), QStringList({"b", "d"}));

    const OvDataPack leaf = named("leaf");
    PackSeeker alone(leaf);
    EXPECT_EQ(visitNames(alone.descendants(true)), QStringList({"leaf"}));
    PackSeeker nothing(leaf);
    EXPECT_TRUE(visitNames(nothing.descendants(false)).isEmpty());
}

TEST(PackSeeker, FiltersKeepOrDropMatches)
{
    OvDataPack root = named("root");
    for (int i = 0; i < 6; ++i) {
        OvDataPack child = named(i % 2 ? "odd" : "even", root);
        child.setValue("n", i);
        if (i % 3 == 0)
            child.setValue("third", true);
    }
    PackSeeker odd(root);
    EXPECT_EQ(visitNames(odd.children().byName("odd")).size(), 3);
    PackSeeker notOdd(root);
    EXPECT_EQ(visitNames(notOdd.children().byName("odd", false)), QStringList({"even", "even", "even"}));
    PackSeeker byKey(root);
    EXPECT_EQ(visitNames(byKey.children().byKey("third")).size(), 2);
    PackSeeker byValue(root);
    QList<int> found;
    byValue.children().byValue("n", 4).forEach([&](const OvDataPack &p) { found << p.value("n").toInt(); });
    EXPECT_EQ(found, QList<int>({4}));
    PackSeeker names(root);
    EXPECT_EQ(visitNames(names.descendants(true).byName(QStringList{"root", "odd"})).size(), 4);
}

TEST(PackSeeker, StopAfterFirstEndsTheWalk)
{
    OvDataPack root = named("root");
    for (int i = 0; i < 5; ++i)
        named("hit", root);
    int predicateCalls = 0;
    PackSeeker seeker(root);
    seeker.descendants(false)
        .filter([&](const OvDataPack &) {
            ++predicateCalls;
            return true;
        })
        .stopAfterFirst();
    EXPECT_FALSE(seeker.forEach([](const OvDataPack &) {}));
    EXPECT_EQ(predicateCalls, 1);

    PackSeeker complete(root);
    EXPECT_TRUE(complete.children().forEach([](const OvDataPack &) {}));
}

TEST(PackSeeker, FilesUnderMediaLibrariesAndAudio)
{
    OvDataPack project = named("Project");
    OvDataPack libs = named("Medialibs", project);
    OvDataPack lib = named("Medialib", libs);
    named("file", lib).setValue("id", 1);
    named("file", named("folder", lib)).setValue("id", 2);
    OvDataPack audio = named("AudioPlay", project);
    named("file", audio).setValue("id", 3);
    OvDataPack programs = named("Programs", project);
    named("file", programs).setValue("id", 4);
    named("file", project).setValue("id", 5);

    QList<int> ids;
    PackSeeker(project)
        .children()
        .filter(PackSeeker::either(PackSeeker::makeNameFilter("Medialibs"), PackSeeker::makeNameFilter("AudioPlay")))
        .descendants(false)
        .byName("file")
        .forEach([&](const OvDataPack &file) { ids << file.value("id").toInt(); });
    EXPECT_EQ(ids, QList<int>({1, 2, 3}));
}

TEST(PackSeeker, RunningTwiceReplacesTheVisitor)
{
    const OvDataPack a = smallTree();
    PackSeeker seeker(a);
    seeker.descendants(false);
    int first = 0, second = 0;
    seeker.forEach([&](const OvDataPack &) { ++first; });
    seeker.forEach([&](const OvDataPack &) { ++second; });
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 3);
}

TEST(ObjectSeeker, NearestAncestorOfAClass)
{
    QWidget top;
    top.setObjectName("top");
    QWidget middle(&top);
    QLabel label(&middle);
    QObject plain(&label);

    EXPECT_EQ(ObjectSeeker(&label).ancestors(true).byClassName("QLabel").first(), &label);
    EXPECT_EQ(ObjectSeeker(&plain).ancestors(true).byClassName("QWidget").first(), &label);
    EXPECT_EQ(ObjectSeeker(&plain).ancestors(false).byObjectName("top").first(), &top);
    EXPECT_EQ(ObjectSeeker(&plain).ancestors(true).byClassName("QPushButton").first(), nullptr);
    EXPECT_EQ(ObjectSeeker(&top).parent().first(), nullptr);
    EXPECT_EQ(ObjectSeeker(&label).parent().first(), &middle);
}

TEST(ObjectSeeker, ChildrenAndDescendantsFollowChildOrder)
{
    QObject root;
    root.setObjectName("root");
    QObject *a = new QObject(&root);
    a->setObjectName("a");
    QObject *b = new QObject(a);
    b->setObjectName("b");
    QObject *c = new QObject(&root);
    c->setObjectName("c");

    QStringList names;
    ObjectSeeker(&root).descendants(true).forEach([&](QObject *const &o) { names << o->objectName(); });
    EXPECT_EQ(names, QStringList({"root", "a", "b", "c"}));
    names.clear();
    ObjectSeeker(&root).children().byObjectName("a", false).forEach([&](QObject *const &o) { names << o->objectName(); });
    EXPECT_EQ(names, QStringList({"c"}));
}
