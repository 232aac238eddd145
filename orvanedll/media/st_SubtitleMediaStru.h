#pragma once
// The parameters of a subtitle (scrolling text) item: text, font, colours,
// alignment, area, folding and scrolling.
#include "media/st_MediaInfoStru.h"

#include <QColor>
#include <QFont>

struct st_SubtitleMediaStru : st_MediaInfoStru
{
    st_SubtitleMediaStru();

    void pack(OvDataPack pack) const override;
    void unpack(const OvDataPack &pack) override;

    QString text;
    QFont font;
    QColor frontColor{255, 255, 255, 255};
    QColor bkColor{0, 0, 0, 0};
    int align = 1;       // Qt::AlignLeft
    int valign = 128;    // Qt::AlignVCenter
    int displayMode = 0;
    int areaWidth = 0;
    int areaHeight = 0;
    bool isCircleScreen = false;
    bool fold = false;
    int foldSize = 8192;
    int scrollSpeed = 1;
    int scrollDirection = 0;
    int scrollSpace = 0;
};
