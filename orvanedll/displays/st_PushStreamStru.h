#pragma once
// The settings of a push stream: the RTMP address it pushes to, the output
// it pictures (by GUID), the picture size as "<width>*<height>", the frame
// rate, the video bit rate in kbit/s and whether it is on. A project stores
// the six values under their names in the item's "pushStream" pack.
#include <QString>

class OvDataPack;

struct st_PushStreamStru
{
    QString address;
    QString monitor = QStringLiteral("{nullptr_guid}");
    QString resolution = QStringLiteral("1280*720");
    int fps = 25;
    int videoRate = 1024;
    bool enable = false;
    // The stage push waits for a viewer to connect to the address instead of
    // pushing to a server there (remote control's preview: the client reads
    // the stream from this machine). Never stored.
    bool listenMode = false;

    // Writes the six stored values into the pack (other values stay).
    void pack(OvDataPack &pack) const;
    // Reads them back; a missing value gives an empty text, 0 or false.
    void unpack(const OvDataPack &pack);

    // The rate when it is one of the rates a push offers, else 256.
    static int allowedVideoRate(int rate);
    // The picture size of the resolution; false, with nothing set, for a
    // text that is not two numbers of 16 to 15360 joined by "*".
    bool pictureSize(int *width, int *height) const;
    static constexpr int smallestSide = 16;
    static constexpr int largestSide = 15360;

    // Why a stream cannot go to the address, empty when it can: only an
    // rtmp:// or rtmps:// address with a host is pushed to, so that no
    // stored project or remote client makes the core write a local file.
    static QString addressProblem(const QString &address);
};
