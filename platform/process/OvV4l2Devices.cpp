#include "process/OvV4l2Devices.h"

#include <QCollator>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

namespace {

QString capText(const __u8* text, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(text), int(qstrnlen(reinterpret_cast<const char*>(text), uint(size))));
}

int retryIoctl(int fd, unsigned long request, void* argument)
{
    int rc;
    do {
        rc = ::ioctl(fd, request, argument);
    } while (rc < 0 && errno == EINTR);
    return rc;
}

// The first interval of a size, in 100 ns units.
std::int32_t firstInterval(int fd, __u32 pixelFormat, __u32 width, __u32 height)
{
    v4l2_frmivalenum interval {};
    interval.pixel_format = pixelFormat;
    interval.width = width;
    interval.height = height;
    if (retryIoctl(fd, VIDIOC_ENUM_FRAMEINTERVALS, &interval) < 0)
        return 1;
    const v4l2_fract fraction = interval.type == V4L2_FRMIVAL_TYPE_DISCRETE ? interval.discrete : interval.stepwise.min;
    if (fraction.denominator == 0)
        return 1;
    return std::int32_t(qint64(fraction.numerator) * 10000000 / fraction.denominator);
}

void appendSizes(int fd, __u32 pixelFormat, QList<VideoCaptureFormat>* sizes)
{
    for (__u32 index = 0; index < 1000; ++index) {
        v4l2_frmsizeenum size {};
        size.index = index;
        size.pixel_format = pixelFormat;
        if (retryIoctl(fd, VIDIOC_ENUM_FRAMESIZES, &size) < 0)
            return;
        if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
            const __u32 w = size.discrete.width, h = size.discrete.height;
            sizes->append({std::int32_t(w), std::int32_t(h), firstInterval(fd, pixelFormat, w, h)});
            continue;
        }
        const v4l2_frmsize_stepwise& range = size.stepwise;
        for (const auto& [w, h] : {std::pair{range.max_width, range.max_height}, std::pair{range.min_width, range.min_height}})
            sizes->append({std::int32_t(w), std::int32_t(h), firstInterval(fd, pixelFormat, w, h)});
        return;
    }
}

} // namespace

QList<VideoCaptureFormat> OvV4l2Devices::frameSizes(const QString& path)
{
    QList<VideoCaptureFormat> sizes;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return sizes;
    for (__u32 index = 0; index < 256; ++index) {
        v4l2_fmtdesc format {};
        format.index = index;
        format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (retryIoctl(fd, VIDIOC_ENUM_FMT, &format) < 0)
            break;
        appendSizes(fd, format.pixelformat, &sizes);
    }
    ::close(fd);
    return sizes;
}

bool OvV4l2Devices::query(const QString& path, OvCaptureDeviceInfo* info)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    v4l2_capability caps {};
    const int rc = retryIoctl(fd, VIDIOC_QUERYCAP, &caps);
    ::close(fd);
    if (rc < 0)
        return false;
    // A device with several nodes says per node what this one can do.
    const __u32 nodeCaps = (caps.capabilities & V4L2_CAP_DEVICE_CAPS) ? caps.device_caps : caps.capabilities;
    if (!(nodeCaps & (V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_VIDEO_CAPTURE_MPLANE)))
        return false;
    info->path = path;
    info->name = capText(caps.card, sizeof caps.card);
    info->driver = capText(caps.driver, sizeof caps.driver);
    info->busInfo = capText(caps.bus_info, sizeof caps.bus_info);
    return true;
}

QList<OvCaptureDeviceInfo> OvV4l2Devices::list(const QString& deviceFolder)
{
    QDir folder(deviceFolder);
    QStringList nodes = folder.entryList({QStringLiteral("video*")}, QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    QCollator numeric;
    numeric.setNumericMode(true);
    std::sort(nodes.begin(), nodes.end(), [&](const QString& a, const QString& b) { return numeric.compare(a, b) < 0; });

    QList<OvCaptureDeviceInfo> devices;
    for (const QString& node : qAsConst(nodes)) {
        OvCaptureDeviceInfo info;
        if (query(folder.filePath(node), &info))
            devices << info;
    }
    return devices;
}

bool OvV4l2Devices::find(const QString& nameOrPath, OvCaptureDeviceInfo* found, const QString& deviceFolder)
{
    const QList<OvCaptureDeviceInfo> devices = list(deviceFolder);
    // Names first, in listing order; then the node path.
    for (const OvCaptureDeviceInfo& device : devices) {
        if (device.name == nameOrPath) {
            *found = device;
            return true;
        }
    }
    for (const OvCaptureDeviceInfo& device : devices) {
        if (device.path == nameOrPath) {
            *found = device;
            return true;
        }
    }
    return false;
}
