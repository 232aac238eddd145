#pragma once
// The play list's record: the common record, whether the play list follows
// the system time, and its entries (media items by GUID with their play
// settings and switch effects).
#include "media/st_MediaInfoStru.h"

#include <QList>

struct st_PlayListParam : st_MediaInfoStru
{
    struct _PlayItemInfo
    {
        QString resourceid = QStringLiteral("{nullptr_guid}");
        QString path{};             // informative only: entries are resolved by GUID
        int playTimeType = 0;       // 0: `times` passes; else `llPlayDuration`
        int times = 1;
        qint64 llPlayDuration = 0;  // ms
        int enterEffect = 1;        // switch-effect codes, 1 random
        int leaveEffect = 1;
        int enterDuration = 500;    // ms; 0: no effect on that side
        int leaveDuration = 500;

        // Writes the entry's keys into a pack named "file".
        void pack(OvDataPack pack) const;
        // Missing keys read as play for 6000 ms, one pass, no effects.
        void unpack(const OvDataPack &pack);
        bool isCounted() const { return playTimeType == 0; }
    };

    void pack(OvDataPack pack) const override;
    void unpack(const OvDataPack &pack) override;

    bool matchingSystemTime = false;
    bool useSamePlayTime = false; // the editor's choice; never saved
    QList<_PlayItemInfo> entries;
};
