// The drawn kinds as media items: cabinet pattern, digital clock and timer
// made from their packs through the registry, applied settings, program
// files resized, and pictures read back through the memory-picture producer
// the player core calls (pushImage).
#include "DrawnItemsSupport.h"
#include "MediaTestSupport.h"
#include "support/RecordingPlayer.h"
#include "TimerFileItem.h"

#include "clock/OvSyncClock.h"
#include "media/OvBoxBodyMediaItem.h"
#include "media/OvClockPicture.h"
#include "media/OvCountDownMediaItem.h"
#include "media/OvCountDownPicture.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvNumClockMediaItem.h"
#include "media/OvProgramCountDownItem.h"

#include "interfaces/MemoryImageRequest.h"
#include "interfaces/PlayerTypes.h"
#include "invoker/InvokerHelper.h"

#include <QCoreApplication>
#include <QMutex>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace MediaTest;

namespace {

struct DrawnItemsTest : PlayerLoaderTest<>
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
    template <class Item>
    static std::unique_ptr<Item> fromPack(int type, const st_MediaInfoStru &record)
    {
        OvDataPack pack;
        record.pack(pack);
        OvMediaItemBase *made = OvMediaTypeRegistry::instance()->createFromPack(type, throughXml(pack));
        auto *item = dynamic_cast<Item *>(made);
        EXPECT_NE(item, nullptr);
        if (!item)
            delete made;
        return std::unique_ptr<Item>(item);
    }

    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>();
};

} // namespace

TEST_F(DrawnItemsTest, CabinetPatternMadeFromItsPackIsPulledAndResizesItsProgramFiles)
{
    EXPECT_NE(OvMediaTypeRegistry::instance()->emptyRecord(MT_BoxBody), nullptr);
    auto item = fromPack<OvBoxBodyMediaItem>(MT_BoxBody, checkerboard(320, 180));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->typeId(), QStringLiteral("ovmedia/boxbody"));
    EXPECT_EQ(item->safeId(), QStringLiteral("{box}"));
    EXPECT_EQ(QSize(item->record()->width, item->record()->height), QSize(320, 180));

    RecordingFileItem program(item.get());
    ASSERT_NE(program.core(), nullptr);
    EXPECT_TRUE(loader.recorder.made[0]->calls.contains(QStringLiteral("OpenMemoryImage(wall,320,180,1,0)")));
    const QImage picture = pull(*item, program.core());
    ASSERT_EQ(picture.size(), QSize(320, 180));
    EXPECT_EQ(picture.pixelColor(40, 40), QColor(255, 0, 0));   // cell (0, 0)
    EXPECT_EQ(picture.pixelColor(200, 40), QColor(0, 0, 255));  // cell (0, 1)
    EXPECT_EQ(picture.pixelColor(200, 130), QColor(255, 0, 0)); // cell (1, 1)

    // New settings: a new size for the program file and a new pattern.
    st_BoxBodyMediaStru wider = checkerboard(640, 360);
    wider.oddColor = QColor(0, 255, 0);
    item->applyBoxBodyInfo(wider);
    EXPECT_EQ(program.rect.sourceSize, QSize(640, 360));
    EXPECT_EQ(program.mediaSize, QSize(640, 360));
    const QImage applied = pull(*item, program.core());
    ASSERT_EQ(applied.size(), QSize(640, 360));
    EXPECT_EQ(applied.pixelColor(40, 40), QColor(0, 255, 0));
}

TEST_F(DrawnItemsTest, CabinetPatternUpdateFromItsOwnPackChangesNothingAndADifferentOneRenames)
{
    OvBoxBodyMediaItem item(QStringLiteral("{box}"));
    item.applyBoxBodyInfo(checkerboard(320, 180));
    ASSERT_FALSE(pull(item, nullptr).isNull());
    const int draws = item.drawCount();
    OvDataPack own;
    item.toPack(own);
    item.updateFromPack(throughStream(own));
    EXPECT_FALSE(pull(item, nullptr).isNull()); // the last pattern again
    EXPECT_EQ(item.drawCount(), draws);

    st_BoxBodyMediaStru changed = checkerboard(200, 100);   // a stored wall is at least 100 pixels a side
    changed.name = QStringLiteral("renamed");
    OvDataPack other;
    changed.pack(other);
    QSignalSpy renamed(&item, &OvMediaItemBase::nameChanged);
    item.updateFromPack(other);
    EXPECT_EQ(item.name(), QStringLiteral("renamed"));
    EXPECT_EQ(renamed.count(), 1);
    EXPECT_EQ(pull(item, nullptr).size(), QSize(200, 100));
    EXPECT_EQ(item.drawCount(), draws + 1);
}

