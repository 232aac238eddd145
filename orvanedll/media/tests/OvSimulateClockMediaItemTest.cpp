// The simulated clock item: its look in the pack as text (colours as signed
// ARGB words, font state bits), packs applied only when they differ, and
// pictures drawn at most once per timer period.
#include "MediaTestSupport.h"
#include "support/RecordingPlayer.h"

#include "clock/OvSyncClock.h"
#include "media/OvAnalogClockPainter.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvSimulateClockMediaItem.h"

#include "interfaces/MemoryImageRequest.h"
#include "invoker/InvokerHelper.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace MediaTest;

namespace {

class TenPast : public OvClockSource
{
public:
    bool clockTime(qint64 *msecsSinceEpoch) override
    {
        *msecsSinceEpoch = QDateTime(QDate(2026, 3, 5), QTime(3, 10, 30)).toMSecsSinceEpoch();
        return true;
    }
};

struct SimulateClockTest : PlayerLoaderTest<>
{
    void SetUp() override
    {
        PlayerLoaderTest::SetUp();
        OvSyncClock::setClockSource(clock);
    }
    void TearDown() override
    {
        OvSyncClock::setClockSource(nullptr);
        PlayerLoaderTest::TearDown();
    }
    std::shared_ptr<TenPast> clock = std::make_shared<TenPast>();
};

} // namespace

TEST_F(SimulateClockTest, ColoursAreSignedArgbWordsAndReadBackEqual)
{
    OvSimulateClockMediaItem::Look look;
    look.hourHandColor = QColor(255, 0, 0, 255);
    look.backColor = QColor(1, 2, 3, 0);
    look.fontColor = QColor(10, 20, 30, 128);
    look.font.setItalic(true);
    look.font.setUnderline(true);
    look.font.setBold(false);
    look.fixedText = QStringLiteral("東京");
    look.state = 3;
    OvDataPack pack;
    OvSimulateClockMediaItem::writeLook(pack, look);
    EXPECT_EQ(pack.value(QStringLiteral("s_hourHandColor")).toString(), QString::number(qint32(0xffff0000u)));
    EXPECT_TRUE(pack.value(QStringLiteral("s_hourHandColor")).toString().startsWith(QLatin1Char('-')));
    EXPECT_EQ(pack.value(QStringLiteral("s_fontState")).toString(), QStringLiteral("6"));
    for (const StoredForm &form : storedForms) {
        const OvSimulateClockMediaItem::Look read = OvSimulateClockMediaItem::readLook(form.through(pack));
        EXPECT_EQ(read.hourHandColor, look.hourHandColor) << form.name;
        EXPECT_EQ(read.backColor.rgba(), look.backColor.rgba()) << form.name;
        EXPECT_EQ(read.fontColor.rgba(), look.fontColor.rgba()) << form.name;
        EXPECT_TRUE(read.font.italic() && read.font.underline() && !read.font.bold()) << form.name;
        EXPECT_EQ(read.fixedText, look.fixedText) << form.name;
        EXPECT_EQ(read.state, 3) << form.name;
    }
}

TEST_F(SimulateClockTest, BadValuesFromAPackKeepTheDefaults)
{
    OvDataPack pack;
    pack.setValue(QStringLiteral("s_hourHandColor"), QStringLiteral("red"));
    pack.setValue(QStringLiteral("s_pointSize"), QStringLiteral("100000"));
    pack.setValue(QStringLiteral("s_minuteHandColor"), QStringLiteral("99999999999"));
    const OvSimulateClockMediaItem::Look read = OvSimulateClockMediaItem::readLook(pack);
    const OvSimulateClockMediaItem::Look defaults;
    EXPECT_EQ(read.hourHandColor, defaults.hourHandColor);
    EXPECT_EQ(read.minuteHandColor, defaults.minuteHandColor);
    EXPECT_EQ(read.font.pointSize(), defaults.font.pointSize());
    EXPECT_EQ(read.state, 11);
}

TEST_F(SimulateClockTest, PackMakerNameAndEqualPacks)
{
    OvSimulateClockMediaItem source(QStringLiteral("{sim}"));
    EXPECT_EQ(source.initState(), int(IS_Ready));
    EXPECT_EQ(source.typeId(), QStringLiteral("ovmedia/simulateClock"));
    EXPECT_EQ(QSize(source.record()->width, source.record()->height), QSize(800, 800));
    OvSimulateClockMediaItem::Look look;
    look.secondHandColor = QColor(7, 8, 9);
    source.applyClockInfo(look);
    source.setName(QStringLiteral("hall"), false);
    OvDataPack pack;
    source.toPack(pack);

    std::unique_ptr<OvMediaItemBase> made(
        OvMediaTypeRegistry::instance()->createFromPack(MT_SimulateClock, throughXml(pack)));
    auto *item = dynamic_cast<OvSimulateClockMediaItem *>(made.get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->safeId(), QStringLiteral("{sim}"));
    EXPECT_EQ(item->name(), QStringLiteral("hall"));
    EXPECT_EQ(item->clockInfo().secondHandColor, QColor(7, 8, 9));

    QSignalSpy renamed(item, &OvMediaItemBase::nameChanged);
    item->updateFromPack(throughXml(pack));
    EXPECT_EQ(renamed.count(), 0);
    OvDataPack noName = pack;
    noName.setValue(QStringLiteral("name"), QString());
    noName.setValue(QStringLiteral("s_state"), QStringLiteral("1"));
    item->updateFromPack(noName);
    EXPECT_EQ(item->name(), QStringLiteral("hall"));
    EXPECT_EQ(item->clockInfo().state, 1);
}

TEST_F(SimulateClockTest, TwoRequestsInOnePeriodDrawOnce)
{
    OvSimulateClockMediaItem item(QStringLiteral("{sim}"));
    RecordingFileItem shown(&item);
    MemoryImageRequest first{};
    item.pushImage(shown.core(), &first);
    ASSERT_NE(first.data, nullptr);
    EXPECT_EQ(QSize(first.width, first.height), QSize(800, 800));
    MemoryImageRequest second{};
    item.pushImage(shown.core(), &second);
    EXPECT_EQ(second.data, nullptr);
    EXPECT_EQ(item.drawCount(), 1);
    item.markStale();
    MemoryImageRequest third{};
    item.pushImage(shown.core(), &third);
    EXPECT_NE(third.data, nullptr);
    EXPECT_EQ(item.drawCount(), 2);
}

TEST_F(SimulateClockTest, HandsPointAtTheTime)
{
    const QTime time(3, 10, 30);
    EXPECT_DOUBLE_EQ(OvAnalogClockPainter::hourAngle(time), (3 + 10 / 60.0) * 30);
    EXPECT_DOUBLE_EQ(OvAnalogClockPainter::minuteAngle(time), (10 + 0.5) * 6);
    EXPECT_DOUBLE_EQ(OvAnalogClockPainter::secondAngle(time), 180);

    // The second hand (blue by default) points straight down at :30.
    OvSimulateClockMediaItem item(QStringLiteral("{sim}"));
    OvSimulateClockMediaItem::Look look;
    look.state = 0;
    item.applyClockInfo(look);
    const QImage picture = item.currentImage(nullptr, true).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(picture.size(), QSize(800, 800));
    EXPECT_EQ(picture.pixelColor(400, 700), QColor(0, 0, 255));
    EXPECT_EQ(qAlpha(picture.pixel(5, 5)), 0);
    // Three o'clock-ish: the hour hand (red) lies to the right of centre.
    EXPECT_EQ(picture.pixelColor(539, 412), QColor(255, 0, 0));
}
