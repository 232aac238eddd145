#include "clock/OvSyncClock.h"
#include "support/OvLogCapture.h"
#include "support/OvQtPrinters.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <vector>

using namespace std::chrono_literals;

namespace {

// A player clock stand-in: a set reading that advances by `step` per read.
class FakeClock : public OvClockSource
{
public:
    explicit FakeClock(qint64 start, qint64 step = 0, bool works = true)
        : m_next(start), m_step(step), m_works(works)
    {
    }
    bool clockTime(qint64 *msecs) override
    {
        ++reads;
        if (!m_works)
            return false;
        *msecs = m_next.fetch_add(m_step);
        return true;
    }
    std::atomic<int> reads{0};

private:
    std::atomic<qint64> m_next;
    const qint64 m_step;
    const bool m_works;
};

class SyncClockTest : public ::testing::Test
{
protected:
    void TearDown() override { OvSyncClock::setClockSource(nullptr); }
    OvSyncClock *clock = OvSyncClock::instance();
};

TEST_F(SyncClockTest, OneProcessWideClock)
{
    EXPECT_NE(clock, nullptr);
    EXPECT_EQ(OvSyncClock::instance(), clock);
}

TEST_F(SyncClockTest, WithoutSourceTheLocalClockIsUsed)
{
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const qint64 read = clock->currentMSecsSinceEpoch();
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    EXPECT_GE(read, before);
    EXPECT_LE(read, after);
    EXPECT_EQ(clock->currentDateTime().timeSpec(), Qt::LocalTime);
}

class SyncClockInstant : public SyncClockTest, public ::testing::WithParamInterface<qint64> {};

TEST_P(SyncClockInstant, DateAndTimeAgreeWithTheDateTimeOfTheSameReading)
{
    const qint64 instant = GetParam();
    OvSyncClock::setClockSource(std::make_shared<FakeClock>(instant));
    const QDateTime expected = QDateTime::fromMSecsSinceEpoch(instant, Qt::LocalTime);
    EXPECT_EQ(clock->currentMSecsSinceEpoch(), instant);
    EXPECT_EQ(clock->currentDateTime(), expected);
    EXPECT_EQ(clock->now(), expected);
    EXPECT_EQ(clock->currentDate(), expected.date());
    EXPECT_EQ(clock->currentTime(), expected.time());
    EXPECT_EQ(clock->currentTime().msec(), int(instant % 1000));
}

INSTANTIATE_TEST_SUITE_P(Instants, SyncClockInstant,
                         ::testing::Values(qint64(0), qint64(1700000000123), qint64(951782399999),
                                           QDateTime(QDate(2030, 12, 31), QTime(23, 59, 59, 999), Qt::LocalTime)
                                               .toMSecsSinceEpoch()));

TEST_F(SyncClockTest, EveryCallReadsTheSourceAfresh)
{
    auto source = std::make_shared<FakeClock>(1000, 250);
    OvSyncClock::setClockSource(source);
    EXPECT_EQ(clock->currentMSecsSinceEpoch(), 1000);
    EXPECT_EQ(clock->currentMSecsSinceEpoch(), 1250);
    EXPECT_EQ(clock->currentDateTime().toMSecsSinceEpoch(), 1500);
    EXPECT_EQ(source->reads.load(), 3);
    EXPECT_EQ(OvSyncClock::clockSource(), source);
}

TEST_F(SyncClockTest, FailingSourceFallsBackToLocalClockAndWarnsOncePerRun)
{
    OvTest::LogCapture log;
    auto broken = std::make_shared<FakeClock>(0, 0, false);
    OvSyncClock::setClockSource(broken);
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < 5; ++i) {
        const qint64 read = clock->currentMSecsSinceEpoch();
        EXPECT_GE(read, before);
    }
    EXPECT_EQ(broken->reads.load(), 5);
    EXPECT_EQ(log.linesContaining(QStringLiteral("cannot be read")).size(), 1);

    OvSyncClock::setClockSource(broken); // a new registration starts a new run
    clock->currentMSecsSinceEpoch();
    EXPECT_EQ(log.linesContaining(QStringLiteral("cannot be read")).size(), 2);
}

TEST_F(SyncClockTest, ReadersOnManyThreadsWhileTheSourceChanges)
{
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::vector<std::future<void>> readers;
    for (int r = 0; r < 3; ++r) {
        readers.push_back(std::async(std::launch::async, [&] {
            while (!stop) {
                const qint64 read = OvSyncClock::instance()->currentMSecsSinceEpoch();
                // Either fake clock (1000 or 2000) or the local clock.
                if (read != 1000 && read != 2000 && read < 1600000000000)
                    ++wrong;
            }
        }));
    }
    for (int i = 0; i < 2000; ++i)
        OvSyncClock::setClockSource(i % 3 == 2 ? nullptr : std::make_shared<FakeClock>(i % 2 ? 2000 : 1000));
    stop = true;
    for (auto &reader : readers)
        ASSERT_EQ(reader.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
