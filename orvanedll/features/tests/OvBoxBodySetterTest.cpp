// The cabinet pattern's settings page: loading a record into its controls,
// every change written into the working record, the colour strip, the
// gradient's angle, and the preview drawn at the preview's own size.
#include "features/creation/OvBoxBodySetter.h"

#include "features/wordart/OvWordArtPainting.h"
#include "gradient/OvGradientCreator.h"
#include "media/OvBoxBodyPainter.h"
#include "widgets/OvToolButton.h"

#include <QComboBox>
#include <QFrame>
#include <QLinearGradient>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace BoxBodySetterTest {

template <class Widget>
Widget *child(const OvBoxBodySetter &page, const char *name)
{
    auto *found = page.findChild<Widget *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

int swatchCount(const OvBoxBodySetter &page)
{
    return child<QWidget>(page, "widget_Color")->findChildren<QPushButton *>().size();
}

int angleOf(const QBrush &brush)
{
    const auto *linear = static_cast<const QLinearGradient *>(brush.gradient());
    return linear ? RovivizeRore::gradientAngle(linear->start(), linear->finalStop()) : -1;
}

TEST(BoxBodySetterPreview, PreviewRectangles)
{
    const struct {
        QSize area, picture;
        QRect rect;
    } table[] = {
        {{2000, 1200}, {1920, 1080}, {40, 60, 1920, 1080}},
        {{824, 620}, {1920, 1080}, {10, 84, 804, 452}},
        {{824, 620}, {1080, 1920}, {244, 10, 337, 600}},
        {{824, 620}, {15360, 8640}, {10, 84, 804, 452}},
        {{824, 620}, {804, 600}, {10, 10, 804, 600}},
        {{824, 620}, {805, 100}, {10, 261, 804, 99}},
        {{10, 10}, {100, 100}, {}},
    };
    for (const auto &row : table)
        EXPECT_EQ(OvBoxBodySetter::previewRect(row.area, row.picture), row.rect)
            << row.area.width() << 'x' << row.area.height() << " / " << row.picture.width() << 'x'
            << row.picture.height();
}

TEST(BoxBodySetterPage, TheFillModeShowsItsGroupAlone)
{
    OvBoxBodySetter page;
    page.show();
    st_BoxBodyMediaStru record;
    record.fillMode = 1;
    page.setBoxBodyStru(record);
    EXPECT_FALSE(child<QFrame>(page, "frame_oddEven")->isVisible());
    EXPECT_TRUE(child<QFrame>(page, "frame_ColorBar")->isVisible());
    EXPECT_FALSE(child<QFrame>(page, "frame_gradient")->isVisible());
    auto *mode = child<QComboBox>(page, "com_FillMode");
    mode->setCurrentIndex(mode->findText(QStringLiteral("渐变")));
    EXPECT_FALSE(child<QFrame>(page, "frame_ColorBar")->isVisible());
    EXPECT_TRUE(child<QFrame>(page, "frame_gradient")->isVisible());
    EXPECT_EQ(page.boxBodyStru().fillMode, 2);
}

TEST(BoxBodySetterPage, TheRadiusIsKeptWithinHalfTheLargerSide)
{
    OvBoxBodySetter page;
    st_BoxBodyMediaStru record;
    record.boxWidth = 200;
    record.boxHeight = 100;
    record.ringRadius = 342;
    page.setBoxBodyStru(record);
    auto *radius = child<QSpinBox>(page, "spinWidth_Rucial");
    EXPECT_EQ(radius->minimum(), 1);
    EXPECT_EQ(radius->maximum(), 100);
    EXPECT_EQ(radius->value(), 100);
    EXPECT_EQ(page.boxBodyStru().ringRadius, 100);
    // A wider wall widens the range; a narrower one clamps the radius again.
    child<QSpinBox>(page, "spinBox_width")->setValue(1000);
    EXPECT_EQ(radius->maximum(), 500);
    radius->setValue(400);
    child<QSpinBox>(page, "spinBox_width")->setValue(300);
    EXPECT_EQ(page.boxBodyStru().ringRadius, 150);
    EXPECT_EQ(page.boxBodyStru().boxWidth, 300);
}

TEST(BoxBodySetterPage, EveryControlWritesItsFieldAndSwitchesKeepTheirValues)
{
    OvBoxBodySetter page;
    page.setBoxBodyStru(st_BoxBodyMediaStru());
    const struct {
        const char *name;
        int value;
        qint32 st_BoxBodyMediaStru::*field;
    } spins[] = {
        {"spinBox_Height", 2160, &st_BoxBodyMediaStru::boxHeight},
        {"spinBox_Row", 12, &st_BoxBodyMediaStru::boxRow},
        {"spinBox_Clo", 30, &st_BoxBodyMediaStru::boxCol},
        {"spinWidth_Inner", 5, &st_BoxBodyMediaStru::innerWidth},
        {"spinWidth_Outer", 6, &st_BoxBodyMediaStru::outerWidth},
        {"spinWidth_Diagonal", 7, &st_BoxBodyMediaStru::diagonalWidth},
        {"spinWidth_Ring", 8, &st_BoxBodyMediaStru::ringWidth},
        {"spinFont_Serial", 20, &st_BoxBodyMediaStru::serialFontSize},
        {"spinFont_Resol", 21, &st_BoxBodyMediaStru::resoFontSize},
        {"spinFont_Num", 22, &st_BoxBodyMediaStru::numFontSize},
    };
    for (const auto &row : spins) {
        child<QSpinBox>(page, row.name)->setValue(row.value);
        EXPECT_EQ(page.boxBodyStru().*row.field, row.value) << row.name;
    }
    auto *ring = child<OvUILIB::OvToolButton>(page, "btn_EnRing");
    EXPECT_TRUE(ring->isChecked());
    QTest::mouseClick(ring, Qt::LeftButton);
    EXPECT_FALSE(page.boxBodyStru().enRing);
    EXPECT_EQ(page.boxBodyStru().ringWidth, 8);
    EXPECT_TRUE(child<QSpinBox>(page, "spinWidth_Ring")->isEnabled());
    child<QComboBox>(page, "com_SerialMode")->setCurrentIndex(1);
    EXPECT_EQ(page.boxBodyStru().serialMode, 1);

    st_BoxBodyMediaStru read;
    page.getParam(&read);
    EXPECT_EQ(read.boxCol, 30);
    EXPECT_FALSE(read.enRing);
}

TEST(BoxBodySetterPage, AColourButtonTakesAnAcceptedColourAndIgnoresACancel)
{
    OvBoxBodySetter page;
    page.setBoxBodyStru(st_BoxBodyMediaStru());
    QColor answer(10, 20, 30, 40);
    page.setColourPicker([&answer] { return answer; });
    auto *odd = child<OvUILIB::OvToolButton>(page, "color_odd");
    QTest::mouseClick(odd, Qt::LeftButton);
    EXPECT_EQ(page.boxBodyStru().oddColor, QColor(10, 20, 30, 40)) << "alpha kept";
    EXPECT_EQ(odd->styleSheet(), OvBoxBodySetter::colourStyle(answer));
    EXPECT_TRUE(odd->styleSheet().contains(QStringLiteral("background:rgb(10,20,30)")));
    answer = QColor();
    QTest::mouseClick(odd, Qt::LeftButton);
    EXPECT_EQ(page.boxBodyStru().oddColor, QColor(10, 20, 30, 40));
}

TEST(BoxBodySetterPage, ClearThenAddLeavesALeadingCommaAndReloadsAsOneSwatch)
{
    OvBoxBodySetter page;
    page.show();
    st_BoxBodyMediaStru record;
    record.fillMode = 1;
    record.colorBar = QStringLiteral("#ff5d79,,nonsense,#0fafef");
    page.setBoxBodyStru(record);
    EXPECT_EQ(swatchCount(page), 2) << "only valid colour names";
    EXPECT_EQ(page.boxBodyStru().colorBar, record.colorBar) << "the text keeps them";

    QColor answer(0x12, 0x34, 0x56);
    page.setColourPicker([&answer] { return answer; });
    QTest::mouseClick(child<QPushButton>(page, "btn_Clear"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(swatchCount(page), 0);
    EXPECT_TRUE(page.boxBodyStru().colorBar.isEmpty());
    QTest::mouseClick(child<QPushButton>(page, "btn_Add"), Qt::LeftButton);
    EXPECT_EQ(page.boxBodyStru().colorBar, QStringLiteral(",#123456"));
    answer = QColor();
    QTest::mouseClick(child<QPushButton>(page, "btn_Add"), Qt::LeftButton);
    EXPECT_EQ(page.boxBodyStru().colorBar, QStringLiteral(",#123456"));

    OvBoxBodySetter again;
    again.setBoxBodyStru(page.boxBodyStru());
    EXPECT_EQ(swatchCount(again), 1);
}

TEST(BoxBodySetterPage, TheDefaultGradientLoadsAtAngleZeroAndTheAngleTurnsTheBrush)
{
    OvBoxBodySetter page;
    page.show();
    st_BoxBodyMediaStru record;
    record.fillMode = 2;
    record.enSerial = record.enRing = record.enDiagonal = record.enInnerLine = record.enOuterLine = false;
    record.enResolution = record.enBodyNum = false;
    page.setBoxBodyStru(record);
    auto *angle = child<QSpinBox>(page, "gradient_angle");
    EXPECT_EQ(angle->value(), 0);
    EXPECT_EQ(child<OvGradientCreator>(page, "gradient_line")->stops(), record.brush.gradient()->stops());

    const QImage across = page.previewImage(QSize(824, 620));
    ASSERT_EQ(across.size(), QSize(804, 452));
    angle->setValue(90);
    EXPECT_EQ(angleOf(page.boxBodyStru().brush), 90);
    const QImage down = page.previewImage(QSize(824, 620));
    // Across: the left and right edges differ, top and bottom of a column
    // match; turned down it is the other way round.
    const int x0 = 5, x1 = across.width() - 6, y0 = 5, y1 = across.height() - 6;
    EXPECT_NE(across.pixelColor(x0, y0), across.pixelColor(x1, y0));
    EXPECT_EQ(across.pixelColor(x0, y0), across.pixelColor(x0, y1));
    EXPECT_NE(down.pixelColor(x0, y0), down.pixelColor(x0, y1));
    EXPECT_EQ(down.pixelColor(x0, y0), down.pixelColor(x1, y0));

    QWidget *swatch = child<QWidget>(page, "gradient_result");
    const QImage shown = swatch->grab().toImage();
    EXPECT_NE(shown.pixelColor(8, 1), shown.pixelColor(8, shown.height() - 2)) << "the swatch turned too";
}

TEST(BoxBodySetterPage, TheLargestWallIsPreviewedAtThePreviewsSizeWithItsCabinets)
{
    OvBoxBodySetter page;
    st_BoxBodyMediaStru record;
    record.boxWidth = 15360;
    record.boxHeight = 8640;
    record.boxRow = 4;
    record.boxCol = 4;
    record.enSerial = record.enRing = record.enDiagonal = record.enInnerLine = record.enOuterLine = false;
    record.enResolution = record.enBodyNum = false;
    page.setBoxBodyStru(record);
    const QImage preview = page.previewImage(QSize(824, 620));
    ASSERT_EQ(preview.size(), QSize(804, 452));
    EXPECT_EQ(page.lastPreviewRect(), QRect(10, 84, 804, 452));
    const int cellWidth = 804 / 4, cellHeight = 452 / 4;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(preview.pixelColor(column * cellWidth + cellWidth / 2, row * cellHeight + cellHeight / 2),
                      (row % 2) == (column % 2) ? record.oddColor : record.evenColor)
                << row << ',' << column;
}

// The preview draws the diagonals in its own pixels: corner to corner of
// the preview, as wide as the wall's pen scaled down, nothing beside them.
TEST(BoxBodySetterPage, TheDiagonalsOfALargeWallRunCornerToCornerOfThePreview)
{
    OvBoxBodySetter page;
    st_BoxBodyMediaStru record;
    record.boxWidth = 15360;
    record.boxHeight = 8640;
    record.fillMode = -1;
    record.enSerial = record.enRing = record.enInnerLine = record.enOuterLine = false;
    record.enResolution = record.enBodyNum = false;
    record.diagonalWidth = 77;   // four pixels of the preview
    page.setBoxBodyStru(record);
    const QImage preview = page.previewImage(QSize(824, 620));
    ASSERT_EQ(preview.size(), QSize(804, 452));
    for (int x : {20, 200, 402, 600, 780}) {
        const int down = x * 452 / 804;
        const int up = 451 - down;
        EXPECT_EQ(preview.pixelColor(x, down).rgb(), record.diagonalColor.rgb()) << x;
        EXPECT_EQ(preview.pixelColor(x, up).rgb(), record.diagonalColor.rgb()) << x;
        if (std::abs(down - up) < 40)
            continue;   // near the crossing
        EXPECT_EQ(preview.pixelColor(x, (down + up) / 2).alpha(), 0) << x;
        EXPECT_EQ(preview.pixelColor(x, down + (down < up ? 8 : -8)).alpha(), 0) << x;
    }
    // On the page itself, where the preview sits in its area.
    auto *view = page.findChild<QWidget *>(QStringLiteral("viewWidget"));
    ASSERT_NE(view, nullptr);
    view->setFixedSize(824, 620);
    const QImage shown = view->grab().toImage();
    const QPoint at = page.lastPreviewRect().topLeft();
    EXPECT_EQ(at, QPoint(10, 84));
    EXPECT_EQ(shown.pixelColor(at + QPoint(200, 200 * 452 / 804)).rgb(), record.diagonalColor.rgb());
    EXPECT_EQ(shown.pixelColor(at + QPoint(200, 451 - 200 * 452 / 804)).rgb(), record.diagonalColor.rgb());
    EXPECT_EQ(shown.pixelColor(at + QPoint(200, 226)), QColor(42, 42, 43));
}

} // namespace BoxBodySetterTest
