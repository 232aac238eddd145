#pragma once
// Video capture devices found through V4L2: every /dev/video* node that
// answers VIDIOC_QUERYCAP and can capture video. No devices, no entries.
#include "process/OvCaptureDeviceInfo.h"
#include "process/OvCaptureDeviceRecords.h"

#include <QList>
#include <QString>

class OvV4l2Devices
{
public:
    static QList<OvCaptureDeviceInfo> list(const QString& deviceFolder = QStringLiteral("/dev"));
    // The device whose name or node path equals the text; false when none.
    static bool find(const QString& nameOrPath, OvCaptureDeviceInfo* found,
                     const QString& deviceFolder = QStringLiteral("/dev"));
    // The frame sizes a node offers, pixel format by pixel format in the
    // driver's order, each with its first frame interval in 100 ns units
    // (1 when the driver names none); a stepwise range gives its largest
    // and smallest size. None when the node cannot be read.
    static QList<VideoCaptureFormat> frameSizes(const QString& path);
    // Queries one node; false when it is not a video capture device.
    static bool query(const QString& path, OvCaptureDeviceInfo* info);
};
