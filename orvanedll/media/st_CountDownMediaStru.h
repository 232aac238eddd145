#pragma once
// The timer's parameter record: count-down or count-up, relative (from the
// start of play, for a length) or absolute (to or from a date), which units
// it shows in which style, what happens at the end, and its look.
#include "media/st_MediaInfoStru.h"
#include "media/st_TextLookStru.h"

#include <memory>

#include <QColor>
#include <QDateTime>
#include <QFont>

struct st_CountDownMediaStru : st_MediaInfoStru, st_TextLookStru
{
    st_CountDownMediaStru();

    static std::shared_ptr<st_MediaInfoStru> emptyRecord();

    void pack(OvDataPack pack) const override;
    void unpack(const OvDataPack &pack) override;

    QString requestedName;        // not packed
    qint64 _timingLength = 60;    // seconds
    QString _prefixStr;
    bool _bCountDown = true;
    QDateTime _strTargetDate;
    QDateTime _strBeginDate;
    int _modeIndex = 0;           // unit style 0, 1 or 2
    bool _bRelative = true;
    int _iNum = 60;
    int _iUnit = 0;
    int _endMode = 0;             // 0 stop at the end, 1 go on in red, else go on
    bool _bDayShow = false;
    bool _bHourShow = false;
    bool _bMinuteShow = false;
    bool _bSecShow = true;
    QString _dayStr;
    QString _hourStr;
    QString _minuStr;
    QString _secStr;
};
