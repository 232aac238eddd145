#pragma once
// The record of a screen capture: the monitor, whether all of it is taken,
// and the captured region's corners in screen pixels.
#include "media/st_MediaInfoStru.h"

#include <QRect>

#include <cstdint>
#include <memory>

struct st_ScreenShotMediaStru : st_MediaInfoStru
{
    void pack(OvDataPack pack) const override;
    void unpack(const OvDataPack &pack) override;
    static std::shared_ptr<st_MediaInfoStru> emptyRecord() { return std::make_shared<st_ScreenShotMediaStru>(); }

    // A region text "left,top,right,bottom" as the region picker sends it:
    // normalised (a right edge left of the left one swaps them); a text of
    // another form, or corners beyond any desktop, give the empty region.
    void setRegionText(const QString &text);

    // The region as a rectangle (x1, y1) to (x2, y2), exclusive.
    QRect regionRect() const { return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)); }

    uintptr_t window = 0; // not packed
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    int screenIndex = 0;
    bool fullScreen = true;
};
