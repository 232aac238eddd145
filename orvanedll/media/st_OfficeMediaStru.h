#pragma once
// The record of the office kinds (presentations, Word documents, PDF and
// spreadsheets): automatic page turning, inverted colours and the page-number
// offset of presentations, besides the common keys.
#include "media/st_MediaInfoStru.h"

#include <memory>

struct st_OfficeMediaStru : st_MediaInfoStru
{
    bool autoPlay = false;
    int timeInterval = 10000;   // milliseconds between automatic page turns
    bool inverted = false;
    bool playing = true;        // run-time only: a presentation's own show runs
    int forward = 1;

    void pack(OvDataPack pack) const override;
    void unpack(const OvDataPack &pack) override;

    static std::shared_ptr<st_MediaInfoStru> emptyRecord();
};
