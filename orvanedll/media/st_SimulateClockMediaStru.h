#pragma once
// The simulated (analogue) clock's media record and its look: the font of
// the figures, the colours of hands, marks, background and text, a fixed
// text on the dial and a word of display option bits. The look record has no
// common media keys: it writes and reads only its own.
#include "media/st_MediaInfoStru.h"

#include <QColor>
#include <QFont>

struct st_SimulateClockMediaStru : st_MediaInfoStru
{
    struct _SimulateClockInfo
    {
        _SimulateClockInfo();
        _SimulateClockInfo(const _SimulateClockInfo &) = default;
        _SimulateClockInfo &operator=(const _SimulateClockInfo &) = default;
        virtual ~_SimulateClockInfo();

        virtual void pack(OvDataPack pack) const;
        virtual void unpack(const OvDataPack &pack);

        QFont font;
        QColor hourHandColor{255, 0, 0, 255};
        QColor minuteHandColor{0, 255, 0, 255};
        QColor secondHandColor{0, 0, 255, 255};
        QColor secondPointColor{0, 255, 0};
        QColor minutePointColor{255, 0, 0};
        QString fixedText;
        QColor backColor{0, 0, 0, 0};
        QColor fontColor{255, 255, 255};
        int state = 11;
    };

    _SimulateClockInfo info;
};
