// The pick windows without a real screen: the pipette window covers the
// whole desktop and reports the point under the pipette's tip, 10 pixels
// left of and 10 below the press; Escape reports nothing. The capture window
// reads nothing where the screens cannot be read. The panels' suite picks on
// a real X display.
#include "features/creation/OvCapatureColor.h"
#include "features/creation/OvPicColorDlg.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(ScreenColourPicker, APressReportsThePointUnderThePipettesTipAndCloses)
{
    OvPicColorDlg picker;
    EXPECT_EQ(picker.size(), QGuiApplication::primaryScreen()->virtualGeometry().size());
    EXPECT_TRUE(picker.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_LT(picker.windowOpacity(), 0.01) << "kept in steps of 1/255";
    picker.show();
    QSignalSpy picked(&picker, &OvPicColorDlg::curPointColor);
    QTest::mousePress(&picker, Qt::LeftButton, {}, QPoint(500, 300));
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).toPoint(), picker.mapToGlobal(QPoint(490, 310)));
    EXPECT_FALSE(picker.isVisible()) << "off the screen before the point goes out";
}

TEST(ScreenColourPicker, EscapeClosesThePipetteWithoutAReport)
{
    OvPicColorDlg picker;
    picker.show();
    QSignalSpy picked(&picker, &OvPicColorDlg::curPointColor);
    QTest::keyClick(&picker, Qt::Key_Escape);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(picked.count(), 0);
}

TEST(ScreenColourPicker, TheCaptureWindowCoversItsScreenAndGoesAfterOnePress)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    QPointer<OvCapatureColor> capture = new OvCapatureColor;
    capture->startCapture(screen->geometry(), screen);
    EXPECT_TRUE(capture->isVisible());
    EXPECT_EQ(capture->geometry(), screen->geometry());
    EXPECT_EQ(capture->cursor().shape(), Qt::CrossCursor);
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 40), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(capture.data(), &move);
    EXPECT_NE(capture->cursor().shape(), Qt::CrossCursor) << "the pipette once the pointer moves";
    QSignalSpy picked(capture.data(), &OvCapatureColor::curPointColor);
    QTest::mousePress(capture.data(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(picked.count(), 0) << "offscreen the screen cannot be read";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(capture.isNull()) << "the capture window deletes itself";
}

TEST(ScreenColourPicker, TheCaptureSamplesThePipettesTipKeptInsideItsArea)
{
    const QRect area(1920, 0, 1280, 720);   // a second screen right of the first
    const struct {
        QPoint press, sample;
    } table[] = {
        {{2420, 300}, {2410, 310}},   // 10 left and 10 below
        {{1925, 300}, {1920, 310}},   // near the left edge: not the first screen's pixel
        {{2420, 715}, {2410, 719}},   // near the bottom edge
        {{1921, 719}, {1920, 719}},
        {{3199, 0}, {3189, 10}},
    };
    for (const auto &row : table)
        EXPECT_EQ(OvCapatureColor::samplePoint(row.press, area), row.sample) << row.press.x() << ',' << row.press.y();
}

TEST(ScreenColourPicker, EscapeDeletesTheCaptureWindowWithoutAReport)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    QPointer<OvCapatureColor> capture = new OvCapatureColor;
    capture->startCapture(screen->geometry(), screen);
    QSignalSpy picked(capture.data(), &OvCapatureColor::curPointColor);
    QTest::keyClick(capture.data(), Qt::Key_Escape);
    EXPECT_EQ(picked.count(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(capture.isNull());
}
