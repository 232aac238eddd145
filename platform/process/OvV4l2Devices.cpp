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

} // namespace

bool OvV4l2Devices::query(const QString& path, OvCaptureDeviceInfo* info)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    v4l2_capability caps {};
    int rc;
    do {
        rc = ::ioctl(fd, VIDIOC_QUERYCAP, &caps);
    } while (rc < 0 && errno == EINTR);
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
