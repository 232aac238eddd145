#pragma once
// Sound capture devices as ALSA lists them in /proc/asound/pcm: every PCM
// with a capture side, named for FFmpeg's alsa input as "hw:<card>,<device>".
// No sound system, no entries.
#include "process/OvCaptureDeviceInfo.h"

#include <QList>
#include <QString>

class OvAlsaCaptureDevices
{
public:
    static QList<OvCaptureDeviceInfo> list(const QString& pcmListing = QStringLiteral("/proc/asound/pcm"));
    // Reads one listing line ("00-01: id : name : playback 1 : capture 1");
    // false when it is malformed or has no capture side.
    static bool parseLine(const QString& line, OvCaptureDeviceInfo* info);
};
