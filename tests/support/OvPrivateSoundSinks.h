#pragma once
// Sound devices of a test's own: a PulseAudio server with two null sinks
// ("TwoChannels" of 2 channels, "EightChannels" of 8) whose socket lives in
// a folder of the test's, and what a sink's monitor carried, recorded with
// parec and measured per channel (its level and how much of it is a 440 Hz
// or an 880 Hz tone). A program that plays on them runs with
// clientEnvironment() (SDL's pulseaudio driver reads PULSE_SERVER).
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace OvTest {

inline const QString eightMap = QStringLiteral("front-left,front-right,front-center,lfe,rear-left,rear-right,side-left,side-right");

inline QString soundTool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

// The sound server, its socket in a folder of the test's own.
class PrivateSinks
{
public:
    bool start(const QString &folder, QString *why)
    {
        socket = folder + QStringLiteral("/native");
        server.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
        env.insert(QStringLiteral("HOME"), folder);
        server.setProcessEnvironment(env);
        server.start(soundTool(QStringLiteral("pulseaudio")),
                     {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm=yes",
                      "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket,
                      "--load=module-null-sink sink_name=two rate=48000 channels=2 channel_map=front-left,front-right "
                      "sink_properties=device.description=TwoChannels",
                      "--load=module-null-sink sink_name=eight rate=48000 channels=8 channel_map=" + eightMap
                          + " sink_properties=device.description=EightChannels"});
        for (int tries = 0; tries < 100; ++tries) {
            QProcess list;
            list.setProcessEnvironment(clientEnvironment());
            list.start(soundTool(QStringLiteral("pactl")), {"list", "short", "sinks"});
            list.waitForFinished(5000);
            const QString sinks = QString::fromUtf8(list.readAllStandardOutput());
            if (sinks.contains(QStringLiteral("\ttwo\t")) && sinks.contains(QStringLiteral("\teight\t")))
                return true;
            if (server.state() == QProcess::NotRunning)
                break;
            QThread::msleep(100);
        }
        *why = QStringLiteral("the sound server offered no sinks: ") + QString::fromUtf8(server.readAll());
        return false;
    }
    QProcessEnvironment clientEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket);
        return env;
    }
    ~PrivateSinks()
    {
        if (server.state() == QProcess::NotRunning)
            return;
        server.terminate();
        if (!server.waitForFinished(5000))
            server.kill();
        server.waitForFinished(5000);
    }

    QString socket;
    QProcess server;
};

// The sound of one channel: its level and how much of it is each tone.
struct ChannelSound
{
    double rms = 0;
    double at440 = 0;
    double at880 = 0;
};

inline double toneAmplitude(const std::vector<double> &samples, double frequency, double rate)
{
    // Goertzel over the whole recording: the amplitude of that frequency.
    const double w = 2 * M_PI * frequency / rate;
    const double coefficient = 2 * std::cos(w);
    double s1 = 0;
    double s2 = 0;
    for (double x : samples) {
        const double s0 = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return 2 * std::sqrt(std::max(0.0, power)) / double(samples.size());
}

// Records a sink's monitor for the time, 16-bit at 48 kHz in the sink's
// channel order, and measures each channel (the first 300 ms left out).
inline QList<ChannelSound> recordSink(const PrivateSinks &sinks, const QString &sink, int channels, int milliseconds)
{
    QProcess parec;
    parec.setProcessEnvironment(sinks.clientEnvironment());
    QStringList arguments{"--device=" + sink + ".monitor", "--format=s16le", "--rate=48000",
                          QStringLiteral("--channels=%1").arg(channels), "--raw", "--latency-msec=20"};
    if (channels == 8)
        arguments << "--channel-map=" + eightMap;
    parec.start(soundTool(QStringLiteral("parec")), arguments);
    parec.waitForStarted(5000);
    QByteArray raw;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        parec.waitForReadyRead(20);
        raw += parec.readAllStandardOutput();
    }
    parec.terminate();
    parec.waitForFinished(5000);
    raw += parec.readAllStandardOutput();
    const int frameBytes = 2 * channels;
    const int skip = 48000 * 3 / 10;
    const int frames = qMax(0, raw.size() / frameBytes - skip);
    QList<ChannelSound> measured;
    for (int channel = 0; channel < channels; ++channel) {
        std::vector<double> samples;
        for (int frame = 0; frame < frames; ++frame) {
            qint16 value = 0;
            std::memcpy(&value, raw.constData() + (skip + frame) * frameBytes + channel * 2, 2);
            samples.push_back(value / 32768.0);
        }
        ChannelSound sound;
        double sum = 0;
        for (double x : samples)
            sum += x * x;
        sound.rms = samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
        sound.at440 = samples.empty() ? 0 : toneAmplitude(samples, 440, 48000);
        sound.at880 = samples.empty() ? 0 : toneAmplitude(samples, 880, 48000);
        measured << sound;
    }
    return measured;
}

inline QString describe(const QList<ChannelSound> &channels)
{
    if (channels.isEmpty())
        return QStringLiteral("nothing recorded");
    QStringList parts;
    for (int i = 0; i < channels.size(); ++i)
        parts << QStringLiteral("%1: rms %2 440 %3 880 %4")
                     .arg(i + 1)
                     .arg(channels[i].rms, 0, 'f', 4)
                     .arg(channels[i].at440, 0, 'f', 4)
                     .arg(channels[i].at880, 0, 'f', 4);
    return parts.join(QStringLiteral("; "));
}

// Says what a sink carried, for the log of the run.
inline QList<ChannelSound> said(const QString &what, const QList<ChannelSound> &heard)
{
    std::printf("HEARD %s: %s\n", qPrintable(what), qPrintable(describe(heard)));
    std::fflush(stdout);
    return heard;
}

// Which channels carry the tones: "3=440 4=880", "" for silence.
inline QString tonesOn(const QList<ChannelSound> &channels)
{
    QStringList heard;
    for (int i = 0; i < channels.size(); ++i) {
        if (channels[i].rms < 0.01)
            continue;
        const bool low = channels[i].at440 > 4 * channels[i].at880;
        const bool high = channels[i].at880 > 4 * channels[i].at440;
        heard << QStringLiteral("%1=%2").arg(i + 1).arg(low ? "440" : high ? "880" : "mixed");
    }
    return heard.join(QLatin1Char(' '));
}

// Records until the sink carries the tones expected (the stream takes a
// moment to start after a change), at most five times; the last recording.
inline QList<ChannelSound> recordUntil(const PrivateSinks &sinks, const QString &sink, int channels, const QString &expected,
                                const QString &what)
{
    QList<ChannelSound> heard;
    for (int attempt = 0; attempt < 5; ++attempt) {
        heard = said(what, recordSink(sinks, sink, channels, 1200));
        if (tonesOn(heard) == expected)
            break;
    }
    return heard;
}

} // namespace OvTest
