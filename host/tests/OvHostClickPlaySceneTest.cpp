// The click-to-play kiosk in the display host on a private Xvfb display,
// worked with the display's pointer and keys. On a first station the
// settings dialog, opened from the display page's menu ("点播设置"), gets a
// 2 x 3 grid through its value buttons, its cells and the add-file form's
// file choosers, and is saved; a double click on the simulated monitor
// brings the page, which shows the six generated covers; a touch on a cover
// plays the generated clip in the preview player (its colour bars on the
// screen) and the player's Back returns to the grid; the manager button
// leaves the page. A clip with two tones plays on the station's output
// meanwhile, its sound going to a PulseAudio server of the test's own (SDL's
// pulseaudio driver) and recorded from the sink's monitor with parec: heard
// before the page, silent while the page is in front, heard again once it
// is left. The settings are exported as an ".ovdt" file there and
// imported on a second station, whose page then shows the same grid.
#include "HostSceneRun.h"

#include "support/OvPrivateSoundSinks.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace HostClickPlayScene {

const QColor coverColours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta, Qt::cyan};

// The colour of each cell's centre in the page's picture, from the grid
// step's answer ("2x3 0-0@283,235;... saved"), as "0-0=#ff0000 ...".
QString cellColours(const QString &grid, const QString &picture)
{
    const QImage shot(picture);
    QStringList colours;
    for (const QString &place : grid.section(QLatin1Char(' '), 1, 1).split(QLatin1Char(';'))) {
        const QString cell = place.section(QLatin1Char('@'), 0, 0);
        const QStringList xy = place.section(QLatin1Char('@'), 1).split(QLatin1Char(','));
        if (xy.size() != 2 || shot.isNull())
            return QStringLiteral("no picture");
        colours << cell + QLatin1Char('=') + shot.pixelColor(xy[0].toInt(), xy[1].toInt()).name();
    }
    return colours.join(QLatin1Char(' '));
}

QString expectedColours()
{
    QStringList colours;
    for (int i = 0; i < 6; ++i)
        colours << QStringLiteral("%1-%2=%3").arg(i / 3).arg(i % 3).arg(coverColours[i].name());
    return colours.join(QLatin1Char(' '));
}

// A clip of a small picture with 440 Hz on the left and 880 Hz on the right,
// long enough to sound through the whole first station's run.
bool makeToneClip(const QString &path)
{
    return MediaTest::makeMediaOnce(path, {"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=10:duration=150", "-f",
                                           "lavfi", "-i", "aevalsrc=0.5*sin(440*2*PI*t)|0.5*sin(880*2*PI*t):s=48000:d=150",
                                           "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "pcm_s16le", "-shortest"});
}

// Tells the host that the recordings of a step are done.
void done(const QString &mark)
{
    QFile file(mark);
    file.open(QIODevice::WriteOnly);
}

class HostClickPlaySceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using OvTest::soundTool;
        if (!OvXvfbDisplay::isAvailable() || soundTool("xdotool").isEmpty() || soundTool("pulseaudio").isEmpty()
            || soundTool("parec").isEmpty() || soundTool("pactl").isEmpty())
            GTEST_SKIP() << "no Xvfb, xdotool or PulseAudio with its tools";
        ASSERT_TRUE(display.start(1920, 1080, 24)) << qPrintable(display.lastError());
        ASSERT_TRUE(HostSceneRun::makeQuarterClip(clip, 6));
        ASSERT_TRUE(makeToneClip(tones));
        for (int i = 0; i < 6; ++i) {
            QImage cover(640, 360, QImage::Format_RGB32);
            cover.fill(coverColours[i]);
            covers << files.filePath(QStringLiteral("cover%1.png").arg(i));
            ASSERT_TRUE(cover.save(covers.last()));
        }
        QDir().mkpath(files.filePath(QStringLiteral("pulse")));
        QString why;
        ASSERT_TRUE(sinks.start(files.filePath(QStringLiteral("pulse")), &why)) << qPrintable(why);
        QProcess pactl;
        pactl.setProcessEnvironment(sinks.clientEnvironment());
        pactl.start(OvTest::soundTool(QStringLiteral("pactl")), {"set-default-sink", "two"});
        pactl.waitForFinished(10000);
    }
    QString file(const char *name) const { return files.filePath(QLatin1String(name)); }
    QString until(const char *mark) const { return QStringLiteral("until=%1|90000").arg(file(mark)); }
    // A display station's command line: the kiosk steps, then quit.
    QStringList stationArguments(const QStringList &steps) const
    {
        QStringList arguments{"--product", product, "--display"};
        for (const QString &step : steps)
            arguments << QStringLiteral("--clickplay") << step;
        // A display station's window does not close on request: the run
        // ends after its time at the latest.
        arguments << QStringLiteral("--clickplay") << QStringLiteral("quit") << QStringLiteral("--quit-after")
                  << QStringLiteral("200000");
        return arguments;
    }
    QString heardOnTheOutput(const char *what)
    {
        return OvTest::tonesOn(OvTest::said(QLatin1String(what), OvTest::recordSink(sinks, QStringLiteral("two"), 2, 1200)));
    }

    const QString product = QStringLiteral("ClickPlayScene");
    OvXvfbDisplay display;
    QTemporaryDir files;
    const QString clip = files.filePath(QStringLiteral("preview.mp4"));
    const QString tones = files.filePath(QStringLiteral("tones.mkv"));
    QStringList covers;
    OvTest::PrivateSinks sinks;
};

