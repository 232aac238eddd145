#pragma once
// The parameter record of every media item: identity, name, path, kind,
// error text, picture size and region, and the media facts the player core
// reports. Kinds derive their own records from it; each record writes its
// keys into a data pack (the common keys first) and reads them back.
//
// Reading yields the empty value of a key's type for a missing key, not the
// constructor's default; only "resourceid" falls back to a new GUID.
#include "interfaces/PlayerTypes.h"

#include "datapack/OvDataPack.h"

#include <QString>

struct st_MediaInfoStru
{
    st_MediaInfoStru() = default;
    st_MediaInfoStru(const st_MediaInfoStru &) = default;
    st_MediaInfoStru &operator=(const st_MediaInfoStru &) = default;
    virtual ~st_MediaInfoStru();

    // Writes the keys at the pack's own level; keys the pack already has
    // keep their places.
    virtual void pack(OvDataPack pack) const;
    virtual void unpack(const OvDataPack &pack);

    QString resourceid = QStringLiteral("{nullptr_guid}");
    QString splitParentId;          // not packed
    QString name;
    QString path;
    int type = 1;
    QString excp = QStringLiteral("Unkown Exception");
    int width = 1920;
    int height = 1080;
    PointRect region{};
    float aspect = 1.0f;
    QString videoCodec = QStringLiteral("Unknown");  // not packed
    QString audioCodec = QStringLiteral("Unknown");  // not packed
    qint64 size = 0;
    qint64 duration = 60000;        // milliseconds
    bool bAlwaysOpen = true;
    int iVideoNum = 0;
    int iSoundChannelNum = 0;
    int interLacedMode = 2;
    bool bHdrToSdr = false;
};
