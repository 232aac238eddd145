#pragma once
// The facts of one source as the MediaInfo library reports them; every field
// the library does not give is 0 (the codec: empty).
#include <QMetaType>
#include <QString>

struct SourceMediaInfo
{
    qint64 duration = 0; // ms
    int width = 0;
    int height = 0;
    float frameRate = 0;
    qint64 bitRate = 0; // bit/s of video stream 0
    qint64 fileSize = 0; // bytes
    QString codec; // "h264", "h265", or the library's format name
};

Q_DECLARE_METATYPE(SourceMediaInfo)
