#pragma once
// The recording and stream-push settings of the open project, as the
// make-video page last saved them. Combo-box fields hold positions in the
// page's lists, not the values they stand for.
#include "datapack/OvDataPack.h"

#include <QString>

struct st_VideoRecordStru
{
    QString name;                    // base name of the output file
    QString path;                    // folder of the output files
    QString size = QStringLiteral("1920*1080");
    QString rtmp = QStringLiteral("rtmp://");
    bool customSize = false;
    bool visible = false;            // the record frame is shown on the real canvas
    bool editable = false;           // the record frame can be moved on the canvas
    bool customRate = false;         // bit rate typed rather than a quality step
    QString position = QStringLiteral("0,0,1920,1080");
    int quality = 1;
    int recordType = 0;              // 0 push, 1 record, 2 compose program, 3 compose chain, 4 screenshot
    int recordRegion = 0;            // 0 the program's bounding box, 1 the custom region
    int videoBitrate = 2048;
    int fps = 3;                     // index 5 is the custom rate
    int fpsCus = 30;
    int audioBitrate = 1;
    int audioSampleRate = 3;
    int audioEncode = 0;             // 0 AAC, any other MP3
    int audioSource = 1;

    // "VideoRecord" with the 19 fields in ascending key order, no children.
    OvDataPack pack() const;
    // Every field from the pack; a missing key gives an empty text, 0 or
    // false (only "rtmp" falls back to "rtmp://").
    void unpack(const OvDataPack &pack);
};
