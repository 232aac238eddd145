// The diagnostics menu's tools and the status bar's load figures in one run
// of the test host on a private Xvfb display with a compositing manager
// (xcompmgr), driven with the display's pointer (xdotool):
// - while stress-ng keeps every core busy for six seconds, the status bar's
//   processor figure, read once a second from the window, rises above 90
//   and falls back once the load ends, and over the same seconds its mean
//   agrees with vmstat's busy share (100 less idle and wait) within 5
//   points;
// - "QSPY" shows the overlay whose input area is the capture button alone;
//   a click on the button turns capture on, a test client then reporting
//   the stage editor's rectangle gets true first and the screen shows the
//   rectangle outlined in red; a click elsewhere reaches the main window
//   under the overlay, a drag moves the button without turning capture
//   off, and with the pointer over the stage the program's own inspector
//   client has the widget there outlined;
// - "播放器测试" plays a generated clip into its video area, pauses and
//   stops it.
// Pictures of the screen are kept for a person to look at.
#include "HostSceneRun.h"

#include <QDateTime>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace HostDiagnosticToolsScene {

struct Sample
{
    qint64 at = 0;  // ms since the epoch
    int busy = 0;
};

// "<ms>:<figure>,..." as the host answers its "load".
QList<Sample> barSamples(const QString &answer)
{
    QList<Sample> samples;
    for (const QString &item : answer.split(QLatin1Char(','), Qt::SkipEmptyParts))
        samples.append({item.section(QLatin1Char(':'), 0, 0).toLongLong(), item.section(QLatin1Char(':'), 1).toInt()});
    return samples;
}

double meanOf(const QList<Sample> &samples)
{
    double sum = 0;
    for (const Sample &sample : samples)
        sum += sample.busy;
    return samples.isEmpty() ? -1 : sum / samples.size();
}

// What the host prints until `line` shows (or the time is up).
bool readUntil(QProcess &host, QString &out, const QString &line, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!out.contains(line) && clock.elapsed() < timeoutMs) {
        host.waitForReadyRead(200);
        out += QString::fromUtf8(host.readAllStandardOutput());
        if (host.state() == QProcess::NotRunning)
            break;
    }
    return out.contains(line);
}

// vmstat's lines as they come, each stamped with when it came: it tells
// the second that just ended.
void readVmstat(QProcess &vmstat, QList<Sample> &lines)
{
    while (vmstat.canReadLine()) {
        const QList<QByteArray> fields = vmstat.readLine().simplified().split(' ');
        bool number = false;
        const int idle = fields.value(14).toInt(&number);
        if (number && fields.size() >= 16)
            lines.append({QDateTime::currentMSecsSinceEpoch(), 100 - idle - fields.value(15).toInt()});
    }
}

QString toolsAnswer(const QString &out, const QString &command, int nth = 0)
{
    return HostSceneRun::answer(out, QStringLiteral("DIAGTOOLS"), command, nth);
}

