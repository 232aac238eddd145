// The canvas editor on a real X display with the real player core, driven as
// a user drives it: xdotool moves the system pointer and presses its button.
// Three generated pictures are program media on a stage; one is dragged
// beside another. Mid-drag the picture the X server shows has the snap
// indicator at the meeting corner and the edit border around the dragged
// picture; the release commits exactly one rectangle change carrying the
// snapped area, the picture stays there, Ctrl+Z puts it back; the pointer is
// held inside the workspace while the button is down and moves freely
// after a release, also one outside the editor. The case runs in a child of
// this program on a private Xvfb display; without xdotool it is skipped.
#include "CanvasEditorFixture.h"
#include "StageWindowPicture.h"

#include "screen/OvPointerGrab.h"
#include "support/OvXvfbChildRun.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QUndoStack>

namespace {

using StageTest::samePointRect;
using OvPointRectGeometry::rectAt;

constexpr int kAreaWidth = 1280;
constexpr int kAreaHeight = 720;

bool xdotool(const QStringList &arguments)
{
    const int code = QProcess::execute(QStringLiteral("xdotool"), arguments);
    QTest::qWait(80);
    return code == 0;
}

bool pointerTo(const QPoint &global)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())});
}

// Pixels of a colour family inside a box of the picture.
int countPixels(const QImage &picture, const QRect &box, const std::function<bool(QRgb)> &matches)
{
    int count = 0;
    const QRect inside = box.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += matches(picture.pixel(x, y)) ? 1 : 0;
    return count;
}

bool isIndicatorYellow(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) > 170 && qGreen(p) < 240 && qBlue(p) < 130;
}

bool isBorderCyan(QRgb p)
{
    return qRed(p) < 90 && qGreen(p) > 200 && qBlue(p) > 200;
}

} // namespace

TEST(CanvasEditorOnX11, ADraggedPictureSnapsBesideAnotherOnARealDisplay)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "needs xdotool";
    QProcessEnvironment engine;
    engine.insert(QStringLiteral("OV_STAGE_RENDER_ENGINE"), QStringLiteral("3"));   // GlPaint presents into X
    const OvXvfbChildResult run =
        runChildOnXvfb(QStringLiteral("CanvasEditorOnX11Child.*"), 1600, 900, engine);
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
}

