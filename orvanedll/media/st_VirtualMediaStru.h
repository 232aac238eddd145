#pragma once
// The record of a virtual media item, which stands for a screen rather than a
// file: the common record plus the GUID of the screen it shows
// ("{nullptr_guid}": none). Only the record is exchanged; no item is made
// from it.
#include "media/st_MediaInfoStru.h"

#include <memory>

struct st_VirtualMediaStru : st_MediaInfoStru
{
    void pack(OvDataPack pack) const override;
    // A pack without the screen reads as an empty screen id.
    void unpack(const OvDataPack &pack) override;

    static std::shared_ptr<st_MediaInfoStru> newVirtualRecord();

    QString screenID = QStringLiteral("{nullptr_guid}");
};
