#pragma once
// Runs of the test host on a private Xvfb display with the real player core,
// as the scene tests drive it: the host's environment in a temporary home,
// its answers read back from standard output, clips made with ffmpeg and the
// pixels of a grabbed picture counted.
#include "ovconfig/OvConfigFile.h"
#include "ovconfig/OvConfigLocations.h"
#include "ovconfig/OvConfiger.h"
#include "process/OvXvfbDisplay.h"
#include "support/OvMediaGenerators.h"
#include "support/OvTestPaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace HostSceneRun {

inline QString hostPath()
{
    return OvTest::buildDir() + QStringLiteral("/bin/OrvaneTestHost");
}

// The environment of a test host on the display, living in the home.
inline QProcessEnvironment hostEnvironment(const OvXvfbDisplay &display, const QTemporaryDir &home,
                                           const QString &locale = QStringLiteral("zh_CN.UTF-8"))
{
    QProcessEnvironment env = display.environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (const char *folder : {"config", "data", "cache", "run"})
        QDir().mkpath(home.filePath(QString::fromLatin1(folder)));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("TMPDIR"), home.path());
    env.insert(QStringLiteral("LC_ALL"), locale);
    return env;
}

// The display started at 1920 x 1080 and the product's settings stored for
// a scene drawn on the software Direct3D device at a fixed 10 frames a
// second; false with why.
inline bool startSoftwareScene(OvXvfbDisplay &display, const QTemporaryDir &home, const QString &product, QString *why);

// A scene pictured in a language at a screen size: the parameter of the
// scenes that picture their windows for a person to look at.
struct PicturedCase
{
    const char *locale;
    int width;
    int height;
    const char *name;
};

// The build's folder of the effect scenes' pictures, kept for a person to
// look at, with a slash at its end.
inline QString effectShotsFolder()
{
    const QString shots = OvTest::buildDir() + QStringLiteral("/effects-shots/");
    QDir().mkpath(shots);
    return shots;
}