// Runs only inside the display the parent started.
TEST(CanvasEditorOnX11Child, DISABLED_OnThisScreen)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    if (!StageTest::RealBinding::player())
        GTEST_SKIP() << "no player core: " << qPrintable(StageTest::RealBinding::binding()->missingPlayerReason());
    StageTest::CanvasEditorFixture page;
    ASSERT_TRUE(page.build());
    StageTest::RecordingChangeBuilder commits;
    OvRenderEditWidget &editor = *page.editor;
    QUndoStack undo;
    editor.setUndoStack(&undo);
    // The owner binds the undo key, as the monitor editor does.
    QAction *undoAction = undo.createUndoAction(&editor);
    undoAction->setShortcut(QKeySequence::Undo);
    undoAction->setShortcutContext(Qt::WindowShortcut);
    editor.addAction(undoAction);
    editor.setWindowFlags(Qt::FramelessWindowHint);
    editor.move(40, 40);
    editor.setStage(page.stage.get());
    page.showWithRenderArea(kAreaWidth, kAreaHeight);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    editor.setZoomFactor(1.0f);   // canvas units are pixels of the render area
    editor.setScrollPosition(0, 0);
    OvRenderRectBase *dragged = page.addPicture(QRectF(100, 100, 300, 200), QColor(220, 60, 60));
    OvRenderRectBase *neighbour = page.addPicture(QRectF(600, 100, 300, 200), QColor(60, 200, 90));
    OvRenderRectBase *third = page.addPicture(QRectF(300, 450, 300, 200), QColor(70, 110, 230));
    ASSERT_TRUE(dragged && neighbour && third);
    page.program->play(0);
    QTest::qWait(500);
    QWidget &area = *editor.renderArea();
    const QPoint origin = area.mapToGlobal(QPoint(0, 0));
    const QImage first = StageTest::windowPicture(area, area.size());
    first.save(QStringLiteral("/tmp/edit54_canvas_editor_start.png"));
    editor.grab(QRect(editor.width() - 80, editor.height() - 140, 80, 140))
        .scaled(320, 560)
        .save(QStringLiteral("/tmp/edit54_canvas_editor_tools.png"));

    // While the button is down the pointer stays inside the workspace, whose
    // top-left corner is the view's; after the release it goes anywhere.
    ASSERT_TRUE(pointerTo(origin + QPoint(1100, 650)));
    ASSERT_TRUE(xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
    ASSERT_TRUE(pointerTo(origin + QPoint(1080, 640)));
    ASSERT_TRUE(QTest::qWaitFor([] { return OvPointerGrab::isConfined(); }, 5000));
    ASSERT_TRUE(pointerTo(QPoint(5, 5)));
    EXPECT_EQ(QCursor::pos(), origin);
    ASSERT_TRUE(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    EXPECT_TRUE(QTest::qWaitFor([] { return !OvPointerGrab::isConfined(); }, 5000));
    ASSERT_TRUE(pointerTo(QPoint(5, 5)));
    EXPECT_EQ(QCursor::pos(), QPoint(5, 5));
    EXPECT_EQ(commits.built, 0);
    // That rubber band selected all three; a click on empty space selects none.
    ASSERT_TRUE(pointerTo(origin + QPoint(1200, 400)));
    ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.findSelectedRects({}).isEmpty(); }, 5000));

    // Drag the red picture by (194, 3): its right edge comes 6 short of the
    // green one's left, and its top-right corner snaps onto the green one's
    // top-left.
    const QPoint grip = origin + QPoint(250, 200);
    ASSERT_TRUE(pointerTo(grip));
    ASSERT_TRUE(xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
    for (int step = 1; step <= 10; ++step)
        ASSERT_TRUE(pointerTo(grip + QPoint(194 * step / 10, 3 * step / 10)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.isSnapped(); }, 5000))
        << "the red picture is at " << dragged->dstRect().pt[0].x << ", " << dragged->dstRect().pt[0].y;
    EXPECT_TRUE(samePointRect(dragged->dstRect(), rectAt(300, 100, 300, 200)));
    QImage midDrag;
    // The indicator square at the meeting corner (600, 100) and the cyan edit
    // border along the red picture's bottom edge, on the X server's screen.
    const QRect corner(588, 88, 24, 24);
    const QRect bottomEdge(330, 296, 240, 8);
    const bool drawn = QTest::qWaitFor([&] {
        midDrag = StageTest::windowPicture(area, area.size());
        return countPixels(midDrag, corner, isIndicatorYellow) >= 20
               && countPixels(midDrag, bottomEdge, isBorderCyan) >= 200;
    }, 10000);
    midDrag.save(QStringLiteral("/tmp/edit54_canvas_editor_mid_drag.png"));
    EXPECT_TRUE(drawn) << "indicator pixels " << countPixels(midDrag, corner, isIndicatorYellow) << ", border pixels "
                       << countPixels(midDrag, bottomEdge, isBorderCyan);
    EXPECT_EQ(commits.built, 0);
    ASSERT_TRUE(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return commits.runs.size() == 1; }, 5000));

    // One command with the snapped area; the picture stays there.
    ASSERT_EQ(commits.runs.first().size(), 1);
    EXPECT_EQ(commits.runs.first().first().fileGuid, page.files.front()->guid());
    EXPECT_TRUE(samePointRect(commits.runs.first().first().area, rectAt(300, 100, 300, 200)));
    QTest::qWait(300);
    EXPECT_EQ(commits.built, 1);
    EXPECT_TRUE(samePointRect(dragged->dstRect(), rectAt(300, 100, 300, 200)));
    EXPECT_FALSE(editor.indicator(0)->isVisible());
    const QImage after = StageTest::windowPicture(area, area.size());
    after.save(QStringLiteral("/tmp/edit54_canvas_editor_after.png"));
    EXPECT_EQ(countPixels(after, corner, isIndicatorYellow), 0);

    // Ctrl+Z puts it back.
    editor.activateWindow();
    (void)QTest::qWaitForWindowActive(&editor, 3000);
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+z")}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return samePointRect(dragged->dstRect(), rectAt(100, 100, 300, 200)); }, 5000));

    // Ctrl+Right and Shift+Down nudge the selection and commit at once.
    editor.setFocus();
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+Right")}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return samePointRect(dragged->dstRect(), rectAt(101, 100, 300, 200)); }, 5000));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("shift+Down")}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return samePointRect(dragged->dstRect(), rectAt(101, 110, 300, 200)); }, 5000));
    ASSERT_EQ(commits.runs.size(), 3);
    EXPECT_TRUE(samePointRect(commits.runs.last().first().area, rectAt(101, 110, 300, 200)));

    // A drag released outside the editor frees the pointer too.
    const QPoint blue = origin + QPoint(450, 550);
    ASSERT_TRUE(pointerTo(blue));
    ASSERT_TRUE(xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
    for (int step = 1; step <= 5; ++step)
        ASSERT_TRUE(pointerTo(blue + QPoint(200 * step, 60 * step)));
    const QPoint outside = blue + QPoint(1000, 300);
    ASSERT_FALSE(editor.geometry().contains(outside));
    ASSERT_TRUE(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    EXPECT_TRUE(QTest::qWaitFor([] { return !OvPointerGrab::isConfined(); }, 5000));
    ASSERT_TRUE(pointerTo(QPoint(5, 5)));
    EXPECT_EQ(QCursor::pos(), QPoint(5, 5));
    EXPECT_EQ(commits.runs.size(), 4);

    // Focus leaving the editor mid-drag commits and lets the pointer go.
    QLineEdit elsewhere;
    elsewhere.move(1400, 800);
    elsewhere.show();
    editor.activateWindow();
    editor.setFocus();
    const QPoint green = origin + QPoint(750, 250);
    ASSERT_TRUE(pointerTo(green));
    ASSERT_TRUE(xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
    ASSERT_TRUE(pointerTo(green + QPoint(40, 40)));
    ASSERT_TRUE(QTest::qWaitFor([] { return OvPointerGrab::isConfined(); }, 5000));
    elsewhere.activateWindow();
    elsewhere.setFocus();
    EXPECT_TRUE(QTest::qWaitFor([] { return !OvPointerGrab::isConfined(); }, 5000));
    EXPECT_EQ(commits.runs.size(), 5);
    ASSERT_TRUE(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));

    // An editor that goes mid-drag lets the pointer go too.
    editor.activateWindow();
    ASSERT_TRUE(pointerTo(green + QPoint(40, 40)));
    ASSERT_TRUE(xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
    ASSERT_TRUE(pointerTo(green + QPoint(80, 60)));
    ASSERT_TRUE(QTest::qWaitFor([] { return OvPointerGrab::isConfined(); }, 5000));
    page.editor.reset();
    EXPECT_FALSE(OvPointerGrab::isConfined());
    ASSERT_TRUE(pointerTo(QPoint(5, 5)));
    EXPECT_EQ(QCursor::pos(), QPoint(5, 5));
    ASSERT_TRUE(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    page.tearDown();
}
