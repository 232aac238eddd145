#pragma once
// Video capture devices found through V4L2: every /dev/video* node that
// answers VIDIOC_QUERYCAP and can capture video. No devices, no entries.
#include "process/OvCaptureDeviceInfo.h"

#include <QList>
#include <QString>

class OvV4l2Devices
{
public:
    static QList<OvCaptureDeviceInfo> list(const QString& deviceFolder = QStringLiteral("/dev"));
    // The device whose name or node path equals the text; false when none.
    static bool find(const QString& nameOrPath, OvCaptureDeviceInfo* found,
                     const QString& deviceFolder = QStringLiteral("/dev"));
    // Queries one node; false when it is not a video capture device.
    static bool query(const QString& path, OvCaptureDeviceInfo* info);
};
