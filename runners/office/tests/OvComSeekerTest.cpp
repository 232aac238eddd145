#include "office/OvAxobjectHelper.h"

#include "officeauto/OvScriptedAutomation.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

namespace OvComSeekerTest {

using OvAxobjectHelper::ComPointer;
using OvAxobjectHelper::OvComSeeker;

QJsonObject named(const QString &name) { return QJsonObject{{"properties", QJsonObject{{"Name", name}}}}; }

ComPointer collection(const QJsonArray &items, int count)
{
    const QJsonObject script{{"objects", QJsonObject{{"Pages", QJsonObject{
        {"properties", QJsonObject{{"Count", count}}}, {"objects", QJsonObject{{"Item(int)", items}}}}}}}};
    return OvScriptedAutomation::fromScript(script, QStringLiteral("Pane%1").arg(qrand()));
}

QStringList visitedNames(OvComSeeker seeker)
{
    QStringList names;
    seeker.forEach([&names](const ComPointer &object) { names << object->property("Name").toString(); });
    return names;
}

struct CollectionCase
{
    const char *what;
    QJsonArray items;
    int count;
    QStringList visited;
};

TEST(OvComSeeker, CollectionsHandOnAllTheirItemsOrNothing)
{
    QJsonObject late = named("b");
    late["nullForMs"] = 300;
    QJsonObject tooLate = named("c");
    tooLate["nullForMs"] = 6000;
    const CollectionCase cases[] = {
        {"three items", {named("a"), named("b"), named("c")}, 3, {"a", "b", "c"}},
        {"count zero", {named("a")}, 0, {}},
        {"negative count", {named("a")}, -2, {}},
        {"count below the items", {named("a"), named("b")}, 1, {"a"}},
        {"an item late within the limit", {named("a"), late, named("c")}, 3, {"a", "b", "c"}},
        {"an item null past the limit", {named("a"), named("b"), tooLate}, 3, {}},
    };
    for (const CollectionCase &c : cases)
        EXPECT_EQ(visitedNames(OvComSeeker(collection(c.items, c.count)).subObject("Pages").children()), c.visited)
            << c.what;
}

TEST(OvComSeeker, FirstGivesTheLastObjectThatReachedTheEnd)
{
    const ComPointer pane = collection({named("a"), named("b")}, 2);
    EXPECT_EQ(OvComSeeker(pane).subObject("Pages").first()->property("Count").toInt(), 2);
    EXPECT_EQ(OvComSeeker(pane).subObject("Pages").children().first()->property("Name").toString(), "b");
    EXPECT_EQ(OvComSeeker(pane).subObject("Missing").children().first(), nullptr);
    EXPECT_EQ(OvComSeeker(nullptr).subObject("Pages").first(), nullptr);
    EXPECT_EQ(OvComSeeker(nullptr).first(), nullptr);
}

TEST(OvComSeeker, ConvertersOwnStepsCallWithArguments)
{
    const QJsonObject script{{"objects", QJsonObject{{"Documents", QJsonObject{{"objects", QJsonObject{
        {"Open(QString,bool,bool)", named("opened")}}}}}}}};
    const ComPointer application = OvScriptedAutomation::fromScript(script, QStringLiteral("Word.Application"));
    const ComPointer document = OvComSeeker(application)
                                    .subObject("Documents")
                                    .then(OvComSeeker::call("Open(QString,bool,bool)", {"/a.docx", true, true}))
                                    .first();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->property("Name").toString(), "opened");
    EXPECT_FALSE(OvComSeeker(application).subObject("Documents").then(OvComSeeker::call("Open(QString)", {})).first());
}

} // namespace OvComSeekerTest
