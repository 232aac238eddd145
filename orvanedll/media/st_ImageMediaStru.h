#pragma once
// The picture item's record: the common record plus picture optimisation
// (whether the item plays its optimised copy, and the copy's target size).
#include "media/st_MediaInfoStru.h"

#include <memory>

struct st_ImageMediaStru : st_MediaInfoStru
{
    static constexpr int defaultOptWidth = 3840;
    static constexpr int defaultOptHeight = 2160;

    st_ImageMediaStru();

    static std::shared_ptr<st_MediaInfoStru> emptyRecord();

    void pack(OvDataPack pack) const override;
    void unpack(const OvDataPack &pack) override;

    bool bPictureOpt = false;
    int optWidth = defaultOptWidth;
    int optHeight = defaultOptHeight;
};
