#include "kit/OvDoubleSlider.h"
#include "kit/OvIntValidator.h"
#include "kit/OvOrderListWidget.h"

#include "support/OvQtPrinters.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace OvUILIB;

TEST(OvIntValidatorTest, KeepsReachablePrefixesAndRepairsIntoTheRange)
{
    struct Case { int bottom, top; const char *input; QValidator::State state; };
    const Case cases[] = {
        {0, 100, "", QValidator::Intermediate},
        {0, 100, "-", QValidator::Intermediate},
        {0, 100, "50", QValidator::Acceptable},
        {0, 100, "100", QValidator::Acceptable},
        {0, 100, "120", QValidator::Invalid},
        {0, 100, "-1", QValidator::Invalid},
        {-10, 10, "-10", QValidator::Acceptable},
        {0, 100, "1a", QValidator::Invalid},
        {0, 100, "99999999999", QValidator::Invalid},
        {0, 1920, "1920", QValidator::Acceptable},
        {0, 1920, "1921", QValidator::Invalid},
        {0, 1920, "-1", QValidator::Invalid},
        {0, 49920, "49921", QValidator::Invalid},
        // A first digit that more digits bring into the range stands.
        {10, 100, "5", QValidator::Intermediate},
        {10, 100, "0", QValidator::Invalid},
        {100, 200, "1", QValidator::Intermediate},
        {100, 200, "12", QValidator::Intermediate},
        {100, 200, "21", QValidator::Invalid},
        {100, 200, "3", QValidator::Invalid},
        {-200, -100, "-1", QValidator::Intermediate},
        {-200, -100, "-3", QValidator::Invalid},
        {-200, -100, "5", QValidator::Invalid},
        {-50, 50, "-5", QValidator::Acceptable},
    };
    for (const Case &c : cases) {
        OvIntValidator validator;
        validator.setRange(c.bottom, c.top);
        QString input = QString::fromLatin1(c.input);
        int pos = 0;
        EXPECT_EQ(validator.validate(input, pos), c.state) << c.input << " in " << c.bottom << ".." << c.top;
    }
    struct Repair { int bottom, top; const char *input, *repaired; };
    const Repair repairs[] = {
        {7, 100, "120", "100"}, {0, 100, "", "0"}, {0, 1920, "-", "0"}, {10, 100, "5", "10"}, {7, 100, "x", "7"},
    };
    for (const Repair &r : repairs) {
        OvIntValidator validator(r.bottom, r.top, nullptr);
        QString text = QString::fromLatin1(r.input);
        validator.fixup(text);
        EXPECT_EQ(text, QString::fromLatin1(r.repaired)) << r.input;
    }
}

// A line edit takes the validator's answers keystroke by keystroke and
// repairs the text when editing ends.
TEST(OvIntValidatorTest, ALineEditTypesIntoTheRangeDigitByDigit)
{
    QLineEdit edit;
    edit.setValidator(new OvIntValidator(10, 100, &edit));
    QTest::keyClicks(&edit, QStringLiteral("5"));
    EXPECT_EQ(edit.text(), QStringLiteral("5"));
    QTest::keyClicks(&edit, QStringLiteral("09"));
    EXPECT_EQ(edit.text(), QStringLiteral("50")) << "509 is past the top";
    edit.clear();
    QTest::keyClicks(&edit, QStringLiteral("3"));
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.text(), QStringLiteral("10"));
}

