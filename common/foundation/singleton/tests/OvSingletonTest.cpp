#include "singleton/CreateInstance.h"
#include "singleton/Instance.h"
#include "singleton/OvReleaseCallbacks.h"
#include "singleton/OvSingletonRegistry.h"
#include "support/OvLogCapture.h"
#include "support/OvQtPrinters.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

QStringList g_destroyed;

struct FirstManager
{
    bool deleteAtRelease = true;
    ~FirstManager() { g_destroyed << QStringLiteral("FirstManager"); }
};

struct SecondManager : Instance<SecondManager>
{
    bool deleteAtRelease = true;
    ~SecondManager() { g_destroyed << QStringLiteral("SecondManager"); }
};

TEST(ReleasedSingleton, DeletedNewestFirstEachLoggingOneLineThenNull)
{
    g_destroyed.clear();
    FirstManager *first = Instance<FirstManager>::instance();
    SecondManager *second = SecondManager::instance();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Instance<FirstManager>::instance(), first);
    EXPECT_FALSE(isSingletonDeleted<FirstManager>());

    OvTest::LogCapture log;
    runReleaseCallbacks();

    EXPECT_EQ(g_destroyed, (QStringList{"SecondManager", "FirstManager"}));
    const QStringList lines = log.linesContaining(QStringLiteral("Delete Singleton : "));
    EXPECT_EQ(lines, (QStringList{"Delete Singleton : (anonymous namespace)::SecondManager",
                                  "Delete Singleton : (anonymous namespace)::FirstManager"}));
    EXPECT_TRUE(isSingletonDeleted<FirstManager>());
    EXPECT_TRUE(isSingletonDeleted(QStringLiteral("(anonymous namespace)::SecondManager")));

    // A late request gets null, never the deleted object, and is logged.
    EXPECT_EQ(Instance<FirstManager>::instance(), nullptr);
    EXPECT_EQ(SecondManager::instance(), nullptr);
    EXPECT_EQ(log.linesContaining(QStringLiteral("requested after release")).size(), 2);
}

struct LeftAtShutDown : Instance<LeftAtShutDown>
{
    bool deleteAtRelease = true;
};

TEST(ReleasedSingleton, ExistingNeitherCreatesNorWarnsAfterRelease)
{
    // What a destructor running after the release list asks: is the object
    // still there to leave? It never makes one, and says nothing.
    EXPECT_EQ(LeftAtShutDown::existing(), nullptr);
    LeftAtShutDown *made = LeftAtShutDown::instance();
    EXPECT_EQ(LeftAtShutDown::existing(), made);
    OvTest::LogCapture log;
    runReleaseCallbacks();
    EXPECT_EQ(LeftAtShutDown::existing(), nullptr);
    EXPECT_TRUE(log.linesContaining(QStringLiteral("requested after release")).isEmpty());
}

struct NeverCreated
{
    bool deleteAtRelease = true;
};

TEST(ReleasedSingleton, NeverCreatedClassIsNotDeleted)
{
    runReleaseCallbacks();
    EXPECT_FALSE(isSingletonDeleted<NeverCreated>());
    EXPECT_FALSE(isSingletonDeleted(QStringLiteral("NoSuchClass")));
}

struct KeptAtRelease
{
    bool deleteAtRelease = false;
    static inline int destroyed = 0;
    ~KeptAtRelease() { ++destroyed; }
};

TEST(ReleasedSingleton, ObjectThatAsksToStayIsNotDeleted)
{
    KeptAtRelease *kept = Instance<KeptAtRelease>::instance();
    runReleaseCallbacks();
    EXPECT_EQ(KeptAtRelease::destroyed, 0);
    EXPECT_EQ(Instance<KeptAtRelease>::instance(), kept);
    EXPECT_FALSE(isSingletonDeleted<KeptAtRelease>());
}

struct SlowToBuild
{
    bool deleteAtRelease = true;
    static inline std::atomic<int> built{0};
    SlowToBuild()
    {
        ++built;
        std::this_thread::sleep_for(50ms); // widen the window for a second caller
    }
};

