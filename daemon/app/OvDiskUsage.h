#pragma once
// The share of the fixed disks' space in use: the block devices mounted
// from /dev (each device once, loop devices left out), listed once when the
// record is made, their share computed at most once a minute. Without a
// drive, or with drives of no size, the share is 0.01.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

class OvDiskUsage
{
public:
    static constexpr quint32 keepMs = 60000;
    static constexpr float noDrives = 0.01f;

    struct Drive
    {
        QByteArray key;   // the mount point
        quint64 totalMiB = 0;
        quint64 usedMiB = 0;  // total less what the user may still take
    };
    using Lister = std::function<QList<Drive>()>;
    using Clock = std::function<quint32()>;

    // Unset: the mounts of this machine and the monotonic clock.
    explicit OvDiskUsage(Lister lister = {}, Clock clock = {});

    void scanFixedDrives();
    float usageFraction();
    // The drives a mount table (the text of /proc/self/mounts) names, sized
    // by `size` (the mount point's total and available bytes; false skips it).
    static QList<Drive> fixedDrives(const QByteArray &mounts,
                                    const std::function<bool(const QString &mountPoint, qint64 &total, qint64 &available)> &size);
    static QList<Drive> fixedDrivesOfThisMachine();

private:
    Lister m_lister;
    Clock m_clock;
    QMap<QByteArray, quint64> m_total;
    QMap<QByteArray, quint64> m_used;
    float m_fraction = 0;
    quint32 m_computedAt = 0;
    bool m_computed = false;
};
