#include "machineusage/OvMachineUsage.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QStorageInfo>

namespace {
QByteArray readSmallFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(64 * 1024) : QByteArray();
}

qint64 meminfoField(const QByteArray &text, const QByteArray &name)
{
    for (const QByteArray &line : text.split('\n')) {
        if (!line.startsWith(name + ':'))
            continue;
        const QList<QByteArray> parts = line.mid(name.size() + 1).simplified().split(' ');
        bool ok = false;
        const qint64 value = parts.value(0).toLongLong(&ok);
        return ok ? value : -1;
    }
    return -1;
}

int percentOf(quint64 part, quint64 whole)
{
    return whole ? int((part * 100 + whole / 2) / whole) : -1;
}

// NVIDIA's management library, loaded on first use where the driver
// installed it; the first card's memory use in percent, -1 without it.
int nvidiaVideoMemory()
{
    struct Memory { unsigned long long total, free, used; };
    using Init = int (*)();
    using Handle = int (*)(unsigned int, void **);
    using Info = int (*)(void *, Memory *);
    static QLibrary library(QStringLiteral("nvidia-ml"), 1);
    static Handle handleOf = nullptr;
    static Info infoOf = nullptr;
    static const bool ready = [] {
        if (!library.load())
            return false;
        auto init = reinterpret_cast<Init>(library.resolve("nvmlInit_v2"));
        handleOf = reinterpret_cast<Handle>(library.resolve("nvmlDeviceGetHandleByIndex_v2"));
        infoOf = reinterpret_cast<Info>(library.resolve("nvmlDeviceGetMemoryInfo"));
        return init && handleOf && infoOf && init() == 0;
    }();
    void *device = nullptr;
    Memory memory{};
    if (!ready || handleOf(0, &device) != 0 || infoOf(device, &memory) != 0)
        return -1;
    return percentOf(memory.used, memory.total);
}
}

OvMachineUsageReader::OvMachineUsageReader(const QString &procRoot, const QString &sysRoot)
    : proc(procRoot), sys(sysRoot)
{
}

OvMachineUsage OvMachineUsageReader::read()
{
    OvMachineUsage usage;
    usage.cpuLoad = readCpu();
    usage.ownCpuLoad = ownCpu;
    usage.memoryLoad = readMemory();
    usage.videoMemoryLoad = readVideoMemory();
    usage.temperature = readTemperature();
    const QStorageInfo root = QStorageInfo::root();
    if (root.isValid() && root.bytesTotal() > 0)
        usage.diskUse = percentOf(quint64(root.bytesTotal() - root.bytesAvailable()), quint64(root.bytesTotal()));
    return usage;
}

bool OvMachineUsageReader::readCpuTimes(const QString &procRoot, CpuTimes &times)
{
    const QByteArray text = readSmallFile(procRoot + QStringLiteral("/stat"));
    const QByteArray first = text.left(text.indexOf('\n'));
    if (!first.startsWith("cpu "))
        return false;
    const QList<QByteArray> fields = first.simplified().split(' ');
    quint64 total = 0, idle = 0;
    for (int i = 1; i < fields.size(); ++i) {
        const quint64 value = fields.at(i).toULongLong();
        total += value;
        if (i == 4 || i == 5)   // idle and iowait
            idle += value;
    }
    times.total = total;
    times.busy = total - idle;
    return true;
}

int OvMachineUsageReader::readCpu()
{
    CpuTimes times;
    if (!readCpuTimes(proc, times))
        return -1;
    const quint64 total = times.total, busy = times.busy;
    ownCpu = readOwnCpu(total);
    const bool hadPrevious = lastTotal != 0;
    const quint64 dTotal = total - lastTotal, dBusy = busy - lastBusy;
    lastTotal = total;
    lastBusy = busy;
    if (!hadPrevious)
        return -1;
    return dTotal ? percentOf(dBusy, dTotal) : 0;
}

double OvMachineUsageReader::readOwnCpu(quint64 machineTotal)
{
    // User and system time are the 14th and 15th fields; the name (2nd) is
    // in parentheses and may hold spaces, so counting starts after it.
    const QByteArray text = readSmallFile(proc + QStringLiteral("/self/stat"));
    const int nameEnd = text.lastIndexOf(')');
    if (nameEnd < 0)
        return -1;
    const QList<QByteArray> fields = text.mid(nameEnd + 1).simplified().split(' ');
    // fields[0] is the 3rd field (the state).
    if (fields.size() < 13)
        return -1;
    const quint64 own = fields.at(11).toULongLong() + fields.at(12).toULongLong();
    const bool hadPrevious = lastOwnTotal != 0;
    const quint64 dOwn = own - lastOwn, dTotal = machineTotal - lastOwnTotal;
    lastOwn = own;
    lastOwnTotal = machineTotal;
    if (!hadPrevious || machineTotal == 0)
        return -1;
    return dTotal ? 100.0 * double(dOwn) / double(dTotal) : 0.0;
}

int OvMachineUsageReader::readMemory() const
{
    return readMemoryLoad(proc);
}

int OvMachineUsageReader::readMemoryLoad(const QString &procRoot)
{
    const QByteArray text = readSmallFile(procRoot + QStringLiteral("/meminfo"));
    const qint64 total = meminfoField(text, "MemTotal");
    const qint64 available = meminfoField(text, "MemAvailable");
    if (total <= 0 || available < 0 || available > total)
        return -1;
    return percentOf(quint64(total - available), quint64(total));
}

int OvMachineUsageReader::readVideoMemory() const
{
    // amdgpu publishes its VRAM use in sysfs, NVIDIA's driver through its
    // management library; other drivers offer nothing, so the figure stays
    // absent.
    const QDir drm(sys + QStringLiteral("/class/drm"));
    for (const QString &card : drm.entryList({QStringLiteral("card*")}, QDir::Dirs | QDir::System)) {
        if (card.contains(QLatin1Char('-')))   // a connector of the card, not the card
            continue;
        const QString device = drm.filePath(card) + QStringLiteral("/device/");
        const quint64 used = readSmallFile(device + QStringLiteral("mem_info_vram_used")).trimmed().toULongLong();
        const quint64 total = readSmallFile(device + QStringLiteral("mem_info_vram_total")).trimmed().toULongLong();
        if (total)
            return percentOf(used, total);
    }
    // A reader of another root (a test's) asks no driver.
    return sys == QLatin1String("/sys") ? nvidiaVideoMemory() : -1;
}

int OvMachineUsageReader::readTemperature() const
{
    const QDir zones(sys + QStringLiteral("/class/thermal"));
    for (const QString &zone : zones.entryList({QStringLiteral("thermal_zone*")}, QDir::Dirs | QDir::System)) {
        bool ok = false;
        const int milli = readSmallFile(zones.filePath(zone) + QStringLiteral("/temp")).trimmed().toInt(&ok);
        if (ok)
            return milli / 1000;
    }
    return -1;
}
