#pragma once
// The saved form of a capture device item's format: the common record plus
// the input format, colour format, resolution ("W*H") and frame rate texts.
#include "media/st_MediaInfoStru.h"

struct st_DeviceMediaStru : st_MediaInfoStru
{
    void pack(OvDataPack pack) const override;
    void unpack(const OvDataPack &pack) override;

    QString inputFormat;
    QString colorFormat;
    QString resolusion;
    QString fps;
};
