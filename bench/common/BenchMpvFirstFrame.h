#pragma once
// mpv's open to first frame of a file, the anchor of the benches that time
// a cue to its first frame: mpv run with its message times (null video and
// sound outputs, one frame), the time from its opening the file to its
// "first video frame after restart shown", and beside it the wall time of
// the whole process (its start-up included). `cold` first drops the file's
// pages from the page cache, so that the file is read from the disk again.
#include "common/BenchStats.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace BenchMpvFirstFrame {

struct Figure
{
    bool ok = false;
    double openToFrameMs = 0;   // mpv's own times, from its log
    double processMs = 0;       // start to exit of the process
};

// Written pages are flushed first: only clean pages leave the cache.
inline bool dropFromPageCache(const QString &path)
{
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY);
    if (fd < 0)
        return false;
    ::fdatasync(fd);
    const bool dropped = ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
    ::close(fd);
    return dropped;
}

inline Figure run(const QString &path, bool cold)
{
    Figure figure;
    if (cold && !dropFromPageCache(path))
        return figure;
    QProcess mpv;
    mpv.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer wall;
    wall.start();
    mpv.start(QStringLiteral("mpv"), {"--no-config", "--msg-time", "-v", "--vo=null", "--ao=null", "--frames=1", path});
    if (!mpv.waitForFinished(30000) || mpv.exitCode() != 0)
        return figure;
    figure.processMs = double(wall.nsecsElapsed()) / 1e6;
    static const QRegularExpression timed(QStringLiteral("^\\[\\s*([0-9.]+)\\]\\s*\\[(\\w+)\\]\\s*(.*)$"));
    double opened = -1, shown = -1;
    for (const QString &line : QString::fromLocal8Bit(mpv.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = timed.match(line.trimmed());
        if (!match.hasMatch())
            continue;
        const double seconds = match.captured(1).toDouble();
        if (opened < 0 && match.captured(3).startsWith(QLatin1String("Opening ")))
            opened = seconds;
        if (shown < 0 && match.captured(3).startsWith(QLatin1String("first video frame")))
            shown = seconds;
    }
    figure.ok = opened >= 0 && shown >= opened;
    figure.openToFrameMs = (shown - opened) * 1000.0;
    return figure;
}

// Medians of `runs` runs; not ok when a run failed.
inline Figure median(const QString &path, bool cold, int runs)
{
    std::vector<double> open, process;
    for (int i = 0; i < runs; ++i) {
        const Figure figure = run(path, cold);
        if (!figure.ok)
            return {};
        open.push_back(figure.openToFrameMs);
        process.push_back(figure.processMs);
    }
    return {true, BenchStats::median(open), BenchStats::median(process)};
}

} // namespace BenchMpvFirstFrame
