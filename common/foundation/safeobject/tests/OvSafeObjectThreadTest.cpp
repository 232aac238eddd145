#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObjectRegistry.h"
#include "OvSafeObjectTestItems.h"
#include "OvThreadWaits.h"
#include "support/OvLogCapture.h"
#include "support/OvTsanQtSuppressions.h"
#include "support/OvQtPrinters.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

using OvThreadWaits::kTimeout;
using OvThreadWaits::waitFor;
using OvThreadWaits::waitOrAbort;

// A reader on another thread takes a handle and keeps it until told to let go.
class HoldingReader
{
public:
    explicit HoldingReader(const QString &guid)
    {
        m_done = std::async(std::launch::async, [this, guid] {
            std::shared_ptr<GuardedItem> handle = OvSafeObject::safeCastGet<GuardedItem>(guid);
            m_acquired.set_value(handle != nullptr);
            m_release.get_future().wait_for(kTimeout);
            const QString seen = handle ? handle->name : QString();
            handle.reset();
            return seen;
        });
        auto acquired = m_acquired.get_future();
        waitOrAbort(acquired, "acquire");
        m_gotHandle = acquired.get();
    }
    bool gotHandle() const { return m_gotHandle; }
    QString release()
    {
        m_release.set_value();
        waitOrAbort(m_done, "reader");
        return m_done.get();
    }

private:
    std::promise<bool> m_acquired;
    std::promise<void> m_release;
    std::future<QString> m_done;
    bool m_gotHandle = false;
};

TEST(SafeObjectThreads, DestructionWaitsForAnotherThreadsHandle)
{
    auto *item = new GuardedItem;
    const QString guid = item->safeId();
    HoldingReader reader(guid);
    ASSERT_TRUE(reader.gotHandle());

    std::atomic<bool> destroyed{false};
    auto destroyer = std::async(std::launch::async, [item, &destroyed] {
        delete item;
        destroyed = true;
    });

    // Destruction has begun once the item left the registry; from then on an
    // acquire finds nothing.
    ASSERT_TRUE(waitFor([&] { return !OvSafeObjectRegistry::instance()->contains(guid); }));
    EXPECT_EQ(OvSafeObjectRegistry::instance()->acquire(guid), nullptr);
    EXPECT_EQ(OvSafeObject::safeCastGet<GuardedItem>(guid), nullptr);

    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(destroyed.load()) << "destruction must wait for the reader";

    EXPECT_EQ(reader.release(), QStringLiteral("intact")) << "the reader saw the whole item";
    waitOrAbort(destroyer, "destruction");
    EXPECT_TRUE(destroyed.load());
}

TEST(SafeObjectThreads, InvalidateAndSetSafeIdWaitForReaders)
{
    for (const bool useInvalidate : {true, false}) {
        SCOPED_TRACE(useInvalidate ? "invalidate" : "setSafeId");
        GuardedItem item;
        const QString oldGuid = item.safeId();
        const QString newGuid = createGuid();
        HoldingReader reader(oldGuid);
        ASSERT_TRUE(reader.gotHandle());

        std::atomic<bool> finished{false};
        auto mover = std::async(std::launch::async, [&] {
            if (useInvalidate)
                OvSafeObject::invalidate(&item);
            else
                item.setSafeId(newGuid);
            finished = true;
        });
        ASSERT_TRUE(waitFor([&] { return !OvSafeObjectRegistry::instance()->contains(oldGuid); }));
        std::this_thread::sleep_for(50ms);
        EXPECT_FALSE(finished.load());
        reader.release();
        waitOrAbort(mover, "the move");
        EXPECT_EQ(OvSafeObjectRegistry::instance()->find(newGuid),
                  useInvalidate ? nullptr : static_cast<OvSafeObject *>(&item));
    }
}

TEST(SafeObjectThreads, HandleKeepsWritersOutUntilReleased)
{
    GuardedItem item;
    std::shared_ptr<GuardedItem> handle = OvSafeObject::safeCastGet<GuardedItem>(item.safeId());
    ASSERT_TRUE(handle);
    auto tryWrite = [&item] {
        return std::async(std::launch::async, [&item] {
            const bool locked = item.tryLockForWrite();
            if (locked)
                item.unlock();
            return locked;
        });
    };
    auto whileHeld = tryWrite();
    waitOrAbort(whileHeld, "try-lock");
    EXPECT_FALSE(whileHeld.get());
    handle.reset();
    auto afterRelease = tryWrite();
    waitOrAbort(afterRelease, "try-lock");
    EXPECT_TRUE(afterRelease.get());
}

// A new item's lock is made by the first thread that takes it. Readers that
// take a new item's lock at the same moment hold the one lock: while they
// read no writer gets in, and once they let go a writer does.
TEST(SafeObjectThreads, ReadersTakingANewItemsLockAtOnceKeepWritersOut)
{
    constexpr int readers = 8;
    for (int round = 0; round < 20; ++round) {
        auto item = std::make_unique<GuardedItem>();
        std::atomic<int> ready{0}, holding{0};
        std::atomic<bool> go{false};
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        std::vector<std::future<void>> threads;
        for (int i = 0; i < readers; ++i)
            threads.push_back(std::async(std::launch::async, [&item, &ready, &holding, &go, released] {
                ++ready;
                while (!go.load())
                    std::this_thread::yield();
                item->lockForRead();
                ++holding;
                released.wait_for(kTimeout);
                item->unlock();
            }));
        ASSERT_TRUE(waitFor([&] { return ready.load() == readers; }));
        go = true;
        ASSERT_TRUE(waitFor([&] { return holding.load() == readers; }));
        auto tryWrite = [&item] {
            return std::async(std::launch::async, [&item] {
                const bool locked = item->tryLockForWrite();
                if (locked)
                    item->unlock();
                return locked;
            });
        };
        auto whileRead = tryWrite();
        waitOrAbort(whileRead, "try-lock");
        EXPECT_FALSE(whileRead.get()) << "round " << round;
        release.set_value();
        for (std::future<void> &thread : threads)
            waitOrAbort(thread, "a reader");
        auto afterRead = tryWrite();
        waitOrAbort(afterRead, "try-lock");
        EXPECT_TRUE(afterRead.get()) << "round " << round;
    }
}

