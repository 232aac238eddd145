// The time list the sequence dialog imports, line by line: the first
// tab-separated field with three ":" gives h:m:s:ms, only times of one day
// are taken and the rest is counted as skipped; and the stored moment text
// read back.
#include "ui/plan/OvTimeCodeTimeList.h"

#include "commands/TimeCodePreplan__.h"

#include <QString>

#include <gtest/gtest.h>

namespace TimeCodeTimeListTest {

TEST(TimeCodeTimeList, EachLinesTime)
{
    const struct
    {
        const char *line;
        qint64 ms; // -1: none
    } rows[] = {
        {"A\t01:02:03:004", 3723004},
        {"01:02:03:04", 3723004},
        {"A,01:02:03:004", 123004},
        {"name\ttime", -1},
        {"x\t1:2:3\t00:00:01:500\t00:00:02:000", 1500},
        {"\t\t23:59:59:999", 86399999},
        {"25:00:00:000", -1},
        {"24:00:00:000", -1},
        {"00:00:00:-1", -1},
        {"99999999999999999999:00:00:000", 0},
        {"0:0:0:86400000", -1},
        {"a:b:c:d", 0},
        {"12:34:56:789:1", -1},
    };
    for (const auto &row : rows)
        EXPECT_EQ(OvTimeCodeTimeList::timeOfLine(QString::fromUtf8(row.line)), row.ms) << row.line;
}

TEST(TimeCodeTimeList, AFileGivesItsTimesInOrderAndCountsTheLinesItSkipped)
{
    const QByteArray text = "\xEF\xBB\xBF名称\t时间\r\n开场\t00:00:10:000\r\n\r\n第二\t25:00:00:000\n第三\t01:00:00:000\n";
    const OvTimeCodeTimeList::Parsed parsed = OvTimeCodeTimeList::parse(text);
    EXPECT_EQ(parsed.times, (QList<qint64>{10000, 3600000}));
    EXPECT_EQ(parsed.skippedLines, 2) << "the header and the 25th hour";
    EXPECT_TRUE(OvTimeCodeTimeList::parse(QByteArray()).times.isEmpty());
}

TEST(TimeCodeMoments, TheStoredTextReadsBack)
{
    const struct
    {
        const char *text;
        int h, m, s, ms;
        const char *written;
    } rows[] = {
        {"12:34:56:789", 12, 34, 56, 789, "12:34:56:789"},
        {"--:--:--:---", 255, 255, 255, 65535, "--:--:--:---"},
        {"1:2:3", 255, 255, 255, 65535, "--:--:--:---"},
        {"a:b:c:d", 255, 255, 255, 65535, "--:--:--:---"},
        {"1:2:3:4", 1, 2, 3, 4, "01:02:03:004"},
        {"23:59:60:000", 23, 59, 60, 0, "--:--:--:---"},
    };
    for (const auto &row : rows) {
        TimeCodePreplan__ entry;
        entry.unmomentString(QString::fromUtf8(row.text));
        EXPECT_EQ(entry.hour, row.h) << row.text;
        EXPECT_EQ(entry.minute, row.m) << row.text;
        EXPECT_EQ(entry.second, row.s) << row.text;
        EXPECT_EQ(entry.millisecond, row.ms) << row.text;
        EXPECT_EQ(entry.momentString(), QString::fromUtf8(row.written)) << row.text;
    }
}

} // namespace TimeCodeTimeListTest