TEST_F(HostClickPlaySceneTest, AGridSetUpThroughTheDialogShowsPlaysSilencesTheOutputAndTravels)
{
    // Typed into the chooser by the key tool, which types ASCII only.
    const QString exported = file("kiosk.ovdt");
    QTemporaryDir first;
    QProcessEnvironment env = HostSceneRun::hostEnvironment(display, first);
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("pulseaudio"));
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + sinks.socket);
    HostSceneRun::LiveHost host;
    host.prefix = QStringLiteral("CLICKPLAY");
    host.start(env, stationArguments({"window", "output", "clip=" + tones, until("sounding"),
                                      QStringLiteral("setup=2|3|%1|%2").arg(covers.join(QLatin1Char(',')), clip),
                                      "monitor", until("silent"), "grid=" + file("first.png"),
                                      "touch=0|1|" + file("playing.png"), "back", "leave", until("restored"),
                                      "export=" + exported}));
    const auto answer = [&host](const char *command) { return host.answer(QLatin1String(command)).toStdString(); };
    ASSERT_EQ(answer("clip"), "playing") << qPrintable(host.out.right(4000));
    EXPECT_EQ(OvTest::tonesOn(OvTest::recordUntil(sinks, QStringLiteral("two"), 2, QStringLiteral("1=440 2=880"),
                                                  QStringLiteral("before the page"))),
              QStringLiteral("1=440 2=880"));
    done(file("sounding"));
    EXPECT_EQ(answer("setup"), "rows=2 cols=3 cells=0-0:cover0.png;0-1:cover1.png;0-2:cover2.png;"
                               "1-0:cover3.png;1-1:cover4.png;1-2:cover5.png")
        << qPrintable(host.out.right(4000));
    // The double click on the simulated monitor brings the page in front,
    // and the output falls silent.
    EXPECT_EQ(answer("monitor"), "page shown");
    // What the sink held before the mute took.
    QThread::msleep(500);
    EXPECT_EQ(heardOnTheOutput("page in front"), QString());
    done(file("silent"));
    const QString grid = host.answer(QStringLiteral("grid"));
    EXPECT_TRUE(grid.startsWith(QStringLiteral("2x3 ")) && grid.endsWith(QStringLiteral(" saved"))) << qPrintable(grid);
    EXPECT_EQ(cellColours(grid, file("first.png")).toStdString(), expectedColours().toStdString());

    EXPECT_EQ(answer("touch"), "playing=1 media=preview.mp4 buttons=hidden saved");
    // The clip's colour bars over the page, in place of the green cover.
    const QImage playing(file("playing.png"));
    EXPECT_GT(HostSceneRun::yellowPixels(playing), playing.width() * playing.height() / 20);
    EXPECT_EQ(answer("back"), "page=shown player=hidden buttons=shown visibleKey=1");
    // Leaving the page brings the output's sound back.
    EXPECT_EQ(answer("leave"), "page=hidden player=hidden buttons=hidden visibleKey=0");
    EXPECT_EQ(OvTest::tonesOn(OvTest::recordUntil(sinks, QStringLiteral("two"), 2, QStringLiteral("1=440 2=880"),
                                                  QStringLiteral("page left"))),
              QStringLiteral("1=440 2=880"));
    done(file("restored"));
    EXPECT_EQ(answer("export"), "导出|数据导出成功!");
    // The display station's window stays when asked to close: the first
    // station ends here, before the second takes the display.
    host.process.waitForFinished(5000);
    host.process.kill();
    host.finish();
    ASSERT_TRUE(QFile::exists(exported)) << qPrintable(host.out.right(4000));

    QTemporaryDir second;
    QProcessEnvironment quiet;
    quiet.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    const QString otherOut =
        HostSceneRun::runHost(display, second,
                              stationArguments({"window", "output", "import=" + exported, "monitor", "grid=" + file("second.png")}),
                              QStringLiteral("zh_CN.UTF-8"), quiet);
    const auto other = [&otherOut](const char *command) {
        return HostSceneRun::answer(otherOut, QStringLiteral("CLICKPLAY"), QLatin1String(command));
    };
    EXPECT_TRUE(other("import").startsWith(QStringLiteral("导入|数据导入完成! rows=2 cols=3 cells=0-0:cover0.png;")))
        << qPrintable(otherOut.right(4000));
    const QString otherGrid = other("grid");
    EXPECT_EQ(otherGrid.section(QLatin1Char(' '), 0, 1).toStdString(), grid.section(QLatin1Char(' '), 0, 1).toStdString());
    EXPECT_EQ(cellColours(otherGrid, file("second.png")).toStdString(), expectedColours().toStdString());
    if (HasFailure() || qEnvironmentVariableIsSet("OV_SCENE_OUT"))
        std::printf("%s\n%s\n", qPrintable(host.out.right(6000)), qPrintable(otherOut.right(4000)));
}

