// The live slide show at 1920 x 1080: frames the runner delivers per second
// into the office frame memory, read as the main program reads them at
// 30 a second (telling the runner of each buffer handed back), and the
// runner's CPU, beside ffmpeg -f x11grab -framerate 30
// of the same show on the same private display in the same run. Twice: on
// a slide whose block turns without end (the show draws all the time), and
// on a slide standing still (the runner copies only what the show draws,
// so there its frames are few and its CPU is the figure).
#include "LiveShowBench.h"

#include "envelope/OvEnvelopeReader.h"
#include "envelope/OvRecordEnvelope.h"
#include "memory/OvOfficeFrameLayout.h"
#include "support/OvOfficeDocuments.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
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
#include <cstring>

namespace LiveShowBench {

constexpr qint64 bufferBytes = OvOfficeFrameLayout::bufferBytes();
constexpr int seconds = 5;
constexpr int readerRate = 30;

// CPU seconds a process's threads have run so far, in nanoseconds from
// the scheduler (the process's tick counts are 10 ms coarse: a few ticks
// over the bench's seconds would decide the ratio).
double cpuSeconds(qint64 pid)
{
    double seconds = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks + QLatin1Char('/') + task + QStringLiteral("/schedstat"));
        if (schedstat.open(QIODevice::ReadOnly))
            seconds += schedstat.readAll().split(' ').value(0).toDouble() / 1e9;
    }
    return seconds;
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

// A taken frame as a picture (BGRX rows, as the main program reads them).
QImage frameOf(const uchar *buffer)
{
    qint32 width = 0, height = 0;
    std::memcpy(&width, buffer + OvOfficeFrameLayout::widthOffset, 4);
    std::memcpy(&height, buffer + OvOfficeFrameLayout::heightOffset, 4);
    if (width < 1 || height < 1 || width > OvOfficeFrameLayout::maxWidth || height > OvOfficeFrameLayout::maxHeight)
        return {};
    return QImage(buffer + OvOfficeFrameLayout::pixelsOffset, width, height, width * 4, QImage::Format_RGB32).copy();
}

