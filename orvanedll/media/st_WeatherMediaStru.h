#pragma once
// The weather item's parameter record: the look of its picture, which parts
// it shows with their fixed prefixes, and the texts the weather service gave
// at the last good update.
#include "media/st_MediaInfoStru.h"
#include "media/st_TextLookStru.h"

#include <QColor>
#include <QFont>

struct st_WeatherMediaStru : st_MediaInfoStru, st_TextLookStru
{
    st_WeatherMediaStru();

    void pack(OvDataPack pack) const override;
    void unpack(const OvDataPack &pack) override;

    QString _strPlace;
    QString _strTemp;
    QString _strWind;
    QString _strWear;
    QString _strPM25;
    QString _strHumidity;
    QString _strWeather;
    QString _preTemp;
    QString _preWind;
    QString _preWear;
    QString _prePM25;
    QString _preHumidity;
    bool _bPlaceShow = true;
    bool _bTempShow = true;
    bool _bWindShow = true;
    bool _bWearShow = true;
    bool _bPM25Show = true;
    bool _bHumidityShow = true;
    qint64 playTime = 60000;   // milliseconds; not packed
};
