#pragma once
// The share of the local disks' space in use: the block-device mounts of
// /proc/self/mounts (mount points stand where drive letters did), each
// disk counted once, read at most once a minute.
#include <QList>
#include <QString>

#include <functional>

class OvDiskUsageInfo
{
public:
    struct Disk
    {
        QString mountPoint;
        quint64 totalBytes = 0;
        quint64 usedBytes = 0;
    };
    using Lister = std::function<QList<Disk>()>;
    using Clock = std::function<qint64()>;   // milliseconds
    static constexpr qint64 cacheMs = 60000;

    // Unset parts read this machine's mounts and a steady clock.
    explicit OvDiskUsageInfo(Lister lister = {}, Clock clock = {});

    // Used over total of all disks in whole percent (rounded to nearest); 0
    // when there is none.
    int usage();

    static QList<Disk> localDisks(const QString &mountsFile = QStringLiteral("/proc/self/mounts"));
    // The block-device mount points of a mounts table, each device once.
    static QStringList blockMountPoints(const QByteArray &mounts);

private:
    Lister m_lister;
    Clock m_clock;
    bool m_read = false;
    qint64 m_readMs = 0;
    int m_usage = 0;
};
