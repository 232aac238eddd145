// The screen region picker: handles and their cursors, moving and resizing
// limits, a window's rectangle as the selection, the state changes of the
// mouse, and the result message of OK, Enter, Cancel and Escape. On a
// private X display it takes the rectangle of a window xdotool placed on the
// second screen.
#include "ui/mainwindow/OvSelectScreenRegion.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "screen/OvScreenMonitors.h"
#include "support/OvXvfbChildRun.h"

#include <QApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <tuple>

namespace {

using Result = std::tuple<int, QString, int, QString, QString, int>;

class Results : public QObject
{
public:
    Results() { OvMsgEngine::instance()->subscribe(this, OvSelectScreenRegion::resultMessage); }
    ~Results() override { OvMsgEngine::instance()->removeReceiver(this); }
    QList<Result> received;

protected:
    void customEvent(QEvent *event) override
    {
        const auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        const Result *result = any ? any->valueAs<Result>() : nullptr;
        ASSERT_NE(result, nullptr);
        received.append(*result);
    }
};

// A move with the left button held, as the window system delivers it.
void dragTo(QWidget *widget, const QPoint &point)
{
    QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// A picker over a 1920 x 1080 screen at the desktop's origin.
struct Picker
{
    explicit Picker(const QRect &initial, bool selected = false) : dialog(7, QStringLiteral("capture"))
    {
        dialog.setParams(1, QStringLiteral("second"), initial, selected);
        dialog.start(QRect(0, 0, 1920, 1080), QGuiApplication::primaryScreen());
        dialog.show();
        QApplication::processEvents();
    }
    OvSelectScreenRegion dialog;
};

} // namespace

TEST(SelectScreenRegion, HandlesAndTheirCursors)
{
    const QRect r(100, 100, 200, 100);
    struct Case { QPoint p; int handle; Qt::CursorShape cursor; };
    const Case cases[] = {
        {{100, 100}, 1, Qt::SizeFDiagCursor}, {{200, 100}, 2, Qt::SizeVerCursor},
        {{299, 100}, 3, Qt::SizeBDiagCursor}, {{299, 150}, 4, Qt::SizeHorCursor},
        {{299, 199}, 5, Qt::SizeFDiagCursor}, {{200, 199}, 6, Qt::SizeVerCursor},
        {{100, 199}, 7, Qt::SizeBDiagCursor}, {{100, 150}, 8, Qt::SizeHorCursor},
        {{114, 114}, 1, Qt::SizeFDiagCursor}, {{150, 130}, 9, Qt::SizeAllCursor},
        {{50, 50}, 0, Qt::ArrowCursor},       {{85, 85}, 0, Qt::ArrowCursor},
    };
    for (const Case &c : cases) {
        Qt::CursorShape shape = Qt::BlankCursor;
        EXPECT_EQ(OvSelectScreenRegion::handleAt(r, c.p, &shape), c.handle) << c.p.x() << "," << c.p.y();
        EXPECT_EQ(shape, c.cursor) << c.p.x() << "," << c.p.y();
    }
}

TEST(SelectScreenRegion, ResizeKeepsMoreThanSevenPixelsAndMoveStaysOnTheScreen)
{
    const QRect r(100, 100, 200, 100);
    // Bottom-right dragged to leave 8 x 8 is taken, to leave 7 x 7 refused.
    EXPECT_EQ(OvSelectScreenRegion::resizedSelection(r, 5, QPoint(107, 107), QPoint(299, 199)), QRect(100, 100, 8, 8));
    EXPECT_EQ(OvSelectScreenRegion::resizedSelection(r, 5, QPoint(106, 106), QPoint(299, 199)), r);
    EXPECT_EQ(OvSelectScreenRegion::resizedSelection(r, 2, QPoint(150, 50), QPoint(150, 100)), QRect(100, 50, 200, 150));
    EXPECT_EQ(OvSelectScreenRegion::resizedSelection(r, 8, QPoint(90, 150), QPoint(100, 150)), QRect(90, 100, 210, 100));
    // Top-right: top follows, the width grows by the x step.
    EXPECT_EQ(OvSelectScreenRegion::resizedSelection(r, 3, QPoint(310, 90), QPoint(300, 100)), QRect(100, 90, 210, 110));
    // Bottom-left: left follows, the height grows by the y step.
    EXPECT_EQ(OvSelectScreenRegion::resizedSelection(r, 7, QPoint(90, 210), QPoint(100, 200)), QRect(90, 100, 210, 110));

    const QRect screen(0, 0, 1920, 1080);
    const QRect moved = OvSelectScreenRegion::movedSelection(QRect(1400, 100, 400, 300), QPoint(300, 0), screen);
    EXPECT_EQ(moved.x() + moved.width() / 2, 1720);
    EXPECT_EQ(moved.y(), 100);
    EXPECT_EQ(OvSelectScreenRegion::movedSelection(QRect(10, 10, 400, 300), QPoint(-50, -50), screen).topLeft(),
              QPoint(0, 0));
    EXPECT_EQ(OvSelectScreenRegion::movedSelection(QRect(10, 10, 400, 300), QPoint(5, 5), screen),
              QRect(15, 15, 400, 300));
}

TEST(SelectScreenRegion, AWindowsRectangleAsTheSelection)
{
    const QRect second(0, 0, 1920, 1080);
    // On the second screen (desktop x 1920).
    EXPECT_EQ(OvSelectScreenRegion::windowSelection(QRect(2000, 100, 300, 200), 1, 1920, second),
              QRect(80, 100, 300, 200));
    EXPECT_EQ(OvSelectScreenRegion::windowSelection(QRect(1800, 100, 300, 200), 1, 1920, second), second);
    EXPECT_EQ(OvSelectScreenRegion::windowSelection(QRect(1920, 0, 2000, 200), 1, 1920, second), second);
    // Partly above the top: y 0, height less the part above and 8 more.
    EXPECT_EQ(OvSelectScreenRegion::windowSelection(QRect(100, -30, 300, 200), 0, 0, second), QRect(100, 0, 300, 162));
    EXPECT_EQ(OvSelectScreenRegion::windowSelection(QRect(-20, 10, 300, 200), 0, 0, second), QRect(0, 10, 272, 200));
    EXPECT_EQ(OvSelectScreenRegion::rectCornersText(QRect(80, 100, 300, 200)), QStringLiteral("80,100,380,300"));
}

TEST(SelectScreenRegion, AJitterAfterAPressDoesNotDrawAndTheReleaseTakesTheHighlightedRectangle)
{
    Picker picker(QRect(200, 150, 400, 300));
    EXPECT_EQ(picker.dialog.state(), OvSelectScreenRegion::WindowPick);
    QTest::mousePress(&picker.dialog, Qt::LeftButton, {}, QPoint(500, 500));
    dragTo(&picker.dialog, QPoint(504, 503));
    EXPECT_EQ(picker.dialog.state(), OvSelectScreenRegion::WindowPick);
    QTest::mouseRelease(&picker.dialog, Qt::LeftButton, {}, QPoint(504, 503));
    EXPECT_EQ(picker.dialog.state(), OvSelectScreenRegion::Selected);
    EXPECT_EQ(picker.dialog.selectedRect(), QRect(200, 150, 400, 300));
    // From now on a press inside moves, it never draws anew.
    QTest::mousePress(&picker.dialog, Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_EQ(picker.dialog.state(), OvSelectScreenRegion::Moving);
    dragTo(&picker.dialog, QPoint(350, 320));
    QTest::mouseRelease(&picker.dialog, Qt::LeftButton, {}, QPoint(350, 320));
    EXPECT_EQ(picker.dialog.selectedRect(), QRect(250, 170, 400, 300));
    EXPECT_EQ(picker.dialog.state(), OvSelectScreenRegion::Selected);
    QApplication::processEvents();
    EXPECT_TRUE(picker.dialog.findChild<QWidget *>(QStringLiteral("buttonBar"))->isVisible());
}

TEST(SelectScreenRegion, ADragDrawsANewRectangle)
{
    Picker picker(QRect(0, 0, 10, 10));
    QTest::mousePress(&picker.dialog, Qt::LeftButton, {}, QPoint(100, 120));
    dragTo(&picker.dialog, QPoint(300, 260));
    EXPECT_EQ(picker.dialog.state(), OvSelectScreenRegion::Drawing);
    EXPECT_FALSE(picker.dialog.findChild<QWidget *>(QStringLiteral("buttonBar"))->isVisible());
    QTest::mouseRelease(&picker.dialog, Qt::LeftButton, {}, QPoint(300, 260));
    EXPECT_EQ(picker.dialog.selectedRect(), QRect(100, 120, 200, 140));
}

TEST(SelectScreenRegion, ConfirmAndCancelAnnounceTheirRectangle)
{
    struct Case { int key; const char *button; bool confirmed; };
    for (const Case &c : {Case{Qt::Key_Return, nullptr, true}, Case{Qt::Key_Escape, nullptr, false},
                          Case{0, "btnOk", true}, Case{0, "btnCancel", false}}) {
        Results results;
        Picker picker(QRect(200, 150, 400, 300), true);
        EXPECT_EQ(picker.dialog.state(), OvSelectScreenRegion::Selected);
        QTest::mousePress(&picker.dialog, Qt::LeftButton, {}, QPoint(300, 300));
        dragTo(&picker.dialog, QPoint(310, 300));
        QTest::mouseRelease(&picker.dialog, Qt::LeftButton, {}, QPoint(310, 300));
        ASSERT_EQ(picker.dialog.selectedRect(), QRect(210, 150, 400, 300));
        if (c.key)
            QTest::keyClick(&picker.dialog, Qt::Key(c.key));
        else
            picker.dialog.findChild<QPushButton *>(QString::fromLatin1(c.button))->click();
        QApplication::processEvents();
        ASSERT_EQ(results.received.size(), 1);
        const Result expected{1, QStringLiteral("capture"), 7,
                              c.confirmed ? QStringLiteral("210,150,610,450") : QStringLiteral("200,150,600,450"),
                              QStringLiteral("second"), 1};
        EXPECT_EQ(results.received.first(), expected);
        EXPECT_EQ(picker.dialog.selectedRect(), c.confirmed ? QRect(210, 150, 400, 300) : QRect(200, 150, 400, 300));
        EXPECT_EQ(picker.dialog.result(), c.confirmed ? QDialog::Accepted : QDialog::Rejected);
    }
}

// On a private X display of 3840 x 1080: the second screen's half.
TEST(SelectScreenRegion, DISABLED_TakesTheRectangleOfAWindowOnTheSecondScreen)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QProcess target;
    target.start(QStringLiteral("xmessage"), {QStringLiteral("-name"), QStringLiteral("ovpicktarget"),
                                              QStringLiteral("region picker target")});
    ASSERT_TRUE(target.waitForStarted());
    QProcess place;
    place.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--classname"),
                                            QStringLiteral("ovpicktarget"), QStringLiteral("windowmove"),
                                            QStringLiteral("2000"), QStringLiteral("100")});
    ASSERT_TRUE(place.waitForFinished(10000));
    QProcess pointer;
    pointer.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("2010"), QStringLiteral("110")});
    ASSERT_TRUE(pointer.waitForFinished(10000));
    QTest::qWait(200);

    OvSelectScreenRegion picker(3, QStringLiteral("x11"));
    picker.setParams(1, QString(), QRect(0, 0, 100, 100), false);
    picker.start(QRect(1920, 0, 1920, 1080), QGuiApplication::primaryScreen());
    picker.show();
    QTest::qWait(300);
    picker.findCurWnd();
    const QRect selected = picker.selectedRect();
    EXPECT_EQ(selected.x(), 80);
    EXPECT_EQ(selected.y(), 100);
    EXPECT_GT(selected.width(), 20);
    EXPECT_GT(selected.height(), 10);
    // A click takes it.
    QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(90, 110));
    EXPECT_EQ(picker.state(), OvSelectScreenRegion::Selected);
    EXPECT_EQ(picker.selectedRect(), selected);
    // The picture under the picker is the frozen desktop.
    picker.grab().save(qEnvironmentVariable("OV_PICKER_SHOT", QStringLiteral("/tmp/ov_picker.png")));
    target.kill();
    target.waitForFinished();
}

TEST(SelectScreenRegion, TakesTheWindowUnderThePointerOnARealDisplay)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xmessage")).isEmpty())
        GTEST_SKIP() << "xdotool or xmessage missing";
    const OvXvfbChildResult run = runChildOnXvfb(
        QStringLiteral("SelectScreenRegion.DISABLED_TakesTheRectangleOfAWindowOnTheSecondScreen"), 3840, 1080,
        QProcessEnvironment());
    if (!run.started)
        GTEST_SKIP() << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
}
