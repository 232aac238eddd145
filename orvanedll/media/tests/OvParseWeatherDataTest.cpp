// The weather client against a local HTTP server that answers from a script:
// good replies fill the record; a failed request (error status, refused
// connection, no usable address) empties the texts the answer gives; broken
// XML keeps what came before the break; and only no answer in time leaves
// the record exactly as it was.
#include "MediaTestSupport.h"
#include "WeatherTestServer.h"

#include "media/OvCityKeyMap.h"
#include "media/OvParseWeatherData.h"
#include "media/OvWeatherReply.h"
#include "media/st_WeatherMediaStru.h"

#include "ovconfig/OvConfigLocations.h"
#include "ovconfig/OvConfiger.h"

#include <QSignalSpy>
#include <QTest>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace MediaTest;

namespace {

st_WeatherMediaStru earlierRecord()
{
    st_WeatherMediaStru record;
    record._strPlace = QStringLiteral("上海");
    record._strTemp = QStringLiteral("old temp");
    record._strWind = QStringLiteral("old wind");
    record._strWear = QStringLiteral("old wear");
    record._strPM25 = QStringLiteral("old pm");
    record._strHumidity = QStringLiteral("old humidity");
    record._strWeather = QStringLiteral("old weather");
    record.playTime = 5;
    return record;
}

QByteArray packBytes(const st_WeatherMediaStru &record)
{
    OvDataPack pack;
    record.pack(pack);
    return OvDataPack::toByteArray(pack) + QByteArray::number(record.playTime);
}

class WeatherClientTest : public ::testing::Test
{
protected:
    // Runs one update as every caller does and returns whether it succeeded.
    bool update(st_WeatherMediaStru &record, const QString &key = QStringLiteral("101020100"),
                int timeoutMs = OvParseWeatherData::defaultTimeoutMs, const QString &address = QString())
    {
        client = std::make_unique<OvParseWeatherData>(nullptr, key, record._strPlace,
                                                      address.isEmpty() ? server.address() : address, timeoutMs);
        QSignalSpy finished(client.get(), &OvParseWeatherData::finished);
        if (!finished.wait(20000))
            ADD_FAILURE() << "the client never finished";
        EXPECT_EQ(finished.count(), 1);
        EXPECT_TRUE(client->isFinished());
        return client->fillWeatherRecord(record);
    }