// One run of the test host on the display; its standard output.
// `extra` adds variables to the environment (a private bus's address).
inline QString runHost(const OvXvfbDisplay &display, const QTemporaryDir &home, const QStringList &arguments,
                       const QString &locale = QStringLiteral("zh_CN.UTF-8"),
                       const QProcessEnvironment &extra = QProcessEnvironment())
{
    QProcess host;
    QProcessEnvironment env = hostEnvironment(display, home, locale);
    for (const QString &key : extra.keys())
        env.insert(key, extra.value(key));
    host.setProcessEnvironment(env);
    host.start(hostPath(), arguments);
    // A loaded machine starts the program slowly.
    host.waitForFinished(240000);
    QString out = QString::fromUtf8(host.readAllStandardOutput());
    if (host.state() != QProcess::NotRunning) {
        out += QStringLiteral("\nHOST ENDED killed after 240 s\n");
        host.kill();
        host.waitForFinished(5000);
    } else if (host.exitStatus() != QProcess::NormalExit || host.exitCode() != 0) {
        // A failed scene then says how the host went, with the end of what
        // it logged, in the test's own output.
        const QStringList logged = QString::fromUtf8(host.readAllStandardError()).split(QLatin1Char('\n'));
        out += QStringLiteral("\nHOST ENDED %1 %2; its last log lines:\n%3\n")
                   .arg(host.exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed") : QStringLiteral("exit"))
                   .arg(host.exitCode())
                   .arg(logged.mid(qMax(0, logged.size() - 30)).join(QLatin1Char('\n')));
    }
    return out;
}

// Stores settings ("<key>=<value>"; "true" and "false" as switches, as the
// product's own setting command takes them) in the product's settings file
// in the home, through the settings store itself, for those the player
// reads once when it starts: the scene's one run of the product finds them
// (a run of its own only to store them cost a whole start). False, with
// why, when the file could not be written.
inline bool storeHostSettings(const QTemporaryDir &home, const QString &product, const QStringList &settings,
                              QString *why = nullptr)
{
    OvConfigLocations where = OvConfigLocations::underRoot(home.path(), product);
    where.configHome = home.filePath(QStringLiteral("config"));
    OvConfiger store(where);
    store.loadConfig();
    for (const QString &setting : settings) {
        const QString key = setting.section(QLatin1Char('='), 0, 0);
        const QString value = setting.section(QLatin1Char('='), 1);
        const bool isSwitch = value == QLatin1String("true") || value == QLatin1String("false");
        store.setConfigValue(key, isSwitch ? QVariant(value == QLatin1String("true")) : QVariant(value));
    }
    QVariantMap written;
    QString error;
    if (OvConfigFile::read(where.settingsFile(), &written, &error) != OvConfigFile::ReadResult::Ok
        || written.size() < settings.size()) {
        if (why)
            *why = QStringLiteral("settings not stored in %1: %2").arg(where.settingsFile(), error);
        return false;
    }
    return true;
}

// The player on GlPaint, its output at the scene clips' own 25 frames a
// second: no scene reads frame timing, and at the display's rate the
// software GL drew every second of playing more than twice over. A scene
// that mostly waits while the stage plays may ask for fewer.
inline QStringList glPaintSettings(int framesPerSecond = 25)
{
    return {QStringLiteral("RenderEngine=3"), QStringLiteral("FPSFixed=true"),
            QStringLiteral("FPS=%1").arg(framesPerSecond)};
}

// What a scene on the real player core needs: a private display and a clip
// with burnt-in frame numbers in a home of its own, and GlPaint chosen for
// the product (the player reads the setting when it starts, so it is in the
// settings file before the start).
inline bool makeNumberedClip(const QString &path, int seconds);
struct GlPaintScene
{
    // False, with why, when one of them could not be had.
    bool ready(const QString &product)
    {
        if (!makeNumberedClip(clip, 6)) {
            why = QStringLiteral("no clip");
            return false;
        }
        if (!display.start(1920, 1080, 24)) {
            why = display.lastError();
            return false;
        }
        return storeHostSettings(home, product, glPaintSettings(), &why);
    }

    QTemporaryDir home;
    const QString clip = home.filePath(QStringLiteral("numbers.mp4"));
    OvXvfbDisplay display;
    QString why;
};

// The answer of the n-th "<prefix> <command>" line (from 0).
inline QString answer(const QString &out, const QString &prefix, const QString &command, int nth = 0)
{
    int seen = 0;
    for (const QString &line : out.split(QLatin1Char('\n'))) {
        const QString head = prefix + QLatin1Char(' ') + command + QLatin1Char(' ');
        if (line.startsWith(head) && seen++ == nth)
            return line.mid(head.size());
    }
    return QStringLiteral("<missing>");
}

// The answer of the n-th "EDITOR <command>" line: the editing-area driver's.
inline QString editorAnswer(const QString &out, const QString &command, int nth = 0)
{
    return answer(out, QStringLiteral("EDITOR"), command, nth);
}

// A 1920 x 1080 test pattern with each frame's number burnt in, made once
// per build (the scenes of every shard share it) at x264's fastest preset.
inline bool makeNumberedClip(const QString &path, int seconds)
{
    return MediaTest::makeMediaOnce(
        path, {"-f", "lavfi", "-i", QStringLiteral("testsrc=s=1920x1080:r=25:d=%1").arg(seconds), "-vf",
               "drawtext=text='%{frame_num}':x=860:y=480:fontsize=120:fontcolor=white:box=1:boxcolor=black",
               "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
}

// The same pattern at a quarter of the pixels, for a scene that plays a clip
// long but reads neither its frame numbers nor its detail: the stage scales
// it to the same place, and decoding full HD was most of such a scene's CPU.
inline bool makeQuarterClip(const QString &path, int seconds)
{
    return MediaTest::makeMediaOnce(
        path, {"-f", "lavfi", "-i", QStringLiteral("testsrc=s=960x540:r=25:d=%1").arg(seconds), "-vf",
               "drawtext=text='%{frame_num}':x=430:y=240:fontsize=60:fontcolor=white:box=1:boxcolor=black",
               "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"});
}

// That quarter clip's first two seconds played over and over for `seconds`,
// for a scene that needs a clip still playing after a long wait: the repeats
// are copied, not encoded again (a minute of full-HD encoding ran past two
// minutes on a loaded machine).
inline bool makeRepeatedClip(const QString &path, int seconds)
{
    const QString piece = path + QStringLiteral(".piece.mp4");
    if (!makeQuarterClip(piece, 2))
        return false;
    const bool made = MediaTest::makeMedia({"-stream_loop", QString::number(seconds / 2 - 1), "-i", piece, "-c",
                                            "copy", path});
    QFile::remove(piece);
    return made;
}

// How many pixels of the picture are within `tolerance` of the colour.
inline int pixelsNear(const QImage &picture, QRgb colour, int tolerance)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qAbs(qRed(p) - qRed(colour)) <= tolerance && qAbs(qGreen(p) - qGreen(colour)) <= tolerance
                && qAbs(qBlue(p) - qBlue(colour)) <= tolerance)
                ++count;
        }
    return count;
}

