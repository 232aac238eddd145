// Station waits: an answer that comes in time ends the wait at once; one
// that does not is logged with the request and the station, reaches the
// status bar and answers false.
#include "programs/OvProgramItem.h"
#include "programs/OvStationWaits.h"
#include "support/OvBusRecorder.h"
#include "support/OvLogCapture.h"
#include "support/OvWaitUntil.h"

#include "safeobject/OvGuid.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

TEST(StationWaits, AProgramThatNeverLoadsTimesOutLoudlyAndAnswersFalse)
{
    OvProgramItem neverLoaded(createGuid(), QStringLiteral("no core"));
    OvTest::LogCapture log;
    OvBusRecorder status{13002};
    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(OvStationWaits::waitHere(OvStationWaits::ProgramsLoaded, {neverLoaded.safeId()}, 200,
                                          QStringLiteral("replacing")));
    EXPECT_GE(waited.elapsed(), 200) << "it waited its time";
    const QStringList lines = log.linesContaining(QStringLiteral("request 10001"));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().contains(QStringLiteral("replacing")));
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return !status.texts.isEmpty(); }, 5000));
    EXPECT_TRUE(status.texts.value(0).contains(QStringLiteral("10001")));
}

TEST(StationWaits, ProgramsThatAreGoneOrAStationAloneAnswerAtOnce)
{
    EXPECT_TRUE(OvStationWaits::waitHere(OvStationWaits::ProgramsLoaded, {createGuid()}, 5000, QStringLiteral("x")));
    EXPECT_TRUE(OvStationWaits::askPeers(OvStationWaits::SwitchIdle, {}, 2000, QStringLiteral("x")))
        << "no peers to ask";
}