qint64 field(const QString &answer, const QString &name)
{
    const auto match = QRegularExpression(name + QStringLiteral("=(-?\\d+)")).match(answer);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// vmstat's busy share over the five seconds up to `at`, as the status bar
// means its last five samples; -1 without four of them.
double vmstatMeanUpTo(const QList<Sample> &lines, qint64 at)
{
    QList<Sample> window;
    for (const Sample &line : lines) {
        if (line.at > at - 5000 && line.at <= at + 300)
            window.append(line);
    }
    return window.size() >= 4 ? meanOf(window) : -1;
}

void checkLoad(const QString &out, const QList<Sample> &theirs, int seconds)
{
    const QList<Sample> ours = barSamples(toolsAnswer(out, QStringLiteral("load")));
    ASSERT_EQ(ours.size(), seconds) << qPrintable(out.right(4000));
    // The bar's figures whose five seconds vmstat saw whole, beside
    // vmstat's mean over the same five.
    QList<Sample> shownSame;
    QList<Sample> measuredSame;
    QStringList shown;
    QStringList measured;
    for (const Sample &sample : ours) {
        const double theirMean = vmstatMeanUpTo(theirs, sample.at);
        shown << QString::number(sample.busy);
        measured << (theirMean < 0 ? QStringLiteral("-") : QString::number(qRound(theirMean)));
        if (theirMean < 0)
            continue;
        shownSame.append(sample);
        measuredSame.append({sample.at, int(qRound(theirMean))});
    }
    std::printf("status bar:           %s\nvmstat, 5 s mean:     %s\n", qPrintable(shown.join(' ')),
                qPrintable(measured.join(' ')));
    ASSERT_GE(shownSame.size(), seconds - 6);

    const int peak = std::max_element(ours.begin(), ours.end(), [](const Sample &a, const Sample &b) {
                         return a.busy < b.busy;
                     })->busy;
    EXPECT_GT(peak, 90);
    // Once the load ends it falls back as far as the machine does (the
    // other programs of a shared machine keep their share).
    EXPECT_LT(ours.last().busy, peak);
    EXPECT_NEAR(ours.last().busy, measuredSame.last().busy, 8.0) << "falls back once the load ends";
    EXPECT_NEAR(meanOf(shownSame), meanOf(measuredSame), 5.0);
}

void checkTools(const QString &out, const QString &shots)
{
    const auto failed = [&out] { return qPrintable(out.right(6000)); };
    // The overlay listens, and only its button takes the pointer.
    const QString opened = toolsAnswer(out, QStringLiteral("open"));
    EXPECT_EQ(opened, QStringLiteral("shown=1 listening=1 button=400,300,50,50 input=400,300,50,50")) << failed();
    EXPECT_EQ(toolsAnswer(out, QStringLiteral("capture")), QStringLiteral("capturing=1 caption=取消")) << failed();

    const QString reported = toolsAnswer(out, QStringLiteral("report"));
    const auto match =
        QRegularExpression(QStringLiteral("^first=true reported=(\\d+),(\\d+),(\\d+),(\\d+) outlined=(.*)$")).match(reported);
    ASSERT_TRUE(match.hasMatch()) << qPrintable(reported) << failed();
    EXPECT_EQ(match.captured(5), QStringLiteral("[%1,%2,%3,%4]")
                                     .arg(match.captured(1), match.captured(2), match.captured(3), match.captured(4)));
    EXPECT_GT(match.captured(3).toInt(), 100) << "the stage editor is shown";
    // The dotted red frame lies on the rectangle's edges on the screen.
    const qint64 red = field(toolsAnswer(out, QStringLiteral("shot")), QStringLiteral("red"));
    EXPECT_GT(red, match.captured(3).toInt() / 2) << qPrintable(toolsAnswer(out, QStringLiteral("shot")));
    EXPECT_FALSE(QImage(shots + QStringLiteral("outlined.png")).isNull());

    EXPECT_EQ(toolsAnswer(out, QStringLiteral("through")), QStringLiteral("pressed=OrvaneWindow")) << failed();
    EXPECT_EQ(toolsAnswer(out, QStringLiteral("drag")), QStringLiteral("capturing=1 button=560,390")) << failed();
    // The program's own inspector client reports the widget under the
    // pointer: the overlay outlines a rectangle around the pointer.
    const QString hovered = toolsAnswer(out, QStringLiteral("hover"));
    const auto hover = QRegularExpression(
        QStringLiteral("^pointer=(\\d+),(\\d+) outlined=(\\d+),(\\d+),(\\d+),(\\d+) class=(\\S+)$")).match(hovered);
    ASSERT_TRUE(hover.hasMatch()) << qPrintable(hovered) << failed();
    const QRect outlined(hover.captured(3).toInt(), hover.captured(4).toInt(), hover.captured(5).toInt(),
                         hover.captured(6).toInt());
    EXPECT_TRUE(outlined.contains(QPoint(hover.captured(1).toInt(), hover.captured(2).toInt()))) << qPrintable(hovered);

    const QString played = toolsAnswer(out, QStringLiteral("player"));
    EXPECT_EQ(field(played, QStringLiteral("open")), 1) << qPrintable(played) << failed();
    EXPECT_GT(field(played, QStringLiteral("position")), 0) << qPrintable(played);
    const QString framed = toolsAnswer(out, QStringLiteral("framed"));
    EXPECT_GT(field(framed, QStringLiteral("lit")), 20) << qPrintable(framed);
    const QString paused = toolsAnswer(out, QStringLiteral("pause"));
    EXPECT_EQ(field(paused, QStringLiteral("open")), 1) << qPrintable(paused);
    EXPECT_LT(field(paused, QStringLiteral("moved")), 100) << qPrintable(paused);
    EXPECT_EQ(toolsAnswer(out, QStringLiteral("stop")), QStringLiteral("open=0 moved=0")) << failed();
}

TEST(HostDiagnosticToolsScene, LoadFiguresFollowVmstatTheInspectorOutlinesAndLetsClicksThroughAndThePlayerTestPlays)
{
    for (const char *tool : {"stress-ng", "vmstat", "xdotool", "xcompmgr"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            GTEST_SKIP() << "no " << tool;
    }
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    HostSceneRun::GlPaintScene scene;
    const QString product = QStringLiteral("DiagnosticToolsScene");
    ASSERT_TRUE(scene.ready(product)) << qPrintable(scene.why);
    QProcess compositor;
    compositor.setProcessEnvironment(scene.display.environment());
    compositor.start(QStringLiteral("xcompmgr"), QStringList());
    ASSERT_TRUE(compositor.waitForStarted(5000));
    const QString shots = OvTest::buildDir() + QStringLiteral("/diagnostic-tools-shots/");
    QDir().mkpath(shots);
    QDir().mkpath(scene.home.filePath(QStringLiteral("show")));
    const int seconds = 15;
    QProcess host;
    host.setProcessEnvironment(HostSceneRun::hostEnvironment(scene.display, scene.home));
    host.start(HostSceneRun::hostPath(),
               {"--product", product, "--project", "create=" + scene.home.filePath(QStringLiteral("show/Show.y4")),
                "--diagtools", "mark", "--diagtools", QStringLiteral("load=%1").arg(seconds),
                "--diagtools", "open", "--diagtools", "capture", "--diagtools", "report=stageEditor_",
                "--diagtools", "shot=" + shots + "outlined.png", "--diagtools", "through", "--diagtools", "drag=160,90",
                "--diagtools", "hover=stageEditor_",
                "--diagtools", "player=" + scene.clip, "--diagtools", "framed=" + shots + "player.png",
                "--diagtools", "pause", "--diagtools", "stop", "--diagtools", "quit", "--quit-after", "180000"});
    QString out;
    QElapsedTimer run;
    run.start();
    ASSERT_TRUE(readUntil(host, out, QStringLiteral("DIAGTOOLS mark "), 150000)) << qPrintable(out.right(4000));
    std::printf("the host took %lld ms to its first command\n", run.elapsed());

    // The host reads its figure from now on: two quiet seconds, six of
    // every core busy, and the rest to fall back.
    QProcess vmstat;
    vmstat.start(QStringLiteral("vmstat"), {QStringLiteral("-n"), QStringLiteral("1"), QString::number(seconds + 2)});
    QList<Sample> theirs;
    QElapsedTimer clock;
    clock.start();
    QProcess stress;
    bool stressStarted = false;
    while (!out.contains(QStringLiteral("DIAGTOOLS load ")) && clock.elapsed() < (seconds + 30) * 1000) {
        if (!stressStarted && clock.elapsed() >= 2000) {
            stress.start(QStringLiteral("stress-ng"), {"--cpu", "0", "--timeout", "6s", "--quiet"});
            stressStarted = true;
        }
        // Both pipes are read only while waited on.
        vmstat.waitForReadyRead(50);
        readVmstat(vmstat, theirs);
        host.waitForReadyRead(50);
        out += QString::fromUtf8(host.readAllStandardOutput());
    }
    stress.waitForFinished(10000);
    vmstat.kill();
    vmstat.waitForFinished(3000);
    readUntil(host, out, QStringLiteral("DIAGTOOLS quit "), 120000);
    host.waitForFinished(60000);
    out += QString::fromUtf8(host.readAllStandardOutput());
    std::printf("and %lld ms to its end\n", run.elapsed());
    compositor.kill();
    compositor.waitForFinished(3000);
    QFile kept(shots + QStringLiteral("host-output.txt"));
    if (kept.open(QIODevice::WriteOnly))
        kept.write(out.toUtf8());

    checkLoad(out, theirs, seconds);
    checkTools(out, shots);
}

} // namespace HostDiagnosticToolsScene
