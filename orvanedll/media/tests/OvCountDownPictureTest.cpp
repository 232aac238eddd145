// The timer: its text at an injected "now" for every kind of count, the
// picture sizes and end colour, pictures paced by time per core object, and
// the record's stored forms.
#include "MediaTestSupport.h"

#include "media/OvCountDownPicture.h"
#include "media/st_CountDownMediaStru.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <functional>

using namespace MediaTest;

namespace {

const QDateTime start(QDate(2026, 3, 5), QTime(10, 0, 0));

st_CountDownMediaStru secondsOnly(bool countDown, int endMode)
{
    st_CountDownMediaStru record;
    record._prefixStr = QStringLiteral("P");
    record._bCountDown = countDown;
    record._endMode = endMode;
    record._timingLength = 60;
    record._color = Qt::white;
    record._bkgColor = Qt::black;
    record.font = QFont(QStringLiteral("DejaVu Sans"), 20);
    return record;
}

class TimerTest : public ::testing::Test
{
protected:
    OvCountDownPicture source(const st_CountDownMediaStru &record)
    {
        return OvCountDownPicture(record, [this] { return now; }, [this] { return ticks; });
    }
    QString textAt(OvCountDownPicture &picture, OvTimerState &state, qint64 secondsAfterStart, bool &ended)
    {
        now = start.addSecs(secondsAfterStart);
        return picture.timerText(state, ended);
    }

