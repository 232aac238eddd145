// A stage's canvas in a render window on a real X window, through the real
// player core, on a private Xvfb display: a program plays a clip whose frames
// show their own number; the picture read back from the X server shows it,
// routing the canvas through the window's real texture and back changes no
// pixel and shows every frame number, and capture mode 0 writes a 320x240
// picture of what the window shows.
#include "StageTestSupport.h"
#include "StageWindowPicture.h"

#include "../../media/tests/MediaTestSupport.h"

#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRealTexture.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderWindow.h"
#include "stage/OvStageItem.h"

#include "media/OvFileMediaItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramSingleFile.h"
#include "support/OvMediaGenerators.h"
#include "support/OvXvfbChildRun.h"

#include "interfaces/IVideoPlayerCOM.h"
#include "safeobject/OvGuid.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kBits = 5;
// Slow enough that pictures of the X server, taken one after another on a
// loaded machine, see every frame.
constexpr int kRate = 2;

// The window's area of the display as the X server shows it.
QImage windowPicture(const QWidget &widget)
{
    return StageTest::windowPicture(widget, QSize(kWidth, kHeight));
}

// The number the bars show: bit b is bar b from the left, white for 1; -1
// when a bar is neither black nor white (nothing drawn yet: the window's
// own light grey; a torn frame).
int barNumber(const QImage &picture)
{
    if (picture.isNull())
        return -1;
    const int bar = picture.width() / kBits;
    int number = 0;
    for (int bit = 0; bit < kBits; ++bit) {
        const int level = qGray(picture.pixel(bit * bar + bar / 2, picture.height() / 2));
        if (level > 250)
            number |= 1 << bit;
        else if (level > 20)
            return -1;
    }
    return number;
}

// Freezes the player's render loop around a set of rectangle changes, as
// the stage does around a cut.
template <class Change>
void frozen(IVideoPlayerCOM *player, Change change)
{
    player->FreezeRender();
    change();
    player->UnfreezeRender();
}

} // namespace

TEST(StageWindow, AStageCanvasPlaysInARenderWindowOnARealXWindow)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    // GlPaint presents into the X window itself.
    QProcessEnvironment engine;
    engine.insert(QStringLiteral("OV_STAGE_RENDER_ENGINE"), QStringLiteral("3"));
    const OvXvfbChildResult run = runChildOnXvfb(QStringLiteral("StageWindowChild.*"), 1024, 768, engine);
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
}

