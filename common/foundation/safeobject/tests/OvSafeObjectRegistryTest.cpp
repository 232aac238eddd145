#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObjectRegistry.h"
#include "OvSafeObjectTestItems.h"
#include "support/OvLogCapture.h"
#include "support/OvQtPrinters.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

OvSafeObjectRegistry *registry() { return OvSafeObjectRegistry::instance(); }

TEST(Guid, ThirtyEightLowerCaseCharactersInBraces)
{
    const QRegularExpression form(QStringLiteral(
        "^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"));
    QSet<QString> seen;
    for (int i = 0; i < 100; ++i) {
        const QString guid = createGuid();
        EXPECT_EQ(guid.size(), 38);
        EXPECT_TRUE(form.match(guid).hasMatch()) << guid.toStdString();
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 100);
}

TEST(SafeObjectRegistry, NullGuidIsKnownAndNamesNothing)
{
    EXPECT_TRUE(registry()->contains(QStringLiteral("{nullptr_guid}")));
    EXPECT_EQ(registry()->find(QStringLiteral("{nullptr_guid}")), nullptr);
    EXPECT_EQ(registry()->acquire(QStringLiteral("{nullptr_guid}")), nullptr);

    TestProgram program;
    registry()->insert(QStringLiteral("{nullptr_guid}"), &program);
    registry()->remove(QStringLiteral("{nullptr_guid}"));
    EXPECT_TRUE(registry()->contains(QStringLiteral("{nullptr_guid}")));
    EXPECT_EQ(registry()->find(QStringLiteral("{nullptr_guid}")), nullptr);
}

TEST(SafeObjectRegistry, SameInstanceEveryTime)
{
    EXPECT_EQ(OvSafeObjectRegistry::instance(), OvSafeObjectRegistry::instance());
}

TEST(SafeObjectRegistry, UnknownGuidGivesNullAndRemoveChangesNothing)
{
    TestProgram program;
    const QString unknown = createGuid();
    EXPECT_FALSE(registry()->contains(unknown));
    EXPECT_EQ(registry()->find(unknown), nullptr);
    EXPECT_EQ(registry()->acquire(unknown), nullptr);
    EXPECT_EQ(OvSafeObject::castGet<TestProgram>(unknown), nullptr);
    EXPECT_EQ(OvSafeObject::safeCastGet<TestProgram>(unknown), nullptr);

    registry()->remove(unknown);
    EXPECT_EQ(registry()->find(program.safeId()), &program);
    EXPECT_TRUE(registry()->isAlive(&program));
}

TEST(SafeObjectRegistry, SetSafeIdMovesTheEntry)
{
    const QString a = createGuid();
    const QString b = createGuid();
    TestProgram program(a);
    EXPECT_EQ(registry()->find(a), &program);

    EXPECT_TRUE(program.hasSafeId(a));
    program.setSafeId(b);
    EXPECT_EQ(program.safeId(), b);
    EXPECT_TRUE(program.hasSafeId(b));
    EXPECT_FALSE(program.hasSafeId(a));
    EXPECT_EQ(registry()->find(a), nullptr);
    EXPECT_FALSE(registry()->contains(a));
    EXPECT_EQ(registry()->find(b), &program);
    EXPECT_TRUE(registry()->isAlive(&program));
}

TEST(SafeObjectRegistry, EmptyIdLeavesTheObjectUnregistered)
{
    TestProgram program;
    const QString old = program.safeId();
    program.setSafeId(QString());
    EXPECT_TRUE(program.hasSafeId(QString()));
    EXPECT_FALSE(registry()->contains(old));
    EXPECT_FALSE(registry()->contains(QString()));
    EXPECT_FALSE(registry()->isAlive(&program));
}

// An id taken again after the object went without one (the quick way of a
// first id) registers it as the first id did; the earlier ids stay gone.
TEST(SafeObjectRegistry, AnIdTakenAfterNoneRegistersTheObjectAgain)
{
    const QString first = createGuid();
    const QString second = createGuid();
    TestProgram program(first);
    program.setSafeId(QString());
    EXPECT_FALSE(registry()->isAlive(&program));
    program.setSafeId(second);
    EXPECT_EQ(registry()->find(second), &program);
    EXPECT_TRUE(registry()->isAlive(&program));
    EXPECT_FALSE(registry()->contains(first));
    EXPECT_EQ(OvSafeObject::castGet<TestProgram>(second), &program);
    {
        // A handle taken under the new id holds the read lock as usual.
        const std::shared_ptr<TestProgram> handle = OvSafeObject::safeCastGet<TestProgram>(second);
        ASSERT_EQ(handle.get(), &program);
        EXPECT_FALSE(program.tryLockForWrite());
    }
    EXPECT_TRUE(program.tryLockForWrite());
    program.unlock();
}

