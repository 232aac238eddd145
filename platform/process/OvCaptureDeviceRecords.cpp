#include "process/OvCaptureDeviceRecords.h"

void VideoCaptureDevice::insertFormat(const VideoCaptureFormat &format)
{
    if (formatCount >= maxFormats)
        return;
    for (int i = 0; i < formatCount; ++i)
        if (formats[size_t(i)].width == format.width && formats[size_t(i)].height == format.height)
            return;
    int at = formatCount;
    for (int i = 0; i < formatCount; ++i)
        if (formats[size_t(i)].width < format.width || formats[size_t(i)].height < format.height) {
            at = i;
            break;
        }
    for (int i = formatCount; i > at; --i)
        formats[size_t(i)] = formats[size_t(i - 1)];
    formats[size_t(at)] = format;
    ++formatCount;
}
