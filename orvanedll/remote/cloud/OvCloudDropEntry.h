#pragma once
// One entry of the platform's DropFile, as the program reads it: which
// media path it names ("orvane_field": its own "media_unc", else that of
// "data"; "orvane_signal" entries are skipped), its rectangle, its play
// settings and the reply entry that echoes it. Every value is read with
// its JSON type; a missing or mistyped one reads as 0 or empty.
#include "remote/cloud/OvCloudDevices.h"

#include "programs/st_ProgramFileInfoStru.h"

#include <QJsonObject>
#include <QString>

class OvCloudDropEntry
{
public:
    static bool isSkipped(const QJsonObject &entry);
    static QString mediaPath(const QJsonObject &entry, const QString &dataPath);
    static OvCloudDevices::Rect rect(const QJsonObject &entry);
    // play_mode 0: once (playMode 2, playCount 1); 1: the default play
    // mode; 2: the default play mode, once; 3: "play_count" times; others
    // keep the defaults. The end mode is "end_mode" minus one, 4 for 0 or
    // less.
    static st_ProgramFileInfoStru playSettings(const QJsonObject &entry);
    // "state" 7 and the echoes; "end_mode" minus one when above 0.
    static QJsonObject replyEntry(const QJsonObject &entry);
};
