// The weather page: city lists by key range on a small key list, a missing
// capital counting from 0, an unknown place choosing province 0, the font
// sizes, what OK writes, the pack without its duration, and Apply against a
// local weather service: it does not wait, applies only a good answer to an
// item that still exists, and refuses a place without a key.
#include "features/creation/OvWeatherDlg.h"
#include "features/creation/OvWeatherPlaces.h"
#include "media/OvWeatherMediaItem.h"
#include "media/st_WeatherMediaStru.h"
#include "media/tests/WeatherTestServer.h"

#include "ovconfig/OvConfiger.h"
#include "support/OvDialogAutoAnswer.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

namespace WeatherDlgTest {

template <class T>
T *child(QWidget *page, const char *name)
{
    T *found = page->findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QStringList items(QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

// Beijing's capital is present here; the Shanghai list counts up to Tianjin.
const QString keyList = QStringLiteral(
    "\"101010100\":\"北京\",\"101010200\":\"海淀\",\"101010300\":\"朝阳\",\"101020100\":\"上海\","
    "\"101020200\":\"闵行\",\"101030100\":\"天津\",\"101010400\":\"海淀\",\"no colon here\","
    "\"101040100\":\"重庆\",\"101050101\":\"哈尔滨\",\"101045000\":\"万州\"");

TEST(WeatherPlaces, CitiesLieBetweenTheirCapitalsKeys)
{
    const OvWeatherPlaces places(OvCityKeyMap::fromText(keyList));
    EXPECT_EQ(OvWeatherPlaces::provinces().size(), 31);
    EXPECT_EQ(OvWeatherPlaces::capitals().size(), 32);
    EXPECT_EQ(OvWeatherPlaces::provinces().value(30), QStringLiteral("海南"));
    EXPECT_EQ(OvWeatherPlaces::capitals().value(31), QStringLiteral("香港"));
    struct Case { int province; QStringList cities; };
    const Case cases[] = {
        {0, {QStringLiteral("北京"), QStringLiteral("朝阳"), QStringLiteral("海淀")}},
        {1, {QStringLiteral("上海"), QStringLiteral("闵行")}},
        {2, {QStringLiteral("天津")}},
        {3, {QStringLiteral("万州"), QStringLiteral("重庆")}},
        // 哈尔滨 is listed but 长春 is not: the range ends at 0 and is empty.
        {4, {}},
        {-1, {}},
        {31, {}},
    };
    for (const Case &c : cases) {
        QStringList expected = c.cities;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(places.citiesOf(c.province), expected) << c.province;
    }
    EXPECT_EQ(places.provinceOf(QStringLiteral("闵行")), 1);
    EXPECT_EQ(places.provinceOf(QStringLiteral("亚特兰蒂斯")), 0);
}

TEST(WeatherPlaces, AMissingCapitalCountsFromZero)
{
    // No 北京: province 0 takes every city below Shanghai's key.
    const OvWeatherPlaces places(OvCityKeyMap::fromText(QStringLiteral(
        "\"5\":\"小镇\",\"101010200\":\"海淀\",\"101020100\":\"上海\",\"101020200\":\"闵行\",\"101030100\":\"天津\"")));
    EXPECT_EQ(places.citiesOf(0), (QStringList{QStringLiteral("小镇"), QStringLiteral("海淀")}));
    EXPECT_EQ(places.citiesOf(1), (QStringList{QStringLiteral("上海"), QStringLiteral("闵行")}));
}

TEST(WeatherPlaces, TheShippedListGivesBeijingItsCities)
{
    const OvWeatherPlaces places{OvCityKeyMap()};
    EXPECT_TRUE(places.citiesOf(0).contains(QStringLiteral("北京")));
    EXPECT_TRUE(places.citiesOf(1).contains(QStringLiteral("上海")));
}

struct WeatherPage : ::testing::Test
{
    void SetUp() override { useAddress(QString()); }
    void TearDown() override { useAddress(QString()); }
    static void useAddress(const QString &address)
    {
        OvConfiger::instance()->setConfigValue(OvParseWeatherData::addressSetting, address);
    }
    static st_WeatherMediaStru place(const QString &name)
    {
        st_WeatherMediaStru record;
        record._strPlace = name;
        record.font = QFont(QStringLiteral("DejaVu Sans"), 24);
        record._color = QColor(10, 20, 30);
        record._bkgColor = QColor(40, 50, 60, 70);
        return record;
    }
};

TEST_F(WeatherPage, ANewPageListsTheProvincesAndChoosesBeijing)
{
    OvWeatherDlg page(OvCityKeyMap::fromText(keyList), nullptr);
    EXPECT_EQ(items(child<QComboBox>(&page, "ProviceBox")), OvWeatherPlaces::provinces());
    EXPECT_EQ(child<QComboBox>(&page, "CityBox")->currentText(), QStringLiteral("北京"));
    EXPECT_EQ(items(child<QComboBox>(&page, "CityBox")).size(), 3);
    child<QComboBox>(&page, "ProviceBox")->setCurrentIndex(1);
    EXPECT_EQ(items(child<QComboBox>(&page, "CityBox")), (QStringList{QStringLiteral("上海"), QStringLiteral("闵行")}));
}

TEST_F(WeatherPage, SetParamSelectsThePlacesProvinceOrProvinceZero)
{
    OvWeatherMediaItem item(QStringLiteral("{weather-place}"));
    item.setParams(place(QStringLiteral("闵行")));
    OvWeatherDlg page(OvCityKeyMap::fromText(keyList), nullptr);
    page.setParam(&item);
    EXPECT_EQ(child<QComboBox>(&page, "ProviceBox")->currentIndex(), 1);
    EXPECT_EQ(child<QComboBox>(&page, "CityBox")->currentText(), QStringLiteral("闵行"));

    item.setParams(place(QStringLiteral("亚特兰蒂斯")));
    OvWeatherDlg unknown(OvCityKeyMap::fromText(keyList), nullptr);
    child<QComboBox>(&unknown, "ProviceBox")->setCurrentIndex(3);
    unknown.setParam(&item);
    EXPECT_EQ(child<QComboBox>(&unknown, "ProviceBox")->currentIndex(), 0);
    EXPECT_EQ(child<QComboBox>(&unknown, "CityBox")->currentText(), QStringLiteral("北京"));
}

TEST_F(WeatherPage, FontSizesAreHeldToAHundredInTheFormatAndTenInTheRecord)
{
    OvWeatherMediaItem item(QStringLiteral("{weather-size}"));
    item.setParams(place(QStringLiteral("北京")));
    OvWeatherDlg page(OvCityKeyMap::fromText(keyList), nullptr);
    page.setParam(&item);
    EXPECT_EQ(page.textFormat().font().pointSize(), 24);
    struct Case { const char *typed; int format; int record; };
    for (const Case &c : {Case{"300", 100, 100}, Case{"5", 5, 10}, Case{"55", 55, 55}}) {
        child<QComboBox>(&page, "cbFontSize")->setEditText(QLatin1String(c.typed));
        EXPECT_EQ(page.textFormat().font().pointSize(), c.format) << c.typed;
        st_WeatherMediaStru out;
        page.getParam(&out);
        EXPECT_EQ(out.font.pointSize(), c.record) << c.typed;
    }
    child<QComboBox>(&page, "fontComboBox")->setCurrentText(QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(page.textFormat().font().pointSize(), 55) << "a family keeps the size";
}

TEST_F(WeatherPage, OkWritesTheEditedFieldsAndLeavesTheFetchedOnes)
{
    OvWeatherMediaItem item(QStringLiteral("{weather-ok}"));
    item.setParams(place(QStringLiteral("海淀")));
    OvWeatherDlg page(OvCityKeyMap::fromText(keyList), nullptr);
    page.setParam(&item);
    child<QAbstractButton>(&page, "MorecheckBox")->setChecked(true);
    child<QAbstractButton>(&page, "chWind")->setChecked(false);
    child<QLineEdit>(&page, "TempEdit")->setText(QStringLiteral("  气温： "));
    st_WeatherMediaStru out;
    out._strTemp = QStringLiteral("kept");
    out._iWidth = 123;
    page.getParam(&out);
    EXPECT_FALSE(out._bMultiLine);
    EXPECT_FALSE(out._bWindShow);
    EXPECT_TRUE(out._bTempShow);
    EXPECT_EQ(out._preTemp, QStringLiteral("气温："));
    EXPECT_EQ(out._strPlace, QStringLiteral("海淀"));
    EXPECT_EQ(out._color, QColor(10, 20, 30));
    EXPECT_EQ(out._bkgColor, QColor(40, 50, 60, 70));
    EXPECT_EQ(out._strTemp, QStringLiteral("kept"));
    EXPECT_EQ(out._iWidth, 123);
    page.getParam(nullptr);
}

TEST_F(WeatherPage, ThePackKeepsEveryPackedFieldButNotTheDuration)
{
    st_WeatherMediaStru record = place(QStringLiteral("上海"));
    record._strWeather = QStringLiteral("晴");
    record._strWear = QStringLiteral("穿薄外套");
    record._strWind = QStringLiteral("2级");
    record._bPM25Show = false;
    record.playTime = 1234;
    OvDataPack pack;
    record.pack(pack);
    st_WeatherMediaStru read;
    read.playTime = 777;
    read.unpack(pack);
    EXPECT_EQ(read._strWeather, QStringLiteral("晴"));
    EXPECT_EQ(read._strWear, QStringLiteral("穿薄外套"));
    EXPECT_EQ(read._strWind, QStringLiteral("2级"));
    EXPECT_EQ(read._strPlace, QStringLiteral("上海"));
    EXPECT_FALSE(read._bPM25Show);
    EXPECT_EQ(read._bkgColor, QColor(40, 50, 60, 70));
    EXPECT_EQ(read.font.pointSize(), 24);
    EXPECT_EQ(read.playTime, 777) << "the duration is not packed";
}

TEST_F(WeatherPage, ApplyDoesNotWaitAndAppliesTheAnswerToTheItem)
{
    MediaTest::ScriptedWeatherServer server;
    server.body = MediaTest::goodReply();
    OvWeatherMediaItem item(QStringLiteral("{weather-apply}"));
    item.setParams(place(QStringLiteral("上海")));
    useAddress(server.address());
    OvWeatherDlg page(OvCityKeyMap::fromText(keyList), nullptr);
    page.setParam(&item);
    QSignalSpy ended(&page, &OvWeatherDlg::applyFinished);
    page.onApply();
    ASSERT_NE(page.pendingRequest(), nullptr) << "Apply returns before the answer";
    EXPECT_TRUE(item.weatherRecord()._strTemp.isEmpty());
    page.onApply();
    ASSERT_TRUE(ended.wait(5000));
    EXPECT_EQ(ended.size(), 1) << "a second Apply while one runs is not sent";
    EXPECT_TRUE(ended.at(0).at(0).toBool());
    EXPECT_EQ(server.requestLines.size(), 1);
    EXPECT_TRUE(server.requestLines.value(0).contains("citykey=101020100"));
    const st_WeatherMediaStru applied = item.weatherRecord();
    EXPECT_EQ(applied._strTemp, QStringLiteral("21"));
    EXPECT_EQ(applied._strPlace, QStringLiteral("上海"));
    EXPECT_EQ(applied.playTime, 60000);
    EXPECT_EQ(page.pendingRequest(), nullptr);
}

TEST_F(WeatherPage, AFailedAnswerOrAGoneItemChangesNothing)
{
    MediaTest::ScriptedWeatherServer server;
    server.status = 500;
    server.body = MediaTest::goodReply();
    auto item = std::make_unique<OvWeatherMediaItem>(QStringLiteral("{weather-fail}"));
    item->setParams(place(QStringLiteral("上海")));
    useAddress(server.address());
    OvWeatherDlg page(OvCityKeyMap::fromText(keyList), nullptr);
    page.setParam(item.get());
    QSignalSpy ended(&page, &OvWeatherDlg::applyFinished);
    page.onApply();
    ASSERT_TRUE(ended.wait(5000));
    EXPECT_FALSE(ended.at(0).at(0).toBool());
    EXPECT_TRUE(item->weatherRecord()._strTemp.isEmpty());

    server.status = 200;
    server.answer = false;
    page.onApply();
    item.reset();
    server.answer = true;
    ASSERT_TRUE(ended.wait(5000)) << "the client's time limit ends the request";
    EXPECT_FALSE(ended.at(1).at(0).toBool());
}

TEST_F(WeatherPage, APlaceWithoutAKeyIsRefusedAndNothingIsSent)
{
    MediaTest::ScriptedWeatherServer server;
    server.body = MediaTest::goodReply();
    OvWeatherMediaItem item(QStringLiteral("{weather-nokey}"));
    item.setParams(place(QStringLiteral("北京")));
    useAddress(server.address());
    // A key list without Beijing's key: the chosen place has none.
    OvWeatherDlg page(OvCityKeyMap::fromText(QStringLiteral("\"101020100\":\"上海\"")), nullptr);
    page.setParam(&item);
    child<QComboBox>(&page, "CityBox")->addItem(QStringLiteral("北京"));
    child<QComboBox>(&page, "CityBox")->setCurrentText(QStringLiteral("北京"));
    QStringList shown;
    OvDialogAutoAnswer answers;
    answers.run([&shown](QWidget *box) {
        for (QLabel *label : box->findChildren<QLabel *>())
            if (label->isVisible() && !label->text().isEmpty())
                shown.append(label->text());
        OvDialogAutoAnswer::sendKey(box, Qt::Key_Return);
    });
    QSignalSpy ended(&page, &OvWeatherDlg::applyFinished);
    page.onApply();
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_TRUE(shown.contains(QStringLiteral("地点输入有误！"))) << shown.join('|').toStdString();
    ASSERT_EQ(ended.size(), 1);
    EXPECT_FALSE(ended.at(0).at(0).toBool());
    EXPECT_EQ(page.pendingRequest(), nullptr);
    QTest::qWait(50);
    EXPECT_TRUE(server.requestLines.isEmpty());
}

} // namespace WeatherDlgTest
