// Requests to end the program arrive as one Qt signal on the main thread.
#include "process/OvTerminationSignals.h"
#include "support/OvWaitUntil.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <csignal>

#include <gtest/gtest.h>

namespace {

bool waitFor(QSignalSpy &spy, int count)
{
    return OvTest::turnEventsUntil([&] { return spy.count() >= count; }, 5000);
}

} // namespace

TEST(OvTerminationSignals, EachEndingSignalIsAnnouncedOnceAndTheProcessLives)
{
    // A run started under nohup (or by a shell that ignores SIGINT for
    // background jobs) begins with these ignored, and the object rightly
    // keeps an inherited ignore: this test is about signals that are heard.
    for (int number : {SIGTERM, SIGINT, SIGHUP})
        ::signal(number, SIG_DFL);
    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        OvTerminationSignals termination;
        ASSERT_TRUE(termination.isInstalled());
        QSignalSpy spy(&termination, &OvTerminationSignals::terminationRequested);
        ASSERT_EQ(::raise(number), 0);
        ASSERT_TRUE(waitFor(spy, 1)) << number;
        EXPECT_EQ(spy.takeFirst().at(0).toInt(), number);
        // Asking again while the program closes changes nothing.
        ASSERT_EQ(::raise(SIGTERM), 0);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        EXPECT_EQ(spy.count(), 0) << number;
    }
    // Gone with the object: a later request would end the process again.
    struct sigaction after {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, SIG_DFL);
}

TEST(OvTerminationSignals, ASignalIgnoredAtStartStaysIgnored)
{
    // A background job starts with SIGINT ignored; the terminal's Ctrl+C is
    // then meant for its parent only.
    ::signal(SIGINT, SIG_IGN);
    {
        OvTerminationSignals termination;
        QSignalSpy spy(&termination, &OvTerminationSignals::terminationRequested);
        ASSERT_EQ(::raise(SIGINT), 0);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        EXPECT_EQ(spy.count(), 0);
        ASSERT_EQ(::raise(SIGTERM), 0);
        ASSERT_TRUE(waitFor(spy, 1));
    }
    struct sigaction after {};
    ASSERT_EQ(::sigaction(SIGINT, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
    ::signal(SIGINT, SIG_DFL);
}
