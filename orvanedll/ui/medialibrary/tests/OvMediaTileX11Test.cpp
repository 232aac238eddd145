// On a real X display with OpenGL: a click at 40 % of a video tile's
// progress bar (sent by xdotool, as a person's click) makes the preview show,
// paused, the frame that ffmpeg's accurate seek gives for that time. The
// clip is 1080p H.264 whose frames carry their number as bars; the preview
// is compared by its bars and by PSNR at its own size. Pictures of the tile
// are written beside the build for a person to look at. The case runs in a
// child of this program on a private Xvfb display; so does a real drag of
// two selected tiles onto a window that reads the media drag format.
#include "MediaTileTestSupport.h"

#include "ui/medialibrary/OvMediaDragFormat.h"

#include "support/OvImageCompare.h"
#include "support/OvTestPaths.h"
#include "support/OvXvfbChildRun.h"
#include "support/OvWaitUntil.h"

#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QOpenGLWidget>
#include <QProcess>
#include <QTimer>

#include <cmath>

using namespace MediaTileTest;

namespace OvMediaTileX11Test {

constexpr int bars = 8;
constexpr int frames = 135;

// 1080p, 25 frames a second, frame N showing bit b of N as bar b from the
// left; one key frame every two seconds, so a seek has to decode its way
// to the frame.
QString numberedClip(const QString &path)
{
    const bool made = MediaTest::makeMedia(
        {"-f", "lavfi", "-i",
         QString("nullsrc=size=%1x2:rate=25,geq=lum='16+219*mod(floor(N/pow(2,X)),2)':cb=128:cr=128,"
                 "scale=1920:1080:flags=neighbor")
             .arg(bars),
         "-frames:v", QString::number(frames), "-c:v", "libx264", "-preset", "ultrafast", "-qp", "0", "-g", "50",
         "-pix_fmt", "yuv420p", path});
    return made ? path : QString();
}

// The frame ffmpeg's accurate seek gives for the time, scaled to the size
// by averaging (the preview is a third of the clip each way, so the bars'
// edges fall on whole pixels for both).
QImage ffmpegFrame(const QString &clip, qint64 ms, const QSize &size, const QString &out)
{
    if (!MediaTest::makeMedia({"-ss", QString::number(ms / 1000.0, 'f', 3), "-i", clip, "-frames:v", "1", "-vf",
                               QString("scale=%1:%2:flags=area").arg(size.width()).arg(size.height()), out}))
        return {};
    return QImage(out).convertToFormat(QImage::Format_RGB32);
}

// The number the bars of a picture spell.
int barNumber(const QImage &image)
{
    int number = 0;
    for (int bit = 0; bit < bars; ++bit) {
        const int x = int((bit + 0.5) * image.width() / bars);
        if (qGray(image.pixel(x, image.height() / 2)) > 128)
            number |= 1 << bit;
    }
    return number;
}

using OvTest::psnr;

TEST(MediaTileOnX11, AClickOnTheProgressBarShowsTheExactFramePaused)
{
    const OvXvfbChildResult run =
        runChildOnXvfb(QStringLiteral("TileOnDisplay.DISABLED_OnDisplay"), 1920, 1080, QProcessEnvironment());
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
    EXPECT_TRUE(run.output.contains(QStringLiteral("[       OK ] TileOnDisplay.DISABLED_OnDisplay"))) << qPrintable(run.output);
    for (const QString &line : run.output.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("preview ")))
            std::printf("%s\n", qPrintable(line));
}

struct TileOnDisplay : TileTest
{
    void SetUp() override
    {
        TileTest::SetUp();
        MiniAVPlayerWidget::playerOptions().videoOutput = QStringLiteral("libmpv");
        MiniAVPlayerWidget::playerOptions().audioOutput = QStringLiteral("null");
    }
};

