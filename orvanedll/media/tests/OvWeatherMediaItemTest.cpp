// The weather item: the failure picture of a new item without a service,
// the sizes of its one-line and several-line pictures, settings from a pack
// that apply with the service's answer (a failed request answers with no
// texts), answers applied to the record as it is when they come, and
// pictures handed to the core only when new.
#include "MediaTestSupport.h"
#include "support/RecordingPlayer.h"
#include "WeatherTestServer.h"

#include "media/OvMediaTypeRegistry.h"
#include "media/OvParseWeatherData.h"
#include "media/OvWeatherMediaItem.h"

#include "interfaces/MemoryImageRequest.h"
#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

// Its own namespace: the program compiles its files in batches, where filledRecord names another file's helper too.
namespace WeatherMediaItemCases {

using namespace MediaTest;

namespace {

st_WeatherMediaStru filledRecord()
{
    st_WeatherMediaStru record;
    record.font = QFont(QStringLiteral("DejaVu Sans"), 20);
    record._strPlace = QStringLiteral("上海");
    record._strWeather = QStringLiteral("晴");
    record._strTemp = QStringLiteral("21");
    record._strWind = QStringLiteral("1级");
    record._strHumidity = QStringLiteral("60%");
    record._strPM25 = QStringLiteral("35");
    record._strWear = QStringLiteral("A rather long clothing advice for the day");
    record._preTemp = QStringLiteral("温度:");
    record._preWind = QStringLiteral("风力:");
    record._preHumidity = QStringLiteral("湿度:");
    record._prePM25 = QStringLiteral("PM2.5:");
    record._preWear = QStringLiteral("穿衣:");
    return record;
}

struct WeatherItemTest : ::testing::Test
{
    void SetUp() override
    {
        InvokerHelper::initOnLoad();
        OvVideoPlayerLoader::install(&loader);
        useAddress(QString());
    }
    void TearDown() override
    {
        useAddress(QString());
        OvVideoPlayerLoader::install(nullptr);
    }
    static void useAddress(const QString &address)
    {
        OvConfiger::instance()->setConfigValue(OvParseWeatherData::addressSetting, address);
    }
    RecordingPlayerLoader loader;
};

} // namespace

TEST_F(WeatherItemTest, NewItemWithoutAServiceShowsTheFailureText)
{
    OvWeatherMediaItem item(QStringLiteral("{weather}"));
    EXPECT_EQ(item.typeId(), QStringLiteral("ovmedia/weather"));
    QSignalSpy queried(&item, &OvWeatherMediaItem::weatherQueried);
    item.queryWeather();
    ASSERT_TRUE(queried.count() == 1 || queried.wait(10000));
    // No usable address is an answer without texts.
    EXPECT_TRUE(queried.at(0).at(0).toBool());
    EXPECT_EQ(QSize(item.record()->width, item.record()->height), QSize(1862, 528));
    const QImage picture = item.currentImage(nullptr, true).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(picture.size(), QSize(1862, 528));
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
    bool white = false;
    for (int y = 200; y < 330 && !white; ++y)
        for (int x = 0; x < picture.width() && !white; ++x)
            white = picture.pixel(x, y) == qRgba(255, 255, 255, 255);
    EXPECT_TRUE(white);
}

TEST_F(WeatherItemTest, PictureSizesByLayout)
{
    st_WeatherMediaStru record = filledRecord();
    const QFontMetrics metrics(record.font);
    const int line = metrics.height() + 20;

    QImage picture = OvWeatherMediaItem::drawPicture(record);
    EXPECT_EQ(record._iHeight, 6 * line);
    EXPECT_EQ(record._iWidth, metrics.horizontalAdvance(record._preWear + record._strWear) + 30);
    EXPECT_EQ(picture.size(), QSize(record._iWidth, record._iHeight));

    record._bWearShow = false;
    record._bPlaceShow = false;
    OvWeatherMediaItem::drawPicture(record);
    int widest = 0;
    for (const QString &text : {" " + record._strPlace + "：" + record._strWeather, " " + record._preWind + record._strWind,
                                " " + record._preTemp + record._strTemp + "℃",
                                " " + record._preHumidity + record._strHumidity, " " + record._prePM25 + "20"})
        widest = qMax(widest, metrics.horizontalAdvance(text) + 30);
    EXPECT_EQ(record._iWidth, widest);
    EXPECT_EQ(record._iHeight, 4 * line);

    record._bMultiLine = false;
    record._bPlaceShow = record._bWindShow = record._bHumidityShow = record._bPM25Show = false;
    record._bTempShow = true;
    picture = OvWeatherMediaItem::drawPicture(record);
    EXPECT_EQ(record._iWidth, metrics.horizontalAdvance(record._preTemp + record._strTemp + "℃  ") + 20);
    EXPECT_EQ(record._iHeight, metrics.height() + 20);
}

TEST_F(WeatherItemTest, PackAppliesWithTheServicesAnswer)
{
    ScriptedWeatherServer server;
    server.body = goodReply();
    useAddress(server.address());
    OvWeatherMediaItem item(QStringLiteral("{weather}"));
    RecordingFileItem shown(&item);
    QSignalSpy queried(&item, &OvWeatherMediaItem::weatherQueried);

    OvDataPack own;
    item.toPack(own);
    item.updateFromPack(throughXml(own));
    EXPECT_FALSE(item.isQuerying());

    st_WeatherMediaStru wanted = item.weatherRecord();
    wanted._color = QColor(255, 200, 0);
    OvDataPack changed;
    wanted.pack(changed);

    server.status = 200;
    item.updateFromPack(changed);
    ASSERT_TRUE(queried.wait(10000));
    EXPECT_TRUE(queried.last().at(0).toBool());
    EXPECT_EQ(item.weatherRecord()._color, QColor(255, 200, 0));
    EXPECT_EQ(item.weatherRecord()._strTemp, QStringLiteral("21"));
    EXPECT_EQ(shown.rect.sourceSize, QSize(item.record()->width, item.record()->height));

    // A failed request is an answer without texts: the new settings apply
    // and the picture turns to the failure text.
    wanted = item.weatherRecord();
    wanted._color = QColor(0, 100, 255);
    wanted.pack(changed);
    server.status = 500;
    item.updateFromPack(changed);
    ASSERT_TRUE(queried.wait(10000));
    EXPECT_TRUE(queried.last().at(0).toBool());
    EXPECT_EQ(item.weatherRecord()._color, QColor(0, 100, 255));
    EXPECT_EQ(item.weatherRecord()._strTemp, QString());
    EXPECT_EQ(item.weatherRecord()._strWind, QStringLiteral("2级"));
    EXPECT_EQ(QSize(item.record()->width, item.record()->height), QSize(1862, 528));
    EXPECT_EQ(shown.rect.sourceSize, QSize(1862, 528));

    // No answer in time: nothing changes.
    wanted._color = QColor(9, 9, 9);
    wanted.pack(changed);
    server.status = 200;
    server.answer = false;
    item.updateFromPack(changed);
    ASSERT_TRUE(queried.wait(20000));
    EXPECT_FALSE(queried.last().at(0).toBool());
    EXPECT_EQ(item.weatherRecord()._color, QColor(0, 100, 255));
}

TEST_F(WeatherItemTest, AnswerFillsTheRecordAsItIsWhenItComes)
{
    ScriptedWeatherServer server;
    server.body = goodReply();
    useAddress(server.address());
    OvWeatherMediaItem item(QStringLiteral("{weather}"));
    QSignalSpy queried(&item, &OvWeatherMediaItem::weatherQueried);

    // The hourly update leaves; the settings change before its answer.
    item.UpdateWeather();
    st_WeatherMediaStru changed = item.weatherRecord();
    changed._color = QColor(10, 20, 30);
    changed._bWindShow = false;
    item.setParams(changed);
    ASSERT_TRUE(queried.wait(10000));
    EXPECT_TRUE(queried.last().at(0).toBool());
    EXPECT_EQ(item.weatherRecord()._color, QColor(10, 20, 30));
    EXPECT_FALSE(item.weatherRecord()._bWindShow);
    EXPECT_EQ(item.weatherRecord()._strTemp, QStringLiteral("21"));

    // A place changed while the query was out: the old place's answer is
    // not applied to it.
    item.queryWeather();
    changed = item.weatherRecord();
    changed._strPlace = QStringLiteral("上海");
    changed._strTemp = QStringLiteral("kept");
    item.setParams(changed);
    ASSERT_TRUE(queried.wait(10000));
    EXPECT_FALSE(queried.last().at(0).toBool());
    EXPECT_EQ(item.weatherRecord()._strTemp, QStringLiteral("kept"));

    // Two settings changes in flight: only the later one applies.
    st_WeatherMediaStru first = item.weatherRecord(), second = first;
    first._color = QColor(1, 1, 1);
    second._color = QColor(2, 2, 2);
    OvDataPack firstPack, secondPack;
    first.pack(firstPack);
    second.pack(secondPack);
    item.updateFromPack(firstPack);
    item.updateFromPack(secondPack);
    ASSERT_TRUE(QTest::qWaitFor([&] { return queried.count() == 4; }, 10000));
    EXPECT_EQ(item.weatherRecord()._color, QColor(2, 2, 2));
    EXPECT_EQ(item.weatherRecord()._strTemp, QStringLiteral("21"));
    EXPECT_EQ(item.weatherRecord()._strPlace, QStringLiteral("上海"));
}

TEST_F(WeatherItemTest, DeletedWhileQueryingIsSafe)
{
    ScriptedWeatherServer server;
    server.answer = false;
    useAddress(server.address());
    auto item = std::make_unique<OvWeatherMediaItem>(QStringLiteral("{weather}"));
    item->queryWeather();
    EXPECT_TRUE(item->isQuerying());
    item.reset();
    QCoreApplication::processEvents();
    SUCCEED();
}

TEST_F(WeatherItemTest, CoreGetsAPictureOnlyWhenNew)
{
    OvWeatherMediaItem item(QStringLiteral("{weather}"));
    RecordingFileItem shown(&item);
    item.setInitState(IS_Ready);
    MemoryImageRequest first{};
    item.pushImage(shown.core(), &first);
    EXPECT_NE(first.data, nullptr);
    MemoryImageRequest second{};
    item.pushImage(shown.core(), &second);
    EXPECT_EQ(second.data, nullptr);
    item.setParams(filledRecord());
    MemoryImageRequest third{};
    item.pushImage(shown.core(), &third);
    ASSERT_NE(third.data, nullptr);
    EXPECT_EQ(QSize(third.width, third.height), QSize(item.record()->width, item.record()->height));
}

} // namespace WeatherMediaItemCases