TEST_F(DrawnItemsTest, NewClockShowsDateAndTimeInWhiteOnTransparentAndIsPulledAtItsTextSize)
{
    OvNumClockMediaItem clockItem(QStringLiteral("{clock}"));
    EXPECT_EQ(clockItem.typeId(), QStringLiteral("ovmedia/clock"));
    const st_ClockMediaStru &record = clockItem.clockRecord();
    EXPECT_EQ(clockItem.clockText(), QStringLiteral("2026年03月05日  14:07:09 "));
    const QSize size = OvClockPicture::clockSize(record, clockItem.clockText());
    EXPECT_EQ(QSize(record._iWidth, record._iHeight), size);
    EXPECT_EQ(QSize(clockItem.record()->width, clockItem.record()->height), size);

    RecordingFileItem program(&clockItem);
    const QImage picture = pull(clockItem, program.core());
    ASSERT_EQ(picture.size(), size);
    EXPECT_EQ(qAlpha(picture.pixel(1, 1)), 0);
    bool white = false;
    for (int y = 0; y < picture.height() && !white; ++y)
        for (int x = 0; x < picture.width() && !white; ++x)
            white = picture.pixel(x, y) == qRgba(255, 255, 255, 255);
    EXPECT_TRUE(white);
}

TEST_F(DrawnItemsTest, ClockSettingsResizeTheProgramFilesAndARecordRoundTripsThroughItsMaker)
{
    st_ClockMediaStru settings;
    settings.resourceid = QStringLiteral("{clock}");
    settings.name = QStringLiteral("lobby");
    settings._bDate = settings._bLunarDate = settings._bWeek = false;
    settings._bTime = true;
    settings._fmtOfTime = QStringLiteral("hh:mm");
    settings._prefixStr = QStringLiteral("Now ");
    settings._color = Qt::yellow;
    settings._bkgColor = Qt::black;
    auto item = fromPack<OvNumClockMediaItem>(MT_NumClock, settings);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->clockText(), QStringLiteral("Now 14:07 "));
    RecordingFileItem program(item.get());
    const QImage picture = pull(*item, program.core());
    EXPECT_EQ(picture.size(), QSize(item->clockRecord()._iWidth, item->clockRecord()._iHeight));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::black));

    settings._prefixStr = QStringLiteral("Time now ");
    item->applyClockInfo(settings);
    const QSize wider(item->clockRecord()._iWidth, item->clockRecord()._iHeight);
    EXPECT_EQ(program.rect.sourceSize, wider);
    EXPECT_TRUE(item->sizeChanged());
    // A record whose text keeps its width: no longer refitted.
    const st_ClockMediaStru same = item->clockRecord();
    item->applyClockInfo(same);
    EXPECT_FALSE(item->sizeChanged());

    OvDataPack own;
    item->toPack(own);
    QSignalSpy renamed(item.get(), &OvMediaItemBase::nameChanged);
    item->updateFromPack(throughXml(own));
    EXPECT_EQ(renamed.count(), 0);
    EXPECT_EQ(item->name(), QStringLiteral("lobby"));
}

TEST_F(DrawnItemsTest, ClockThatDoesNotDrawGivesTheCoreNothing)
{
    struct SilentClock : OvClockMediaItem
    {
        SilentClock() : OvClockMediaItem(QStringLiteral("{silent}")) {}
    } silent;
    MemoryImageRequest request{};
    request.width = 9;
    silent.pushImage(nullptr, &request);
    EXPECT_EQ(request.data, nullptr);
    EXPECT_EQ(request.width, 9);
}