struct SlowStatic : Instance<SlowStatic>
{
    static inline std::atomic<int> built{0};
    SlowStatic()
    {
        ++built;
        std::this_thread::sleep_for(50ms);
    }
};

template <class T>
std::vector<T *> raceFirstCalls(int callers)
{
    std::promise<void> go;
    std::shared_future<void> start = go.get_future().share();
    std::vector<std::future<T *>> results;
    for (int i = 0; i < callers; ++i) {
        results.push_back(std::async(std::launch::async, [start] {
            start.wait();
            return Instance<T>::instance();
        }));
    }
    go.set_value();
    std::vector<T *> objects;
    for (auto &result : results) {
        if (result.wait_for(10s) != std::future_status::ready) {
            ADD_FAILURE() << "a first caller did not return";
            continue;
        }
        objects.push_back(result.get());
    }
    return objects;
}

TEST(ReleasedSingleton, RacingFirstCallsBuildOneObject)
{
    const std::vector<SlowToBuild *> objects = raceFirstCalls<SlowToBuild>(4);
    ASSERT_EQ(objects.size(), 4u);
    for (SlowToBuild *object : objects)
        EXPECT_EQ(object, objects.front());
    EXPECT_NE(objects.front(), nullptr);
    EXPECT_EQ(SlowToBuild::built.load(), 1);
    runReleaseCallbacks();
}

TEST(StaticInstance, RacingFirstCallsBuildOneObjectOutsideTheRegistry)
{
    const std::vector<SlowStatic *> objects = raceFirstCalls<SlowStatic>(4);
    ASSERT_EQ(objects.size(), 4u);
    for (SlowStatic *object : objects)
        EXPECT_EQ(object, objects.front());
    EXPECT_EQ(SlowStatic::built.load(), 1);

    runReleaseCallbacks();
    EXPECT_EQ(SlowStatic::instance(), objects.front()) << "static objects outlive the release list";
    EXPECT_FALSE(isSingletonDeleted<SlowStatic>());
}

struct FailsOnce
{
    bool deleteAtRelease = true;
    static inline int attempts = 0;
    FailsOnce()
    {
        if (++attempts == 1)
            throw std::runtime_error("not yet");
    }
};

TEST(ReleasedSingleton, FailedCreationReachesCallerAndNextCallRetries)
{
    EXPECT_THROW(Instance<FailsOnce>::instance(), std::runtime_error);
    FailsOnce *object = Instance<FailsOnce>::instance();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(FailsOnce::attempts, 2);
    EXPECT_EQ(Instance<FailsOnce>::instance(), object);
    runReleaseCallbacks();
    EXPECT_TRUE(isSingletonDeleted<FailsOnce>());
}

struct ToolTipLike : CreateInstance<ToolTipLike>
{
};

TEST(CreateInstanceTest, NewestObjectIsPublishedAndAnyDestructionClearsIt)
{
    EXPECT_EQ(ToolTipLike::instance(), nullptr);
    {
        auto first = std::make_unique<ToolTipLike>();
        EXPECT_EQ(ToolTipLike::instance(), first.get());
        auto second = std::make_unique<ToolTipLike>();
        EXPECT_EQ(ToolTipLike::instance(), second.get());
        first.reset();
        EXPECT_EQ(ToolTipLike::instance(), nullptr);
    }
    EXPECT_EQ(ToolTipLike::instance(), nullptr);

    auto third = std::make_unique<ToolTipLike>();
    EXPECT_EQ(CreateInstance<ToolTipLike>::instance(), third.get());
    third.reset();
    EXPECT_EQ(ToolTipLike::instance(), nullptr);
}

TEST(SingletonRegistry, TypeNamesAreReadable)
{
    EXPECT_EQ(OvSingletonRegistry::typeName<int>(), QStringLiteral("int"));
    EXPECT_EQ(OvSingletonRegistry::typeName<QStringList>(), QStringLiteral("QStringList"));
}

} // namespace