TEST_F(TileOnDisplay, DISABLED_OnDisplay)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    const QString clip = numberedClip(dir.filePath(QStringLiteral("numbered.mp4")));
    ASSERT_FALSE(clip.isEmpty());
    CoreMediaInfo info;
    ASSERT_TRUE(info.loaded());
    OvMediaItemBase *item = mediaFile(QStringLiteral("numbered"), MT_Video, clip);
    ASSERT_TRUE(item);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item->initState() == IS_Ready; }, 60000));
    EXPECT_EQ(item->record()->duration, frames * 40) << "the length read from the file";
    view.setGeometry(100, 100, 760, 520);
    OvMediaPlayerWidget *tile = tileFor(item);
    // A preview of 640 x 360 inside the tile's margins and above its bar.
    tile->setFixedSize(644, 360 + 41 + 4);
    tile->move(8, 8);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    OvTest::turnEventsFor(300);

    // The tile draws its progress bar: the click lands on the tile.
    const QRect bar = tile->partRect(QStringLiteral("progressbar"));
    ASSERT_FALSE(bar.isEmpty());
    const QPoint click = tile->mapToGlobal(QPoint(bar.x() + bar.width() * 2 / 5, bar.center().y()));
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                {QStringLiteral("mousemove"), QString::number(click.x()), QString::number(click.y()),
                                 QStringLiteral("click"), QStringLiteral("1")}),
              0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tile->previewIfMade() && tile->previewIfMade()->player(); }, 60000));
    const qint64 asked = tile->bar().position;
    EXPECT_NEAR(double(asked) / double(tile->bar().duration), 0.4, 0.03);

    MiniAVPlayerWidget *preview = tile->preview();
    ASSERT_TRUE(preview->player());
    ASSERT_TRUE(preview->renderer());
    QSignalSpy landed(preview->player(), &OvMpvPlayer::seekFinished);
    ASSERT_TRUE(QTest::qWaitFor([&] { return landed.count() >= 1; }, 60000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview->player()->state() == OvMpvPlayer::PausedState; }, 60000));
    ASSERT_TRUE(preview->renderer()->hasRenderContext()) << "OpenGL under Xvfb";

    auto grabShown = [preview] {
        return preview->renderer()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    };
    QImage shown = grabShown();
    const QImage expected = ffmpegFrame(clip, asked, shown.size(), dir.filePath(QStringLiteral("expected.png")));
    ASSERT_FALSE(expected.isNull());
    // The frame is drawn once the loop has turned after the seek, later on a
    // loaded machine; a wrong frame stays wrong and fails below.
    (void)QTest::qWaitFor([&] { return barNumber(shown = grabShown()) == barNumber(expected); }, 20000);
    EXPECT_EQ(preview->player()->state(), OvMpvPlayer::PausedState) << "and it stays paused there";
    view.grab().save(OvTest::buildDir() + QStringLiteral("/medialibrary-tile-seek.png"));
    shown.save(OvTest::buildDir() + QStringLiteral("/medialibrary-tile-seek-preview.png"));
    expected.save(OvTest::buildDir() + QStringLiteral("/medialibrary-tile-seek-ffmpeg.png"));
    EXPECT_EQ(barNumber(shown), barNumber(expected)) << "asked " << asked << " ms";
    EXPECT_EQ(shown.size(), QSize(640, 360));
    const int frame = barNumber(shown);
    EXPECT_NE(frame % 50, 0) << "a frame between key frames";
    EXPECT_EQ(frame, int((asked + 39) / 40)) << "the first frame from the time on, not the key frame before";
    const double db = psnr(shown, expected);
    std::printf("preview %dx%d, seek %lld ms, frame %d, PSNR %.1f dB\n", shown.width(), shown.height(), asked,
                frame, db);
    EXPECT_GE(db, 35.0);

    // Past the end: the last frame, paused, and it stays.
    landed.clear();
    tile->onProgressSeeked(tile->bar().duration * 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return landed.count() >= 1; }, 60000));
    QImage last;
    (void)QTest::qWaitFor([&] { return barNumber(last = grabShown()) == frames - 1; }, 20000);
    EXPECT_EQ(barNumber(last), frames - 1);
    EXPECT_TRUE(preview->player()->isLoaded());
}