TEST_F(DrawnItemsTest, EveryProgramTimerGetsItsOwnCoreAndCountAndSharersShowTheFirstUsersCount)
{
    OvCountDownMediaItem timer(QStringLiteral("{timer}"), 1);
    EXPECT_EQ(timer.typeId(), QStringLiteral("ovmedia/countdown"));
    EXPECT_EQ(timer.timerRecord()._prefixStr, QStringLiteral("倒计时"));
    EXPECT_TRUE(timer.name().startsWith(QStringLiteral("倒计时")));

    TimerFileItem first(&timer);
    TimerFileItem second(&timer);
    ASSERT_NE(first.core(), nullptr);
    EXPECT_NE(first.core(), second.core());
    EXPECT_EQ(first.stateNow().seconds, 60); // reset when the core was made

    OvTimerState stopped;
    stopped.stopped = true;
    stopped.seconds = 12;
    first.setState(stopped);
    const QImage picture = pull(timer, first.core());
    const st_CountDownMediaStru record = timer.timerRecord();
    EXPECT_EQ(picture.size(), OvCountDownPicture::drawTimerText(record, QStringLiteral("倒计时 60秒"), false).size());

    // A sharer of the first core object takes the first user's state.
    TimerFileItem sharer(&timer, first.core());
    ASSERT_EQ(sharer.core(), first.core());
    OvTimerState running;
    running.running = true;
    running.time = QDateTime::currentDateTime().addSecs(30);
    first.setState(running);
    timer.applyTimerInfo(record); // a new record: the next picture is drawn afresh
    ASSERT_FALSE(pull(timer, first.core()).isNull());
    EXPECT_EQ(sharer.stateNow().time, first.stateNow().time);
    EXPECT_TRUE(sharer.stateNow().running);

    // The queued size reaches the file items of that core object only.
    QCoreApplication::processEvents();
    EXPECT_EQ(first.rect.sourceSize, QSize(timer.timerRecord()._iWidth, timer.timerRecord()._iHeight));
}

TEST_F(DrawnItemsTest, CountThatGoesOnPastItsEndTurnsRed)
{
    OvCountDownMediaItem timer(QStringLiteral("{timer}"), 1);
    st_CountDownMediaStru record = timer.timerRecord();
    record._endMode = 1;
    timer.applyTimerInfo(record);
    TimerFileItem program(&timer);
    OvTimerState running;
    running.running = true;
    running.time = QDateTime::currentDateTime().addSecs(-5);
    program.setState(running);
    const QImage picture = pull(timer, program.core());
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(timer.endFlag(program.core()));
    bool red = false;
    for (int y = 0; y < picture.height() && !red; ++y)
        for (int x = 0; x < picture.width() && !red; ++x)
            red = picture.pixelColor(x, y) == OvCountDownPicture::endColor;
    EXPECT_TRUE(red);
}

TEST_F(DrawnItemsTest, TimerLoadedFromItsPackKeepsItsNameAndKindAndFailsWhenTheCoreCannotOpen)
{
    OvCountDownMediaItem saved(QStringLiteral("{up}"), 0);
    st_CountDownMediaStru record = saved.timerRecord();
    record.requestedName = QStringLiteral("Doors open");
    saved.applyTimerInfo(record);
    EXPECT_EQ(saved.name(), QStringLiteral("Doors open"));
    OvDataPack pack;
    saved.toPack(pack);

    std::unique_ptr<OvMediaItemBase> loaded(
        OvMediaTypeRegistry::instance()->createFromPack(MT_PositiveTime, throughXml(pack)));
    auto *timer = dynamic_cast<OvCountDownMediaItem *>(loaded.get());
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->name(), QStringLiteral("Doors open"));
    EXPECT_EQ(timer->typeId(), QStringLiteral("ovmedia/positivetime"));
    EXPECT_FALSE(timer->timerRecord()._bCountDown);

    OvDataPack own;
    timer->toPack(own);
    QSignalSpy renamed(timer, &OvMediaItemBase::nameChanged);
    timer->updateFromPack(own);
    EXPECT_EQ(renamed.count(), 0);

    // A file item that is not a program timer gets no picture.
    RecordingFileItem plain(timer);
    MemoryImageRequest request{};
    timer->pushImage(plain.core(), &request);
    EXPECT_EQ(request.data, nullptr);

    int failed = PS_OPEN_FAILED;
    timer->onCoreStateChanged(plain.core(), failed);
    EXPECT_EQ(timer->initState(), int(IS_Failed));
}
