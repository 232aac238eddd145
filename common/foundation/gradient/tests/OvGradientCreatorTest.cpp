#include "gradient/OvGradientCreator.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class GradientFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        editor.resize(209, 32);  // the bar spans 200 pixels: x = 200 * p + 4
        editor.show();
    }
    void send(QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons = Qt::NoButton)
    {
        QMouseEvent event(type, pos, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&editor, &event);
    }
    void moveTo(const QPoint &pos) { send(QEvent::MouseMove, pos); }
    void doubleClick(const QPoint &pos) { send(QEvent::MouseButtonDblClick, pos, Qt::LeftButton); }
    void pressDelete()
    {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(&editor, &key);
    }
    QPoint markerCentre(double p) const { return editor.markerRect(p).center(); }

    OvGradientCreator editor;
};
}

TEST_F(GradientFixture, NewEditorShowsWhiteToBlack)
{
    EXPECT_EQ(editor.height(), 32);
    EXPECT_EQ(editor.stops(), QGradientStops({{0.0, Qt::white}, {1.0, Qt::black}}));
    EXPECT_EQ(editor.markerRect(0.0), QRect(0, 17, 9, 15));
    EXPECT_EQ(editor.markerRect(1.0), QRect(209 - 9, 17, 9, 15));
    editor.grab();
}

TEST_F(GradientFixture, DoubleClickOnTheBarAddsAnInterpolatedStopAtTheEnd)
{
    QSignalSpy changed(&editor, &OvGradientCreator::changed);
    moveTo(QPoint(104, 5));
    doubleClick(QPoint(104, 5));
    ASSERT_EQ(changed.count(), 1);
    const QGradientStops stops = editor.stops();
    ASSERT_EQ(stops.size(), 3);
    EXPECT_DOUBLE_EQ(stops[2].first, 0.5);
    EXPECT_EQ(stops[2].second, QColor(127, 127, 127, 255));
    EXPECT_EQ(changed[0][0].value<QGradientStops>(), stops);

    editor.setStops({{0.0, Qt::white}, {1.0, Qt::black}});
    moveTo(QPoint(54, 5));
    doubleClick(QPoint(54, 5));
    EXPECT_EQ(editor.stops()[2].second, QColor(191, 191, 191, 255));
}

TEST_F(GradientFixture, DraggingAMarkerPinsItsStopToTheEndsAndReportsEveryStep)
{
    QSignalSpy changed(&editor, &OvGradientCreator::changed);
    const QPoint marker = markerCentre(1.0);
    moveTo(marker);
    EXPECT_EQ(editor.currentStop(), 1);
    send(QEvent::MouseButtonPress, marker, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(-50, 20), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(editor.stops()[1].first, 0.0);
    send(QEvent::MouseMove, QPoint(104, 20), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(editor.stops()[1].first, 0.5);
    send(QEvent::MouseMove, QPoint(900, 20), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(editor.stops()[1].first, 1.0);
    send(QEvent::MouseButtonRelease, QPoint(900, 20));
    EXPECT_EQ(changed.count(), 3);
    // A drag that starts elsewhere moves nothing.
    moveTo(QPoint(104, 25));
    send(QEvent::MouseButtonPress, QPoint(104, 25), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(10, 25), Qt::LeftButton);
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(GradientFixture, DeleteRemovesTheHoveredStopButNeverTheLast)
{
    QSignalSpy changed(&editor, &OvGradientCreator::changed);
    moveTo(QPoint(104, 25));  // over nothing
    pressDelete();
    EXPECT_EQ(editor.stops().size(), 2);
    moveTo(markerCentre(0.0));
    pressDelete();
    ASSERT_EQ(editor.stops().size(), 1);
    EXPECT_EQ(editor.stops()[0].second, QColor(Qt::black));
    moveTo(QPoint(104, 25));
    moveTo(markerCentre(1.0));
    pressDelete();
    EXPECT_EQ(editor.stops().size(), 1);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(GradientFixture, EqualStopsMakeTheFirstCurrentAndTheColourPickerDecides)
{
    editor.setStops({{0.5, Qt::red}, {0.5, Qt::red}, {1.0, Qt::black}});
    moveTo(markerCentre(0.5));
    EXPECT_EQ(editor.currentStop(), 0);
    QSignalSpy changed(&editor, &OvGradientCreator::changed);
    editor.setColourPicker([](QColor &) { return false; });
    doubleClick(markerCentre(0.5));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(editor.stops()[0].second, QColor(Qt::red));
    editor.setColourPicker([](QColor &c) { c = QColor(10, 20, 30, 40); return true; });
    doubleClick(markerCentre(0.5));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(editor.stops()[0].second, QColor(10, 20, 30, 40));
}

TEST_F(GradientFixture, RightClickOpensNoMenu)
{
    QWidget parent;
    editor.setParent(&parent);
    parent.setContextMenuPolicy(Qt::CustomContextMenu);
    QSignalSpy requested(&parent, &QWidget::customContextMenuRequested);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(10, 10));
    QApplication::sendEvent(&editor, &menu);
    EXPECT_TRUE(menu.isAccepted());
    EXPECT_EQ(requested.count(), 0);
    editor.setParent(nullptr);
}
