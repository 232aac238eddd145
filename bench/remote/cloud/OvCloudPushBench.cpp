// The output's push as the cloud platform starts it, in a test host on a
// private Xvfb display with the real player core: the host plays a clip the
// stand-in platform dropped on the output, then pushes the output at
// 720x480, 30 fps, 512 kbit/s to nginx on 127.0.0.1. Figure: the host's CPU
// (every thread, from /proc) while it pushes, less its CPU while it plays
// alone, over 10 s each. Anchor, in the same run and to the same server:
// ffmpeg -re -f lavfi -i testsrc2=size=720x480:rate=30 -c:v libx264
// -b:v 512k -f flv, its CPU over the same 10 s. Three rounds; prints each
// and the ratio of the medians (goal: at most 1.3).
#include "OvCloudBench.h"

#include "common/BenchStats.h"

#include "HostSceneRun.h"
#include "remote/CloudStandIn.h"
#include "support/OvNginxRtmpServer.h"

#include <QJsonArray>
#include <QThread>

#include <unistd.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int sampleSeconds = 10;
const QString kProduct = QStringLiteral("CloudBench");

// CPU seconds the process used so far, every thread; -1 when it is gone.
double cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    // utime and stime: fields 14 and 15 of the line, 12 and 13 after the name.
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// Cores the process keeps busy over the next seconds.
double busyCores(qint64 pid, int seconds)
{
    const double before = cpuSeconds(pid);
    QThread::sleep(seconds);
    return (cpuSeconds(pid) - before) / seconds;
}

double ffmpegCores(const QString &url)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("/usr/bin/time"),
                 {QStringLiteral("-f"), QStringLiteral("CPU %U %S"), QStringLiteral("ffmpeg"), QStringLiteral("-hide_banner"),
                  QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-re"), QStringLiteral("-f"),
                  QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("testsrc2=size=720x480:rate=30"),
                  QStringLiteral("-t"), QString::number(sampleSeconds), QStringLiteral("-c:v"), QStringLiteral("libx264"),
                  QStringLiteral("-b:v"), QStringLiteral("512k"), QStringLiteral("-f"), QStringLiteral("flv"), url});
    ffmpeg.waitForFinished(sampleSeconds * 1000 + 60000);
    for (const QString &line : QString::fromUtf8(ffmpeg.readAllStandardError()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("CPU ")))
            return (line.section(QLatin1Char(' '), 1, 1).toDouble() + line.section(QLatin1Char(' '), 2, 2).toDouble())
                   / sampleSeconds;
    return -1;
}

QJsonObject command(const char *type, const QString &uuid, const QJsonObject &data)
{
    return {{QStringLiteral("type"), QLatin1String(type)}, {QStringLiteral("uuid"), uuid}, {QStringLiteral("data"), data}};
}

QJsonObject pushData(const QString &server, const QString &stream)
{
    return {{QStringLiteral("rtmp_push_info"),
             QJsonObject{{QStringLiteral("canvas"), QJsonObject{{QStringLiteral("host"), server},
                                                                {QStringLiteral("app_name"), QStringLiteral("live")},
                                                                {QStringLiteral("stream_name"), stream}}}}}};
}

} // namespace

int OvCloudBench::pushFigure()
{
    OvTest::NginxRtmpServer nginx;
    CloudStandIn platform;
    QTemporaryDir home;
    OvXvfbDisplay display;
    if (!nginx.start() || !platform.start() || !display.start(1280, 720, 24)) {
        std::fprintf(stderr, "the push figure needs nginx with the RTMP module, python3-websockets and Xvfb\n");
        return 1;
    }
    const QString media = home.filePath(QStringLiteral("media"));
    QDir().mkpath(media);
    const QString clip = media + QStringLiteral("/clip.mp4");
    QStringList settings = HostSceneRun::glPaintSettings(30);
    settings << QStringLiteral("CloudPlatformAddress=127.0.0.1:%1").arg(platform.port)
             << QStringLiteral("CloudPlatformMediaRoots=") + media;
    if (!MediaTest::makeNumberedClip(clip, 3000, 640, 360, 30) || !HostSceneRun::storeHostSettings(home, kProduct, settings)) {
        std::fprintf(stderr, "no clip or no settings\n");
        return 1;
    }
    HostSceneRun::LiveHost host;
    host.prefix = QStringLiteral("CLOUD");
    host.start(HostSceneRun::hostEnvironment(display, home),
               {QStringLiteral("--product"), kProduct, QStringLiteral("--project"),
                QStringLiteral("create=") + home.filePath(QStringLiteral("project/Bench")), QStringLiteral("--cloud"),
                QStringLiteral("waitstate=3:120000"), QStringLiteral("--cloud"), QStringLiteral("output"),
                QStringLiteral("--cloud"), QStringLiteral("waitplaying=clip.mp4:180000"), QStringLiteral("--cloud"),
                QStringLiteral("wait=900000"), QStringLiteral("--quit-after"), QStringLiteral("900000")});
    if (host.answer(QStringLiteral("output")) != QLatin1String("current")) {
        std::fprintf(stderr, "the host shows no output program\n%s\n", qPrintable(host.out));
        return 1;
    }
    QJsonObject entry{{QStringLiteral("playType"), QStringLiteral("orvane_field")}, {QStringLiteral("media_unc"), clip},
                      {QStringLiteral("width"), 1920}, {QStringLiteral("height"), 1080}};
    platform.ask(command("orvane_playlist", QStringLiteral("drop"),
                         {{QStringLiteral("device_command_info"), QJsonArray{entry}}}));
    if (!host.answer(QStringLiteral("waitplaying")).contains(QLatin1String("|9|"))) {
        std::fprintf(stderr, "the clip does not play\n%s\n", qPrintable(host.out));
        return 1;
    }
    const qint64 pid = host.process.processId();
    const QString server = QStringLiteral("rtmp://127.0.0.1:%1").arg(nginx.port());
    std::vector<double> pushes, anchors;
    for (int round = 0; round < 3; ++round) {
        QThread::sleep(2);
        const double playing = busyCores(pid, sampleSeconds);
        platform.ask(command("orvane_rtmp_push_start", QStringLiteral("start-%1").arg(round),
                             pushData(server, QStringLiteral("cloud"))));
        // The encoder and the connection settle first.
        QThread::sleep(3);
        const double pushing = busyCores(pid, sampleSeconds);
        platform.ask(command("orvane_rtmp_push_stop", QStringLiteral("stop-%1").arg(round), {{QStringLiteral("x"), 1}}));
        anchors.push_back(ffmpegCores(server + QStringLiteral("/live/anchor")));
        pushes.push_back(pushing - playing);
        std::printf("push, round %d: %.3f cores (%.3f pushing, %.3f playing), ffmpeg %.3f cores\n", round + 1,
                    pushes.back(), pushing, playing, anchors.back());
    }
    const double ratio = BenchStats::median(pushes) / BenchStats::median(anchors);
    std::printf("push CPU: %.3f cores / ffmpeg %.3f cores = %.2f (goal <= 1.3)\n", BenchStats::median(pushes),
                BenchStats::median(anchors), ratio);
    return ratio > 1.3;
}
