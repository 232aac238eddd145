// The live slide show at 1920 x 1080: frames the runner delivers per second
// into the office frame memory, read as the main program reads them at
// 30 a second, and the runner's CPU, beside ffmpeg -f x11grab -framerate 30
// of the same show on the same private display in the same run.
#include "LiveShowBench.h"

#include "envelope/OvRecordEnvelope.h"
#include "support/OvOfficeDocuments.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QSharedMemory>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <cstdio>
#include <unistd.h>

namespace LiveShowBench {

constexpr qint64 bufferBytes = 9 + qint64(3840) * 2160 * 4;
constexpr int seconds = 5;
constexpr int readerRate = 30;

// CPU seconds (user and system) a process used so far.
double cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

QByteArray environmentValue(qint64 pid, const QByteArray &name)
{
    QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!environ.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &entry : environ.readAll().split('\0'))
        if (entry.startsWith(name + '='))
            return entry.mid(name.size() + 1);
    return {};
}

bool officeCanShow()
{
    QString program = qEnvironmentVariable("OV_OFFICE_PROGRAM");
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString folder = QFileInfo(QFileInfo(program).canonicalFilePath()).absolutePath();
    return !program.isEmpty() && QFileInfo::exists(folder + QStringLiteral("/libvclplug_genlo.so"));
}

// Takes frames at the reader's rate for the bench's time; the frames taken.
int readFrames(QSharedMemory &memory, QLocalSocket *link)
{
    int taken = 0, index = 0, turns = 0;
    QElapsedTimer clock;
    clock.start();
    qint64 next = 0;
    while (clock.elapsed() < seconds * 1000) {
        uchar *buffer = static_cast<uchar *>(memory.data()) + index * bufferBytes;
        memory.lock();
        const bool filled = buffer[0] == 0;
        if (filled)
            buffer[0] = 1;
        memory.unlock();
        if (filled) {
            ++taken;
            index = 1 - index;
        }
        if (++turns % readerRate == 0) {  // the link's heartbeat, once a second
            link->write(OvRecordEnvelope::heartBeat());
            link->flush();
        }
        next += 1000 / readerRate;
        const qint64 wait = next - clock.elapsed();
        if (wait > 0)
            QThread::msleep(ulong(wait));
    }
    return taken;
}

int run()
{
    if (!officeCanShow() || QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()) {
        std::printf("live show: skipped (needs an office with a window system and ffmpeg)\n");
        return 0;
    }
    QTemporaryDir folder;
    const QString pptx = OvTest::makePresentation(folder.path(), QStringLiteral("show"), 5);
    if (pptx.isEmpty()) {
        std::printf("live show: could not make the presentation\n");
        return 1;
    }
    QLocalServer server;
    server.listen(QUuid::createUuid().toString());
    QProcess runner;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("OV_RUNNER_SLOT"), QStringLiteral("office1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("DISPLAY"));
    runner.setProcessEnvironment(environment);
    runner.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/OvOfficeRunner"),
                 {QStringLiteral("Orvane"), server.serverName(), QUuid::createUuid().toString()});
    if (!server.waitForNewConnection(10000))
        return 1;
    QLocalSocket *link = server.nextPendingConnection();
    const QString key = QUuid::createUuid().toString();
    link->write(OvRecordEnvelope::message(1, qint32(3), pptx, key + QStringLiteral("|s|1,1920,1080,0")));
    link->flush();
    // Converted comes once both buffers hold a frame: the memory is there.
    QSharedMemory memory(key);
    QElapsedTimer waited;
    waited.start();
    while (!memory.attach() && waited.elapsed() < 120000 && runner.state() != QProcess::NotRunning) {
        link->waitForReadyRead(100);
        link->readAll();
    }
    if (!memory.isAttached()) {
        std::printf("live show: the runner made no frame memory\n");
        return 1;
    }
    QFile pidFile(folder.filePath(QStringLiteral("data/Orvane Y4/OfficeSlots/office1/soffice.pid")));
    pidFile.open(QIODevice::ReadOnly);
    const qint64 office = pidFile.readAll().toLongLong();

    link->write(OvRecordEnvelope::message(6));
    link->flush();
    const double cpuBefore = cpuSeconds(runner.processId());
    const int frames = readFrames(memory, link);
    const double ourCpu = cpuSeconds(runner.processId()) - cpuBefore;
    link->write(OvRecordEnvelope::message(7));
    link->flush();

    // The anchor: ffmpeg grabbing the same screen, the runner stopped.
    QProcess ffmpeg;
    QProcessEnvironment grabEnvironment = QProcessEnvironment::systemEnvironment();
    grabEnvironment.insert(QStringLiteral("XAUTHORITY"), QString::fromLocal8Bit(environmentValue(office, "XAUTHORITY")));
    ffmpeg.setProcessEnvironment(grabEnvironment);
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    const QString display = QString::fromLocal8Bit(environmentValue(office, "DISPLAY"));
    ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-hide_banner"), QStringLiteral("-benchmark"),
                                            QStringLiteral("-f"), QStringLiteral("x11grab"),
                                            QStringLiteral("-framerate"), QStringLiteral("30"),
                                            QStringLiteral("-video_size"), QStringLiteral("1920x1080"),
                                            QStringLiteral("-i"), display + QStringLiteral("+0,0"),
                                            QStringLiteral("-t"), QString::number(seconds), QStringLiteral("-f"),
                                            QStringLiteral("null"), QStringLiteral("-")});
    while (ffmpeg.state() != QProcess::NotRunning) {
        ffmpeg.waitForFinished(500);
        link->write(OvRecordEnvelope::heartBeat());
        link->flush();
    }
    const QString report = QString::fromLocal8Bit(ffmpeg.readAll());
    const auto frameMatch = QRegularExpression(QStringLiteral("frame=\\s*(\\d+)")).globalMatch(report);
    int ffmpegFrames = 0;
    for (auto it = frameMatch; it.hasNext();)
        ffmpegFrames = it.next().captured(1).toInt();
    const auto cpu = QRegularExpression(QStringLiteral("utime=([0-9.]+)s stime=([0-9.]+)s")).match(report);
    const double ffmpegCpu = cpu.captured(1).toDouble() + cpu.captured(2).toDouble();

    link->write(OvRecordEnvelope::message(5));
    link->flush();
    runner.waitForFinished(20000);

    const double ourRate = double(frames) / seconds;
    const double anchorRate = double(ffmpegFrames) / seconds;
    std::printf("live show, 1920x1080 on %s: runner %.1f frames/s at %.2f CPU s, ffmpeg -f x11grab -framerate 30 "
                "%.1f frames/s at %.2f CPU s; frame ratio %.2f (goal >= 0.8), CPU ratio %.2f (goal <= 1.5)\n",
                qPrintable(display), ourRate, ourCpu, anchorRate, ffmpegCpu,
                anchorRate > 0 ? ourRate / anchorRate : 0.0, ffmpegCpu > 0 ? ourCpu / ffmpegCpu : 0.0);
    return frames > 0 && ffmpegFrames > 0 ? 0 : 1;
}

} // namespace LiveShowBench