TEST(SafeObjectRegistry, DestroyedObjectIsNotAliveAndNotFound)
{
    auto program = std::make_unique<TestProgram>();
    const QString guid = program->safeId();
    const OvSafeObject *address = program.get();
    EXPECT_TRUE(registry()->isAlive(address));
    program.reset();
    EXPECT_FALSE(registry()->isAlive(address));
    EXPECT_FALSE(registry()->contains(guid));
    EXPECT_FALSE(registry()->isAlive(nullptr));
}

TEST(SafeObjectRegistry, InvalidatedObjectIsUnreachableButUsable)
{
    TestProgram program;
    const QString guid = program.safeId();
    OvSafeObject::invalidate(&program);
    EXPECT_EQ(registry()->find(guid), nullptr);
    EXPECT_FALSE(registry()->isAlive(&program));
    EXPECT_EQ(program.safeId(), guid) << "the owner still knows its id";
    EXPECT_EQ(program.name, QStringLiteral("program"));
    OvSafeObject::invalidate(nullptr);
}

// An object invalidated and then given a new id is registered again, and its
// destruction must take it out once more; one invalidated and then destroyed
// leaves nothing behind either.
TEST(SafeObjectRegistry, ObjectRegisteredAgainAfterInvalidateLeavesOnDestruction)
{
    auto program = std::make_unique<TestProgram>();
    const OvSafeObject *address = program.get();
    OvSafeObject::invalidate(program.get());
    const QString renewed = createGuid();
    program->setSafeId(renewed);
    EXPECT_EQ(registry()->find(renewed), address);
    program.reset();
    EXPECT_FALSE(registry()->isAlive(address));
    EXPECT_FALSE(registry()->contains(renewed));

    auto guarded = std::make_unique<GuardedItem>();
    const QString guid = guarded->safeId();
    const OvSafeObject *guardedAddress = guarded.get();
    guarded.reset();
    EXPECT_FALSE(registry()->isAlive(guardedAddress));
    EXPECT_FALSE(registry()->contains(guid));
}

// An object that takes over the GUID of another (a rebuilt item) must stay
// findable when the older one goes away.
TEST(SafeObjectRegistry, LeavingObjectDoesNotRemoveTheGuidsNewOwner)
{
    auto older = std::make_unique<TestProgram>();
    const QString guid = older->safeId();
    TestProgram newer(guid);
    EXPECT_EQ(registry()->find(guid), &newer);

    older.reset();
    EXPECT_EQ(registry()->find(guid), &newer);
    EXPECT_TRUE(registry()->isAlive(&newer));
}

struct CastCase
{
    const char *name;
    bool askProgram; // else ask for a stage
    bool fromProgram; // the GUID names a program, else a stage
    bool expectFound;
};

void PrintTo(const CastCase &c, std::ostream *os) { *os << c.name; }

class SafeObjectCast : public ::testing::TestWithParam<CastCase> {};

TEST_P(SafeObjectCast, FindsOnlyObjectsOfTheAskedKind)
{
    const CastCase &c = GetParam();
    TestProgram program;
    TestStage stage;
    const QString guid = c.fromProgram ? program.safeId() : stage.safeId();
    OvSafeObject *expected = c.fromProgram ? static_cast<OvSafeObject *>(&program) : &stage;

    bool plainFound = false;
    bool handleFound = false;
    if (c.askProgram) {
        TestProgram *plain = OvSafeObject::castGet<TestProgram>(guid);
        std::shared_ptr<TestProgram> handle = OvSafeObject::safeCastGet<TestProgram>(guid);
        plainFound = plain == expected;
        handleFound = handle.get() == expected;
        EXPECT_EQ(plain != nullptr, plainFound);
        EXPECT_EQ(handle != nullptr, handleFound);
    } else {
        TestStage *plain = OvSafeObject::castGet<TestStage>(guid);
        std::shared_ptr<TestStage> handle = OvSafeObject::safeCastGet<TestStage>(guid);
        plainFound = plain == expected;
        handleFound = handle.get() == expected;
        EXPECT_EQ(plain != nullptr, plainFound);
        EXPECT_EQ(handle != nullptr, handleFound);
    }
    EXPECT_EQ(plainFound, c.expectFound);
    EXPECT_EQ(handleFound, c.expectFound);
}