// With OV_SCENE_SHOTS naming a folder: the settings dialog, the add-file
// form, the page and the password prompt in Chinese and English on displays
// of 1024 x 768 and 1920 x 1080, kept there to be looked at.
TEST_F(HostClickPlaySceneTest, PicturesInBothLanguagesAtTwoSizes)
{
    if (!qEnvironmentVariableIsSet("OV_SCENE_SHOTS"))
        GTEST_SKIP() << "OV_SCENE_SHOTS names no folder for the pictures";
    struct Look
    {
        const char *locale;
        int width, height;
    };
    for (const Look &look : {Look{"zh_CN.UTF-8", 1024, 768}, Look{"en_US.UTF-8", 1024, 768},
                             Look{"zh_CN.UTF-8", 1920, 1080}, Look{"en_US.UTF-8", 1920, 1080}}) {
        OvXvfbDisplay screen;
        ASSERT_TRUE(screen.start(look.width, look.height, 24)) << qPrintable(screen.lastError());
        const QString folder = QStringLiteral("%1/clickplay-%2-%3x%4")
                                   .arg(qEnvironmentVariable("OV_SCENE_SHOTS"), QString::fromLatin1(look.locale).left(2))
                                   .arg(look.width)
                                   .arg(look.height);
        QDir().mkpath(folder);
        QTemporaryDir home;
        QProcessEnvironment quiet;
        quiet.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        const QString out = HostSceneRun::runHost(screen, home, stationArguments({"window", "output", "shots=" + folder}),
                                                  QString::fromLatin1(look.locale), quiet);
        EXPECT_EQ(HostSceneRun::answer(out, QStringLiteral("CLICKPLAY"), QStringLiteral("shots")).toStdString(),
                  "saved=dialog,addfile,dialog-cell,page,prompt")
            << look.locale << " " << look.width << qPrintable(out.right(3000));
    }
}

} // namespace HostClickPlayScene