    ScriptedWeatherServer server;
    std::unique_ptr<OvParseWeatherData> client;
};

TEST_F(WeatherClientTest, GoodReplyFillsTheRecordButKeepsTheChosenPlace)
{
    server.body = goodReply();
    st_WeatherMediaStru record = earlierRecord();
    ASSERT_TRUE(update(record)) << client->errorText().toStdString();
    EXPECT_EQ(record._strPlace, "上海");
    EXPECT_EQ(record._strTemp, "21");
    EXPECT_EQ(record._strHumidity, "60%");
    EXPECT_EQ(record._strPM25, "35");
    EXPECT_EQ(record._strWind, "2级");      // the second of three
    EXPECT_EQ(record._strWeather, "多云");  // the second of two
    EXPECT_EQ(record._strWear, "穿薄外套");
    EXPECT_EQ(record.playTime, 60000);
    EXPECT_EQ(client->reply().city, "上海市");
}

TEST_F(WeatherClientTest, OneWindAndOneKindKeepTheEarlierTexts)
{
    server.body = "<resp><wendu>5</wendu><fengli>1级</fengli><type>晴</type></resp>";
    st_WeatherMediaStru record = earlierRecord();
    ASSERT_TRUE(update(record));
    EXPECT_EQ(record._strTemp, "5");
    EXPECT_EQ(record._strWind, "old wind");
    EXPECT_EQ(record._strWeather, "old weather");
    EXPECT_EQ(record._strWear, "");   // fewer than three details
}

TEST_F(WeatherClientTest, ReadingEndsAtTheIndexList)
{
    server.body = "<resp><shidu>50%</shidu><zhishus><detail>a</detail><detail>b</detail><detail>c</detail></zhishus>"
                  "<wendu>30</wendu><detail>d</detail></resp>";
    st_WeatherMediaStru record = earlierRecord();
    ASSERT_TRUE(update(record));
    EXPECT_EQ(record._strTemp, "");
    EXPECT_EQ(record._strHumidity, "50%");
    EXPECT_EQ(record._strWear, "c");
    EXPECT_EQ(client->reply().details.size(), 4);
}

// What a failed request leaves: the chosen place, no temperature, PM2.5,
// humidity or advice, and the earlier wind and weather kind.
void expectEmptiedAnswer(const st_WeatherMediaStru &record)
{
    EXPECT_EQ(record._strPlace, "上海");
    EXPECT_EQ(record._strTemp, "");
    EXPECT_EQ(record._strPM25, "");
    EXPECT_EQ(record._strHumidity, "");
    EXPECT_EQ(record._strWear, "");
    EXPECT_EQ(record._strWind, "old wind");
    EXPECT_EQ(record._strWeather, "old weather");
    EXPECT_EQ(record.playTime, 60000);
}

TEST_F(WeatherClientTest, FailedRequestsEmptyTheAnsweredTexts)
{
    struct Case
    {
        const char *name;
        int status;
        QByteArray body;
        const char *error;
    };
    const Case cases[] = {
        {"server error", 500, goodReply(), "HTTP status 500"},
        {"not found", 404, goodReply(), "404"},
        {"empty body", 200, "", "not well-formed"},
        {"oversized body", 200, QByteArray(OvWeatherReply::maxBodyBytes + 10, ' '), "larger than"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.status = c.status;
        server.body = c.body;
        st_WeatherMediaStru record = earlierRecord();
        EXPECT_TRUE(update(record, QStringLiteral("101020100"), 10000));
        EXPECT_FALSE(client->succeeded());
        EXPECT_TRUE(client->answered());
        EXPECT_TRUE(client->errorText().contains(QLatin1String(c.error))) << client->errorText().toStdString();
        expectEmptiedAnswer(record);
    }
}

TEST_F(WeatherClientTest, BrokenXmlKeepsWhatCameBeforeTheBreak)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        const char *temp;
        const char *humidity;
        const char *wind;
    };
    const Case cases[] = {
        {"cut short", "<resp><wendu>9</wendu><shidu>", "9", "", "old wind"},
        {"mismatched end tag", "<resp><wendu>9</wendu><fengli>1</fengli><fengli>2</fengli><shidu>5%</pm25>", "9", "",
         "2"},
        {"broken inside the first text", "<resp><wendu>9</shidu></resp>", "", "", "old wind"},
        {"junk after the texts", "<resp><shidu>7%</shidu><wendu>3</wendu></resp><<", "3", "7%", "old wind"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.body = c.body;
        st_WeatherMediaStru record = earlierRecord();
        EXPECT_TRUE(update(record));
        EXPECT_FALSE(client->succeeded());
        EXPECT_TRUE(client->errorText().contains(QLatin1String("not well-formed")));
        EXPECT_EQ(record._strTemp, c.temp);
        EXPECT_EQ(record._strHumidity, c.humidity);
        EXPECT_EQ(record._strWind, c.wind);
        EXPECT_EQ(record._strPM25, "");
        EXPECT_EQ(record._strWear, "");
        EXPECT_EQ(record._strWeather, "old weather");
    }
}

TEST_F(WeatherClientTest, NoAnswerInTimeLeavesTheRecordUntouched)
{
    server.answer = false;
    st_WeatherMediaStru record = earlierRecord();
    const QByteArray before = packBytes(record);
    EXPECT_FALSE(update(record, QStringLiteral("101020100"), 300));
    EXPECT_FALSE(client->answered());
    EXPECT_TRUE(client->errorText().contains(QLatin1String("no answer within 300 ms")));
    EXPECT_EQ(packBytes(record), before);
}

TEST_F(WeatherClientTest, RefusedConnectionAndUnusableAddressAnswerWithNothing)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QString refused = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
    closed.close();
    st_WeatherMediaStru record = earlierRecord();
    EXPECT_TRUE(update(record, QStringLiteral("1"), 10000, refused));
    expectEmptiedAnswer(record);
    record = earlierRecord();
    EXPECT_TRUE(update(record, QStringLiteral("1"), 10000, QStringLiteral("ftp://127.0.0.1/")));
    EXPECT_TRUE(client->errorText().contains(QLatin1String("not an http or https address")));
    expectEmptiedAnswer(record);
    EXPECT_TRUE(server.requestLines.isEmpty());
}

TEST(WeatherServiceAddress, IsASettingWithADefault)
{
    // A store of its own: the process-wide one must not send tests to the
    // default service.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    OvConfiger settings(OvConfigLocations::underRoot(root.path()));
    EXPECT_EQ(settings.stringValue(OvParseWeatherData::addressSetting), QString());
    // As the application does when it is ready.
    OvParseWeatherData::registerAddressSetting(&settings);
    EXPECT_EQ(settings.stringValue(OvParseWeatherData::addressSetting), OvParseWeatherData::defaultAddress);
    EXPECT_TRUE(OvParseWeatherData::requestUrl(OvParseWeatherData::defaultAddress, QStringLiteral("101010100")).isValid());
    settings.setConfigValue(OvParseWeatherData::addressSetting, QStringLiteral("http://127.0.0.1:9/"));
    EXPECT_EQ(settings.stringValue(OvParseWeatherData::addressSetting), "http://127.0.0.1:9/");
    settings.removeConfigValue(OvParseWeatherData::addressSetting);
    EXPECT_EQ(settings.stringValue(OvParseWeatherData::addressSetting), OvParseWeatherData::defaultAddress);
}

TEST_F(WeatherClientTest, TheKeyIsEncodedWholeIntoTheQuery)
{
    server.body = goodReply();
    st_WeatherMediaStru record = earlierRecord();
    ASSERT_TRUE(update(record, QStringLiteral("1&x=2 +/%#北")));
    ASSERT_EQ(server.requestLines.size(), 1);
    EXPECT_EQ(server.requestLines.first(),
              "GET /weather/WeatherApi?citykey=1%26x%3D2%20%2B%2F%25%23%E5%8C%97 HTTP/1.1");
}