// Takes frames at the reader's rate for the bench's time; the frames taken.
// `last`, when given, receives the last frame taken.
int readFrames(QSharedMemory &memory, QLocalSocket *link, QImage *last)
{
    int taken = 0, index = 0, turns = 0;
    QElapsedTimer clock;
    clock.start();
    qint64 next = 0;
    while (clock.elapsed() < seconds * 1000) {
        uchar *buffer = static_cast<uchar *>(memory.data()) + index * bufferBytes;
        memory.lock();
        const bool filled = buffer[0] == 0;
        memory.unlock();
        if (filled) {
            if (last)
                *last = frameOf(buffer);
            memory.lock();
            buffer[0] = 1;
            memory.unlock();
            // As the main program: the runner hears of the buffer handed back.
            link->write(OvRecordEnvelope::message(9));
            link->flush();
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

struct Measure
{
    int frames = 0;
    double cpu = 0;
};

void sendRecord(QLocalSocket *link, const QByteArray &record)
{
    link->write(record);
    link->flush();
}

// The runner started for `seconds`: the frames taken and its CPU.
Measure measureRunner(QSharedMemory &memory, QLocalSocket *link, qint64 runnerPid, QImage *last = nullptr)
{
    sendRecord(link, OvRecordEnvelope::message(6));
    Measure measure;
    const double before = cpuSeconds(runnerPid);
    measure.frames = readFrames(memory, link, last);
    measure.cpu = cpuSeconds(runnerPid) - before;
    sendRecord(link, OvRecordEnvelope::message(7));
    return measure;
}

// ffmpeg grabbing the same screen for `seconds`, the runner stopped.
Measure measureFfmpeg(QLocalSocket *link, const QString &display, const QString &authority)
{
    QProcess ffmpeg;
    QProcessEnvironment grabEnvironment = QProcessEnvironment::systemEnvironment();
    grabEnvironment.insert(QStringLiteral("XAUTHORITY"), authority);
    ffmpeg.setProcessEnvironment(grabEnvironment);
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-hide_banner"), QStringLiteral("-benchmark"),
                                            QStringLiteral("-f"), QStringLiteral("x11grab"),
                                            QStringLiteral("-framerate"), QStringLiteral("30"),
                                            QStringLiteral("-video_size"), QStringLiteral("1920x1080"),
                                            QStringLiteral("-i"), display + QStringLiteral("+0,0"),
                                            QStringLiteral("-t"), QString::number(seconds), QStringLiteral("-f"),
                                            QStringLiteral("null"), QStringLiteral("-")});
    while (ffmpeg.state() != QProcess::NotRunning) {
        ffmpeg.waitForFinished(500);
        sendRecord(link, OvRecordEnvelope::heartBeat());
    }
    const QString report = QString::fromLocal8Bit(ffmpeg.readAll());
    Measure measure;
    for (auto it = QRegularExpression(QStringLiteral("frame=\\s*(\\d+)")).globalMatch(report); it.hasNext();)
        measure.frames = it.next().captured(1).toInt();
    const auto cpu = QRegularExpression(QStringLiteral("utime=([0-9.]+)s stime=([0-9.]+)s")).match(report);
    measure.cpu = cpu.captured(1).toDouble() + cpu.captured(2).toDouble();
    return measure;
}

void printMeasures(const char *what, const QString &display, const Measure &ours, const Measure &anchor, bool moving)
{
    const double ourRate = double(ours.frames) / seconds;
    const double anchorRate = double(anchor.frames) / seconds;
    // x11grab copies the window at its rate whatever it shows; the runner
    // copies only what the show drew, so a still slide gives it no frames
    // to keep pace with.
    const char *frameGoal = moving ? "goal >= 0.8" : "no goal: nothing new is drawn";
    std::printf("live show, 1920x1080, %s on %s: runner %.1f frames/s at %.3f CPU s, ffmpeg -f x11grab -framerate 30 "
                "%.1f frames/s at %.3f CPU s; frame ratio %.2f (%s), CPU ratio %.2f (goal <= 1.5)\n",
                what, qPrintable(display), ourRate, ours.cpu, anchorRate, anchor.cpu,
                anchorRate > 0 ? ourRate / anchorRate : 0.0, frameGoal, anchor.cpu > 0 ? ours.cpu / anchor.cpu : 0.0);
}

int run()
{
    if (!officeCanShow() || QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()) {
        std::printf("live show: skipped (needs an office with a window system and ffmpeg)\n");
        return 0;
    }
    QTemporaryDir folder;
    // Slide 1's block turns for ever; slide 2 stands still.
    const QString show = OvTest::convertFlat(folder.path(), QStringLiteral("show"), QStringLiteral(".fodp"),
                                             OvTest::flatPresentation(2, {{1, OvTest::SlideBlock::Spins}}),
                                             QStringLiteral("odp"));
    if (show.isEmpty()) {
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
    sendRecord(link, OvRecordEnvelope::message(1, qint32(3), show, key + QStringLiteral("|s|1,1920,1080,0")));
    // Converted comes once both buffers hold a frame: its record is the
    // first the runner sends.
    const QString linkId = runner.arguments().value(2);
    QByteArray received;
    OvEnvelopeReader records(1 << 20);
    QByteArray record;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 120000 && runner.state() != QProcess::NotRunning) {
        link->waitForReadyRead(100);
        received += link->readAll();
        if (received.size() > linkId.size()) {
            records.append(received.mid(linkId.size()));
            received = received.left(linkId.size());
            if (records.next(&record) == OvEnvelopeReader::Status::Record)
                break;
        }
    }
    QSharedMemory memory(key);
    if (!memory.attach()) {
        std::printf("live show: the runner made no frame memory\n");
        return 1;
    }
    QFile pidFile(folder.filePath(QStringLiteral("data/Orvane Y4/OfficeSlots/office1/soffice.pid")));
    pidFile.open(QIODevice::ReadOnly);
    const qint64 office = pidFile.readAll().toLongLong();
    const QString display = QString::fromLocal8Bit(environmentValue(office, "DISPLAY"));
    const QString authority = QString::fromLocal8Bit(environmentValue(office, "XAUTHORITY"));

    // OV_BENCH_SHOW_FRAME names a PNG file for the turning slide's last frame.
    const QString framePicture = qEnvironmentVariable("OV_BENCH_SHOW_FRAME");
    QImage lastFrame;
    const Measure movingOurs =
        measureRunner(memory, link, runner.processId(), framePicture.isEmpty() ? nullptr : &lastFrame);
    if (!framePicture.isEmpty() && !lastFrame.save(framePicture))
        std::printf("live show: the frame could not be saved to %s\n", qPrintable(framePicture));
    const Measure movingAnchor = measureFfmpeg(link, display, authority);
    sendRecord(link, OvRecordEnvelope::message(4, qint32(2)));
    QThread::msleep(1000);  // the slide change drawn before the still measure
    const Measure stillOurs = measureRunner(memory, link, runner.processId());
    const Measure stillAnchor = measureFfmpeg(link, display, authority);

    sendRecord(link, OvRecordEnvelope::message(5));
    runner.waitForFinished(20000);

    printMeasures("turning slide", display, movingOurs, movingAnchor, true);
    printMeasures("still slide", display, stillOurs, stillAnchor, false);
    return movingOurs.frames > 0 && movingAnchor.frames > 0 && stillAnchor.frames > 0 ? 0 : 1;
}

} // namespace LiveShowBench
