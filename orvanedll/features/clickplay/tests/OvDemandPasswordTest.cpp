// The manager password's check: exact text, clear-text stores of older
// versions, and the growing wait after three wrong tries.
#include "features/clickplay/OvDemandPassword.h"

#include <gtest/gtest.h>

namespace OvDemandPasswordTests {

TEST(DemandPassword, ExactTextOnlyForHashedAndClearStores)
{
    const QString hashed = OvDemandPassword::stored(QStringLiteral("Pa ss"));
    for (const QString &stored : {hashed, QStringLiteral("Pa ss")}) {
        EXPECT_TRUE(OvDemandPassword::matches(QStringLiteral("Pa ss"), stored));
        EXPECT_FALSE(OvDemandPassword::matches(QStringLiteral("pa ss"), stored));
        EXPECT_FALSE(OvDemandPassword::matches(QStringLiteral("Pa ss "), stored));
        EXPECT_FALSE(OvDemandPassword::matches(QString(), stored));
    }
    EXPECT_TRUE(OvDemandPassword::stored(QString()).isEmpty());
    EXPECT_EQ(OvDemandPassword::stored(hashed), hashed);
}

TEST(DemandPassword, WaitGrowsAfterThreeWrongTriesAndARightOneResetsIt)
{
    const QString stored = QStringLiteral("right");
    OvDemandPassword guard;
    const int expected[] = {0, 0, 0, 1000, 2000, 4000, 8000, 16000, 32000, 60000, 60000};
    for (int wait : expected) {
        EXPECT_EQ(guard.delayMs(), wait) << guard.failures();
        EXPECT_FALSE(guard.check(QStringLiteral("wrong"), stored));
    }
    EXPECT_TRUE(guard.check(QStringLiteral("right"), stored));
    EXPECT_EQ(guard.delayMs(), 0);
}

} // namespace OvDemandPasswordTests