// The colour bars' yellow, as the clip shows it.
inline int yellowPixels(const QImage &picture)
{
    return pixelsNear(picture, qRgb(0xbf, 0xbf, 0x00), 40) + pixelsNear(picture, qRgb(0xff, 0xff, 0x00), 40);
}

// The frames of a clip scaled down by ffmpeg, as RGB bytes one after
// another, and the frame nearest to a picture, by mean channel difference:
// how a scene reads which frame of a numbered clip the core composed.
constexpr int kSmallWidth = 192;
constexpr int kSmallHeight = 108;

inline QByteArray clipFrames(const QString &clip)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-loglevel", "error", "-i", clip, "-vf",
                                            QStringLiteral("scale=%1:%2").arg(kSmallWidth).arg(kSmallHeight), "-f",
                                            "rawvideo", "-pix_fmt", "rgb24", "-"});
    ffmpeg.waitForFinished(120000);
    return ffmpeg.readAllStandardOutput();
}

struct FrameMatch
{
    int frame = -1;
    double meanDifference = 1e9;
};

inline FrameMatch nearestFrame(const QImage &picture, const QByteArray &frames)
{
    const QImage small = picture.scaled(kSmallWidth, kSmallHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB888);
    const int frameBytes = kSmallWidth * kSmallHeight * 3;
    FrameMatch best;
    for (int f = 0; (f + 1) * frameBytes <= frames.size(); ++f) {
        const auto *clip = reinterpret_cast<const uchar *>(frames.constData()) + f * frameBytes;
        qint64 sum = 0;
        for (int y = 0; y < kSmallHeight; ++y) {
            const uchar *line = small.constScanLine(y);
            for (int x = 0; x < kSmallWidth * 3; ++x)
                sum += qAbs(int(line[x]) - int(clip[y * kSmallWidth * 3 + x]));
        }
        const double mean = double(sum) / frameBytes;
        if (mean < best.meanDifference)
            best = {f, mean};
    }
    return best;
}

inline bool startSoftwareScene(OvXvfbDisplay &display, const QTemporaryDir &home, const QString &product, QString *why)
{
    if (!display.start(1920, 1080, 24)) {
        *why = display.lastError();
        return false;
    }
    return storeHostSettings(home, product, {"RenderEngine=0", "FPSFixed=true", "FPS=10"}, why);
}

// The test host while it runs: its answers and log lines (one stream) are
// read as they come, so the scene can send from outside at the point the
// host waits for.
class LiveHost
{
public:
    void start(const QProcessEnvironment &env, const QStringList &arguments)
    {
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(mergeErrors ? QProcess::MergedChannels : QProcess::ForwardedErrorChannel);
        process.start(hostPath(), arguments);
    }
    ~LiveHost()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    // The answer of the n-th "<prefix> <command>" line, once printed.
    QString answer(const QString &command, int nth = 0, int timeoutMs = 240000)
    {
        QElapsedTimer waited;
        waited.start();
        QString found = HostSceneRun::answer(out, prefix, command, nth);
        while (found == QStringLiteral("<missing>") && waited.elapsed() < timeoutMs
               && process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(200);
            out += QString::fromUtf8(process.readAll());
            found = HostSceneRun::answer(out, prefix, command, nth);
        }
        return found;
    }
    void finish()
    {
        process.waitForFinished(60000);
        out += QString::fromUtf8(process.readAll());
    }

    QProcess process;
    QString out;
    QString prefix = QStringLiteral("EXTERNAL");
    // Off for a host whose libraries log on standard error mid-line (FFmpeg's
    // network errors), which would cut into its answers; the log then goes
    // to the test's own standard error.
    bool mergeErrors = true;
};


} // namespace HostSceneRun
