// The reading of what ffmpeg prints: a recorded ffmpeg 5.1 run (its
// statistics every 50 ms) fed whole and split at every byte, the line ends,
// the states, and the time texts.
#include "engine/FFMpegOutputParser.h"

#include "AssistantTestSupport.h"

#include <gtest/gtest.h>

namespace OutputParser {

struct Reading
{
    QList<QByteArray> logs;
    QList<quint64> positions; // after each chunk, repeats dropped
    std::map<QByteArray, QByteArray> values;
    int state = 0;
};

Reading readInChunks(const QByteArray &bytes, const QList<int> &cuts)
{
    Reading reading;
    FFMpegOutputParser parser;
    parser.setLogHandler([&](const char *text, int count) { reading.logs << QByteArray(text, count); });
    int from = 0;
    QList<int> ends = cuts;
    ends << bytes.size();
    for (int end : ends) {
        parser.feed(bytes.constData() + from, end - from);
        from = end;
        quint64 ms = 0;
        if (parser.position(&ms) && (reading.positions.isEmpty() || reading.positions.last() != ms))
            reading.positions << ms;
    }
    reading.values = parser.values();
    reading.state = parser.state();
    return reading;
}

// Cuts after every line end: ffmpeg writes each statistics line at once,
// and progress is read after each chunk.
QList<int> cutsAtLineEnds(const QByteArray &bytes)
{
    QList<int> cuts;
    for (int i = 0; i + 1 < bytes.size(); ++i)
        if (bytes[i] == '\r' || bytes[i] == '\n')
            cuts << i + 1;
    return cuts;
}

QByteArray recordedRun()
{
    return AssistantTest::readData(QStringLiteral("ffmpeg51-h264.stderr"));
}

TEST(FFMpegOutputParserTest, RecordedRunGivesItsStatisticsAndLog)
{
    const Reading reading = readInChunks(recordedRun(), cutsAtLineEnds(recordedRun()));
    EXPECT_EQ(reading.state, 4);
    EXPECT_EQ(reading.positions, (QList<quint64>{550, 830, 1990, 2570, 3010}));
    EXPECT_EQ(reading.values.at("frame"), "75");
    EXPECT_EQ(reading.values.at("size"), "75kB"); // from "Lsize"
    EXPECT_EQ(reading.values.count("Lsize"), 0u);
    EXPECT_EQ(reading.values.at("time"), "00:00:03.01");
    EXPECT_EQ(reading.values.at("q"), "-1.0");
    EXPECT_EQ(reading.values.at("speed"), "12.1x");
    // Everything before the statistics and after the last is logged; no
    // statistics line is.
    ASSERT_FALSE(reading.logs.isEmpty());
    EXPECT_TRUE(reading.logs.first().startsWith("ffmpeg version 5.1"));
    EXPECT_TRUE(reading.logs.contains("Stream mapping:"));
    EXPECT_TRUE(reading.logs.contains("video:45kB audio:26kB subtitle:0kB other streams:0kB global headers:0kB "
                                      "muxing overhead: 5.368511%"));
    for (const QByteArray &line : reading.logs) {
        EXPECT_FALSE(line.startsWith("frame=")) << line.constData();
        EXPECT_FALSE(line.isEmpty());
        EXPECT_FALSE(line.contains('\r') || line.contains('\n'));
    }
    EXPECT_TRUE(reading.logs.last().startsWith("[aac @"));
}

TEST(FFMpegOutputParserTest, EverySplitReadsTheSame)
{
    const QByteArray bytes = recordedRun();
    const Reading whole = readInChunks(bytes, {});
    for (int cut = 1; cut < bytes.size(); ++cut) {
        const Reading split = readInChunks(bytes, {cut});
        ASSERT_EQ(split.logs, whole.logs) << "split at " << cut;
        ASSERT_EQ(split.values, whole.values) << "split at " << cut;
        ASSERT_EQ(split.state, whole.state);
        ASSERT_EQ(split.positions.last(), 3010u);
    }
}

TEST(FFMpegOutputParserTest, ChunksOfOneByteReadTheSame)
{
    const QByteArray bytes = recordedRun();
    QList<int> cuts;
    for (int i = 1; i < bytes.size(); ++i)
        cuts << i;
    const Reading bytewise = readInChunks(bytes, cuts);
    const Reading whole = readInChunks(bytes, {});
    EXPECT_EQ(bytewise.logs, whole.logs);
    EXPECT_EQ(bytewise.values, whole.values);
    EXPECT_EQ(bytewise.positions, (QList<quint64>{550, 830, 1990, 2570, 3010}));
    EXPECT_EQ(whole.positions, (QList<quint64>{3010}));
}

TEST(FFMpegOutputParserTest, CarriageReturnAtChunkEndMakesNoEmptyLine)
{
    const QByteArray bytes = "first\r\nsecond\r\nthird\n";
    const int afterCr = bytes.indexOf('\r') + 1;
    const Reading reading = readInChunks(bytes, {afterCr});
    EXPECT_EQ(reading.logs, (QList<QByteArray>{"first", "second", "third"}));
}

TEST(FFMpegOutputParserTest, BracketedWarningBetweenStatisticsIsLoggedOtherTextIsNot)
{
    QByteArray bytes = recordedRun();
    const int secondStatistics = bytes.indexOf("frame=    7");
    ASSERT_GT(secondStatistics, 0);
    bytes.insert(secondStatistics, "[h264 @ 0x55d0] concealing 12 DC errors\rplain message between\r");
    const Reading reading = readInChunks(bytes, cutsAtLineEnds(bytes));
    EXPECT_TRUE(reading.logs.contains("[h264 @ 0x55d0] concealing 12 DC errors"));
    EXPECT_FALSE(reading.logs.contains("plain message between"));
    EXPECT_EQ(reading.positions.size(), 5);
}

TEST(FFMpegOutputParserTest, StatisticsLineOfTheManual)
{
    FFMpegOutputParser parser;
    for (const char *line : {"Input #0, mov", "Output #0, mp4",
                             "frame=  240 fps= 60 q=28.0 size=    1024kB time=00:00:08.00 "
                             "bitrate=1048.6kbits/s speed=2.00x"})
        parser.parseLine(line, int(qstrlen(line)));
    const std::map<QByteArray, QByteArray> expected{{"frame", "240"}, {"fps", "60"},         {"q", "28.0"},
                                                    {"size", "1024kB"}, {"time", "00:00:08.00"},
                                                    {"bitrate", "1048.6kbits/s"}, {"speed", "2.00x"}};
    EXPECT_EQ(parser.values(), expected);
    EXPECT_EQ(parser.state(), 3);
    quint64 ms = 0;
    ASSERT_TRUE(parser.position(&ms));
    EXPECT_EQ(ms, 8000u);
}

TEST(FFMpegOutputParserTest, StatesOnlyMoveInOrder)
{
    FFMpegOutputParser parser;
    QList<QByteArray> logs;
    parser.setLogHandler([&](const char *text, int count) { logs << QByteArray(text, count); });
    // "Output" before "Input" and "frame=" before "Output" change nothing.
    const char *text = "Output #0\nframe=1 time=00:00:01.00\nInput #0\nframe=2 time=00:00:02.00\n";
    parser.feed(text, int(qstrlen(text)));
    EXPECT_EQ(parser.state(), 1);
    EXPECT_EQ(logs.size(), 4);
    EXPECT_TRUE(parser.values().empty());
}

TEST(FFMpegOutputParserTest, EndlessLineIsHandedOnNotKept)
{
    FFMpegOutputParser parser;
    int logged = 0;
    parser.setLogHandler([&](const char *, int count) { logged += count; });
    const QByteArray block(4096, 'x');
    for (int i = 0; i < 40; ++i)
        parser.feed(block.constData(), block.size());
    EXPECT_LE(parser.carry().size(), FFMpegOutputParser::kMaxLine);
    EXPECT_GT(logged, 0);
    EXPECT_EQ(logged + parser.carry().size(), 40 * 4096);
}

struct TimeCase
{
    const char *text;
    bool reads;
    quint64 ms;
};

class TimeTextTest : public ::testing::TestWithParam<TimeCase>
{
};

TEST_P(TimeTextTest, ReadsAsMilliseconds)
{
    const TimeCase &c = GetParam();
    quint64 ms = 12345;
    EXPECT_EQ(FFMpegOutputParser::parseTime(c.text, int(qstrlen(c.text)), &ms), c.reads) << c.text;
    if (c.reads) {
        EXPECT_EQ(ms, c.ms) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TimeTextTest,
                         ::testing::Values(TimeCase{"00:00:08.00", true, 8000}, TimeCase{"00:01:02.50", true, 62500},
                                           TimeCase{"01:00:00.00", true, 3600000},
                                           TimeCase{"99:59:59.99", true, 359999990}, TimeCase{"N/A", false, 0},
                                           TimeCase{"-00:00:01.00", true, 1000}, TimeCase{"0:00:01.00", false, 0},
                                           TimeCase{"", false, 0}, TimeCase{"00:00:01", false, 0}));

} // namespace OutputParser
