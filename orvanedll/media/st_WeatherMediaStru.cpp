#include "media/st_WeatherMediaStru.h"

#include "media/E_MediaType.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvRecordText.h"

#include <QCoreApplication>

using namespace OvRecordText;

namespace {
QString weatherText(const char *text)
{
    return QCoreApplication::translate("st_WeatherMediaStru", text);
}
}

st_WeatherMediaStru::st_WeatherMediaStru()
    : st_TextLookStru(400, 600, true)
    , _strPlace(weatherText("北京"))
    , _preTemp(weatherText("温度："))
    , _preWind(weatherText("风力："))
    , _preWear(weatherText("穿衣指数："))
    , _prePM25(weatherText("PM2.5："))
    , _preHumidity(weatherText("湿度："))
{
}

void st_WeatherMediaStru::pack(OvDataPack pack) const
{
    st_MediaInfoStru::pack(pack);
    OvOrderedMap table;
    packLook(table);
    table.insert(QStringLiteral("_bPlaceShow"), _bPlaceShow);
    table.insert(QStringLiteral("_bTempShow"), _bTempShow);
    table.insert(QStringLiteral("_bWindShow"), _bWindShow);
    table.insert(QStringLiteral("_bWearShow"), _bWearShow);
    table.insert(QStringLiteral("_bPM25Show"), _bPM25Show);
    table.insert(QStringLiteral("_bHumidityShow"), _bHumidityShow);
    table.insert(QStringLiteral("_strWeather"), _strWeather);
    table.insert(QStringLiteral("_strPlace"), _strPlace);
    table.insert(QStringLiteral("_strTemp"), _strTemp);
    table.insert(QStringLiteral("_strWind"), _strWind);
    table.insert(QStringLiteral("_strPM25"), _strPM25);
    table.insert(QStringLiteral("_strHumidity"), _strHumidity);
    table.insert(QStringLiteral("_strWear"), _strWear);
    table.insert(QStringLiteral("_preTemp"), _preTemp);
    table.insert(QStringLiteral("_preWind"), _preWind);
    table.insert(QStringLiteral("_preWear"), _preWear);
    table.insert(QStringLiteral("_prePM25"), _prePM25);
    table.insert(QStringLiteral("_preHumidity"), _preHumidity);
    pack.setValues(table);
}

void st_WeatherMediaStru::unpack(const OvDataPack &pack)
{
    st_MediaInfoStru::unpack(pack);
    const auto read = [&pack](const QString &key) { return pack.value(key); };
    unpackLook(pack);
    _bPlaceShow = read(QStringLiteral("_bPlaceShow")).toBool();
    _bTempShow = read(QStringLiteral("_bTempShow")).toBool();
    _bWindShow = read(QStringLiteral("_bWindShow")).toBool();
    _bWearShow = read(QStringLiteral("_bWearShow")).toBool();
    _bPM25Show = read(QStringLiteral("_bPM25Show")).toBool();
    _bHumidityShow = read(QStringLiteral("_bHumidityShow")).toBool();
    _strWeather = read(QStringLiteral("_strWeather")).toString();
    _strPlace = read(QStringLiteral("_strPlace")).toString();
    _strTemp = read(QStringLiteral("_strTemp")).toString();
    _strWind = read(QStringLiteral("_strWind")).toString();
    _strPM25 = read(QStringLiteral("_strPM25")).toString();
    _strHumidity = read(QStringLiteral("_strHumidity")).toString();
    _strWear = read(QStringLiteral("_strWear")).toString();
    _preTemp = read(QStringLiteral("_preTemp")).toString();
    _preWind = read(QStringLiteral("_preWind")).toString();
    _preWear = read(QStringLiteral("_preWear")).toString();
    _prePM25 = read(QStringLiteral("_prePM25")).toString();
    _preHumidity = read(QStringLiteral("_preHumidity")).toString();
}

static const OvMediaTypeRegistration weatherRecordMaker(MT_Weather,
                                                        [] { return std::make_shared<st_WeatherMediaStru>(); });