// The thread that destroys an item while it still holds a read handle of it
// would wait for itself forever. Debug builds stop on it; release builds log
// it, drop that hold and finish.
TEST(SafeObjectThreads, DestroyingWhileHoldingOwnHandleDoesNotHang)
{
#ifdef QT_NO_DEBUG
    OvTest::LogCapture log;
    auto done = std::async(std::launch::async, [] {
        auto *item = new GuardedItem;
        std::shared_ptr<OvSafeObject> handle = OvSafeObjectRegistry::instance()->acquire(item->safeId());
        std::shared_ptr<OvSafeObject> second = OvSafeObjectRegistry::instance()->acquire(item->safeId());
        delete item;
        handle.reset(); // released after the item is gone: must not touch it
        second.reset();
        return true;
    });
    waitOrAbort(done, "destruction by the holding thread");
    EXPECT_TRUE(done.get());
    EXPECT_EQ(log.linesContaining(QStringLiteral("still holds 2 read handle(s)")).size(), 1)
        << log.lines().join('\n').toStdString();
#else
    EXPECT_DEATH(
        {
            auto *item = new GuardedItem;
            auto handle = OvSafeObjectRegistry::instance()->acquire(item->safeId());
            delete item;
        },
        "still holds");
#endif
}

// Without invalidate() in the derived destructor the base still waits for
// the readers, but the derived part is already gone: that is reported.
TEST(SafeObjectThreads, BaseDestructorWaitsAndWarnsWhenReadersRemain)
{
    OvTest::LogCapture log;
    auto *program = new TestProgram;
    const QString guid = program->safeId();
    std::promise<void> acquired;
    std::promise<void> release;
    auto reader = std::async(std::launch::async, [&] {
        std::shared_ptr<OvSafeObject> handle = OvSafeObjectRegistry::instance()->acquire(guid);
        acquired.set_value();
        release.get_future().wait_for(kTimeout);
    });
    auto gotIt = acquired.get_future();
    waitOrAbort(gotIt, "acquire");

    std::atomic<bool> destroyed{false};
    auto destroyer = std::async(std::launch::async, [&] {
        delete program;
        destroyed = true;
    });
    ASSERT_TRUE(waitFor([&] { return !log.linesContaining(QStringLiteral("while other threads read it")).isEmpty(); }));
    EXPECT_FALSE(destroyed.load());
    release.set_value();
    waitOrAbort(reader, "reader");
    waitOrAbort(destroyer, "destruction");
    EXPECT_TRUE(destroyed.load());
}

// A recursive read lock can only be released by the thread that took it; a
// handle dropped elsewhere is reported instead of failing silently.
TEST(SafeObjectThreads, HandleReleasedOnAnotherThreadIsReported)
{
    OvTest::LogCapture log;
    auto *program = new TestProgram; // stays read-locked, so it is never destroyed
    auto acquired = std::async(std::launch::async, [program] {
        return OvSafeObjectRegistry::instance()->acquire(program->safeId());
    });
    waitOrAbort(acquired, "acquire");
    std::shared_ptr<OvSafeObject> handle = acquired.get();
    ASSERT_EQ(handle.get(), program);
    handle.reset();
    EXPECT_EQ(log.linesContaining(QStringLiteral("released on another thread")).size(), 1);
    OvSafeObjectRegistry::instance()->remove(program->safeId());
}

// Readers and destroyers race on many items; every acquire either gets a whole
// item or nothing, and every destruction ends.
TEST(SafeObjectThreads, ReadersRacingDestructionSeeWholeItemsOrNothing)
{
    constexpr int kItems = 200;
    std::vector<GuardedItem *> items;
    QStringList guids;
    for (int i = 0; i < kItems; ++i) {
        items.push_back(new GuardedItem);
        guids << items.back()->safeId();
    }
    std::atomic<bool> stop{false};
    std::atomic<int> brokenReads{0};
    std::vector<std::future<void>> readers;
    for (int r = 0; r < 3; ++r) {
        readers.push_back(std::async(std::launch::async, [&, r] {
            int i = r;
            while (!stop.load()) {
                const QString &guid = guids.at(i++ % kItems);
                if (auto handle = OvSafeObject::safeCastGet<GuardedItem>(guid)) {
                    if (handle->name != QLatin1String("intact"))
                        ++brokenReads;
                }
                // A plain pointer may go at any time; only the lookup is exercised.
                (void)OvSafeObject::castGet<GuardedItem>(guid);
            }
        }));
    }
    auto destroyer = std::async(std::launch::async, [&] {
        for (GuardedItem *item : items) {
            delete item;
            std::this_thread::yield();
        }
    });
    waitOrAbort(destroyer, "destroyer");
    stop = true;
    for (auto &reader : readers)
        waitOrAbort(reader, "reader");
    EXPECT_EQ(brokenReads.load(), 0);
    for (const QString &guid : guids)
        EXPECT_FALSE(OvSafeObjectRegistry::instance()->contains(guid));
}

} // namespace
