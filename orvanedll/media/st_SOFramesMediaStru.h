#pragma once
// The record of a picture sequence: a folder of numbered pictures (the
// record's path) played at a fixed frame rate.
#include "media/st_MediaInfoStru.h"

#include <memory>

struct st_SOFramesMediaStru : st_MediaInfoStru
{
    static constexpr int minFps = 1;
    static constexpr int maxFps = 60;

    void pack(OvDataPack pack) const override;
    void unpack(const OvDataPack &pack) override;
    static std::shared_ptr<st_MediaInfoStru> emptyRecord() { return std::make_shared<st_SOFramesMediaStru>(); }
    // Rates from packs and callers are kept to what the player plays.
    static int clampFps(int fps);

    int _iFps = 30;
};
