#include "app/OvDiskUsage.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSet>
#include <QStorageInfo>

OvDiskUsage::OvDiskUsage(Lister lister, Clock clock) : m_lister(std::move(lister)), m_clock(std::move(clock))
{
    if (!m_lister)
        m_lister = &OvDiskUsage::fixedDrivesOfThisMachine;
    if (!m_clock)
        m_clock = [] { return quint32(QDeadlineTimer::current().deadline()); };
    scanFixedDrives();
}

void OvDiskUsage::scanFixedDrives()
{
    m_total.clear();
    m_used.clear();
    for (const Drive &drive : m_lister()) {
        m_total.insert(drive.key, drive.totalMiB);
        m_used.insert(drive.key, drive.usedMiB);
    }
}

float OvDiskUsage::usageFraction()
{
    const quint32 now = m_clock();
    if (m_computed && quint32(now - m_computedAt) < keepMs)
        return m_fraction;
    m_computed = true;
    m_computedAt = now;
    quint64 total = 0, used = 0;
    for (auto it = m_total.cbegin(); it != m_total.cend(); ++it) {
        total += it.value();
        used += m_used.value(it.key());
    }
    m_fraction = total ? float(double(used) / double(total)) : noDrives;
    return m_fraction;
}

QList<OvDiskUsage::Drive> OvDiskUsage::fixedDrives(
    const QByteArray &mounts, const std::function<bool(const QString &, qint64 &, qint64 &)> &size)
{
    QList<Drive> drives;
    QSet<QByteArray> devices;
    for (const QByteArray &line : mounts.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 2)
            continue;
        const QByteArray &device = fields[0];
        if (!device.startsWith("/dev/") || device.startsWith("/dev/loop") || devices.contains(device))
            continue;
        // The table writes a space in a mount point as \040.
        const QByteArray point = QByteArray(fields[1]).replace("\\040", " ");
        qint64 total = 0, available = 0;
        if (!size(QString::fromLocal8Bit(point), total, available) || total <= 0)
            continue;
        devices.insert(device);
        const quint64 totalMiB = quint64(total) >> 20;
        const quint64 freeMiB = quint64(qBound<qint64>(0, available, total)) >> 20;
        drives.append(Drive{point, totalMiB, totalMiB - freeMiB});
    }
    return drives;
}

QList<OvDiskUsage::Drive> OvDiskUsage::fixedDrivesOfThisMachine()
{
    QFile table(QStringLiteral("/proc/self/mounts"));
    const QByteArray mounts = table.open(QIODevice::ReadOnly) ? table.readAll() : QByteArray();
    return fixedDrives(mounts, [](const QString &point, qint64 &total, qint64 &available) {
        const QStorageInfo volume(point);
        if (!volume.isValid() || !volume.isReady())
            return false;
        total = volume.bytesTotal();
        available = volume.bytesAvailable();
        return true;
    });
}