    QDateTime now = start;
    qint64 ticks = 0;
};

TEST_F(TimerTest, RelativeCountDownThroughItsEnd)
{
    struct Case
    {
        int endMode;
        qint64 after;
        const char *text;
        bool ended;
    };
    const Case cases[] = {
        {0, 0, "P 60秒", false}, {0, 59, "P 01秒", false}, {0, 60, "P 00秒", false}, {0, 61, "P 00秒", false},
        {0, 500, "P 00秒", false}, {1, 61, "P -1秒", true}, {1, 62, "P -2秒", true}, {2, 61, "P -1秒", false},
    };
    for (const Case &c : cases) {
        OvCountDownPicture picture = source(secondsOnly(true, c.endMode));
        OvTimerState state;
        now = start;
        picture.resetTimerState(state);
        state.running = true;
        bool ended = false;
        EXPECT_EQ(textAt(picture, state, c.after, ended), QString::fromUtf8(c.text)) << c.endMode << " " << c.after;
        EXPECT_EQ(ended, c.ended) << c.endMode << " " << c.after;
    }
}

TEST_F(TimerTest, StoppedPausedAndPlayedAgain)
{
    OvCountDownPicture down = source(secondsOnly(true, 0));
    OvTimerState state;
    now = start;
    down.resetTimerState(state);
    state.stopped = true;
    bool ended = false;
    EXPECT_EQ(textAt(down, state, 30, ended), "P 60秒");   // stopped shows the full length
    state.stopped = false;
    state.running = true;
    EXPECT_EQ(textAt(down, state, 10, ended), "P 50秒");

    OvCountDownPicture up = source(secondsOnly(false, 0));
    OvTimerState counting;
    now = start;
    up.resetTimerState(counting);
    counting.running = true;
    EXPECT_EQ(textAt(up, counting, 20, ended), "P 20秒");
    counting.running = false;   // pause freezes the value
    counting.paused = true;
    EXPECT_EQ(textAt(up, counting, 45, ended), "P 20秒");
    EXPECT_EQ(textAt(up, counting, 200, ended), "P 20秒");
    counting.stopped = true;    // stop shows zero
    EXPECT_EQ(textAt(up, counting, 201, ended), "P 00秒");
    EXPECT_EQ(textAt(up, counting, 0, ended).right(3), "00秒");
    counting.running = true;    // a count-up in end mode 0 stays at its length
    counting.stopped = false;
    EXPECT_EQ(textAt(up, counting, 1000, ended), "P 60秒");
}

TEST_F(TimerTest, SplittingAndComposition)
{
    struct Case
    {
        const char *name;
        qint64 value;
        std::function<void(st_CountDownMediaStru &)> change;
        const char *text;
    };
    const auto units = [](bool d, bool h, bool m, bool s, int style) {
        return [=](st_CountDownMediaStru &r) {
            r._bDayShow = d;
            r._bHourShow = h;
            r._bMinuteShow = m;
            r._bSecShow = s;
            r._modeIndex = style;
        };
    };
    const Case cases[] = {
        {"style 0, every unit", 93784, units(true, true, true, true, 0), "P 1天 02小时03分钟04秒"},
        {"style 1, every unit", 93784, units(true, true, true, true, 1), "P 1天 02:03:04 "},
        {"style 2", 93784, [&](st_CountDownMediaStru &r) { units(true, true, true, true, 2)(r); r._dayStr = "d"; r._hourStr = "h"; r._minuStr = "m"; r._secStr = "s"; },
         "P 1d 02h03m04s"},
        {"minutes only drop the seconds", 3599, units(false, false, true, false, 0), "P 59分钟"},
        {"hours without days", 90000, units(false, true, false, false, 0), "P  25小时"},
        {"minutes and seconds", 125, units(false, false, true, true, 0), "P 02分钟05秒"},
        {"large minutes", 6000, units(false, false, true, true, 0), "P 100分钟00秒"},
        {"-60 in end mode 0", -60, units(false, false, true, true, 0), "P 00分钟00秒"},
        {"-59 in end mode 0", -59, units(false, false, true, true, 0), "P 00分钟00秒"},
        {"-61 goes on in end mode 2", -61, [&](st_CountDownMediaStru &r) { units(false, false, true, true, 0)(r); r._endMode = 2; },
         "P -1分钟-1秒"},
        {"unknown style shows style 0", 5, units(false, false, false, true, 9), "P 05秒"},
        {"multi-line with days", 93784, [&](st_CountDownMediaStru &r) { units(true, true, true, true, 0)(r); r._bMultiLine = true; },
         "P%@#*&# 1天%@#*&# 02小时03分钟04秒"},
        {"zero texts multi-line", -5, [&](st_CountDownMediaStru &r) { units(true, true, false, false, 1)(r); r._bMultiLine = true; },
         "P%@#*&# 0天%@#*&#00:"},
    };
    for (const Case &c : cases) {
        st_CountDownMediaStru record = secondsOnly(true, 0);
        c.change(record);
        OvTimerState state;
        state.seconds = c.value;   // a relative count that is not running shows its frozen value
        bool ended = false;
        const QString text =
            OvCountDownPicture::timerTextAt(record, OvCountDownPicture::textsOf(record), state, ended, start);
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.name;
    }
}

TEST_F(TimerTest, AbsoluteCounts)
{
    st_CountDownMediaStru record = secondsOnly(true, 1);
    record._bRelative = false;
    record._bMinuteShow = true;
    record._strTargetDate = start.addSecs(90);
    OvTimerState state;
    bool ended = false;
    const auto texts = OvCountDownPicture::textsOf(record);
    EXPECT_EQ(OvCountDownPicture::timerTextAt(record, texts, state, ended, start), "P 01分钟30秒");
    EXPECT_EQ(OvCountDownPicture::timerTextAt(record, texts, state, ended, start.addSecs(100)), "P 00分钟-10秒");
    EXPECT_TRUE(ended);
    record._bCountDown = false;
    record._strBeginDate = start.addSecs(-65);
    EXPECT_EQ(OvCountDownPicture::timerTextAt(record, texts, state, ended, start), "P 01分钟05秒");
}

TEST_F(TimerTest, PictureSizesAndTheEndColour)
{
    st_CountDownMediaStru record = secondsOnly(true, 1);
    const int lineHeight = QFontMetrics(record.font).height();
    record._bMultiLine = true;
    record._bDayShow = true;
    EXPECT_EQ(OvCountDownPicture::drawTimerText(record, "P%@#*&# 1天%@#*&#04秒", false).height(), 3 * lineHeight + 60);
    record._bDayShow = false;
    EXPECT_EQ(OvCountDownPicture::drawTimerText(record, "P%@#*&# 04秒", false).height(), 2 * lineHeight + 40);
    record._bMultiLine = false;
    const QImage red = OvCountDownPicture::drawTimerText(record, "P -1秒", true);
    EXPECT_EQ(red.height(), lineHeight + 20);
    int endPixels = 0, whitePixels = 0;
    for (int y = 0; y < red.height(); ++y)
        for (int x = 0; x < red.width(); ++x) {
            endPixels += red.pixelColor(x, y) == OvCountDownPicture::endColor;
            whitePixels += red.pixelColor(x, y) == QColor(Qt::white);
        }
    EXPECT_GT(endPixels, 20);
    EXPECT_EQ(whitePixels, 0);
}

TEST_F(TimerTest, PicturesArePacedPerCoreAndFollowRecordChanges)
{
    OvCountDownPicture picture = source(secondsOnly(true, 0));
    OvTimerState state;
    now = start;
    picture.resetTimerState(state);
    state.running = true;
    int first = 0, second = 0;
    const QImage a = picture.currentImage(&first, state);
    now = start.addSecs(5);
    ticks += 299;
    EXPECT_EQ(picture.currentImage(&first, state).cacheKey(), a.cacheKey());
    EXPECT_NE(picture.currentImage(&second, state).cacheKey(), a.cacheKey());   // another core draws its own
    ticks += 1;
    EXPECT_NE(picture.currentImage(&first, state).cacheKey(), a.cacheKey());
    st_CountDownMediaStru longer = secondsOnly(true, 0);
    longer._prefixStr = QStringLiteral("A much longer prefix");
    picture.apply(longer);
    EXPECT_GT(picture.currentImage(&first, state).width(), a.width());
    EXPECT_FALSE(picture.endFlag(&first));
}

TEST(CountDownRecord, DefaultsAndStoredForms)
{
    const st_CountDownMediaStru defaults;
    EXPECT_EQ(defaults._iWidth, 261);
    EXPECT_EQ(defaults._strTargetDate, QDateTime(QDate(QDate::currentDate().year() + 1, 1, 1), QTime(0, 0)));
    st_CountDownMediaStru changed;
    changed._timingLength = 7LL * 86400 * 365;
    changed._bMultiLine = true;
    changed._strTargetDate = QDateTime(QDate(2030, 2, 3), QTime(4, 5, 6));
    changed._endMode = 1;
    changed._modeIndex = 2;
    changed._secStr = QStringLiteral("s");
    OvDataPack pack;
    changed.pack(pack);
    EXPECT_EQ(pack.value("_strTargetDate").toString(), "2030-02-03 04:05:06");
    EXPECT_EQ(keysOf(pack).mid(16).first(), "_prefixStr");
    EXPECT_EQ(keysOf(pack).last(), "_endMode");
    for (auto through : {&throughXml, &throughStream}) {
        st_CountDownMediaStru read;
        read.requestedName = QStringLiteral("kept");
        read.unpack(through(pack));
        EXPECT_EQ(read._timingLength, changed._timingLength);
        EXPECT_EQ(read._strTargetDate, changed._strTargetDate);
        EXPECT_TRUE(read._bMultiLine);
        EXPECT_EQ(read._endMode, 1);
        EXPECT_EQ(read._modeIndex, 2);
        EXPECT_EQ(read._secStr, "s");
        EXPECT_EQ(read.requestedName, "kept");
    }
}

}
