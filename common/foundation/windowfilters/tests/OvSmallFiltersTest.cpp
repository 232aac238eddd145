#include "windowfilters/OvAdaptiveFilter.h"
#include "windowfilters/OvBrushBackgroundFilter.h"
#include "windowfilters/OvEventTriggerEventFilter.h"
#include "windowfilters/OvPropertyChangedEventFilter.h"
#include "windowfilters/OvRowBackground.h"
#include "windowfilters/OvToolButtonAdptiveWidth.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QImage paintedWith(OvBrushBackgroundFilter *filter, QWidget &widget)
{
    widget.installEventFilter(filter);
    return widget.grab().toImage();
}

TEST(RowStripeFilter, AlternatesThirtyPixelRows)
{
    QWidget table;
    table.resize(40, 120);
    const QImage image = paintedWith(createRowStripeFilter(30, &table), table);
    const QColor even("#2a2a2b"), odd("#3c3d41");
    for (int y : {0, 1, 15, 29, 60, 89})
        EXPECT_EQ(image.pixelColor(20, y), even) << y;
    for (int y : {30, 45, 59, 90, 119})
        EXPECT_EQ(image.pixelColor(20, y), odd) << y;
    // No frame: the edge pixels are row colour too.
    EXPECT_EQ(image.pixelColor(0, 10), even);
    EXPECT_EQ(image.pixelColor(39, 10), even);
}

TEST(RowLineFilter, DrawsOneLineBetweenRowsAndAFrame)
{
    QWidget table;
    table.resize(40, 130);
    const QColor row(20, 20, 22), line(90, 90, 95);
    const QImage image = paintedWith(createRowLineFilter(30, row, line, &table), table);
    for (int y : {30, 59, 90, 119})
        EXPECT_EQ(image.pixelColor(20, y), line) << y;
    for (int y : {10, 29, 31, 58, 60, 89, 91, 118, 120})
        EXPECT_EQ(image.pixelColor(20, y), row) << y;
    EXPECT_EQ(image.pixelColor(0, 10), line);
    EXPECT_EQ(image.pixelColor(39, 10), line);
    EXPECT_EQ(image.pixelColor(20, 0), line);
    EXPECT_EQ(image.pixelColor(20, 129), line);
}

TEST(RowStripeFilter, CustomColoursAndFrame)
{
    QWidget table;
    table.resize(20, 20);
    const QImage image =
        paintedWith(createRowStripeFilter(5, {Qt::red, Qt::blue}, Qt::green, &table), table);
    EXPECT_EQ(image.pixelColor(10, 2), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(10, 7), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(0, 7), QColor(Qt::green));
}

// A repaint of part of the widget keeps the rows where a whole paint puts
// them, the plain-fill stripes and the patterned brush alike.
TEST(RowStripeFilter, APartialRepaintKeepsTheRowsInPlace)
{
    struct Case
    {
        QColor even, odd;
    };
    for (const Case &each : {Case{QColor("#2a2a2b"), QColor("#3c3d41")}, Case{QColor(200, 0, 0, 128), QColor(0, 0, 200, 90)}}) {
        QWidget table;
        table.resize(40, 130);
        table.installEventFilter(createRowStripeFilter(30, {each.even, each.odd}, QColor(0, 0, 0, 0), &table));
        const QImage whole = table.grab().toImage();
        const QRect part(3, 47, 31, 71);
        const QImage piece = table.grab(part).toImage();
        ASSERT_EQ(piece.size(), part.size());
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); x += 10)
                ASSERT_EQ(piece.pixel(x, y), whole.pixel(part.x() + x, part.y() + y)) << x << "," << y;
        EXPECT_EQ(whole.pixelColor(20, 60 + 1), whole.pixelColor(20, 1)) << "rows alternate from the top";
        EXPECT_NE(whole.pixelColor(20, 31), whole.pixelColor(20, 1));
    }
}

TEST(OvAdaptiveFilter, FollowsTheParentSize)
{
    QWidget parent;
    auto *line = new QWidget(&parent);
    auto *filter = new OvAdaptiveFilter(line);
    filter->setAdapter([](QWidget *target, const QSize &size) { target->resize(2, size.height()); });
    parent.show();
    parent.resize(300, 240);
    QApplication::processEvents();
    EXPECT_EQ(line->size(), QSize(2, 240));
}

TEST(OvEventTriggerEventFilter, CallsOnEveryFocusInOnly)
{
    QPushButton button;
    int calls = 0;
    new OvEventTriggerEventFilter(&button, QEvent::FocusIn, [&](QEvent *e) {
        EXPECT_EQ(e->type(), QEvent::FocusIn);
        ++calls;
    });
    QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
    QApplication::sendEvent(&button, &in);
    QApplication::sendEvent(&button, &out);
    QApplication::sendEvent(&button, &in);
    EXPECT_EQ(calls, 2);
}

TEST(OvPropertyChangedEventFilter, ReportsSetAndRemoved)
{
    QObject object;
    QStringList names;
    QList<QVariant> values;
    new OvPropertyChangedEventFilter(&object, [&](const QString &name, const QVariant &value) {
        names << name;
        values << value;
    });
    object.setProperty("字体", 12);
    object.setProperty("字体", QVariant());
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names.at(0), QStringLiteral("字体"));
    EXPECT_EQ(values.at(0).toInt(), 12);
    EXPECT_FALSE(values.at(1).isValid());
}

TEST(OvToolButtonAdptiveWidth, FitsTheTextOnResize)
{
    QPushButton button(QStringLiteral("描边颜色"));
    new OvToolButtonAdptiveWidth(&button, 20);
    const int expected = QFontMetrics(button.font()).boundingRect(button.text()).width() + 20;
    button.show();
    button.resize(10, 24);
    QApplication::processEvents();
    EXPECT_EQ(button.width(), expected);
    // A text change alone does not re-fit; the next resize does.
    button.setText(QStringLiteral("一段更长的按钮文字"));
    EXPECT_EQ(button.width(), expected);
    QResizeEvent resize(button.size(), button.size());
    QApplication::sendEvent(&button, &resize);
    EXPECT_EQ(button.width(), QFontMetrics(button.font()).boundingRect(button.text()).width() + 20);
}

} // namespace
