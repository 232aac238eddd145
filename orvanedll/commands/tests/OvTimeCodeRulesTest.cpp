// The time code and its rules against a sequence: frame numbers and texts
// at each rate, the frame an entry fires on with and without an offset
// (carrying across seconds both ways), the first of two equal entries, the
// entry a jump seeks into and how far, and entries before the offset left
// out instead of wrapping.
#include "commands/OvTimeCodeRules.h"

#include "support/OvLogCapture.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

namespace TimeCodeRulesTest {

constexpr auto tc = &TCPacket::make;

TimeCodePreplansOrder__ sequence(std::initializer_list<std::pair<const char *, QString>> entries)
{
    TimeCodePreplansOrder__ order(QStringLiteral("s"), QStringLiteral("{s}"));
    for (const auto &entry : entries) {
        TimeCodePreplan__ made;
        made.resourceid = QString::fromLatin1(entry.first);
        made.unmomentString(entry.second);
        order.preplans.append(made);
    }
    return order;
}

TEST(TimeCodeRulesTest, APacketCountsFramesAndPrintsItsTimeWithAnOffset)
{
    struct Case { TCPacket time; quint32 frames; const char *text; int offset; const char *shifted; };
    const Case cases[] = {
        {tc(1, 0, 1, 0, 3), 1503, "00:01:00:120", 2000, "00:01:02:120"},
        {tc(0, 1, 0, 0, 12), 86412, "01:00:00:500", 0, "01:00:00:500"},
        {tc(3, 0, 0, 1, 15), 45, "00:00:01:500", -1500, "00:00:00:000"},
        {tc(2, 0, 1, 0, 0), 1798, "00:01:00:000", 0, "00:01:00:000"},
        {tc(1, 23, 59, 59, 24), 2159999, "23:59:59:960", 3600000, "24:59:59:960"},
        {tc(-1, 0, 0, 0, 0), 0xFFFFFFFFu, "--:--:--:---", 0, "--:--:--:---"},
        {tc(1, 24, 0, 0, 0), 2160000, "--:--:--:---", 0, "--:--:--:---"},
        {tc(1, 0, 0, 0, 30), 30, "--:--:--:---", 0, "--:--:--:---"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.time.frameNumber(), c.frames) << c.text;
        EXPECT_EQ(c.time.timeCodeText(), QLatin1String(c.text));
        EXPECT_EQ(c.time.offsetTimeCodeText(c.offset), QLatin1String(c.shifted)) << c.text;
    }
    EXPECT_EQ(tc(1, 0, 0, 1, 99).quarterFrameText(0), QStringLiteral("00:00:01:990"));
    EXPECT_EQ(tc(3, 0, 0, 1, 119).quarterFrameText(10), QStringLiteral("00:00:02:001"));
    EXPECT_EQ(tc(3, 0, 0, 1, 120).quarterFrameText(0), QStringLiteral("--:--:--:---"));
}

TEST(TimeCodeRulesTest, AnEntryFiresOnTheOneFrameOfItsMomentLessTheOffset)
{
    const TimeCodePreplansOrder__ order = sequence({{"first", "00:01:00:120"}, {"twin", "00:01:00:120"},
                                                    {"half", "00:00:10:500"}, {"minute", "00:01:00:000"}});
    struct Case { TCPacket time; int offset; const char *fires; };
    const Case cases[] = {
        {tc(1, 0, 1, 0, 3), 0, "first"},       // 120 ms is frame 3; the first of two equal entries
        {tc(1, 0, 1, 0, 2), 0, nullptr},
        {tc(1, 0, 1, 0, 4), 0, nullptr},
        {tc(1, 0, 0, 58, 0), 2000, "minute"},  // time code plus offset reaches the moment
        {tc(1, 0, 0, 11, 0), -500, "half"},    // the 1000 ms carry into the seconds
        {tc(3, 0, 1, 0, 3), 0, "first"},       // at 30 fps 120 ms is frame 3 as well
        {tc(0, 0, 0, 10, 12), 0, "half"},      // at 24 fps 500 ms is frame 12
        {tc(-1, 0, 1, 0, 3), 0, nullptr},      // no rate, no time code
    };
    for (const Case &c : cases) {
        const std::optional<QString> fired = OvTimeCodeRules::preplanTrigger(order, c.time, c.offset);
        EXPECT_EQ(fired.value_or(QString()), QString::fromLatin1(c.fires ? c.fires : ""))
            << c.time.timeCodeText().toStdString() << " offset " << c.offset;
    }
}

TEST(TimeCodeRulesTest, AJumpSeeksIntoTheEntryThatCoversTheTime)
{
    const TimeCodePreplansOrder__ both = sequence({{"B", "00:06:00:000"}, {"A", "00:04:00:000"}});
    const TimeCodePreplansOrder__ alone = sequence({{"A", "00:04:00:000"}});
    using Seek = OvTimeCodeRules::Seek;
    struct Case { const TimeCodePreplansOrder__ *order; TCPacket time; int offset; std::optional<Seek> seek; };
    const Case cases[] = {
        {&both, tc(1, 0, 5, 0, 0), 0, Seek{"A", 60000}},
        {&both, tc(1, 0, 7, 0, 10), 0, Seek{"B", 60400}},
        {&alone, tc(1, 0, 6, 0, 0), 0, Seek{"A", 120000}},
        {&both, tc(1, 0, 4, 0, 0), 0, Seek{"A", 0}},           // on the entry: from its start
        {&both, tc(1, 0, 3, 0, 0), 0, std::nullopt},          // before every entry
        {&both, tc(1, 0, 3, 0, 0), 120000, Seek{"A", 60000}}, // the offset moves the entries earlier
    };
    for (const Case &c : cases) {
        const std::optional<Seek> seek = OvTimeCodeRules::preplanSeek(*c.order, c.time, c.offset);
        EXPECT_EQ(seek.has_value(), c.seek.has_value()) << c.time.timeCodeText().toStdString();
        if (seek && c.seek)
            EXPECT_TRUE(*seek == *c.seek) << seek->prePlan.toStdString() << " at " << seek->positionMs;
    }
}

TEST(TimeCodeRulesTest, AnEntryBeforeTheOffsetIsLeftOutWithADebugLineInsteadOfWrapping)
{
    QLoggingCategory::setFilterRules(QStringLiteral("Orvane.debug=true"));
    OvTest::LogCapture log;
    const TimeCodePreplansOrder__ order = sequence({{"early", "00:00:01:000"}, {"later", "00:00:30:000"}});
    // Wrapped in 32 bits, "early" would sort after "later" and catch the seek.
    const std::optional<OvTimeCodeRules::Seek> seek = OvTimeCodeRules::preplanSeek(order, tc(1, 0, 0, 50, 0), 5000);
    ASSERT_TRUE(seek.has_value());
    EXPECT_EQ(seek->prePlan, QStringLiteral("later"));
    EXPECT_EQ(seek->positionMs, 25000);
    EXPECT_FALSE(OvTimeCodeRules::preplanTrigger(order, tc(1, 0, 0, 0, 0), 5000).has_value());
    EXPECT_FALSE(log.linesContaining(QStringLiteral("moment before the offset, skipped: 00:00:01:000")).isEmpty());
    QLoggingCategory::setFilterRules(QString());
}

} // namespace TimeCodeRulesTest