TEST_F(WeatherClientTest, DeletingTheClientAbandonsAnUnansweredRequest)
{
    server.answer = false;
    auto *abandoned = new OvParseWeatherData(nullptr, QStringLiteral("1"), QStringLiteral("x"), server.address());
    QSignalSpy finished(abandoned, &OvParseWeatherData::finished);
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.requestLines.size() == 1; }, 20000));
    delete abandoned;
    QCoreApplication::processEvents();
    EXPECT_EQ(finished.count(), 0);
}

TEST(WeatherRequestUrl, AddressesAndKeys)
{
    struct Case
    {
        const char *address;
        const char *url;   // empty: refused
    };
    const Case cases[] = {
        {"http://weather.example:8080", "http://weather.example:8080/WeatherApi?citykey=k"},
        {"https://weather.example/api/", "https://weather.example/api/WeatherApi?citykey=k"},
        {"HTTPS://weather.example/api", "https://weather.example/api/WeatherApi?citykey=k"},
        {"", ""},
        {"weather.example", ""},
        {"file:///etc/passwd", ""},
        {"ftp://weather.example/", ""},
        {"http://weather.example/?a=b", ""},
        {"http://user:secret@weather.example/", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address);
        QString error;
        const QUrl url = OvParseWeatherData::requestUrl(QString::fromUtf8(c.address), QStringLiteral("k"), &error);
        EXPECT_EQ(url.toString(QUrl::FullyEncoded), QString::fromUtf8(c.url));
        EXPECT_EQ(error.isEmpty(), url.isValid());
    }
}

TEST(WeatherReply, RefusesOversizedBodiesAndBoundsLists)
{
    OvWeatherReply big;
    EXPECT_FALSE(big.parse(QByteArray(OvWeatherReply::maxBodyBytes + 1, ' ')));
    QByteArray many = "<resp>";
    for (int i = 0; i < 200; ++i)
        many += "<fengli>" + QByteArray(1000, 'w') + "</fengli>";
    many += "</resp>";
    OvWeatherReply bounded;
    ASSERT_TRUE(bounded.parse(many));
    EXPECT_EQ(bounded.winds.size(), OvWeatherReply::maxListEntries);
    EXPECT_EQ(bounded.winds.first().size(), OvWeatherReply::maxTextLength);
}

TEST(CityKeyMap, FirstKeyOfANameWins)
{
    const OvCityKeyMap cities = OvCityKeyMap::fromText(
        QStringLiteral("\"1\":\"甲\",\"2\":\"乙\",\"3\":\"甲\",no colon here,\"4\":\"\""));
    EXPECT_EQ(cities.keyOf(QStringLiteral("甲")), "1");
    EXPECT_EQ(cities.keyOf(QStringLiteral("乙")), "2");
    EXPECT_EQ(cities.keyOf(QStringLiteral("丙")), "");
    EXPECT_EQ(cities.size(), 2);
    const OvCityKeyMap shipped;
    EXPECT_EQ(shipped.keyOf(QStringLiteral("北京")), "101010100");
    EXPECT_EQ(shipped.keyOf(QStringLiteral("上海")), "101020100");
}

TEST(WeatherRecord, DefaultsAndStoredForms)
{
    const st_WeatherMediaStru defaults;
    EXPECT_EQ(defaults._iWidth, 400);
    EXPECT_EQ(defaults._iHeight, 600);
    EXPECT_TRUE(defaults._bMultiLine);
    EXPECT_EQ(defaults._strPlace, "北京");
    EXPECT_EQ(defaults._preWear, "穿衣指数：");
    EXPECT_EQ(defaults.playTime, 60000);
    st_WeatherMediaStru changed = earlierRecord();
    changed._bMultiLine = false;
    changed._bWindShow = false;
    changed._iWidth = 123;
    changed._color = QColor(1, 2, 3, 4);
    for (auto through : {&throughXml, &throughStream}) {
        OvDataPack pack;
        changed.pack(pack);
        st_WeatherMediaStru read;
        read.unpack(through(pack));
        read.playTime = changed.playTime;   // not packed
        OvDataPack again;
        read.pack(again);
        for (const QString &key : keysOf(pack))
            EXPECT_EQ(again.value(key).toString(), pack.value(key).toString()) << key.toStdString();
        EXPECT_FALSE(read._bMultiLine);
        EXPECT_FALSE(read._bWindShow);
        EXPECT_TRUE(read._bPlaceShow);
        EXPECT_EQ(read._color, QColor(1, 2, 3, 4));
    }
    OvDataPack pack;
    changed.pack(pack);
    EXPECT_EQ(keysOf(pack).mid(16),
              QStringList({"font", "_color", "_bkgColor", "_iWidth", "_iHeight", "_bMultiLine", "_bPlaceShow",
                           "_bTempShow", "_bWindShow", "_bWearShow", "_bPM25Show", "_bHumidityShow", "_strWeather",
                           "_strPlace", "_strTemp", "_strWind", "_strPM25", "_strHumidity", "_strWear", "_preTemp",
                           "_preWind", "_preWear", "_prePM25", "_preHumidity"}));
}

}
