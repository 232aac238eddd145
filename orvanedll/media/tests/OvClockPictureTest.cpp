// The digital clock: its text at an injected "now", its picture size, the
// record's stored forms, and pictures paced by time instead of sleeping.
#include "MediaTestSupport.h"

#include "clock/OvSyncClock.h"
#include "lunar/OvLunarDateConverter.h"
#include "media/OvClockPicture.h"
#include "media/st_ClockMediaStru.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

// Its own namespace: the program compiles its files in batches, where FixedClock names another file's helper too.
namespace ClockPictureCases {

using namespace MediaTest;

namespace {

class FixedClock : public OvClockSource
{
public:
    explicit FixedClock(const QDateTime &at) : ms(at.toMSecsSinceEpoch()) {}
    bool clockTime(qint64 *msecsSinceEpoch) override
    {
        *msecsSinceEpoch = ms;
        return true;
    }
    std::atomic<qint64> ms;
};

const QDateTime fixedNow(QDate(2026, 3, 5), QTime(14, 7, 9));

st_ClockMediaStru plainRecord()
{
    st_ClockMediaStru record;
    record._bLunarDate = false;
    record._fmtOfDate = QStringLiteral("yyyy-MM-dd");
    record._fmtOfTime = QStringLiteral("hh:mm:ss");
    return record;
}

TEST(ClockText, PartsOrderSeparatorsAndOffsets)
{
    const QString weekday = fixedNow.toString(QStringLiteral("dddd"));
    const QString lunar = OvLunarDateConverter::lunarYearText(2026) + OvLunarDateConverter::lunarDayText(2026, 3, 5);
    ASSERT_FALSE(lunar.isEmpty());
    struct Case
    {
        const char *name;
        std::function<void(st_ClockMediaStru &)> change;
        QString text;
    };
    const Case cases[] = {
        {"date and time", [](st_ClockMediaStru &) {}, "2026-03-05 14:07:09 "},
        {"prefix alone", [](st_ClockMediaStru &r) { r._bDate = r._bTime = false; r._prefixStr = "T:"; }, "T:"},
        {"every part", [](st_ClockMediaStru &r) { r._bLunarDate = r._bWeek = true; r._prefixStr = "P "; },
         "P 2026-03-05 " + lunar + " 14:07:09 " + weekday},
        {"multi-line", [](st_ClockMediaStru &r) { r._bMultiLine = r._bLunarDate = r._bWeek = true; },
         "2026-03-05\r\n" + lunar + "\r\n14:07:09\r\n" + weekday + "\r\n"},
        {"a day back", [](st_ClockMediaStru &r) { r._iDayDiff = 1; }, "2026-03-04 14:07:09 "},
        {"a day ahead", [](st_ClockMediaStru &r) { r._iDayDiff = 1; r._bAdvance = false; }, "2026-03-06 14:07:09 "},
        {"time back", [](st_ClockMediaStru &r) { r._timeDiff = QTime(1, 30, 0); }, "2026-03-05 12:37:09 "},
        {"time ahead past midnight",
         [](st_ClockMediaStru &r) { r._timeDiff = QTime(10, 0, 0); r._bAdvance = false; }, "2026-03-06 00:07:09 "},
        {"invalid offset", [](st_ClockMediaStru &r) { r._timeDiff = QTime(); }, "2026-03-05 14:07:09 "},
        {"new clock's time format", [](st_ClockMediaStru &r) { r._fmtOfTime = " hh:mm:ss"; },
         "2026-03-05  14:07:09 "},
    };
    for (const Case &c : cases) {
        st_ClockMediaStru record = plainRecord();
        c.change(record);
        EXPECT_EQ(OvClockPicture::clockText(record, fixedNow), c.text) << c.name;
    }
}

TEST(ClockPicture, SizeFollowsTheTextAndEveryLineFits)
{
    st_ClockMediaStru record = plainRecord();
    record._bDate = record._bTime = false;
    record.font = QFont(QStringLiteral("DejaVu Sans"), 40);
    const QFontMetrics metrics(record.font);
    EXPECT_EQ(OvClockPicture::clockSize(record, QString()), QSize(20, metrics.height() + 20));
    const QString line = QStringLiteral("14:07:09");
    EXPECT_EQ(OvClockPicture::clockSize(record, line), QSize(metrics.horizontalAdvance(line) + 20, metrics.height() + 20));
    const QSize twoLines = OvClockPicture::clockSize(record, QStringLiteral("2026-03-05\r\n14:07:09"));
    EXPECT_GE(twoLines.height(), 2 * metrics.height() + 20);
    const int widest = metrics.horizontalAdvance(QStringLiteral("2026-03-05")) + 20;
    EXPECT_GE(twoLines.width(), widest);   // bounding boxes may round up a pixel
    EXPECT_LE(twoLines.width(), widest + 2);
    record.font.setPixelSize(4000);
    EXPECT_TRUE(OvClockPicture::drawClockImage(record, QString(40, u'8')).isNull());
}

TEST(ClockPicture, TextIsDrawnOnTheBackground)
{
    st_ClockMediaStru record = plainRecord();
    record._color = QColor(255, 255, 255);
    record._bkgColor = QColor(0, 0, 80);
    record.font = QFont(QStringLiteral("DejaVu Sans"), 30);
    const QImage picture = OvClockPicture::drawClockImage(record, QStringLiteral("8888"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixelColor(2, 2), record._bkgColor);
    int white = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            white += picture.pixelColor(x, y) == record._color;
    EXPECT_GT(white, 50);
}

class ClockPacing : public ::testing::Test
{
protected:
    void SetUp() override { OvSyncClock::setClockSource(clock); }
    void TearDown() override { OvSyncClock::setClockSource(nullptr); }

    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(fixedNow);
    qint64 ticks = 1000;
};

TEST_F(ClockPacing, TheLastPictureIsHandedOutBetweenRedraws)
{
    OvClockPicture source(plainRecord(), [this] { return ticks; });
    const QImage first = source.currentImage();
    ASSERT_FALSE(first.isNull());
    ticks += 199;
    clock->ms += 1000;
    EXPECT_EQ(source.currentImage().cacheKey(), first.cacheKey());
    EXPECT_EQ(source.drawCount(), 1);
    ticks += 1;
    const QImage second = source.currentImage();
    EXPECT_NE(second.cacheKey(), first.cacheKey());
    EXPECT_EQ(source.drawCount(), 2);
    // Within the same second the text is the same: nothing is drawn.
    ticks += 200;
    EXPECT_EQ(source.currentImage().cacheKey(), second.cacheKey());
    EXPECT_EQ(source.drawCount(), 2);
    // A record change is drawn at the next request.
    st_ClockMediaStru wider = plainRecord();
    wider._prefixStr = QStringLiteral("Time now: ");
    source.apply(wider);
    EXPECT_GT(source.currentImage().width(), first.width());
    EXPECT_EQ(source.drawCount(), 3);
}

TEST_F(ClockPacing, RecordsChangeWhileAnotherThreadPulls)
{
    OvClockPicture source(plainRecord());
    std::atomic<bool> stop{false};
    std::atomic<int> pulled{0};
    std::thread puller([&] {
        while (!stop) {
            source.currentImage();
            ++pulled;
        }
    });
    for (int i = 0; i < 200; ++i) {
        st_ClockMediaStru record = plainRecord();
        record._prefixStr = QString(i % 7, u'x');
        source.apply(record);
    }
    while (pulled < 10)
        std::this_thread::yield();
    stop = true;
    puller.join();
    EXPECT_EQ(source.record()._prefixStr, QString(199 % 7, u'x'));
}

TEST(ClockRecord, DefaultsAndStoredForms)
{
    const st_ClockMediaStru defaults;
    EXPECT_EQ(defaults._fmtOfDate, "yyyy年MM月dd日");
    EXPECT_EQ(defaults._iWidth, 686);
    EXPECT_TRUE(defaults._bLunarDate);
    st_ClockMediaStru changed;
    changed._bMultiLine = true;
    changed._iWidth = 321;
    changed._timeDiff = QTime(1, 30, 0);
    changed._bAdvance = false;
    changed._color = QColor(9, 8, 7, 6);
    changed._prefixStr = QStringLiteral("北京时间 ");
    OvDataPack pack;
    changed.pack(pack);
    EXPECT_EQ(keysOf(pack).mid(16),
              QStringList({"_bDate", "_bTime", "_bLunarDate", "_bWeek", "_bHalfDay", "_fmtOfDate", "_fmtOfTime",
                           "_prefixStr", "font", "_color", "_bkgColor", "_iWidth", "_iHeight", "_bMultiLine",
                           "_iDayDiff", "_timeDiff", "_bAdvance"}));
    EXPECT_EQ(pack.value("_timeDiff").toString(), "01:30:00");
    for (auto through : {&throughXml, &throughStream}) {
        st_ClockMediaStru read;
        read.unpack(through(pack));
        EXPECT_TRUE(read._bMultiLine);
        EXPECT_EQ(read._iWidth, 321);
        EXPECT_EQ(read._timeDiff, QTime(1, 30, 0));
        EXPECT_FALSE(read._bAdvance);
        EXPECT_EQ(read._color, changed._color);
        EXPECT_EQ(read._prefixStr, changed._prefixStr);
        EXPECT_EQ(read._fmtOfDate, changed._fmtOfDate);
    }
    st_MediaInfoStru base;
    OvDataPack baseOnly;
    base.pack(baseOnly);
    st_ClockMediaStru empty;
    empty.unpack(baseOnly);
    EXPECT_FALSE(empty._bDate || empty._bTime || empty._bLunarDate || empty._bWeek);
    EXPECT_FALSE(empty._timeDiff.isValid());
    EXPECT_EQ(empty._color, QColor(Qt::black));
    EXPECT_EQ(OvClockPicture::clockText(empty, fixedNow), "");
}

TEST(ClockRecord, StoredOffsetsReadAsQtReadsThem)
{
    // The offset is read by hand; it must agree with Qt's own reading of the
    // stored form, malformed texts included.
    for (const char *text : {"01:30:00", "23:59:59", "00:00:00", "24:00:00", "12:60:00", "1:30:00", "01:30",
                             "01:30:00:00", "aa:bb:cc", "+1:30:00", "", "01:-1:00", "01:3:0", "001:30:00",
                             " 1:30:00"}) {
        OvDataPack pack;
        pack.setValue("_timeDiff", QString::fromLatin1(text));
        st_ClockMediaStru read;
        read.unpack(pack);
        EXPECT_EQ(read._timeDiff, QTime::fromString(QString::fromLatin1(text), "hh:mm:ss")) << text;
    }
}

}

} // namespace ClockPictureCases