INSTANTIATE_TEST_SUITE_P(Cases, SafeObjectCast,
                         ::testing::Values(CastCase{"ProgramAsProgram", true, true, true},
                                           CastCase{"StageAsStage", false, false, true},
                                           CastCase{"ProgramAsStage", false, true, false},
                                           CastCase{"StageAsProgram", true, false, false}),
                         [](const ::testing::TestParamInfo<CastCase> &info) { return std::string(info.param.name); });

// An entry put in under a GUID its object does not carry outlives the object;
// the registry must not hand the dead address out.
TEST(SafeObjectRegistry, EntryWhoseObjectIsGoneIsDroppedAndLogged)
{
    struct Lookup
    {
        const char *caller;
        std::function<bool(const QString &)> foundSomething;
    };
    const std::vector<Lookup> lookups = {
        {"OvSafeObject::castGet", [](const QString &g) { return OvSafeObject::castGet<TestProgram>(g) != nullptr; }},
        {"OvSafeObject::safeCastGet",
         [](const QString &g) { return OvSafeObject::safeCastGet<TestProgram>(g) != nullptr; }},
        {"OvSafeObjectRegistry::acquire", [](const QString &g) { return registry()->acquire(g) != nullptr; }},
    };
    for (const Lookup &lookup : lookups) {
        SCOPED_TRACE(lookup.caller);
        const QString alias = createGuid();
        auto program = std::make_unique<TestProgram>();
        registry()->insert(alias, program.get());
        EXPECT_EQ(registry()->find(alias), program.get());
        program.reset();

        EXPECT_EQ(registry()->find(alias), nullptr);
        OvTest::LogCapture log;
        EXPECT_FALSE(lookup.foundSomething(alias));
        EXPECT_EQ(log.linesContaining(QString::fromLatin1(lookup.caller) + ": OvSafeObject error!").size(), 1);
        EXPECT_FALSE(registry()->contains(alias));
    }
}

// However an item came in or went out before, once it is destroyed the
// registry holds it neither as alive nor under any GUID; one that never
// entered leaves nothing behind either.
TEST(SafeObjectRegistry, ADestroyedItemIsGoneWhateverWayItEnteredAndLeft)
{
    struct Way
    {
        const char *name;
        void (*before)(OvSafeObject &item, const QString &alias);
    };
    const Way ways[] = {
        {"never entered", [](OvSafeObject &, const QString &) {}},
        {"left without having entered", [](OvSafeObject &item, const QString &) { OvSafeObject::invalidate(&item); }},
        {"entered by its id", [](OvSafeObject &item, const QString &) { item.setSafeId(createGuid()); }},
        {"entered by its id, then left",
         [](OvSafeObject &item, const QString &) {
             item.setSafeId(createGuid());
             OvSafeObject::invalidate(&item);
         }},
        {"left, then entered under another GUID",
         [](OvSafeObject &item, const QString &alias) {
             item.setSafeId(createGuid());
             OvSafeObject::invalidate(&item);
             registry()->insert(alias, &item);
         }},
        {"id dropped, then entered under another GUID",
         [](OvSafeObject &item, const QString &alias) {
             item.setSafeId(createGuid());
             item.setSafeId(QString());
             registry()->insert(alias, &item);
         }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        const QString alias = createGuid();
        // The storage outlives the item, so its address can be asked after.
        std::optional<OvSafeObject> item(std::in_place);
        const OvSafeObject *address = &*item;
        way.before(*item, alias);
        const QString id = item->safeId();
        item.reset();
        EXPECT_FALSE(registry()->isAlive(address));
        EXPECT_EQ(registry()->find(alias), nullptr);
        if (!id.isEmpty()) {
            EXPECT_FALSE(registry()->contains(id));
        }
    }
}

TEST(SafeObjectRegistry, HandleCopiesShareOneReadHold)
{
    TestProgram program;
    std::shared_ptr<OvSafeObject> handle = registry()->acquire(program.safeId());
    ASSERT_EQ(handle.get(), &program);
    std::shared_ptr<TestProgram> typed = OvSafeObject::safeCastGet<TestProgram>(program.safeId());
    std::shared_ptr<OvSafeObject> copy = handle;
    handle.reset();
    typed.reset();
    EXPECT_EQ(copy.get(), &program);
    copy.reset();
    // Every hold was released: the write lock is free again.
    EXPECT_TRUE(program.tryLockForWrite());
    program.unlock();
}

} // namespace