// Runs only inside the display the parent started.
TEST(StageWindowChild, DISABLED_OnThisScreen)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    IVideoPlayerCOM *player = StageTest::RealBinding::player();
    if (!player)
        GTEST_SKIP() << "no player core: " << qPrintable(StageTest::RealBinding::binding()->missingPlayerReason());
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("numbered.mp4"));
    ASSERT_TRUE(MediaTest::makeNumberedClip(clip, 32 * kRate, kWidth, kHeight, kRate, kBits));
    OvFileMediaItem media(MT_Video, createGuid(), clip);
    ASSERT_TRUE(media.initialize());

    QWidget widget;
    widget.setGeometry(40, 30, kWidth, kHeight);
    widget.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget.windowHandle() && widget.windowHandle()->isExposed(); }, 5000));
    OvRenderWindow window(&widget);
    window.setName(QStringLiteral("Main"));
    window.resize(kWidth, kHeight);

    OvStageItem stage(OvStageItem::realOutputGuid, QStringLiteral("Real"));
    stage.setPerformWindow(&window);
    OvProgramItem program(createGuid(), QStringLiteral("Numbers"));
    ASSERT_TRUE(program.createProgCoreObj(player));
    program.open(&stage, true);
    OvCanvasItem *canvas = program.renderCanvas();
    ASSERT_NE(canvas, nullptr);
    auto layer = program.addLayer(createGuid(), QStringLiteral("layer 1"), 0);
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), &media);
    record.position = OvPointRectGeometry::rectAt(0, 0, kWidth, kHeight);
    auto file = OvProgramFileKinds::makeFile(record, &media, nullptr);
    ASSERT_TRUE(program.addProgFile(layer.get(), file, true));

    // The canvas's region shown in the window, as an output shows it.
    OvRenderRectBase *direct = StageTest::showCanvasInWindow(canvas, &window, QSize(kWidth, kHeight));
    ASSERT_NE(direct, nullptr);
    EXPECT_TRUE(canvas->isVisibleIn(&window));
    EXPECT_EQ(canvas->renderWindows(), QList<OvRenderWindow *>{&window});

    ASSERT_EQ(program.play(0), S_OK);
    int seen = -1;
    const bool playing = QTest::qWaitFor([&] { return (seen = barNumber(windowPicture(widget))) > 2; }, 30000);
    windowPicture(widget).save(QStringLiteral("/tmp/b51_stage_window_playing.png"));
    ASSERT_TRUE(playing) << "the window shows no numbered frame";

    // Playing, the window shows every frame number in turn, directly,
    // through the texture and back. (The frame on which the route changes
    // is left out of the sequence: see the note on switching below.)
    // A frame lasts 1/kRate s. Two pictures of the window taken less than a
    // frame apart cannot both miss it; a loaded machine's test may take them
    // further apart, and a number it then skips is not the window's fault.
    const qint64 frameMs = 1000 / kRate;
    QElapsedTimer clock;
    clock.start();
    QList<QList<int>> segments;
    QList<QList<qint64>> sampleGaps;   // of each number: the time since the picture before
    for (int step = 0; step < 3; ++step) {
        frozen(player, [&] {
            if (step == 1)
                canvas->routeThroughRealTexture(&window, true);
            else if (step == 2)
                canvas->restoreDirectRoute(&window, true);
        });
        QList<int> numbers;
        QList<qint64> gaps;
        qint64 previousAt = clock.elapsed();
        int switching = step == 0 ? 0 : 2;   // the pictures of the switch
        (void)QTest::qWaitFor([&] {
            const int number = barNumber(windowPicture(widget));
            const qint64 at = clock.elapsed();
            const qint64 gap = at - previousAt;
            previousAt = at;
            if (number < 0 || number == 0 || (!numbers.isEmpty() && number == numbers.last()))
                return false;
            if (switching > 0) {
                --switching;
                return false;
            }
            numbers.append(number);
            gaps.append(gap);
            return numbers.size() >= 5 || number == 31;
        }, 20000);
        segments.append(numbers);
        sampleGaps.append(gaps);
    }
    for (int s = 0; s < segments.size(); ++s) {
        const QList<int> &numbers = segments.at(s);
        QStringList shown;
        for (int i = 0; i < numbers.size(); ++i)
            shown << QStringLiteral("%1 (%2 ms after the picture before)").arg(numbers.at(i)).arg(sampleGaps.at(s).at(i));
        EXPECT_GE(numbers.size(), 3) << qPrintable(shown.join(QLatin1String(", ")));
        // In turn: never back, never the same again. A frame may be missed
        // when the pictures came slower than frames, and a starved machine
        // may drop up to two to keep the clock; a stuck or wrong route
        // passes neither.
        for (int i = 1; i < numbers.size(); ++i) {
            const qint64 missable = sampleGaps.at(s).at(i) / frameMs;
            EXPECT_GT(numbers.at(i), numbers.at(i - 1)) << qPrintable(shown.join(QLatin1String(", ")));
            EXPECT_LE(numbers.at(i), numbers.at(i - 1) + 3 + missable) << qPrintable(shown.join(QLatin1String(", ")));
        }
    }
    ASSERT_EQ(window.realTextureOf(canvas->coreTarget()), nullptr);

    // Paused on a frame, the texture route shows the very same pixels.
    ASSERT_EQ(program.pause(0), S_OK);
    QImage before;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QImage first = windowPicture(widget);
        QThread::msleep(200);
        before = windowPicture(widget);
        return barNumber(before) >= 0 && first == before;
    }, 10000));
    before.save(QStringLiteral("/tmp/b51_stage_window_direct.png"));
    OvRenderRectBase *whole = nullptr;
    frozen(player, [&] { whole = canvas->routeThroughRealTexture(&window, true); });
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->name(), QStringLiteral("RealTexture[RealTexture_Main]->Window[Main]"));
    EXPECT_FALSE(direct->isVisible());
    QImage routed;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (routed = windowPicture(widget)) == before; }, 5000))
        << "the route changed the picture";
    routed.save(QStringLiteral("/tmp/b51_stage_window_routed.png"));

    OvRenderRealTexture *texture = window.realTextureOf(canvas->coreTarget());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->size(), QSize(kWidth, kHeight));
    const QImage throughTexture = routed;
    frozen(player, [&] { canvas->restoreDirectRoute(&window, true); });
    EXPECT_TRUE(direct->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return windowPicture(widget) == throughTexture; }, 5000))
        << "the way back changed the picture";

    // Capture mode 0: the area of the visible media, 320 x 240.
    const QString thumbnail = dir.filePath(QStringLiteral("thumbnail.png"));
    ASSERT_TRUE(stage.capture(thumbnail, 0, 320, 240));
    QImage captured;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(captured = QImage(thumbnail)).isNull(); }, 10000));
    captured.save(QStringLiteral("/tmp/b51_stage_capture.png"));
    EXPECT_EQ(captured.size(), QSize(320, 240));
    EXPECT_EQ(barNumber(captured), barNumber(throughTexture));

    program.close();
}