namespace {
void mouse(QWidget *w, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons = Qt::LeftButton)
{
    QMouseEvent event(type, pos, Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}
void key(QWidget *w, int k)
{
    QKeyEvent event(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}
}

TEST(OvDoubleSliderTest, ChangeRuleAndTruncatedSignals)
{
    OvDoubleSlider slider;
    QSignalSpy mins(&slider, &OvDoubleSlider::minValueChanged);
    QSignalSpy maxs(&slider, &OvDoubleSlider::maxValueChanged);
    slider.setMinValue(3.7f);
    ASSERT_EQ(mins.count(), 1);
    EXPECT_EQ(mins[0][0].toInt(), 3);
    slider.setMaxValue(50);
    slider.setMaxValue(50.00005f);
    EXPECT_EQ(maxs.count(), 1);
    slider.setMinValue(80);  // no clamping by the setter
    EXPECT_FLOAT_EQ(slider.lowerValue(), 80);
    slider.setRange(90, 95);
    EXPECT_FLOAT_EQ(slider.lowerValue(), 90);
    EXPECT_FLOAT_EQ(slider.upperValue(), 50);  // 95 is not below 50
    EXPECT_EQ(mins.count(), 3);
    EXPECT_EQ(slider.height(), 30);
    EXPECT_EQ(slider.focusPolicy(), Qt::StrongFocus);
}

TEST(OvDoubleSliderTest, PressPicksAHandleAndHandlesCannotPassEachOther)
{
    OvDoubleSlider slider;
    slider.resize(208, 30);
    slider.setRange(0, 100);
    slider.setMinValue(20);
    slider.setMaxValue(60);
    slider.grab();  // paint: handle rectangles
    EXPECT_EQ(slider.lowerHandle(), QRect(41, 8, 14, 14));
    mouse(&slider, QEvent::MouseButtonPress, slider.lowerHandle().center());
    EXPECT_EQ(slider.activeHandleIndex(), 0);
    mouse(&slider, QEvent::MouseMove, QPoint(200, 10));
    EXPECT_FLOAT_EQ(slider.lowerValue(), 60);  // stops at the upper handle
    for (int i = 0; i < 5; ++i)
        key(&slider, Qt::Key_Right);
    EXPECT_FLOAT_EQ(slider.lowerValue(), 60);
    key(&slider, Qt::Key_Left);
    EXPECT_NEAR(slider.lowerValue(), 59.9, 1e-4);

    slider.grab();
    mouse(&slider, QEvent::MouseButtonPress, slider.upperHandle().center());
    EXPECT_EQ(slider.activeHandleIndex(), 1);
    mouse(&slider, QEvent::MouseMove, QPoint(-50, 10));
    EXPECT_NEAR(slider.upperValue(), 59.9, 1e-4);
    mouse(&slider, QEvent::MouseMove, QPoint(104, 10), Qt::NoButton);  // no button: nothing moves
    EXPECT_NEAR(slider.upperValue(), 59.9, 1e-4);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&slider, &leave);
    EXPECT_EQ(slider.activeHandleIndex(), 2);
}

TEST(OvDoubleSliderTest, StackedHandlesAtAnEndFreeTheOtherHandle)
{
    OvDoubleSlider slider;
    slider.resize(200, 30);
    slider.setRange(0, 100);
    slider.setMaxValue(0);
    mouse(&slider, QEvent::MouseButtonPress, QPoint(150, 2));
    EXPECT_EQ(slider.activeHandleIndex(), 1);
    slider.setMinValue(100);
    slider.setMaxValue(100);
    mouse(&slider, QEvent::MouseButtonPress, QPoint(5, 2));
    EXPECT_EQ(slider.activeHandleIndex(), 0);
}

namespace {
struct OrderFixture
{
    OvOrderListWidget list;
    OrderFixture()
    {
        for (int i = 0; i < 6; ++i)
            list.addItem(QStringLiteral("item %1").arg(i));
        list.resize(200, 400);
        list.show();
        list.doItemsLayout();
    }
    QRect rowRect(int row) { return list.visualItemRect(list.item(row)); }
    // Presses on `from`, then drags to `at` and drops there.
    void dragAndDrop(int from, const QPoint &at)
    {
        mouse(list.viewport(), QEvent::MouseButtonPress, rowRect(from).center());
        std::unique_ptr<QMimeData> data(list.model()->mimeData({list.model()->index(from, 0)}));
        QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &move);
        QDropEvent drop(QPointF(at), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &drop);
    }
};
}

TEST(OvOrderListWidgetTest, MovedRowIsTheIndexAfterTheMove)
{
    using P = OvOrderListWidget::DropIndicatorPosition;
    struct Case { int from; int onto; P position; int expected; };
    const Case cases[] = {
        {1, 4, OvOrderListWidget::BelowItem, 4},  // row 1 below row 4
        {4, 1, OvOrderListWidget::AboveItem, 1},  // row 4 above row 1
        {0, 0, OvOrderListWidget::AboveItem, 0},
        {2, 4, OvOrderListWidget::AboveItem, 3},
        {4, 2, OvOrderListWidget::BelowItem, 3},
        {4, 2, OvOrderListWidget::OnItem, -1},
        {4, 2, OvOrderListWidget::OnViewport, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OvOrderListWidget::targetRow(c.from, c.onto, c.position), c.expected) << c.from << "->" << c.onto;
    OrderFixture f;
    EXPECT_EQ(f.list.dragDropMode(), QAbstractItemView::DragDrop);
    EXPECT_TRUE(f.list.showDropIndicator());
    EXPECT_TRUE(f.list.dragEnabled());
}

TEST(OvOrderListWidgetTest, DropsOnNothingAreIgnored)
{
    OrderFixture f;
    QSignalSpy moved(&f.list, &OvOrderListWidget::itemPosChanged);
    f.dragAndDrop(1, QPoint(50, 390));  // below the last item
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(f.list.count(), 6);
}
