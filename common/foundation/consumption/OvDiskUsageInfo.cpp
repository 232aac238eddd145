#include "consumption/OvDiskUsageInfo.h"

#include "consumption/OvCpuLoadSampler.h"

#include <QFile>
#include <QSet>

#include <sys/statvfs.h>

namespace {
// The octal escapes the kernel writes for spaces and the like in a path.
QString unescapeMountPath(const QByteArray &field)
{
    QByteArray path;
    for (int i = 0; i < field.size(); ++i) {
        bool ok = false;
        const int code = field[i] == '\\' && i + 3 < field.size() ? field.mid(i + 1, 3).toInt(&ok, 8) : 0;
        if (ok) {
            path += char(code);
            i += 3;
        } else {
            path += field[i];
        }
    }
    return QString::fromUtf8(path);
}
}

OvDiskUsageInfo::OvDiskUsageInfo(Lister lister, Clock clock)
    : m_lister(lister ? std::move(lister) : Lister([] { return localDisks(); })),
      m_clock(clock ? std::move(clock) : Clock(&OvCpuLoadSampler::steadyMs))
{
}

QStringList OvDiskUsageInfo::blockMountPoints(const QByteArray &mounts)
{
    QStringList points;
    QSet<QByteArray> devices;
    for (const QByteArray &line : mounts.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 3 || !fields[0].startsWith("/dev/") || fields[0].startsWith("/dev/loop"))
            continue;
        if (devices.contains(fields[0]))
            continue;
        devices.insert(fields[0]);
        points << unescapeMountPath(fields[1]);
    }
    return points;
}

QList<OvDiskUsageInfo::Disk> OvDiskUsageInfo::localDisks(const QString &mountsFile)
{
    QFile file(mountsFile);
    QList<Disk> disks;
    if (!file.open(QIODevice::ReadOnly))
        return disks;
    for (const QString &point : blockMountPoints(file.read(1024 * 1024))) {
        struct statvfs sizes {};
        if (statvfs(QFile::encodeName(point).constData(), &sizes) != 0 || sizes.f_blocks == 0)
            continue;
        const quint64 unit = sizes.f_frsize ? sizes.f_frsize : sizes.f_bsize;
        disks << Disk{point, quint64(sizes.f_blocks) * unit, quint64(sizes.f_blocks - sizes.f_bfree) * unit};
    }
    return disks;
}

int OvDiskUsageInfo::usage()
{
    const qint64 now = m_clock();
    if (m_read && now - m_readMs < cacheMs)
        return m_usage;
    quint64 total = 0;
    quint64 used = 0;
    for (const Disk &disk : m_lister()) {
        total += disk.totalBytes;
        used += qMin(disk.usedBytes, disk.totalBytes);
    }
    m_usage = total ? int((used * 100 + total / 2) / total) : 0;
    m_read = true;
    m_readMs = now;
    return m_usage;
}