// A drop target that reads what a drag of media brings, as the program
// editor and the pre-plan groups do.
class MediaDropTarget : public QWidget
{
public:
    MediaDropTarget() { setAcceptDrops(true); }
    QString format;
    QStringList ids;
    int moves = 0;
    int drops = 0;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        if (!OvMediaDragFormat::mediaFormat(event->mimeData()).isEmpty())
            event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent *event) override
    {
        ++moves;
        event->acceptProposedAction();
    }
    void dropEvent(QDropEvent *event) override
    {
        ++drops;
        format = OvMediaDragFormat::mediaFormat(event->mimeData());
        ids = OvMediaDragFormat::readIds(event->mimeData(), event->source() != nullptr);
        event->acceptProposedAction();
    }
};

TEST(MediaTileOnX11, DraggingSelectedTilesCarriesTheirIds)
{
    const OvXvfbChildResult run =
        runChildOnXvfb(QStringLiteral("TileOnDisplay.DISABLED_Drag"), 1280, 800, QProcessEnvironment());
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
    EXPECT_TRUE(run.output.contains(QStringLiteral("[       OK ] TileOnDisplay.DISABLED_Drag"))) << qPrintable(run.output);
}

TEST_F(TileOnDisplay, DISABLED_Drag)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    OvMediaItemBase *first = mediaFile(QStringLiteral("one"), MT_Video);
    OvMediaItemBase *second = mediaFile(QStringLiteral("two"), MT_Picture);
    view.setGeometry(50, 50, 420, 200);
    OvMediaPlayerWidget *a = tileFor(first);
    OvMediaPlayerWidget *b = tileFor(second);
    a->move(10, 10);
    b->move(210, 10);
    view.select({a, b});
    MediaDropTarget target;
    target.setGeometry(600, 50, 300, 300);
    view.show();
    target.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
    OvTest::turnEventsFor(200);
    const QPoint from = a->preview()->mapToGlobal(QPoint(40, 40));
    const QPoint to = target.mapToGlobal(QPoint(150, 150));
    auto xdotool = [](const QStringList &arguments) { return QProcess::execute(QStringLiteral("xdotool"), arguments); };
    ASSERT_EQ(xdotool({"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"}), 0);
    OvTest::turnEventsFor(100);
    // The drag runs its own loop from the first move on: the moves come
    // from a detached xdotool while this process serves them, and the button
    // is let go (from a timer, which turns in the drag's loop as well) only
    // once the drag has reached the target. A release sent after a fixed
    // pause came before a loaded machine had started the drag, which then
    // never ended on the target.
    QStringList steps;
    for (int step = 1; step <= 10; ++step) {
        const QPoint at = from + (to - from) * step / 10;
        steps << "mousemove" << QString::number(at.x()) << QString::number(at.y()) << "sleep" << "0.05";
    }
    ASSERT_TRUE(QProcess::startDetached(QStringLiteral("xdotool"), steps));
    QTimer release;
    QObject::connect(&release, &QTimer::timeout, [&] {
        if (target.moves == 0)
            return;
        release.stop();
        QProcess::startDetached(QStringLiteral("xdotool"),
                                {"mousemove", QString::number(to.x()), QString::number(to.y()), "mouseup", "1"});
    });
    release.start(50);
    ASSERT_TRUE(QTest::qWaitFor([&] { return target.drops == 1; }, 60000));
    EXPECT_EQ(target.format, QStringLiteral("ovmedia/video"));
    EXPECT_EQ(target.ids, (QStringList{first->safeId(), second->safeId()}));
}

} // namespace OvMediaTileX11Test
