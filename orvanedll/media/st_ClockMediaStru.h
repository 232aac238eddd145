#pragma once
// The digital clock's parameter record: which parts it shows (date, lunar
// date, time, weekday) in which formats, behind which prefix, in which font
// and colours, with a day and time offset, and the picture size that its
// text gives.
#include "media/st_MediaInfoStru.h"
#include "media/st_TextLookStru.h"

#include <memory>

#include <QColor>
#include <QFont>
#include <QTime>

struct st_ClockMediaStru : st_MediaInfoStru, st_TextLookStru
{
    st_ClockMediaStru();

    static std::shared_ptr<st_MediaInfoStru> emptyRecord();

    void pack(OvDataPack pack) const override;
    void unpack(const OvDataPack &pack) override;

    bool _bDate = true;
    bool _bTime = true;
    bool _bLunarDate = true;
    bool _bWeek = false;
    bool _bHalfDay = false;
    QString _fmtOfDate;
    QString _fmtOfTime = QStringLiteral("hh:mm:ss");
    QString _prefixStr;
    int _iDayDiff = 0;
    QTime _timeDiff{0, 0, 0};
    bool _bAdvance = true;   // true: the offsets are subtracted
};
