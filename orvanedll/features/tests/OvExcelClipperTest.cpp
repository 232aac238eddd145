// The spreadsheet page clipper: the page breaks and the pages and scroll
// frames the pager draws (a sheet whose every pixel row has its own colour,
// so each output row tells which sheet row it shows), and the settings form
// with its counter, preview timer and unset page size.
#include "features/sheet/OvExcelClipper.h"
#include "media/OvSheetPages.h"
#include "shell/OvShellExtensions.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace ExcelClipperTest {

const QColor background(0, 0, 255);

QColor rowColour(int y)
{
    return QColor(y % 256, (y / 256) % 256, 77);
}

// Which sheet row an output pixel shows, or -1 for anything else.
int sheetRowAt(const QImage &picture, int x, int y)
{
    const QColor c = picture.pixelColor(x, y);
    if (c.blue() != 77)
        return -1;
    return c.red() + 256 * c.green();
}

ExcelSheetImage sheetOf(int width, int height, QVector<double> rowEdges)
{
    ExcelSheetImage sheet;
    sheet.image = QImage(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            sheet.image.setPixelColor(x, y, rowColour(y));
    sheet.rowEdges = std::move(rowEdges);
    sheet.columnEdges = {double(width)};
    return sheet;
}

QVector<double> evenEdges(int step, int last)
{
    QVector<double> edges;
    for (int y = step; y <= last; y += step)
        edges.append(y);
    return edges;
}

ExcelClipInfo clipOf(QSize page, bool turn = true)
{
    ExcelClipInfo clip;
    clip.pageSize = page;
    clip.turn = turn;
    clip.backColor = background;
    return clip;
}

TEST(ExcelPager, PageBreaksEndAtRowsAndCutRowsTallerThanAPage)
{
    const struct
    {
        QVector<double> edges;
        double height;
        QVector<double> breaks;
    } cases[] = {
        {evenEdges(100, 1000), 250, {200, 400, 600, 800, 1000}},
        {{300, 1100, 1200}, 500, {500, 1000, 1200}},
        {{250, 500}, 250, {250, 500}},
        {{250, 500}, 0, {}},
        {{}, 250, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(excelPageBreaks(c.edges, c.height), c.breaks) << c.height;
}

TEST(ExcelPager, PagesShowTheirSliceOneRowDeeperInsideTheMargins)
{
    ExcelClipInfo clip = clipOf(QSize(100, 250));
    clip.left = 5;
    clip.top = 7;
    clip.bottom = 3;
    const ExcelPager pager = makeExcelPager(sheetOf(100, 1000, evenEdges(100, 1000)), clip, false);
    ASSERT_EQ(pager.length, 5);
    const QImage second = pager.frameAt(1.7);
    EXPECT_EQ(second.size(), QSize(105, 260));
    EXPECT_EQ(second.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(sheetRowAt(second, 5, 7), 200) << "page 2 starts at its break";
    EXPECT_EQ(sheetRowAt(second, 50, 7 + 200), 400) << "drawn 201 rows high";
    EXPECT_EQ(second.pixelColor(50, 7 + 201), background);
    EXPECT_EQ(second.pixelColor(4, 20), background) << "left margin";
    EXPECT_TRUE(pager.frameAt(5).isNull());
    EXPECT_TRUE(pager.frameAt(-1).isNull());
}

TEST(ExcelPager, NarrowSheetsAreCentredAndWideOnesCut)
{
    ExcelClipInfo clip = clipOf(QSize(800, 100));
    clip.left = 10;
    const QImage narrow = makeExcelPager(sheetOf(600, 100, {100}), clip, false).frameAt(0);
    EXPECT_EQ(narrow.pixelColor(109, 50), background);
    EXPECT_EQ(sheetRowAt(narrow, 110, 50), 50);
    EXPECT_EQ(sheetRowAt(narrow, 709, 50), 50);
    EXPECT_EQ(narrow.pixelColor(710, 50), background);
    const QImage wide = makeExcelPager(sheetOf(1000, 100, {100}), clip, false).frameAt(0);
    EXPECT_EQ(sheetRowAt(wide, 10, 50), 50);
    EXPECT_EQ(sheetRowAt(wide, 809, 50), 50);
}

TEST(ExcelPager, InvertFlipsTheSheetsColoursNotItsAlphaNorTheBackground)
{
    ExcelSheetImage sheet = sheetOf(100, 100, {100});
    sheet.image.fill(Qt::white);
    sheet.image.setPixelColor(10, 10, Qt::black);
    sheet.image.setPixelColor(20, 20, QColor(255, 255, 255, 0));
    const QImage page = makeExcelPager(sheet, clipOf(QSize(200, 100)), true).frameAt(0);
    EXPECT_EQ(page.pixelColor(50 + 50, 50), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(50 + 10, 10), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(50 + 20, 20), background) << "a transparent cell stays transparent";
    EXPECT_EQ(page.pixelColor(10, 50), background);
}

TEST(ExcelPager, ScrollFramesRunDownTheLoopThroughTheGap)
{
    const ExcelPager pager = makeExcelPager(sheetOf(50, 2000, evenEdges(100, 2000)), clipOf(QSize(50, 500), false), false);
    ASSERT_EQ(pager.length, 2050);
    const QImage wrapping = pager.frameAt(1800);
    EXPECT_EQ(sheetRowAt(wrapping, 10, 0), 1800);
    EXPECT_EQ(sheetRowAt(wrapping, 10, 199), 1999);
    EXPECT_EQ(wrapping.pixelColor(10, 200), background);
    EXPECT_EQ(wrapping.pixelColor(10, 249), background);
    EXPECT_EQ(sheetRowAt(wrapping, 10, 250), 0);
    EXPECT_EQ(sheetRowAt(wrapping, 10, 499), 249) << "the page area is filled to its bottom";
    EXPECT_EQ(sheetRowAt(pager.frameAt(0), 10, 0), 0);
    EXPECT_EQ(sheetRowAt(pager.frameAt(700), 10, 0), 700);
    EXPECT_EQ(sheetRowAt(pager.frameAt(2050 + 700), 10, 0), 700) << "offsets past the loop wrap";
    EXPECT_EQ(excelScrollPageCount(pager, 500, 2000), 5);
}

TEST(ExcelPager, AShortSheetStartsAtItsFirstRowAndAnEmptyOneHasNoPages)
{
    const ExcelPager shortSheet = makeExcelPager(sheetOf(50, 300, {300}), clipOf(QSize(50, 500), false), false);
    EXPECT_EQ(sheetRowAt(shortSheet.frameAt(0), 10, 0), 0);
    EXPECT_EQ(shortSheet.frameAt(0).pixelColor(10, 400), background);
    EXPECT_TRUE(makeExcelPager(sheetOf(50, 300, {}), clipOf(QSize(50, 500)), false).isEmpty());
    EXPECT_TRUE(makeExcelPager(sheetOf(50, 300, {300}), clipOf(QSize(-1, -1)), false).isEmpty());
}

struct ExcelClipperForm : testing::Test
{
    template <class W>
    static W *child(QWidget &form, const char *name)
    {
        W *found = form.findChild<W *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static int spin(QWidget &form, const char *name) { return child<QSpinBox>(form, name)->value(); }
    static QString total(QWidget &form) { return child<QLabel>(form, "totalPage")->text(); }
};

TEST_F(ExcelClipperForm, PageModeCountsPagesAndShowsTheChosenOne)
{
    OvExcelClipper form(sheetOf(100, 1000, evenEdges(100, 1000)), clipOf(QSize(100, 250)), nullptr);
    EXPECT_EQ(total(form), QStringLiteral("/5页"));
    EXPECT_EQ(sheetRowAt(form.shownImage(), 10, 0), 0);
    child<QSpinBox>(form, "currPage")->setValue(3);
    EXPECT_EQ(sheetRowAt(form.shownImage(), 10, 0), 400);
    child<QSpinBox>(form, "currPage")->setValue(9);
    EXPECT_EQ(spin(form, "currPage"), 5);
    child<QSpinBox>(form, "height")->setValue(500);
    EXPECT_EQ(total(form), QStringLiteral("/2页"));
    EXPECT_EQ(child<QSpinBox>(form, "currPage")->maximum(), 2);
}

TEST_F(ExcelClipperForm, ScrollModeCountsPagesOfTheLoopAndPreviewsOnlyATallSheetWhileShown)
{
    OvExcelClipper form(sheetOf(100, 2000, evenEdges(100, 2000)), clipOf(QSize(100, 500), false), nullptr);
    EXPECT_EQ(total(form), QStringLiteral("/5页"));
    EXPECT_FALSE(form.isPreviewRunning()) << "not shown";
    form.show();
    EXPECT_TRUE(form.isPreviewRunning());
    child<QSpinBox>(form, "speed")->setValue(300);
    form.previewStep();
    form.previewStep();
    EXPECT_EQ(spin(form, "currPage"), 2) << "600 pixels down is the second page";
    EXPECT_EQ(sheetRowAt(form.shownImage(), 10, 0), 500) << "the page turn moves to the page's first row";
    child<QAbstractButton>(form, "turn")->click();
    EXPECT_FALSE(form.isPreviewRunning());
    child<QAbstractButton>(form, "scroll")->click();
    EXPECT_TRUE(form.isPreviewRunning());
    child<QSpinBox>(form, "height")->setValue(2000);
    EXPECT_FALSE(form.isPreviewRunning()) << "a sheet that fits stands still";
    EXPECT_EQ(total(form), QStringLiteral("/1页"));
    form.hide();
    child<QSpinBox>(form, "height")->setValue(500);
    EXPECT_FALSE(form.isPreviewRunning());
}

TEST_F(ExcelClipperForm, NoPagesShowNothingAndAskForNone)
{
    OvExcelClipper form(sheetOf(100, 300, {}), clipOf(QSize(100, 100)), nullptr);
    EXPECT_EQ(total(form), QStringLiteral("/0页"));
    EXPECT_EQ(child<QSpinBox>(form, "currPage")->maximum(), 0);
    EXPECT_TRUE(form.shownImage().isNull());
    child<QSpinBox>(form, "currPage")->setValue(1);
    EXPECT_TRUE(form.shownImage().isNull());
}

TEST_F(ExcelClipperForm, AnUnsetPageSizeStaysUnsetAndOkAsksForOne)
{
    OvExcelClipper form(sheetOf(50, 300, {300}), ExcelClipInfo(), nullptr);
    EXPECT_EQ(child<QSpinBox>(form, "width")->text(), OvExcelClipper::tr("未设置"));
    EXPECT_EQ(form.clipInfo().pageSize, QSize(-1, -1));
    EXPECT_FALSE(form.onOk());
    EXPECT_FALSE(child<QLabel>(form, "notice")->text().isEmpty());
    child<QSpinBox>(form, "width")->stepUp();
    child<QSpinBox>(form, "height")->setValue(200);
    EXPECT_EQ(form.clipInfo().pageSize, QSize(64, 200));
    EXPECT_TRUE(form.onOk());
    EXPECT_TRUE(child<QLabel>(form, "notice")->text().isEmpty());
}

TEST_F(ExcelClipperForm, ControlsGiveTheSettingsAndThePickButtonWithoutAProgramChangesNothing)
{
    std::unique_ptr<QWidget> body(OvShellExtensions::shared().createContent(QStringLiteral("OvExcelClipper"), nullptr));
    auto *form = qobject_cast<OvExcelClipper *>(body.get());
    ASSERT_NE(form, nullptr);
    child<QSpinBox>(*form, "width")->setValue(640);
    child<QSpinBox>(*form, "height")->setValue(480);
    child<QSpinBox>(*form, "left")->setValue(3);
    child<QSpinBox>(*form, "bottom")->setValue(4);
    child<QSpinBox>(*form, "endLength")->setValue(70);
    child<QSpinBox>(*form, "space")->setValue(7);
    child<QAbstractButton>(*form, "scroll")->click();
    child<QAbstractButton>(*form, "invert")->click();
    child<QAbstractButton>(*form, "checkPlay")->click();
    OvUILIB::setButtonColor(child<OvUILIB::OvToolButton>(*form, "backColor"), QColor(1, 2, 3));
    child<QAbstractButton>(*form, "pickWidth")->click();
    ExcelClipSetting setting;
    form->getParam(&setting);
    EXPECT_EQ(setting.clip.pageSize, QSize(640, 480));
    EXPECT_EQ(setting.clip.left, 3);
    EXPECT_EQ(setting.clip.bottom, 4);
    EXPECT_EQ(setting.clip.endLength, 70);
    EXPECT_FALSE(setting.clip.turn);
    EXPECT_EQ(setting.clip.backColor, QColor(1, 2, 3));
    EXPECT_TRUE(setting.inverted);
    EXPECT_TRUE(setting.autoPlay);
    EXPECT_EQ(setting.timeInterval, 7000);
}

} // namespace ExcelClipperTest
