#pragma once
// The record of one push, recording, compose or screenshot run, filled from
// the make-video page when the run starts and shared with the dialog that
// shows it.
#include <QString>

class OvRenderRectBase;

struct st_MakeVideoParam
{
    QString target;            // the file for kinds 1 to 4, the push address for kind 0
    QString size;              // width and height joined by "*"
    qint64 duration = 0;       // milliseconds (a compose of the program)
    int encodeMode = 0;        // handed to StartEncode
    int quality = 0;           // 0 for a typed bit rate, else the quality step plus 1
    int audioCodec = 86018;    // FFmpeg codec id: 86018 AAC, 86017 MP3
    int videoBitrate = 2048;
    double fps = 25.0;
    int audioBitrate = 128;
    int sampleRate = 44100;
    int audioSource = 1;
    int recordType = 0;
    OvRenderRectBase *recordFrame = nullptr;
};
